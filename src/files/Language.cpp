/*
 * Picks and installs the program's language: fromEnvironment passes the first set of LC_ALL,
 * LC_MESSAGES and LANG, with the system's UI languages, to choose; install swaps the single
 * translator kept in `installed`, and `currentKind` records what current() reports.
 */
#include "files/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
// QPointer turns null if the translator is destroyed elsewhere, so the check in install never
// reaches a freed object.
QPointer<QTranslator> installed;
Language::Kind currentKind = Language::French;

bool isPlainC(const QByteArray& locale) {
    return locale.isEmpty() || locale == "C" || locale == "POSIX" || locale.startsWith("C.");
}
} // namespace

Language::Kind Language::fromEnvironment() {
    QByteArray messages = qgetenv("LC_ALL");
    if (messages.isEmpty())
        messages = qgetenv("LC_MESSAGES");
    if (messages.isEmpty())
        messages = qgetenv("LANG");
    return choose(messages, QLocale::system().uiLanguages());
}

Language::Kind Language::choose(const QByteArray& messagesLocale, const QStringList& uiLanguages) {
    // As gettext does, the C locale ignores LANGUAGE: it keeps the program's own texts.
    if (isPlainC(messagesLocale))
        return French;
    // The first English or French entry wins, others are skipped: ["de_DE", "en_GB", "fr_FR"]
    // gives English.
    for (const QString& name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::English)
            return English;
        if (language == QLocale::French)
            return French;
    }
    return French;
}

bool Language::install(Kind kind) {
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // Set before loading, so a failed English load leaves the French texts and current() still
    // says French.
    currentKind = French;
    if (kind == French)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/meandrolith_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    currentKind = kind;
    return true;
}

Language::Kind Language::current() { return currentKind; }
