#include "app/App.h"

#include "app/AboutWin.h"
#include "app/AlertWin.h"
#include "app/FichierLabyrinthe.h"
#include "app/PaletteWin.h"
#include "maze/ControlStates.h"
#include "settings/Reglageswin.h"
#include "ui/Accessibility.h"
#include "ui/FileDialogs.h"
#include "ui/FixedSizeGuard.h"
#include "ui/FocusReturn.h"
#include "ui/FrenchTexts.h"
#include "ui/ModalSeam.h"
#include "ui/Resources.h"
#include "view/CanvasAccessible.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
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
    useLanguage(Language::fromEnvironment());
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
    NouveauMen->setText(row.tracerText());
    NouveauMen->setShortcut(QKeySequence(row.tracerShortcut));
    SolMen->setEnabled(row.solutionEnabled);
    // There is no playing while a maze grows, nor without a maze.
    JouerMen->setEnabled(phase == DocumentPhase::MazePresent);
    if (row.solutionMenuUnchecked)
        SolMen->setChecked(false);
    for (QAction* item : {SaveMen, PrintMen})
        item->setEnabled(row.saveEnabled);
}

App::~App() {
    delete PaletteWin::existing();
    delete Reglageswin::existing();
    delete LabyWin::existing();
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

QAction* App::makeItem(const QString& name, const QString& key, bool enabled) {
    auto* item = new QAction(this);
    item->setObjectName(name);
    if (!key.isEmpty())
        item->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + key));
    // Command keys work from the palette too, not only from the maze window.
    item->setShortcutContext(Qt::ApplicationShortcut);
    item->setEnabled(enabled);
    return item;
}

void App::createMenuItems() {
    // The standard items with their usual command keys.
    NouveauMen = makeItem(QStringLiteral("NouveauMen"), QStringLiteral("N"), true);
    OpenMen = makeItem(QStringLiteral("OpenMen"), QStringLiteral("O"), true);
    SolMen = makeItem(QStringLiteral("SolMen"), QStringLiteral("F"), false);
    SolMen->setCheckable(true);
    JouerMen = makeItem(QStringLiteral("JouerMen"), QStringLiteral("J"), false);
    JouerMen->setCheckable(true);
    SaveMen = makeItem(QStringLiteral("SaveMen"), QStringLiteral("S"), false);
    PrintMen = makeItem(QStringLiteral("PrintMen"), QStringLiteral("P"), false);
    FileQuit = makeItem(QStringLiteral("FileQuit"), QStringLiteral("Q"), true);
    FileQuit->setMenuRole(QAction::QuitRole);
    EditUndo = makeItem(QStringLiteral("EditUndo"), QStringLiteral("Z"), true);
    EditCut = makeItem(QStringLiteral("EditCut"), QStringLiteral("X"), true);
    EditCopy = makeItem(QStringLiteral("EditCopy"), QStringLiteral("C"), true);
    EditPaste = makeItem(QStringLiteral("EditPaste"), QStringLiteral("V"), true);
    EditClear = makeItem(QStringLiteral("EditClear"), {}, true);
    AboutMen = makeItem(QStringLiteral("AboutMen"), {}, true);
    AboutMen->setMenuRole(QAction::AboutRole);
    nameMenuItems();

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

void App::nameMenuItems() {
    // The standard items in the words of the desktop's language.
    NouveauMen->setText(ControlStates::of(m_document.state().phase()).tracerText());
    OpenMen->setText(tr("Ouvrir"));
    SolMen->setText(tr("Solution"));
    JouerMen->setText(tr("Jouer"));
    SaveMen->setText(tr("Sauvegarder"));
    PrintMen->setText(tr("Imprimer"));
    FileQuit->setText(tr("Quitter"));
    EditUndo->setText(tr("Annuler"));
    EditCut->setText(tr("Couper"));
    EditCopy->setText(tr("Copier"));
    EditPaste->setText(tr("Coller"));
    EditClear->setText(tr("Effacer"));
    AboutMen->setText(tr("À propos..."));
}

void App::useLanguage(Language::Kind language) {
    Language::install(language);
    // Qt's own texts (standard dialogs and buttons) are English already.
    if (!FrenchTexts::use(language == Language::French))
        qWarning("meandrolith : traduction française de Qt introuvable (paquet "
                 "qt6-translations-l10n) ; les dialogues standard restent en anglais.");
}

bool App::event(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && NouveauMen)
        nameMenuItems();
    return QApplication::event(event);
}

QList<QAction*> App::menuActions() const {
    return {NouveauMen, OpenMen, SolMen,   JouerMen,  SaveMen,   PrintMen, FileQuit,
            EditUndo,   EditCut, EditCopy, EditPaste, EditClear, AboutMen};
}

void App::populateMenuBar(QMenuBar& bar, QMenu*& fileMenu, QMenu*& editMenu) {
    fileMenu = bar.addMenu(tr("Labyrinthe"));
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
    editMenu = bar.addMenu(tr("Édition"));
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    editMenu->addAction(EditUndo);
    editMenu->addSeparator();
    editMenu->addAction(EditCut);
    editMenu->addAction(EditCopy);
    editMenu->addAction(EditPaste);
    editMenu->addAction(EditClear);
    // On Linux the about item is looked for in a help menu at the end of the bar.
    QMenu* help = bar.addMenu(tr("Aide"));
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

void App::Demarrer() { PaletteWin::instance()->Open(); }

bool App::Alerte(const QString& message, const QString& defaultCaption,
                 const QString& cancelCaption) {
    // Noted before the drawer closes, which takes its field's focus away.
    const FocusReturn focus;
    Reglageswin* settings = Reglageswin::existing();
    const bool settingsWereVisible = settings && settings->isVisible();
    if (settingsWereVisible)
        settings->hide();
    {
        AlertWin alert(LabyWin::instance());
        alert.STprincipal->setText(message);
        alert.PBannuler->setText(cancelCaption);
        alert.PBdefaut->setText(defaultCaption);
        alert.centreOn(LabyWin::instance());
        ModalSeam::exec(alert);
    }
    if (settingsWereVisible)
        settings->showAsDrawer();
    focus.restore();
    return RetourAlerte;
}

void App::recallSettingsFile(const QString& path) {
    FichierLabyrinthe::Ouvrir(path, FileRecords::Caller::SettingsRecall);
}

bool App::writeSettingsFile(const QString& path) {
    return FichierLabyrinthe::writeSettingsFile(path);
}

void App::OpenDocument(const QString& path) {
    if (!FichierLabyrinthe::acceptsAsFile(path))
        return;
    // A file opened from the desktop or the command line names the folder the dialogs open in.
    if (QFileInfo(path).isFile())
        FileDialogs::setLastFolder(QFileInfo(path).absolutePath());
    const QString typeCode = FichierLabyrinthe::typeCodeOf(path);
    if (typeCode == QStringLiteral("MND2")) {
        FichierLabyrinthe::Ouvrir(path);
    } else if (typeCode == QStringLiteral("????")) {
        FichierLabyrinthe::OuvrirAncien(path);
    }
}

bool App::NouveauMen_Action() {
    PaletteWin::instance()->BoutonNouveau();
    return false;
}

bool App::OpenMen_Action() {
    PaletteWin::instance()->PBouvrir_Action();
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
        if (LabyWin* maze = LabyWin::existing()) {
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
    PaletteWin::instance()->PBimprimer_Action();
    return false;
}

bool App::SaveMen_Action() {
    PaletteWin::instance()->PBsauvegarder_Action();
    return false;
}

bool App::AboutMen_Action() {
    // It belongs to the window it was asked from (the palette's letter, a window's menu).
    QWidget* asker = QApplication::activeWindow();
    AboutWin about(asker ? asker : static_cast<QWidget*>(PaletteWin::instance()));
    ModalSeam::exec(about);
    return false;
}
