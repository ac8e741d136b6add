/*
 * Turns the program's arguments into a CommandLine value. parse declares --seed, --duration,
 * --one-window and the files to open, then checks the two numeric options in that order; at the
 * first bad value it fills error and returns at once, so the fields after it keep their defaults.
 * apply then copies the seed and the duration into THRnouveaulaby's static settings, where a run
 * started after it finds them.
 */
#include "app/CommandLine.h"

#include "maze/GrowthPace.h"
#include "view/THRnouveaulaby.h"

#include <QCommandLineParser>

#include <cmath>

namespace {
// Longer than this, nobody watches a maze grow; it also keeps the timer arithmetic sane.
constexpr double LongestDuration = 600;
} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Meandrolith : tracé de labyrinthes."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Graine du hasard : mêmes fenêtre, épaisseur, longueur et graine donnent "
                       "le même labyrinthe."),
        QStringLiteral("N"));
    const QCommandLineOption durationOption(
        QStringLiteral("duration"),
        QStringLiteral("Durée de la croissance d'un labyrinthe, en secondes, quand la machine "
                       "va assez vite (3 par défaut ; 0 : aussi vite que possible)."),
        QStringLiteral("SECONDES"));
    const QCommandLineOption oneWindowOption(
        QStringLiteral("one-window"),
        QStringLiteral("Une seule fenêtre : la palette et les réglages à gauche du labyrinthe, "
                       "dans sa fenêtre (toujours ainsi sous Wayland)."));
    parser.addOption(seedOption);
    parser.addOption(durationOption);
    parser.addOption(oneWindowOption);
    parser.addPositionalArgument(QStringLiteral("fichier"),
                                 QStringLiteral("Labyrinthe à ouvrir au démarrage."),
                                 QStringLiteral("[fichier...]"));
    // process prints and exits by itself for --help, --version and options it does not know, so
    // only arguments it accepts reach the checks below.
    parser.process(arguments);

    if (parser.isSet(seedOption)) {
        bool ok = false;
        // Text that is not a whole number in the unsigned 64-bit range leaves ok false: "42"
        // passes, "abc" or "4.2" is refused.
        const qulonglong seed = parser.value(seedOption).toULongLong(&ok);
        if (!ok) {
            line.error = QStringLiteral("graine incorrecte « %1 » (un entier positif est "
                                        "attendu).")
                             .arg(parser.value(seedOption));
            return line;
        }
        line.seed = seed;
    }
    if (parser.isSet(durationOption)) {
        bool ok = false;
        // A decimal point or a comma, as a French user may type it.
        QString text = parser.value(durationOption);
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        const double seconds = text.toDouble(&ok);
        if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > LongestDuration) {
            line.error = QStringLiteral("durée incorrecte « %1 » (un nombre de secondes de 0 à "
                                        "%2 est attendu).")
                             .arg(parser.value(durationOption))
                             .arg(LongestDuration);
            return line;
        }
        line.durationSeconds = seconds;
    }
    // Only the request is recorded here; the application decides whether one window is used.
    line.oneWindow = parser.isSet(oneWindowOption);
    line.files = parser.positionalArguments();
    return line;
}

void CommandLine::apply() const {
    // With no --seed, a fixed seed already in place stays as it was.
    if (seed)
        THRnouveaulaby::fixedSeed = *seed;
    // The duration, by contrast, is always written: without --duration each call puts back the
    // default pace.
    THRnouveaulaby::targetSeconds = durationSeconds.value_or(GrowthPace::DefaultSeconds);
}
