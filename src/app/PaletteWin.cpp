#include "app/PaletteWin.h"

#include "maze/ControlStates.h"
#include "settings/Reglageswin.h"
#include "ui/Accessibility.h"
#include "ui/BackdropWidget.h"
#include "ui/BevelButton.h"
#include "ui/ChasingArrows.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/InkCentredLabel.h"
#include "ui/ModalSeam.h"
#include "ui/Shell.h"
#include "ui/WindowDrawer.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/MazeWindowSource.h"
#include "view/ResizeHandle.h"
#include "view/THRnouveaulaby.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QWindow>

namespace {
namespace Form {
const FormItem PBtracer{"PBtracer", {10, 73, 92, 20}, QStringLiteral("Tracer")};
const FormItem PBouvrir{"PBouvrir", {9, 105, 92, 20}, QStringLiteral("Ouvrir")};
const FormItem CAprincipales = FormItem("CAprincipales", {37, 145, 38, 34}).font(0).hidden();
const FormItem CBsolution =
    FormItem("CBsolution", {10, 191, 91, 20}, QStringLiteral("Solution")).disabled();
const FormItem PBreglages{"PBreglages", {10, 223, 92, 20}, QStringLiteral("Réglages >")};
const FormItem PBsauvegarder =
    FormItem("PBsauvegarder", {10, 255, 92, 20}, QStringLiteral("Sauvegarder")).disabled();
const FormItem PBimprimer =
    FormItem("PBimprimer", {10, 287, 92, 20}, QStringLiteral("Imprimer")).disabled();
const FormItem PBquitter{"PBquitter", {9, 377, 92, 20}, QStringLiteral("Quitter")};
} // namespace Form
} // namespace

PaletteWin::PaletteWin(MazeDocument& document, Shell& shell, Reglageswin& settings,
                       MazeWindowSource& mazeWindows)
    : QWidget(nullptr, Qt::Tool), stopped(document.state()), m_document(document), m_shell(shell),
      m_settings(settings), m_mazeWindows(mazeWindows) {
    setObjectName(QStringLiteral("PaletteWin"));
    setWindowTitle(QStringLiteral("Palette"));
    Desktop::offerNoResizing(*this);
    m_content = BackdropWidget::fill(*this);
    // The settings drawer is part of this window, made closed: nothing is shown to prime it.
    m_drawer = new WindowDrawer(*this, *m_content, {113, 404});
    m_drawer->attach(m_settings);

    StaticText1 = new InkCentredLabel(QStringLiteral("M"), m_content);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(25, 8, 62, 59);
    // Courier 90 on the form, as far as the letter fits its box.
    StaticText1->setFont(Fonts::courier(InkCentredLabel::fittingPixelSize(
        Fonts::courier(90), StaticText1->text(), StaticText1->size(), 90)));
    StaticText1->setCursor(Qt::PointingHandCursor);
    StaticText1->installEventFilter(this);

    const FormBuilder form(*m_content);
    PBtracer = makeButton(form, Form::PBtracer);
    PBtracer->setDefault(true);
    PBouvrir = makeButton(form, Form::PBouvrir);
    CAprincipales = form.make<ChasingArrows>(Form::CAprincipales);
    CBsolution = form.make<QCheckBox>(Form::CBsolution);
    PBreglages = makeButton(form, Form::PBreglages);
    PBsauvegarder = makeButton(form, Form::PBsauvegarder);
    PBimprimer = makeButton(form, Form::PBimprimer);
    PBquitter = makeButton(form, Form::PBquitter);

    connect(PBtracer, &QPushButton::clicked, this, &PaletteWin::PBtracer_Action);
    connect(PBouvrir, &QPushButton::clicked, this, &PaletteWin::PBouvrir_Action);
    // A value set by the program raises the box's action as a click does.
    connect(CBsolution, &QCheckBox::toggled, this, [this](bool checked) {
        m_document.state().setSolutionShown(checked);
        CBsolution_Action();
    });
    connect(PBreglages, &QPushButton::clicked, this, &PaletteWin::PBreglages_Action);
    connect(PBsauvegarder, &QPushButton::clicked, this, &PaletteWin::PBsauvegarder_Action);
    connect(PBimprimer, &QPushButton::clicked, this, &PaletteWin::PBimprimer_Action);
    connect(PBquitter, &QPushButton::clicked, this, &PaletteWin::PBquitter_Action);

    // A window for screen readers, not a nameless filler.
    Accessibility::setRole(*this, QAccessible::Window);
    // Tab runs down the buttons, then through the settings when the drawer is open.
    const QList<QWidget*> order = {PBtracer,
                                   PBouvrir,
                                   CBsolution,
                                   PBreglages,
                                   PBsauvegarder,
                                   PBimprimer,
                                   PBquitter,
                                   settings.EFepaisseurtrait,
                                   settings.Slider1,
                                   settings.BevelButton2,
                                   settings.BevelButton1,
                                   settings.PMjeuregl,
                                   settings.PushButton2};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Command keys work while the palette has the focus.
    addActions(m_shell.menuActions());
    observeDocument();
}

void PaletteWin::nameQuitButton() {
    // While it reads "Stop!" as the draw button does, its name says what it does.
    PBquitter->setAccessibleName(m_quitStopsDrawing ? QStringLiteral("Stop! (arrêter le tracé)")
                                                    : QString());
}

void PaletteWin::observeDocument() {
    DocumentState& state = m_document.state();
    connect(&state, &DocumentState::phaseChanged, this, &PaletteWin::applyDocumentState);
    connect(&state, &DocumentState::busyChanged, CAprincipales, &QWidget::setVisible);
    connect(&state, &DocumentState::solutionShownChanged, this, &PaletteWin::showSolutionState);
    applyDocumentState(state.phase());
    CAprincipales->setVisible(state.busy());
    showSolutionState(state.solutionShown());
}

void PaletteWin::showSolutionState(bool shown) {
    if (CBsolution->isChecked() == shown)
        return;
    if (m_document.state().phase() != DocumentPhase::Drawing) {
        CBsolution->setChecked(shown);
        return;
    }
    // The generator unticks the box; the flag tells the box's handler to do nothing. When
    // the box was already unticked no handler runs, so nothing is left to swallow the
    // user's next click.
    autocheck = true;
    CBsolution->setChecked(shown);
    autocheck = false;
}

QPushButton* PaletteWin::makeButton(const FormBuilder& form, const FormItem& item) {
    auto* button = form.make<QPushButton>(item);
    button->setAutoDefault(false);
    return button;
}

void PaletteWin::Open() {
    LabyWin& maze = m_mazeWindows.mazeWindow();
    placeWindows(maze);
    maze.show();
    tieTo(maze);
    show();
}

void PaletteWin::becomeColumnOf(LabyWin& maze) {
    maze.takeColumn(*this);
    // A part of the maze window for screen readers, no window of its own.
    Accessibility::setRole(*this, QAccessible::Grouping, windowTitle());
    // The keyboard goes down the palette and its drawer, then to the maze.
    setTabOrder(m_settings.PushButton2, maze.CVprincipal);
    setTabOrder(maze.CVprincipal, maze.Grower);
    PBtracer->setFocus();
}

void PaletteWin::placeWindows(LabyWin& maze) {
    maze.keepClearOf(this);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!Desktop::placesWindows() || !screen)
        return;
    // The palette at the top left of the screen's free area, the maze window on its right,
    // with room between them for the settings drawer. Where the screen is narrower, the maze
    // window still keeps clear of the palette's buttons. Positions are those of the frames.
    constexpr int Gap = 8;
    const QMargins frame = Desktop::frameOf(*this);
    const int frameWidth = frame.left() + frame.right();
    const QRect free = screen->availableGeometry();
    const QPoint palette = free.topLeft() + QPoint(Gap, Gap);
    move(palette);
    const int mazeWidth = maze.width() + frameWidth;
    const int besideDrawer = palette.x() + m_drawer->openSize().width() + frameWidth + Gap;
    const int besideButtons = palette.x() + m_drawer->closedSize().width() + frameWidth + Gap;
    const int x = besideDrawer + mazeWidth <= free.right() + 1
                      ? besideDrawer
                      : std::max(besideButtons, free.right() + 1 - mazeWidth);
    maze.move(x, palette.y());
}

void PaletteWin::tieTo(LabyWin& maze) {
    winId();
    maze.winId();
    windowHandle()->setTransientParent(maze.windowHandle());
    maze.keepClearOf(this);
}

void PaletteWin::tieToNewMazeWindow() {
    LabyWin* maze = m_mazeWindows.openMazeWindow();
    if (!isWindow() || !maze || !maze->isVisible() || !windowHandle() ||
        windowHandle()->transientParent() == maze->windowHandle())
        return;
    // The tie is given when a window is shown: shown again, the palette is tied anew.
    const bool shown = isVisible();
    hide();
    tieTo(*maze);
    if (shown)
        show();
}

void PaletteWin::applyDocumentState(DocumentPhase phase) {
    if (m_phase == DocumentPhase::WindowClosed && phase != DocumentPhase::WindowClosed)
        QTimer::singleShot(0, this, &PaletteWin::tieToNewMazeWindow); // once it is shown
    m_phase = phase;
    const ControlStates& row = ControlStates::of(phase);
    PBtracer->setText(row.tracerCaption);
    PBquitter->setText(row.quitCaption);
    m_quitStopsDrawing = phase == DocumentPhase::Drawing;
    nameQuitButton();
    PBreglages->setEnabled(row.settingsEnabled);
    if (row.settingsDrawerHidden) {
        m_settings.hide();
        PBreglages->setText(QStringLiteral("Réglages >"));
    }
    CBsolution->setEnabled(row.solutionEnabled);
    for (QPushButton* button : {PBsauvegarder, PBimprimer})
        button->setEnabled(row.saveEnabled);
}

void PaletteWin::BoutonNouveau() {
    DocumentState& state = m_document.state();
    if (state.phase() == DocumentPhase::Drawing) {
        stopped = true;
        return;
    }
    LabyWin* maze = &m_mazeWindows.mazeWindow();
    const int e = m_document.Epaisseurtrait();
    const int w = maze->CVprincipal->width();
    const int h = maze->gridCanvasHeight();
    if (w < 3 * e || h < 3 * e) {
        ModalSeam::information(maze, QStringLiteral("La fenêtre est trop petite pour y tracer un "
                                                    "labyrinthe. Veuillez la redimensionner."));
        return;
    }
    const qint64 columns = MazeGenerator::boundFor(w, e) + 1;
    const qint64 rows = MazeGenerator::boundFor(h, e) + 1;
    if (!MazeGrid::fitsInMemory(columns, rows)) {
        ModalSeam::information(
            maze, QStringLiteral("La fenêtre est trop grande pour y tracer un labyrinthe avec "
                                 "cette épaisseur de trait. Veuillez la réduire ou choisir des "
                                 "traits plus épais."));
        return;
    }
    if (state.phase() != DocumentPhase::NoMaze && m_document.Laby() &&
        !m_shell.Alerte(QStringLiteral("Voulez vous vraiment effacer ce labyrinthe?"),
                        QStringLiteral("Oui"), QStringLiteral("Non")))
        return;

    state.setBusy(true);
    maze->ClearCVlaby();
    m_document.resetTitre();
    maze->show();
    // The run's start puts the palette and the menus in the drawing state.
    maze->THRnouveaulaby1->Run(m_settings.Slider1->value());
}

void PaletteWin::PBtracer_Action() { BoutonNouveau(); }

void PaletteWin::PBouvrir_Action() { Q_EMIT openRequested(); }

void PaletteWin::CBsolution_Action() {
    if (autocheck) {
        autocheck = false;
    } else {
        runSolutionStep();
    }
    // The menu item's check mark follows the document's solution shown.
}

void PaletteWin::runSolutionStep() {
    DocumentState& state = m_document.state();
    state.setBusy(true);
    LabyWin* maze = &m_mazeWindows.mazeWindow();
    if (m_document.SolutionTrouvee()) {
        maze->CVprincipal->update();
    } else if (m_document.Laby()) {
        maze->FindSolution();
    } else {
        maze->CVprincipal->update(); // its paint hides the arrows again
    }
}

void PaletteWin::PBreglages_Action() {
    Reglageswin* settings = &m_settings;
    if (!settings->isVisible()) {
        settings->showAsDrawer();
        PBreglages->setText(QStringLiteral("Réglages <"));
    } else {
        settings->hide();
        PBreglages->setText(QStringLiteral("Réglages >"));
    }
}

void PaletteWin::PBsauvegarder_Action() { Q_EMIT saveRequested(); }

void PaletteWin::PBimprimer_Action() { Q_EMIT printRequested(); }

void PaletteWin::PBquitter_Action() {
    if (m_quitStopsDrawing) {
        m_quitStopsDrawing = false;
        stopped = true;
        PBquitter->setText(QStringLiteral("Quitter"));
        nameQuitButton();
    } else {
        m_settings.close();
        QApplication::quit();
    }
}

bool PaletteWin::StaticText1_MouseDown(int, int) {
    Q_EMIT aboutRequested();
    return false;
}

bool PaletteWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StaticText1 && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        StaticText1_MouseDown(mouse->position().toPoint().x(), mouse->position().toPoint().y());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PaletteWin::keyPressEvent(QKeyEvent* event) {
    // The draw button is the palette's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        PBtracer->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PaletteWin::closeEvent(QCloseEvent* event) {
    // Closing the palette ends the program, as "Quitter" does; a run is stopped first.
    if (LabyWin* maze = m_mazeWindows.openMazeWindow(); maze && maze->THRnouveaulaby1->isRunning())
        maze->THRnouveaulaby1->stopAndFinish();
    m_settings.close();
    event->accept();
    QApplication::quit();
}
