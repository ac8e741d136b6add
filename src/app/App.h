#pragma once

#include "files/FileTypes.h"
#include "maze/MazeDocument.h"
#include "ui/Shell.h"
#include "view/MazeWindowSource.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <memory>

class FichierLabyrinthe;
class LabyWin;
class PaletteWin;
class PrintWin;
class QAction;
class QMenu;
class QMenuBar;
class Reglageswin;

// The application object: file types, menu items and their handlers, and the alert. It makes
// every window and hands each the document and the few others it works with; no window finds
// another by itself.
class App : public QApplication, public Shell, public MazeWindowSource {
    Q_OBJECT
public:
    using FileType = FileTypes::FileType;

    App(int& argc, char** argv);
    ~App() override;

    static App* instance();

    // Start-up: makes the windows, then shows the palette beside the maze window, or in it.
    void Demarrer();
    // The palette as a column of the maze window, one window in all: asked for on the
    // command line, and always so on Wayland, where no compositor keeps two windows apart.
    void askForOneWindow(bool asked) { m_oneWindowAsked = asked; }
    [[nodiscard]] bool oneWindow() const;
    // Closes and forgets every window (the next start-up makes them anew).
    void closeWindows();

    // The windows, each made on first use. The maze window, once the user has closed it, is
    // made and opened anew with an empty document.
    LabyWin* labyWin();
    [[nodiscard]] LabyWin* existingLabyWin() const;
    PaletteWin* paletteWin();
    [[nodiscard]] PaletteWin* existingPaletteWin() const;
    Reglageswin* reglageswin();
    [[nodiscard]] Reglageswin* existingReglageswin() const;
    // The print layout window belongs to the maze window and goes with it.
    PrintWin* printWin();
    [[nodiscard]] PrintWin* existingPrintWin() const;
    // The maze file operations.
    FichierLabyrinthe& fichierLabyrinthe();

    LabyWin& mazeWindow() override;
    [[nodiscard]] LabyWin* openMazeWindow() const override;

    // The one maze document, which the application owns.
    MazeDocument& document() override { return m_document; }

    // The answer of the last two-button alert.
    bool RetourAlerte = false;
    // Asks a question in the alert; true for the default button.
    bool Alerte(const QString& message, const QString& defaultCaption,
                const QString& cancelCaption) override;

    // The registered file types, in registration order.
    [[nodiscard]] const QList<FileType>& fileTypes() const { return FileTypes::registered(); }

    // Menu items, shared by every maze window's menu bar and active from every window.
    QAction* NouveauMen = nullptr;
    QAction* OpenMen = nullptr;
    QAction* SolMen = nullptr;
    QAction* JouerMen = nullptr;
    QAction* SaveMen = nullptr;
    QAction* PrintMen = nullptr;
    QAction* FileQuit = nullptr;
    QAction* EditUndo = nullptr;
    QAction* EditCut = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditPaste = nullptr;
    QAction* EditClear = nullptr;
    QAction* AboutMen = nullptr;

    void populateMenuBar(QMenuBar& bar, QMenu*& fileMenu, QMenu*& editMenu) override;
    // Texts, command keys, enabled states and check marks of the menu items for one phase.
    void applyDocumentState(DocumentPhase phase);
    [[nodiscard]] QList<QAction*> menuActions() const override;

    void recallSettingsFile(const QString& path) override;
    bool writeSettingsFile(const QString& path) override;

    // A document the desktop or the command line asks the program to open.
    void OpenDocument(const QString& path);

    bool AboutMen_Action();
    bool NouveauMen_Action();
    bool OpenMen_Action();
    bool SolMen_Action();
    bool JouerMen_Action();
    bool PrintMen_Action();
    bool SaveMen_Action();

private:
    MazeDocument m_document;
    QPointer<LabyWin> m_maze;
    QPointer<Reglageswin> m_settings;
    QPointer<PaletteWin> m_palette;
    QPointer<PrintWin> m_print;
    std::unique_ptr<FichierLabyrinthe> m_files;
    bool m_oneWindowAsked = false;

    void registerFileTypes();
    void createMenuItems();
    QAction* makeItem(const QString& name, const QString& text, const QString& key, bool enabled);
    void EnableMenuItems();
};
