/*
 * Parses option text into sizes, integers, seconds, seeds and colour sets, and expands output name
 * patterns. Two kinds of failure are kept apart: text of the wrong form goes through malformed to
 * CommandLine::usageError, while a well-formed value outside its bounds is a CliFailure::badInput.
 * Messages quote the option and the text as typed. The bounds of seconds are printed with the
 * current language's decimal separator.
 */
#include "cli/OptionValues.h"

#include "cli/CliFailure.h"
#include "cli/CommandLine.h"
#include "files/Language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {
// Builds the usage error shared by every parser: %1 is the option name without dashes, %2 the text
// as typed, %3 what was expected.
CliFailure malformed(const QString& command, const QString& option, const QString& text,
                     const QString& expected) {
    return CommandLine::usageError(
        command,
        QCoreApplication::translate("OptionValues", "--%1 %2 : valeur incorrecte (il faut %3).")
            .arg(option, text, expected));
}

// "0,1" in French, "0.1" in English.
QString decimal(double value) {
    // QString::number always writes a point, so 0.1 comes out as "0.1" and is switched to "0,1"
    // only in French.
    QString text = QString::number(value);
    return Language::current() == Language::French ? text.replace(u'.', u',') : text;
}
} // namespace

QSize OptionValues::size(const QString& command, const QString& option, const QString& text) {
    // One to nine digits per side, so each fits in int (at most 999999999) and toInt cannot fail;
    // "60x40" gives QSize(60, 40), while spaces, signs or a third number are refused. The
    // expression is compiled once, on the first call.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,9})[xX](\\d{1,9})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        throw malformed(command, option, text,
                        QCoreApplication::translate("OptionValues", "une taille comme 60x40"));
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

int OptionValues::integer(const QString& command, const QString& option, const QString& text,
                          int low, int high) {
    bool ok = false;
    // Read as 64-bit first, so text beyond int such as 3000000000 is reported as out of range
    // rather than malformed.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        throw malformed(command, option, text,
                        QCoreApplication::translate("OptionValues", "un nombre entier"));
    // Both bounds are inclusive: with low 1 and high 10, "1" and "10" both pass.
    if (value < low || value > high)
        throw CliFailure::badInput(QCoreApplication::translate(
                                       "OptionValues", "--%1 %2 : la valeur doit aller de %3 à %4.")
                                       .arg(option, text)
                                       .arg(low)
                                       .arg(high));
    // The check above keeps the value within int, so the cast leaves it unchanged.
    return static_cast<int>(value);
}

double OptionValues::seconds(const QString& command, const QString& option, const QString& text,
                             double low, double high) {
    // At most six digits on each side of the separator, with no sign or exponent: "2,5" and "2.5"
    // pass, "-1" and "1e3" do not.
    static const QRegularExpression form(QStringLiteral("^\\d{1,6}([.,]\\d{1,6})?$"));
    if (!form.match(text).hasMatch())
        throw malformed(command, option, text,
                        QCoreApplication::translate("OptionValues", "un nombre de secondes"));
    QString number = text;
    const double value = number.replace(u',', u'.').toDouble();
    if (value < low || value > high)
        throw CliFailure::badInput(QCoreApplication::translate(
                                       "OptionValues", "--%1 %2 : la valeur doit aller de %3 à %4.")
                                       .arg(option, text, decimal(low), decimal(high)));
    return value;
}

std::uint64_t OptionValues::seed(const QString& command, const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    // Any leading sign is refused, even where the conversion would accept it, so only bare digits
    // give a seed.
    if (!ok || text.startsWith(u'-') || text.startsWith(u'+'))
        throw malformed(
            command, QStringLiteral("seed"), text,
            QCoreApplication::translate("OptionValues", "un entier de 0 à 18446744073709551615"));
    return value;
}

std::array<QRgb, 6> OptionValues::colours(const QString& command, const QString& text) {
    // Each part is trimmed and must then be six hexadecimal digits, with or without "#", so
    // "#FF0000, 00ff00" passes part by part.
    static const QRegularExpression hex(QStringLiteral("^#?([0-9a-fA-F]{6})$"));
    const QStringList parts = text.split(u',');
    std::array<QRgb, 6> result{};
    // The count is checked before any part, so a list of five gets the full expected order rather
    // than a complaint about a single colour.
    if (parts.size() != 6)
        throw malformed(
            command, QStringLiteral("colours"), text,
            QCoreApplication::translate("OptionValues",
                                        "six couleurs RRGGBB séparées par des virgules, pour les "
                                        "chemins, les murs, la solution, l'entrée, la sortie et "
                                        "le test"));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QRegularExpressionMatch match = hex.match(parts[i].trimmed());
        if (!match.hasMatch())
            throw malformed(
                command, QStringLiteral("colours"), text,
                QCoreApplication::translate("OptionValues",
                                            "une couleur RRGGBB en hexadécimal au lieu de « %1 »")
                    .arg(parts[i]));
        // The alpha byte is forced to opaque: "ff0000" becomes 0xffff0000.
        result[static_cast<std::size_t>(i)] = 0xff000000u | match.captured(1).toUInt(nullptr, 16);
    }
    return result;
}

// Every occurrence is replaced. "maze-{n}.png" with number 3 gives "maze-3.png"; without a seed,
// "{seed}" stays in the name as typed.
QString OptionValues::expand(const QString& pattern, int number,
                             std::optional<std::uint64_t> seed) {
    QString result = pattern;
    result.replace(QStringLiteral("{n}"), QString::number(number));
    if (seed)
        result.replace(QStringLiteral("{seed}"), QString::number(*seed));
    return result;
}

bool OptionValues::namesEachMaze(const QString& pattern) {
    // Only these two placeholders count; a pattern with neither gives every maze of a batch the
    // same name.
    return pattern.contains(QStringLiteral("{n}")) || pattern.contains(QStringLiteral("{seed}"));
}
