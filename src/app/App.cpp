#include "app/App.h"

#include "app/AboutWin.h"
#include "app/AlertWin.h"
#include "app/FichierLabyrinthe.h"
#include "app/OptenrWin.h"
#include "app/PaletteWin.h"
#include "maze/ControlStates.h"
#include "print/PrintWin.h"
#include "settings/Reglageswin.h"
#include "ui/Accessibility.h"
#include "ui/Desktop.h"
#include "ui/FileDialogs.h"
#include "ui/FixedSizeGuard.h"
#include "ui/FocusReturn.h"
#include "ui/FrenchTexts.h"
#include "ui/ModalSeam.h"
#include "ui/Resources.h"
#include "view/CanvasAccessible.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// Resources compiled into a static library are registered only when asked for. The macro
// declares a global function, so this must stay outside any namespace.
static void registerResources() { Q_INIT_RESOURCE(resources); }

namespace {
// Our accessibility factories go first, before the application installs Qt's own.
int& installAccessibility(int& argc) { return argc; }
} // namespace

App::App(int& argc, char** argv) : QApplication(installAccessibility(argc), argv) {
    registerResources();
    if (!FrenchTexts::install(*this))
        qWarning("meandrolith : traduction française de Qt introuvable (paquet "
                 "qt6-translations-l10n) ; les dialogues standard restent en anglais.");
    setApplicationName(QStringLiteral("Meandrolith"));
    setApplicationVersion(QStringLiteral("2.0.0"));
    setOrganizationName(QStringLiteral("Meandrolith"));
    setDesktopFileName(QStringLiteral("io.github.meandrolith.Meandrolith"));
    setWindowIcon(Resources::applicationIcon());
    // Installed after Qt's own factory of standard widgets, so asked before it.
    Accessibility::install();
    CanvasAccessible::install();
    // The windows are laid out to the pixel; a font of Arial's metrics keeps every caption
    // inside its control, whatever the desktop's own font is.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    // The palette is a tool window, which Qt does not count: quitting is explicit.
    setQuitOnLastWindowClosed(false);
    FixedSizeGuard::installIfNeeded(*this);
    registerFileTypes();
    createMenuItems();
    // The menu items show the document's state, as the palette does.
    connect(&m_document.state(), &DocumentState::phaseChanged, this, &App::applyDocumentState);
    connect(&m_document.state(), &DocumentState::solutionShownChanged, SolMen,
            &QAction::setChecked);
    connect(&m_document, &MazeDocument::trailChanged, JouerMen,
            [this] { JouerMen->setChecked(m_document.playing()); });
    applyDocumentState(m_document.state().phase());
}

void App::applyDocumentState(DocumentPhase phase) {
    const ControlStates& row = ControlStates::of(phase);
    NouveauMen->setText(row.tracerCaption);
    NouveauMen->setShortcut(QKeySequence(row.tracerShortcut));
    SolMen->setEnabled(row.solutionEnabled);
    // There is no playing while a maze grows, nor without a maze.
    JouerMen->setEnabled(phase == DocumentPhase::MazePresent);
    if (row.solutionMenuUnchecked)
        SolMen->setChecked(false);
    for (QAction* item : {SaveMen, PrintMen})
        item->setEnabled(row.saveEnabled);
}

App::~App() { closeWindows(); }

void App::closeWindows() {
    if (m_maze && m_maze->THRnouveaulaby1->isRunning())
        m_maze->THRnouveaulaby1->stopAndFinish();
    m_files.reset();
    // The print layout window goes with the maze window, the drawer with the palette.
    delete m_maze;
    delete m_settings;
    delete m_palette;
}

bool App::oneWindow() const { return m_oneWindowAsked || !Desktop::placesWindows(); }

LabyWin* App::labyWin() {
    if (!m_maze) {
        m_maze = new LabyWin(m_document, *this);
        if (oneWindow()) {
            // It holds the palette: closing it ends the program, as closing the palette does.
            m_maze->setAttribute(Qt::WA_DeleteOnClose, false);
            connect(m_maze, &LabyWin::closed, this, &QApplication::quit);
        }
        m_maze->Open();
    }
    return m_maze;
}

Reglageswin* App::reglageswin() {
    if (!m_settings) {
        m_files.reset(); // it worked with the drawer that is gone
        m_settings = new Reglageswin(m_document, *this, *this);
    }
    return m_settings;
}

PaletteWin* App::paletteWin() {
    if (!m_palette) {
        m_palette = new PaletteWin(m_document, *this, *reglageswin(), *this);
        connect(m_palette, &PaletteWin::openRequested, this, &App::OpenMen_Action);
        connect(m_palette, &PaletteWin::saveRequested, this, &App::SaveMen_Action);
        connect(m_palette, &PaletteWin::printRequested, this, &App::PrintMen_Action);
        connect(m_palette, &PaletteWin::aboutRequested, this, &App::AboutMen_Action);
    }
    return m_palette;
}

LabyWin* App::existingLabyWin() const { return m_maze; }
PaletteWin* App::existingPaletteWin() const { return m_palette; }
Reglageswin* App::existingReglageswin() const { return m_settings; }
PrintWin* App::existingPrintWin() const { return m_print; }
LabyWin& App::mazeWindow() { return *labyWin(); }
LabyWin* App::openMazeWindow() const { return m_maze; }

PrintWin* App::printWin() {
    if (!m_print)
        m_print = new PrintWin(*labyWin(), *reglageswin());
    return m_print;
}

FichierLabyrinthe& App::fichierLabyrinthe() {
    Reglageswin& settings = *reglageswin();
    if (!m_files)
        m_files = std::make_unique<FichierLabyrinthe>(m_document, *this, settings, *this);
    return *m_files;
}

App* App::instance() { return static_cast<App*>(QCoreApplication::instance()); }

void App::registerFileTypes() {
    FileTypes::registerTypes({
        {QStringLiteral("image/pict"),
         QStringLiteral("MNDR"),
         QStringLiteral("PICT"),
         {QStringLiteral(".pict"), QStringLiteral(".pic"), QStringLiteral(".pct")}},
        {QStringLiteral("image/jpeg"),
         QStringLiteral("MNDR"),
         QStringLiteral("JPEG"),
         {QStringLiteral(".jfif"), QStringLiteral(".jpe"), QStringLiteral(".jpeg"),
          QStringLiteral(".jpg")}},
        {QStringLiteral("image/png"),
         QStringLiteral("MNDR"),
         QStringLiteral("PNGf"),
         {QStringLiteral(".png")}},
        {QStringLiteral("Labyrinthe2"),
         QStringLiteral("MNDR"),
         QStringLiteral("MND2"),
         {QStringLiteral(".mndr")}},
        {QStringLiteral("Labyrinthe1"),
         QStringLiteral("MNDR"),
         QStringLiteral("????"),
         {QStringLiteral(".mn")}},
    });
}

QAction* App::makeItem(const QString& name, const QString& text, const QString& key, bool enabled) {
    auto* item = new QAction(text, this);
    item->setObjectName(name);
    if (!key.isEmpty())
        item->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + key));
    // Command keys work from the palette too, not only from the maze window.
    item->setShortcutContext(Qt::ApplicationShortcut);
    item->setEnabled(enabled);
    return item;
}

void App::createMenuItems() {
    // The standard items in the words of a French desktop, with their usual command keys.
    NouveauMen =
        makeItem(QStringLiteral("NouveauMen"), QStringLiteral("Tracer"), QStringLiteral("N"), true);
    OpenMen =
        makeItem(QStringLiteral("OpenMen"), QStringLiteral("Ouvrir"), QStringLiteral("O"), true);
    SolMen =
        makeItem(QStringLiteral("SolMen"), QStringLiteral("Solution"), QStringLiteral("F"), false);
    SolMen->setCheckable(true);
    JouerMen =
        makeItem(QStringLiteral("JouerMen"), QStringLiteral("Jouer"), QStringLiteral("J"), false);
    JouerMen->setCheckable(true);
    SaveMen = makeItem(QStringLiteral("SaveMen"), QStringLiteral("Sauvegarder"),
                       QStringLiteral("S"), false);
    PrintMen = makeItem(QStringLiteral("PrintMen"), QStringLiteral("Imprimer"), QStringLiteral("P"),
                        false);
    FileQuit =
        makeItem(QStringLiteral("FileQuit"), QStringLiteral("Quitter"), QStringLiteral("Q"), true);
    FileQuit->setMenuRole(QAction::QuitRole);
    EditUndo =
        makeItem(QStringLiteral("EditUndo"), QStringLiteral("Annuler"), QStringLiteral("Z"), true);
    EditCut =
        makeItem(QStringLiteral("EditCut"), QStringLiteral("Couper"), QStringLiteral("X"), true);
    EditCopy =
        makeItem(QStringLiteral("EditCopy"), QStringLiteral("Copier"), QStringLiteral("C"), true);
    EditPaste =
        makeItem(QStringLiteral("EditPaste"), QStringLiteral("Coller"), QStringLiteral("V"), true);
    EditClear = makeItem(QStringLiteral("EditClear"), QStringLiteral("Effacer"), {}, true);
    AboutMen = makeItem(QStringLiteral("AboutMen"), QStringLiteral("À propos..."), {}, true);
    AboutMen->setMenuRole(QAction::AboutRole);

    connect(AboutMen, &QAction::triggered, this, [this] { AboutMen_Action(); });
    connect(NouveauMen, &QAction::triggered, this, [this] { NouveauMen_Action(); });
    connect(OpenMen, &QAction::triggered, this, [this] { OpenMen_Action(); });
    connect(SolMen, &QAction::triggered, this, [this] { SolMen_Action(); });
    connect(JouerMen, &QAction::triggered, this, [this] { JouerMen_Action(); });
    connect(PrintMen, &QAction::triggered, this, [this] { PrintMen_Action(); });
    connect(SaveMen, &QAction::triggered, this, [this] { SaveMen_Action(); });
    connect(FileQuit, &QAction::triggered, this, [] { QApplication::quit(); });

    // The edit items carry the standard editing of whichever text field has the focus.
    auto onField = [](auto edit) {
        return [edit] {
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                edit(*field);
        };
    };
    connect(EditUndo, &QAction::triggered, this, onField([](QLineEdit& f) { f.undo(); }));
    connect(EditCut, &QAction::triggered, this, onField([](QLineEdit& f) { f.cut(); }));
    connect(EditCopy, &QAction::triggered, this, onField([](QLineEdit& f) { f.copy(); }));
    connect(EditPaste, &QAction::triggered, this, onField([](QLineEdit& f) { f.paste(); }));
    connect(EditClear, &QAction::triggered, this, onField([](QLineEdit& f) { f.del(); }));
}

QList<QAction*> App::menuActions() const {
    return {NouveauMen, OpenMen, SolMen,   JouerMen,  SaveMen,   PrintMen, FileQuit,
            EditUndo,   EditCut, EditCopy, EditPaste, EditClear, AboutMen};
}

void App::populateMenuBar(QMenuBar& bar, QMenu*& fileMenu, QMenu*& editMenu) {
    fileMenu = bar.addMenu(QStringLiteral("Labyrinthe"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    fileMenu->addAction(NouveauMen);
    fileMenu->addAction(OpenMen);
    fileMenu->addSeparator();
    fileMenu->addAction(SolMen);
    fileMenu->addAction(JouerMen);
    fileMenu->addSeparator();
    fileMenu->addAction(SaveMen);
    fileMenu->addAction(PrintMen);
    fileMenu->addSeparator();
    fileMenu->addAction(FileQuit);
    editMenu = bar.addMenu(QStringLiteral("Édition"));
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    editMenu->addAction(EditUndo);
    editMenu->addSeparator();
    editMenu->addAction(EditCut);
    editMenu->addAction(EditCopy);
    editMenu->addAction(EditPaste);
    editMenu->addAction(EditClear);
    // On Linux the about item is looked for in a help menu at the end of the bar.
    QMenu* help = bar.addMenu(QStringLiteral("Aide"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(AboutMen);
    for (QMenu* menu : {fileMenu, editMenu, help})
        connect(menu, &QMenu::aboutToShow, this, [this] { EnableMenuItems(); });
}

void App::EnableMenuItems() {
    AboutMen->setEnabled(true);
    NouveauMen->setEnabled(true);
    OpenMen->setEnabled(true);
}

void App::Demarrer() {
    PaletteWin* palette = paletteWin();
    if (!oneWindow()) {
        palette->Open();
        return;
    }
    LabyWin* maze = labyWin();
    palette->becomeColumnOf(*maze);
    maze->show();
}

bool App::Alerte(const QString& message, const QString& defaultCaption,
                 const QString& cancelCaption) {
    // Noted before the drawer closes, which takes its field's focus away.
    const FocusReturn focus;
    const QPointer<Reglageswin> settings = m_settings;
    const bool settingsWereVisible = settings && settings->isVisible();
    if (settingsWereVisible)
        settings->hide();
    {
        AlertWin alert(labyWin());
        alert.STprincipal->setText(message);
        alert.PBannuler->setText(cancelCaption);
        alert.PBdefaut->setText(defaultCaption);
        alert.centreOn(labyWin());
        ModalSeam::exec(alert);
        RetourAlerte = alert.answer;
    }
    if (settingsWereVisible && settings)
        settings->showAsDrawer();
    focus.restore();
    return RetourAlerte;
}

void App::recallSettingsFile(const QString& path) {
    fichierLabyrinthe().Ouvrir(path, FileRecords::Caller::SettingsRecall);
}

bool App::writeSettingsFile(const QString& path) {
    return fichierLabyrinthe().writeSettingsFile(path);
}

void App::OpenDocument(const QString& path) {
    if (!fichierLabyrinthe().acceptsAsFile(path))
        return;
    // A file opened from the desktop or the command line names the folder the dialogs open in.
    if (QFileInfo(path).isFile())
        FileDialogs::setLastFolder(QFileInfo(path).absolutePath());
    const QString typeCode = FichierLabyrinthe::typeCodeOf(path);
    if (typeCode == QStringLiteral("MND2")) {
        fichierLabyrinthe().Ouvrir(path);
    } else if (typeCode == QStringLiteral("????")) {
        fichierLabyrinthe().OuvrirAncien(path);
    }
}

bool App::NouveauMen_Action() {
    paletteWin()->BoutonNouveau();
    return false;
}

bool App::OpenMen_Action() {
    const QString path = FileDialogs::openMaze(labyWin());
    if (!path.isEmpty())
        OpenDocument(path);
    return false;
}

bool App::SolMen_Action() {
    // Qt has already inverted the check mark of a checkable item when it reports it. The
    // palette's box follows the document and runs the solution step; the check mark
    // follows the document in turn.
    m_document.state().setSolutionShown(SolMen->isChecked());
    SolMen->setChecked(m_document.state().solutionShown());
    return false;
}

bool App::JouerMen_Action() {
    // Checked, the trail's head waits on the entrance for the keys; unchecked, it goes.
    if (JouerMen->isChecked() && m_document.startPlay()) {
        if (LabyWin* maze = m_maze) {
            maze->activateWindow();
            maze->CVprincipal->setFocus(Qt::ShortcutFocusReason);
        }
    } else {
        m_document.stopPlay();
    }
    JouerMen->setChecked(m_document.playing());
    return false;
}

bool App::PrintMen_Action() {
    PrintWin* layout = printWin();
    layout->show();
    layout->raise();
    layout->activateWindow();
    return false;
}

bool App::SaveMen_Action() {
    OptenrWin options(*labyWin(), fichierLabyrinthe());
    ModalSeam::exec(options);
    return false;
}

bool App::AboutMen_Action() {
    // It belongs to the window it was asked from (the palette's letter, a window's menu).
    QWidget* asker = QApplication::activeWindow();
    AboutWin about(asker ? asker : static_cast<QWidget*>(paletteWin()));
    ModalSeam::exec(about);
    return false;
}
