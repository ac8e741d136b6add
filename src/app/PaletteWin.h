#pragma once

#include "maze/DocumentState.h"

class MazeDocument;

#include <QWidget>

class BackdropWidget;
class ChasingArrows;
class LabyWin;
class MazeWindowSource;
class Reglageswin;
class Shell;
class WindowDrawer;
class QCheckBox;
class QLabel;
class FormBuilder;
struct FormItem;
class QPushButton;

// The control palette: draws, stops, opens, shows the solution, opens the settings drawer,
// saves, prints and quits; its captions and enabled states show the document state.
class PaletteWin : public QWidget {
    Q_OBJECT
public:
    // The palette of `document`, with the drawer `settings`; it draws in the maze window
    // that `mazeWindows` gives, and `shell` asks the questions. The commands that open other
    // windows are signals, which the application answers.
    PaletteWin(MazeDocument& document, Shell& shell, Reglageswin& settings,
               MazeWindowSource& mazeWindows);

    // The document's stop request: the user asked the running generation to stop.
    class StopFlag {
    public:
        explicit StopFlag(DocumentState& state) : m_state(state) {}
        explicit operator bool() const { return m_state.stopRequested(); }
        StopFlag& operator=(bool requested) {
            m_state.setStopRequested(requested);
            return *this;
        }

    private:
        DocumentState& m_state;
    };
    StopFlag stopped;
    bool autocheck = false; // the solution box's next action comes from the program

    QLabel* StaticText1 = nullptr;
    QPushButton* PBtracer = nullptr;
    QPushButton* PBouvrir = nullptr;
    ChasingArrows* CAprincipales = nullptr;
    QCheckBox* CBsolution = nullptr;
    QPushButton* PBreglages = nullptr;
    QPushButton* PBsauvegarder = nullptr;
    QPushButton* PBimprimer = nullptr;
    QPushButton* PBquitter = nullptr;

    void Open();
    // Where windows cannot be kept apart: the palette, with its drawer, becomes a column of
    // the maze window instead of a window of its own.
    void becomeColumnOf(LabyWin& maze);
    void BoutonNouveau();

    void PBtracer_Action();
    void PBouvrir_Action();
    void CBsolution_Action();
    void PBreglages_Action();
    void PBsauvegarder_Action();
    void PBimprimer_Action();
    void PBquitter_Action();
    bool StaticText1_MouseDown(int x, int y);

    // Body of the solution step: find the path once, repaint on every later change.
    void runSolutionStep();
    // Captions and enabled states of the palette's controls for one phase.
    void applyDocumentState(DocumentPhase phase);

Q_SIGNALS:
    void openRequested();
    void saveRequested();
    void printRequested();
    void aboutRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QPushButton* makeButton(const FormBuilder& form, const FormItem& item);
    void observeDocument();
    // Ticks or unticks the box as the document says; the program's own untick during a
    // drawing is swallowed by `autocheck`.
    void showSolutionState(bool shown);
    // Where the two windows come up, given before they are first shown.
    void placeWindows(LabyWin& maze);
    // The palette is a tool window of the maze window: kept above it, and placed with it
    // where the compositor places windows.
    void tieTo(LabyWin& maze);
    void tieToNewMazeWindow();
    void nameQuitButton();

    MazeDocument& m_document;
    Shell& m_shell;
    Reglageswin& m_settings;
    MazeWindowSource& m_mazeWindows;
    BackdropWidget* m_content = nullptr;
    WindowDrawer* m_drawer = nullptr;
    // The quit button stops a drawing until it is pressed once during it, then quits.
    bool m_quitStopsDrawing = false;
    DocumentPhase m_phase = DocumentPhase::NoMaze;
};
