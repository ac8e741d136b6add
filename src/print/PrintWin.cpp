/*
 * Lays out one printed page in a dialog. The preview shows the paper at a scale fitted to the
 * preview widget, and three draggable boxes stand for the maze copy, the solution copy and the
 * title; each box is sized from its slider and shown while its check box is ticked. Each box's
 * place is kept in paper terms in CoordonneesSansEchelle and mapped to and from preview pixels
 * through PreviewGeometry, so a new scale moves the boxes without losing their places. Refresh
 * recomputes the scale, box sizes and labels, and m_refresh coalesces requests for it. Timer1
 * gives one late refresh, and Timer2 re-places the boxes except during a drag. Printing turns the
 * ticked boxes into a PrintPage for PrintJob.
 */
#include "print/PrintWin.h"

#include "print/PrintCanvas.h"
#include "print/PrintJob.h"
#include "settings/TitreWin.h"
#include "ui/Accessibility.h"
#include "ui/BackdropWidget.h"
#include "ui/FocusReturn.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/ModalSeam.h"
#include "ui/Resources.h"
#include "view/LabyWin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {
// Halves go to the even neighbour: A4's 842 points at 1/4 are drawn 210 pixels high.
double rounded(double value) { return std::nearbyint(value); }

// A real position or size becomes whole by truncation toward zero.
int truncated(double value) { return static_cast<int>(value); }

// Fill colour of each box in the preview, indexed by row like box(); paintBox writes the row's
// letter on it in white.
constexpr QRgb BoxColors[PrintWin::ItemCount] = {qRgb(180, 100, 100), qRgb(100, 180, 100),
                                                 qRgb(100, 100, 180)};
// The maze, the solution and the title, by the first letter of their names.
const char* const BoxLetters[PrintWin::ItemCount] = {QT_TRANSLATE_NOOP("PrintWin", "L"),
                                                     QT_TRANSLATE_NOOP("PrintWin", "S"),
                                                     QT_TRANSLATE_NOOP("PrintWin", "T")};
} // namespace

namespace {
// A row of the form, and the window's edges the control keeps its distance to.
struct AnchoredItem {
    FormItem item;
    Qt::Edges edges;
};

namespace Form {
constexpr Qt::Edges All = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges LeftTopRight = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges LeftRightBottom = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges LeftBottom = Qt::LeftEdge | Qt::BottomEdge;
constexpr Qt::Edges RightBottom = Qt::RightEdge | Qt::BottomEdge;
// One caption shared by the three check boxes and the print button; spokenAs gives each check box
// its own name for screen readers.
const char* const Imprimer = QT_TRANSLATE_NOOP("PrintWin", "Imprimer");
const char* const Taille = QT_TRANSLATE_NOOP("PrintWin", "Taille:");

const AnchoredItem PBprintersetup{
    {"PBprintersetup", {11, 14, 257, 20}, QT_TRANSLATE_NOOP("PrintWin", "Format d'impression...")},
    LeftTopRight};
// The preview is the one row anchored to all four edges, so it alone grows in both directions; its
// Resize events reach eventFilter, which recomputes the scale.
const AnchoredItem ViewCanvas{FormItem("ViewCanvas", {12, 39, 255, 275}).font(0), All};
const AnchoredItem STaffech{
    {"STaffech", {11, 315, 257, 20}, QT_TRANSLATE_NOOP("PrintWin", "Affichage échelle")},
    LeftRightBottom};

const AnchoredItem GroupBox1{
    {"GroupBox1", {7, 347, 261, 80}, QT_TRANSLATE_NOOP("PrintWin", "Labyrinthe")}, LeftRightBottom};
const AnchoredItem CBlaby{FormItem("CBlaby", {17, 370, 94, 20}, Imprimer)
                              .spokenAs(QT_TRANSLATE_NOOP("PrintWin", "Imprimer le labyrinthe")),
                          LeftBottom};
const AnchoredItem StaticText1{{"StaticText1", {17, 398, 38, 20}, Taille}, LeftBottom};
const AnchoredItem SLlaby{FormItem("SLlaby", {56, 402, 161, 16}).font(0), LeftRightBottom};
// Starts at the slider's initial value set in the constructor (100 here, 50 for the solution);
// sliderChanged and sizeMazeBox rewrite it later.
const AnchoredItem STpclaby{{"STpclaby", {224, 398, 35, 20}, QStringLiteral("100%")}, RightBottom};

const AnchoredItem GroupBox2{
    {"GroupBox2", {7, 432, 261, 80}, QT_TRANSLATE_NOOP("PrintWin", "Solution")}, LeftRightBottom};
const AnchoredItem CBsol{FormItem("CBsol", {17, 452, 94, 20}, Imprimer)
                             .spokenAs(QT_TRANSLATE_NOOP("PrintWin", "Imprimer la solution")),
                         LeftBottom};
const AnchoredItem StaticText2{{"StaticText2", {17, 485, 38, 20}, Taille}, LeftBottom};
const AnchoredItem SLsol{FormItem("SLsol", {56, 489, 161, 16}).font(0), LeftRightBottom};
const AnchoredItem STpcsol{{"STpcsol", {224, 485, 35, 20}, QStringLiteral("50%")}, RightBottom};

const AnchoredItem GroupBox3{
    {"GroupBox3", {7, 524, 260, 80}, QT_TRANSLATE_NOOP("PrintWin", "Titre")}, LeftRightBottom};
const AnchoredItem CBtitre{FormItem("CBtitre", {20, 545, 94, 20}, Imprimer)
                               .spokenAs(QT_TRANSLATE_NOOP("PrintWin", "Imprimer le titre")),
                           LeftBottom};
const AnchoredItem PBmodifiertitre{
    FormItem("PBmodifiertitre", {189, 548, 70, 17}, QT_TRANSLATE_NOOP("PrintWin", "Modifier..."))
        .font(10)
        .spokenAs(QT_TRANSLATE_NOOP("PrintWin", "Modifier le titre...")),
    RightBottom};
const AnchoredItem StaticText3{
    {"StaticText3", {12, 577, 57, 18}, QT_TRANSLATE_NOOP("PrintWin", "Largeur:")}, LeftBottom};
const AnchoredItem SLtitre{FormItem("SLtitre", {66, 579, 151, 16}).font(0), LeftRightBottom};
const AnchoredItem STpctitre{{"STpctitre", {221, 575, 35, 20}, QStringLiteral("100%")},
                             RightBottom};

const AnchoredItem PBcancel{
    {"PBcancel", {7, 623, 77, 20}, QT_TRANSLATE_NOOP("PrintWin", "Annuler")}, LeftBottom};
const AnchoredItem PBprint{{"PBprint", {196, 623, 77, 20}, Imprimer}, RightBottom};
} // namespace Form
} // namespace

// Builds each control from its Form row, then the three boxes as children of the preview, then the
// timers and connections; only then does it lay out, call Open and start both timers.
PrintWin::PrintWin(LabyWin& maze, Reglageswin& settings)
    : QDialog(&maze), m_maze(maze), m_document(maze.document()), m_settings(settings) {
    setObjectName(QStringLiteral("PrintWin"));
    setWindowTitle(tr("Imprimer"));
    setModal(true);
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(InitialWidth, InitialHeight);
    m_content = BackdropWidget::fill(*this);

    const FormBuilder form(*m_content, "PrintWin");
    // Each control keeps its place relative to the edges its row names.
    auto place = [this](QWidget* control, const AnchoredItem& row) {
        FormBuilder::apply(*control, row.item, "PrintWin");
        m_anchored.add(*control, row.item.geometry, row.edges);
    };
    // Group boxes take the caption as a title, and labels, buttons and check boxes take it as
    // text; sliders have neither and get no caption. An empty caption leaves the control's text as
    // it is.
    auto make = [&]<class Control>(Control* control, const AnchoredItem& row) {
        const QString caption = FormBuilder::translated("PrintWin", row.item.caption);
        if constexpr (requires { control->setTitle(caption); })
            control->setTitle(caption);
        else if constexpr (requires { control->setText(caption); }) {
            if (!caption.isEmpty())
                control->setText(caption);
        }
        place(control, row);
        return control;
    };
    // No button is auto-default, so Return goes to the print button, the one default set below,
    // whichever button has the focus.
    auto button = [&](const AnchoredItem& row) {
        auto* control = make(new QPushButton(m_content), row);
        control->setAutoDefault(false);
        return control;
    };
    // The range starts at 1, so no percentage is zero. Page Up and Page Down move by 20, and
    // tracking makes each step of a drag emit valueChanged, which requests a refresh.
    auto slider = [&](const AnchoredItem& row, int maximum, int value) {
        auto* control = make(new QSlider(Qt::Horizontal, m_content), row);
        control->setRange(1, maximum);
        control->setValue(value);
        control->setSingleStep(1);
        control->setPageStep(20);
        control->setTracking(true);
        return control;
    };

    PBprintersetup = button(Form::PBprintersetup);
    ViewCanvas = new PrintCanvas(m_content);
    // Lets eventFilter see the preview's resizes, which change the scale.
    ViewCanvas->installEventFilter(this);
    place(ViewCanvas, Form::ViewCanvas);
    STaffech = make(new QLabel(m_content), Form::STaffech);
    STaffech->setFont(Fonts::courier(10));

    GroupBox1 = make(new QGroupBox(m_content), Form::GroupBox1);
    CBlaby = make(new QCheckBox(m_content), Form::CBlaby);
    // Ticked before the connections are made, so no toggled handler runs here. The solution and
    // title check boxes stay unticked, which is why their boxes are hidden below.
    CBlaby->setChecked(true);
    StaticText1 = make(new QLabel(m_content), Form::StaticText1);
    SLlaby = slider(Form::SLlaby, 300, 100);
    STpclaby = make(new QLabel(m_content), Form::STpclaby);

    GroupBox2 = make(new QGroupBox(m_content), Form::GroupBox2);
    CBsol = make(new QCheckBox(m_content), Form::CBsol);
    StaticText2 = make(new QLabel(m_content), Form::StaticText2);
    SLsol = slider(Form::SLsol, 300, 50);
    STpcsol = make(new QLabel(m_content), Form::STpcsol);

    GroupBox3 = make(new QGroupBox(m_content), Form::GroupBox3);
    CBtitre = make(new QCheckBox(m_content), Form::CBtitre);
    PBmodifiertitre = button(Form::PBmodifiertitre);
    StaticText3 = make(new QLabel(m_content), Form::StaticText3);
    // The title width stops at 100 %, where titleWrap gives 102 % of the one-line width. For
    // example, a 200-unit title wraps at 204, so it still fits on one line.
    SLtitre = slider(Form::SLtitre, 100, 100);
    STpctitre = make(new QLabel(m_content), Form::STpctitre);

    PBcancel = button(Form::PBcancel);
    PBprint = button(Form::PBprint);
    PBprint->setDefault(true);

    // Created in this order so that the title box lies on top and the maze box below.
    const char* const boxNames[ItemCount] = {"CVlaby", "CVsol", "CVtitre"};
    std::array<PrintCanvas*, ItemCount> boxes{};
    for (int row = 0; row < ItemCount; ++row) {
        auto* canvas = new PrintCanvas(ViewCanvas);
        canvas->setObjectName(QString::fromLatin1(boxNames[row]));
        // paintBox fills the whole box, so Qt need not paint a background under it first.
        canvas->setAttribute(Qt::WA_OpaquePaintEvent);
        // Press, drag and release positions are in the box's own coordinates; the row tells the
        // shared handlers which item moves.
        canvas->onMouseDown = [this, row](QPoint at) {
            boxMouseDown(row, at.x(), at.y());
        };
        canvas->onMouseDrag = [this, row](QPoint at) {
            boxMouseDrag(row, at.x(), at.y());
        };
        canvas->onMouseUp = [this, row](QPoint) {
            boxMouseUp(row);
        };
        canvas->onMouseEnter = [canvas] {
            canvas->setCursor(Resources::MoveCurs());
        };
        // Placed from the keyboard too: Tab to the box, then the arrow keys.
        canvas->setFocusPolicy(Qt::TabFocus);
        // Replays a one-step drag. Because the press point is (0, 0), the pointer handed to
        // dragged is the box's current top-left plus step, e.g. plus (1, 0) for Shift+Right. The
        // release then stores the place and restarts Timer2.
        canvas->onKeyStep = [this, row](QPoint step) {
            boxMouseDown(row, 0, 0);
            boxMouseDrag(row, step.x(), step.y());
            boxMouseUp(row);
        };
        boxes[static_cast<std::size_t>(row)] = canvas;
    }
    CVlaby = boxes[Maze];
    CVsol = boxes[Solution];
    CVtitre = boxes[Title];
    // Hidden because their check boxes start unticked; itemAction shows or hides each box with its
    // check box.
    CVsol->setVisible(false);
    CVtitre->setVisible(false);

    // Names for screen readers: each item's controls say which item they are for.
    const QString sliderNames[ItemCount] = {tr("Taille du labyrinthe"), tr("Taille de la solution"),
                                            tr("Largeur du titre")};
    const QString boxNamesSpoken[ItemCount] = {tr("Place du labyrinthe sur la page"),
                                               tr("Place de la solution sur la page"),
                                               tr("Place du titre sur la page")};
    for (int row = 0; row < ItemCount; ++row) {
        const auto at = static_cast<std::size_t>(row);
        this->slider(row)->setAccessibleName(sliderNames[at]);
        // The spoken value is the percentage label's text, so a screen reader hears the rounded
        // percentage sizeMazeBox shows rather than the slider's truncated value.
        Accessibility::setValueText(*this->slider(row),
                                    [this, row] { return percentLabel(row)->text(); });
        Accessibility::setRole(*box(row), QAccessible::Graphic, boxNamesSpoken[at]);
    }
    Accessibility::setRole(*ViewCanvas, QAccessible::Graphic, tr("Aperçu de la page"));

    ViewCanvas->paintHandler = [this](QPainter& g) {
        ViewCanvas_Paint(g);
    };
    CVlaby->paintHandler = [this](QPainter& g) {
        CVlaby_Paint(g);
    };
    CVsol->paintHandler = [this](QPainter& g) {
        CVsol_Paint(g);
    };
    CVtitre->paintHandler = [this](QPainter& g) {
        CVtitre_Paint(g);
    };

    // Fires 2 ms after each start, and Timer1_Action refreshes once and stops it. It serves as a
    // late one-off refresh, here after construction and again after the title dialog.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2);
    // Every 100 ms Replacer puts each box back at its stored place at the current scale;
    // boxMouseDown stops it for the length of a drag.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    // A zero-interval single shot, so any number of requestRefresh calls in one pass of the event
    // loop give a single Refresh.
    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);

    connect(PBprintersetup, &QPushButton::clicked, this, &PrintWin::PBprintersetup_Action);
    connect(SLlaby, &QSlider::valueChanged, this, &PrintWin::SLlaby_ValueChanged);
    connect(SLsol, &QSlider::valueChanged, this, &PrintWin::SLsol_ValueChanged);
    connect(SLtitre, &QSlider::valueChanged, this, &PrintWin::SLtitre_ValueChanged);
    connect(CBlaby, &QCheckBox::toggled, this, &PrintWin::CBlaby_Action);
    connect(CBsol, &QCheckBox::toggled, this, &PrintWin::CBsol_Action);
    connect(CBtitre, &QCheckBox::toggled, this, &PrintWin::CBtitre_Action);
    connect(PBmodifiertitre, &QPushButton::clicked, this, &PrintWin::PBmodifiertitre_Action);
    connect(PBcancel, &QPushButton::clicked, this, &PrintWin::PBcancel_Action);
    connect(PBprint, &QPushButton::clicked, this, &PrintWin::PBprint_Action);
    connect(Timer1, &QTimer::timeout, this, &PrintWin::Timer1_Action);
    connect(Timer2, &QTimer::timeout, this, &PrintWin::Timer2_Action);
    connect(m_refresh, &QTimer::timeout, this, &PrintWin::Refresh);
    // The boxes follow the document: its grid and cell size, its title.
    const MazeDocument& document = m_document;
    // A hidden window is not refreshed here, since showEvent refreshes it anyway.
    const auto follow = [this] {
        if (isVisible())
            requestRefresh();
    };
    connect(&document, &MazeDocument::sizeChanged, this, follow);
    connect(&document, &MazeDocument::titleChanged, this, follow);

    // Laid out before Open, which reads the preview's size to choose the scale.
    layoutControls();
    Open();
    Timer1->start();
    Timer2->start();
}

// Resets the printer to full-page addressing at 1440 dpi, chooses the paper for PDF output and
// takes the scale from the preview. It then sets each box's stored place to (0, 0) before placing
// the boxes and refreshing.
void PrintWin::Open() {
    // The page is addressed from the paper's corner, whatever the printer's margins.
    ps.setFullPage(true);
    // Twenty dots a point: whole points stay whole dots, so the cells' edges are exact in
    // the page sent to the printer (at 1200 dpi they would drift by rounding).
    ps.setResolution(PrintJob::DotsPerInch);
    if (ps.outputFormat() == QPrinter::PdfFormat) {
        // No printer to ask: the paper of the user's country.
        const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        ps.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    }
    // Computed before Replacer, which maps the stored places through this scale.
    echelle = scaleFor(ViewCanvas->size(), paper());
    for (auto& position : CoordonneesSansEchelle)
        position = {0, 0};
    Replacer();
    Refresh();
}

// std::array::at throws std::out_of_range for a row outside the three boxes rather than reading
// past them; the three lookups below do the same.
PrintCanvas* PrintWin::box(int row) const {
    return std::array{CVlaby, CVsol, CVtitre}.at(static_cast<std::size_t>(row));
}
QCheckBox* PrintWin::checkBox(int row) const {
    return std::array{CBlaby, CBsol, CBtitre}.at(static_cast<std::size_t>(row));
}
QSlider* PrintWin::slider(int row) const {
    return std::array{SLlaby, SLsol, SLtitre}.at(static_cast<std::size_t>(row));
}
QLabel* PrintWin::percentLabel(int row) const {
    return std::array{STpclaby, STpcsol, STpctitre}.at(static_cast<std::size_t>(row));
}

// Sizes are in points: the full sheet, then the printable area, then the left and top margins
// negated, i.e. the paper corner's offset from the printable corner. For example, 600 x 800 with
// margins of 20 left, 30 top, 20 right and 30 bottom gives 560 x 740 and offsets -20 and -30.
PrintWin::Paper PrintWin::paper() const {
    const QPageLayout layout = ps.pageLayout();
    const QRectF full = layout.fullRectPoints();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const QRectF printable = full.marginsRemoved(margins);
    return {full.width(),       full.height(),   printable.width(),
            printable.height(), -margins.left(), -margins.top()};
}

double PrintWin::scaleFor(QSizeF preview, const Paper& paper) {
    return PreviewGeometry::scaleFor(preview, paper);
}

// Built afresh on each call, so every placement uses the current paper, preview rectangle and
// scale together.
PreviewGeometry PrintWin::geometry() const { return {paper(), ViewCanvas->geometry(), echelle}; }

QPointF PrintWin::paperCorner() const { return geometry().paperCorner(); }

QPointF PrintWin::printableCorner() const { return geometry().printableCorner(); }

// Boxes are children of the preview, so their places become content coordinates by adding the
// preview's offset; setBoxPosition subtracts it again.
QPoint PrintWin::boxPosition(int row) const { return box(row)->pos() + ViewCanvas->pos(); }

void PrintWin::setBoxPosition(int row, QPoint position) {
    box(row)->move(position - ViewCanvas->pos());
}

QPoint PrintWin::printPlace(int row) const { return geometry().printPlace(boxPosition(row)); }

// Only ticked items go into the page. A cell is the line thickness times the slider's percent,
// rounded and at least 1: thickness 4 at 50 % gives 2, and thickness 3 at 10 % gives 0.3, rounded
// to 0 and raised to 1.
PrintPage PrintWin::pageLayout() const {
    PrintPage page;
    const MazeDocument& document = m_document;
    const int thickness = document.Epaisseurtrait();
    if (CBlaby->isChecked())
        page.maze =
            PrintPage::MazeItem{printPlace(Maze), PrintPage::cellSize(thickness, SLlaby->value())};
    if (CBsol->isChecked())
        page.solution = PrintPage::MazeItem{printPlace(Solution),
                                            PrintPage::cellSize(thickness, SLsol->value())};
    if (CBtitre->isChecked()) {
        // Measured with the printed font styles, so the wrap width matches the title as it will be
        // printed.
        const int width = PrintPage::titleWidth(PrintPage::Title::of(m_document.titre()));
        page.title =
            PrintPage::TitleItem{printPlace(Title), PrintPage::titleWrap(width, SLtitre->value())};
    }
    return page;
}

void PrintWin::layoutControls() { m_anchored.apply(size()); }

void PrintWin::requestRefresh() { m_refresh->start(); }

// Stopping m_refresh drops a pending request that this call already satisfies. The label shows the
// rounded inverse of the scale: 0.25 gives 1/4, and 0.3 gives 1/3.
void PrintWin::Refresh() {
    m_refresh->stop();
    echelle = scaleFor(ViewCanvas->size(), paper());
    STaffech->setText(tr("Affichage à l'échelle 1/%1")
                          .arg(QString::number(static_cast<qint64>(rounded(1.0 / echelle)))));
    sizeMazeBox(Maze);
    sizeMazeBox(Solution);
    sizeTitleBox();
    // Not while a box is dragged: the placement would pull it from under the pointer.
    if (Timer2->isActive())
        Replacer();
    update();
    ViewCanvas->update();
    for (int row = 0; row < ItemCount; ++row)
        box(row)->update();
}

// The box takes the size PreviewGeometry gives for the grid, the line thickness and the slider
// percent. With no columns, the size is still set, but the slider and label are left alone.
void PrintWin::sizeMazeBox(int row) {
    const MazeDocument& document = m_document;
    const int thickness = document.Epaisseurtrait();
    QSlider* control = slider(row);
    const PreviewGeometry::MazeBox sized =
        geometry().mazeBox(document.Largeur(), document.Hauteur(), thickness, control->value());
    box(row)->resize(sized.size);
    if (document.Largeur() <= 0)
        return;
    // The percentage the box really shows: the slider keeps it truncated, the label rounded.
    const double shown = sized.shown;
    // Only while the printed cell stays the same: at a small scale the truncated box would
    // otherwise walk the slider down, and merely shrinking the window would shrink the print.
    if (PrintPage::cellSize(thickness, truncated(shown)) == sized.cell)
        control->setValue(truncated(shown));
    percentLabel(row)->setText(QString::number(static_cast<qint64>(rounded(shown))) +
                               QStringLiteral("%"));
}

// The width is the one-line width at (v + 2) %, as in titleWrap, times the scale; the height is
// the text measured wrapped at (v + 1) % and scaled. For example, one line of 200 at 50 % and
// scale 0.25 gives a width of 200 × 52 / 100 × 0.25 = 26. Neither side goes below one pixel.
void PrintWin::sizeTitleBox() {
    const PrintPage::Title titre = PrintPage::Title::of(m_document.titre());
    const int v = SLtitre->value();
    const double oneLine = PrintPage::titleWidth(titre);
    const int width = truncated(oneLine * (v + 2) / 100.0 * echelle);
    const int height =
        truncated(PrintPage::titleHeight(titre, truncated(oneLine * (v + 1) / 100.0)) * echelle);
    CVtitre->resize(std::max(1, width), std::max(1, height));
}

// Turns each stored paper place into a preview position at the current scale; this brings the
// boxes back after the scale or the paper changes.
void PrintWin::Replacer() {
    const PreviewGeometry places = geometry();
    for (int row = 0; row < ItemCount; ++row)
        setBoxPosition(row, places.placed(CoordonneesSansEchelle[static_cast<std::size_t>(row)]));
}

void PrintWin::Resized() { Replacer(); }

// Until the constructor has anchored the controls there is nothing to lay out. Resized re-places
// the boxes even while Timer2 is stopped, a case in which Refresh alone skips Replacer.
void PrintWin::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_anchored.isEmpty())
        return;
    layoutControls();
    Refresh();
    Resized();
}

// Only shows made by the program, not by the window system, record where the focus is to return;
// hideEvent restores it on the same kind of hide.
void PrintWin::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        m_focusReturn = FocusReturn();
    QDialog::showEvent(event);
    // The maze may have changed since the window was last shown.
    Refresh();
}

void PrintWin::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        m_focusReturn.restore();
}

// A refresh is requested only when the scale really changes, so a resize that keeps the scale
// causes no work here.
bool PrintWin::eventFilter(QObject* watched, QEvent* event) {
    // The preview's scale follows its size; the boxes are placed again at the new scale.
    if (watched == ViewCanvas && event->type() == QEvent::Resize) {
        const double scale = scaleFor(ViewCanvas->size(), paper());
        if (scale != echelle) {
            echelle = scale;
            requestRefresh();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Draws the backdrop, then the sheet as a white rectangle at the paper corner sized by the paper's
// points times the scale and rounded, then outlines the printable area found from the margins.
void PrintWin::ViewCanvas_Paint(QPainter& g) {
    const Paper p = paper();
    const QPointF corner = paperCorner();
    g.drawPixmap(0, 0, Resources::FondLabyrinthe());
    g.fillRect(QRect(truncated(corner.x()), truncated(corner.y()),
                     truncated(rounded(p.Wp * echelle)), truncated(rounded(p.Hp * echelle))),
               QColor(255, 255, 255));
    // The outline lies inside the printable area's pixels.
    const QRect area(truncated(rounded(-p.Lp * echelle) + corner.x()),
                     truncated(rounded(-p.Tp * echelle) + corner.y()),
                     truncated(rounded(p.Wa * echelle)), truncated(rounded(p.Ha * echelle)));
    // A zero-width pen is one pixel wide at any scale. With the rectangle shrunk by one, its right
    // and bottom lines fall on the area's last pixels rather than one past them.
    g.setPen(QPen(QColor(50, 50, 50), 0));
    g.setBrush(Qt::NoBrush);
    g.drawRect(area.adjusted(0, 0, -1, -1));
}

// The letter is centred across the box, and its baseline sits at half the height plus a third of
// the font height. For example, a 40 x 30 box with an advance of 8 and a height of 12 gives 16 and
// 19.
void PrintWin::paintBox(int row, QPainter& g) {
    PrintCanvas* canvas = box(row);
    const int width = canvas->width();
    const int height = canvas->height();
    g.fillRect(canvas->rect(), QColor::fromRgb(BoxColors[row]));
    const QString letter = tr(BoxLetters[row]);
    const QFontMetrics metrics = g.fontMetrics();
    g.setPen(Qt::white);
    g.drawText(truncated(width / 2.0 - metrics.horizontalAdvance(letter) / 2.0),
               truncated(height / 2.0 + metrics.height() / 3.0), letter);
}

void PrintWin::CVlaby_Paint(QPainter& g) { paintBox(Maze, g); }
void PrintWin::CVsol_Paint(QPainter& g) { paintBox(Solution, g); }
void PrintWin::CVtitre_Paint(QPainter& g) { paintBox(Title, g); }

// Stopping Timer2 keeps Replacer from pulling the box back to its stored place mid-drag. The press
// point is kept in the box's coordinates so the box holds the same offset under the pointer.
void PrintWin::boxMouseDown(int, int x, int y) {
    Timer2->stop();
    Xori = x;
    Yori = y;
}

void PrintWin::boxMouseDrag(int row, int x, int y) {
    // The pointer in window coordinates; each axis stops at the printable area on its own.
    PrintCanvas* canvas = box(row);
    const QPoint pointer = canvas->mapTo(m_content, QPoint(x, y));
    setBoxPosition(
        row, geometry().dragged(boxPosition(row), canvas->size(), pointer - QPoint(Xori, Yori)));
}

// The dropped position is stored as a paper place, and Timer2 restarts; its Replacer then snaps
// the box to where that place falls at the current scale.
void PrintWin::boxMouseUp(int row) {
    const PreviewGeometry::Stored stored = geometry().stored(boxPosition(row));
    auto& kept = CoordonneesSansEchelle[static_cast<std::size_t>(row)];
    kept[0] = stored[0];
    kept[1] = stored[1];
    Timer2->start();
}

// Named entry points that forward to the row handlers; the boxes' own callbacks call the row
// handlers directly.
void PrintWin::CVlaby_MouseDown(int x, int y) { boxMouseDown(Maze, x, y); }
void PrintWin::CVsol_MouseDown(int x, int y) { boxMouseDown(Solution, x, y); }
void PrintWin::CVtitre_MouseDown(int x, int y) { boxMouseDown(Title, x, y); }
void PrintWin::CVlaby_MouseDrag(int x, int y) { boxMouseDrag(Maze, x, y); }
void PrintWin::CVsol_MouseDrag(int x, int y) { boxMouseDrag(Solution, x, y); }
void PrintWin::CVtitre_MouseDrag(int x, int y) { boxMouseDrag(Title, x, y); }
void PrintWin::CVlaby_MouseUp(int, int) { boxMouseUp(Maze); }
void PrintWin::CVsol_MouseUp(int, int) { boxMouseUp(Solution); }
void PrintWin::CVtitre_MouseUp(int, int) { boxMouseUp(Title); }

// The label first shows the slider's own value; the refresh it requests may then replace that with
// the rounded percentage the box really shows.
void PrintWin::sliderChanged(int row) {
    percentLabel(row)->setText(QString::number(slider(row)->value()) + QStringLiteral("%"));
    requestRefresh();
}

void PrintWin::SLlaby_ValueChanged() { sliderChanged(Maze); }
void PrintWin::SLsol_ValueChanged() { sliderChanged(Solution); }
void PrintWin::SLtitre_ValueChanged() { sliderChanged(Title); }

// The box follows its check box, and the refresh resizes the boxes for the new set.
void PrintWin::itemAction(int row) {
    box(row)->setVisible(checkBox(row)->isChecked());
    requestRefresh();
}

void PrintWin::CBlaby_Action() { itemAction(Maze); }
void PrintWin::CBsol_Action() { itemAction(Solution); }
void PrintWin::CBtitre_Action() { itemAction(Title); }

void PrintWin::PBmodifiertitre_Action() {
    TitreWin::showDialog(m_settings, this);
    // One more refresh once the dialog is gone measures the title box again.
    Timer1->start();
}

void PrintWin::Timer1_Action() {
    Refresh();
    Timer1->stop();
}

void PrintWin::Timer2_Action() { Replacer(); }

// Full-page addressing is set again after the dialog, as Open and PrintJob::print do, so places
// stay counted from the paper's corner; the refresh redraws the preview for the chosen paper.
void PrintWin::PBprintersetup_Action() {
    QPageSetupDialog dialog(&ps, this);
    ModalSeam::exec(dialog);
    ps.setFullPage(true);
    requestRefresh();
}

void PrintWin::PBcancel_Action() { hide(); }

// Escape and the window's close button go through Annuler, which hides the window without
// destroying it.
void PrintWin::reject() { PBcancel_Action(); }

// The colour for a cell code, read from the document's colour table.
QRgb PrintWin::Couleur(int code) const { return m_document.Couleurs().Couleur(code); }

QRgb PrintWin::CouleurES(int code) const { return m_document.Couleurs().CouleurES(code); }

void PrintWin::PBprint_Action() {
    // The page as the preview shows it, taken before the dialog: with newer Qt, accepting it
    // may change the printer's page layout, which would move every box on the paper.
    const PrintPage page = pageLayout();
    QPrintDialog dialog(&ps, this);
    if (ModalSeam::exec(dialog) != QDialog::Accepted)
        return;
    // Found before the page is begun rather than between the two copies: the maze copy hides
    // the path anyway, and no message can then come up in the middle of a print job.
    if (page.solution && !m_document.SolutionTrouvee())
        m_maze.FindSolution();

    // On failure the message is shown and the window stays open, so the page can be printed again;
    // only a complete print hides it.
    const QString failure = PrintJob::print(ps, page, m_document);
    if (!failure.isEmpty()) {
        ModalSeam::information(this, failure);
        return;
    }
    hide();
}
