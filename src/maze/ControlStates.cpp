/*
 * Maps each document phase to one of four rows built once on first call and kept for the program's
 * life; `of` returns a reference to one of them. Captions are stored in French, marked for
 * extraction by QT_TRANSLATE_NOOP but not translated, and tracerText and quitText translate them
 * on each call, so a language change shows without rebuilding the rows. Fields a row leaves out
 * keep the struct's defaults.
 */
#include "maze/ControlStates.h"

#include <QCoreApplication>

const ControlStates& ControlStates::of(DocumentPhase phase) {
    static const ControlStates noMaze{.tracerCaption = QT_TRANSLATE_NOOP("ControlStates", "Tracer"),
                                      .quitCaption = QT_TRANSLATE_NOOP("ControlStates", "Quitter"),
                                      .tracerShortcut = QStringLiteral("Ctrl+N")};
    // Both buttons read Stop! and settings are shut; solution and saving keep their false
    // defaults.
    static const ControlStates drawing{.tracerCaption = QT_TRANSLATE_NOOP("ControlStates", "Stop!"),
                                       .quitCaption = QT_TRANSLATE_NOOP("ControlStates", "Stop!"),
                                       .tracerShortcut = QStringLiteral("Ctrl+."),
                                       .settingsEnabled = false,
                                       .settingsDrawerHidden = true};
    static const ControlStates mazePresent{
        .tracerCaption = QT_TRANSLATE_NOOP("ControlStates", "Nouveau"),
        .quitCaption = QT_TRANSLATE_NOOP("ControlStates", "Quitter"),
        .tracerShortcut = QStringLiteral("Ctrl+N"),
        .solutionEnabled = true,
        .saveEnabled = true,
        .solutionMenuUnchecked = false};
    // The window's maze is gone with it: nothing to solve, save or print until the next.
    static const ControlStates windowClosed{
        .tracerCaption = QT_TRANSLATE_NOOP("ControlStates", "Nouveau"),
        .quitCaption = QT_TRANSLATE_NOOP("ControlStates", "Quitter"),
        .tracerShortcut = QStringLiteral("Ctrl+N"),
        .solutionMenuUnchecked = false};
    // No default case: NoMaze, and any value outside the enum, fall through to noMaze.
    switch (phase) {
    case DocumentPhase::Drawing:
        return drawing;
    case DocumentPhase::MazePresent:
        return mazePresent;
    case DocumentPhase::WindowClosed:
        return windowClosed;
    case DocumentPhase::NoMaze:
        break;
    }
    return noMaze;
}

QString ControlStates::tracerText() const {
    // The lookup uses the French text and the context "ControlStates", which must match what
    // QT_TRANSLATE_NOOP marked above.
    return QCoreApplication::translate("ControlStates", tracerCaption.toUtf8().constData());
}

QString ControlStates::quitText() const {
    return QCoreApplication::translate("ControlStates", quitCaption.toUtf8().constData());
}
