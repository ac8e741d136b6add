#include "view/LabyWin.h"

#include "files/PictureFiles.h"
#include "maze/GridPicture.h"
#include "ui/Accessibility.h"
#include "ui/BackdropWidget.h"
#include "ui/Desktop.h"
#include "ui/FileDialogs.h"
#include "ui/Fonts.h"
#include "ui/ModalSeam.h"
#include "ui/Resources.h"
#include "ui/Shell.h"
#include "view/CanvasAccessible.h"
#include "view/MazeCanvas.h"
#include "view/ResizeHandle.h"
#include "view/THRnouveaulaby.h"
#include "view/TrailPlayer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <cmath>

LabyWin::LabyWin(MazeDocument& document, Shell& shell) : m_document(document), m_shell(shell) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("LabyWin"));
    setWindowTitle(tr("Labyrinthe"));

    // A maze larger than the screen is shown in a window that fits the screen: the content
    // keeps its size and scrolls.
    m_body = new BackdropWidget(this);
    m_body->setObjectName(QStringLiteral("LabyBody"));
    // Below the column, the palette's backdrop goes on to the window's bottom edge.
    m_body->setBackdrop(Resources::FondLabyrinthe());
    m_mazeArea = new BackdropWidget(m_body);
    m_mazeArea->setObjectName(QStringLiteral("LabyArea"));
    m_view = new QScrollArea(m_mazeArea);
    m_view->setObjectName(QStringLiteral("LabyView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setWidgetResizable(false);
    // Below a maze shorter than the window, the maze's area shows its background.
    m_view->setAutoFillBackground(false);
    m_view->viewport()->setAutoFillBackground(false);
    // The keyboard stops at the canvas, which names the maze; its arrow keys still scroll.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_content = new BackdropWidget;
    m_content->setBackgroundColor(Qt::white);
    m_content->setBackdrop(Resources::FondLabyrinthe());
    m_mazeArea->setBackdrop(Resources::FondLabyrinthe());
    m_view->setWidget(m_content);
    setCentralWidget(m_body);

    CVprincipal = new MazeCanvas(m_content);
    CVprincipal->setObjectName(QStringLiteral("CVprincipal"));
    CVprincipal->paintHandler = [this](QPainter& g) {
        CVprincipal_Paint(g);
    };
    // Reached with Tab (and with a click, to play), the canvas tells screen readers the maze
    // and its state, and takes the keys while the maze is played.
    CVprincipal->setFocusPolicy(Qt::StrongFocus);
    CanvasAccessible::follow(*CVprincipal, m_document);
    m_player = new TrailPlayer(m_document, *CVprincipal);
    m_player->showArea = [this](const QRect& cell) {
        const QPoint at = CVprincipal->mapTo(m_content, cell.center());
        m_view->ensureVisible(at.x(), at.y(), cell.width() + 20, cell.height() + 20);
    };
    m_player->announceWin = [this](const QString& message) {
        // After the move's own event: a message box opened from inside a drag would take
        // the mouse from it half-way.
        QTimer::singleShot(0, this, [this, message] { ModalSeam::information(this, message); });
    };

    STdimensions = new QLabel(m_content);
    STdimensions->setObjectName(QStringLiteral("STdimensions"));
    STdimensions->setFont(Fonts::courier(10));
    STdimensions->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label starts 3 pixels left of the window; the margin keeps its text inside.
    STdimensions->setContentsMargins(3, 0, 0, 0);

    Grower = new ResizeHandle(m_content);
    Grower->setObjectName(QStringLiteral("Grower"));
    Grower->onMouseDown = [this](int x, int y) {
        return Grower_MouseDown(x, y);
    };
    Grower->onMouseDrag = [this](int x, int y) {
        Grower_MouseDrag(x, y);
    };
    Grower->onMouseUp = [this](int x, int y) {
        Grower_MouseUp(x, y);
    };
    Grower->onKeyStep = [this](QPoint step) {
        if (!Grower_MouseDown(0, 0))
            return;
        setContentSize(contentSize().width() + step.x(), contentSize().height() + step.y());
        Grower_MouseUp(0, 0);
    };
    // A button for screen readers, which know no grip: its arrow keys size the window.
    Accessibility::setRole(*Grower, QAccessible::Button, tr("Taille de la fenêtre"));
    Grower->setAccessibleDescription(tr("Les flèches agrandissent ou réduisent la fenêtre"));

    THRnouveaulaby1 = new THRnouveaulaby(*this);
    THRnouveaulaby1->setObjectName(QStringLiteral("THRnouveaulaby1"));

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar1"));
    m_shell.populateMenuBar(*bar, m_fileMenu, m_editMenu);
    setMenuBar(bar);

    m_content->installEventFilter(this);
    m_view->installEventFilter(this);
    m_body->installEventFilter(this);
    setContentSize(InitialSize, InitialSize);
    updateSizeLock();
    layoutControls();
    observeDocument();
}

void LabyWin::observeDocument() {
    MazeDocument& d = m_document;
    connect(&d, &MazeDocument::cellsChanged, this, &LabyWin::cellsChanged);
    // A new cell size or grid: the window fits the maze, and the size text follows.
    connect(&d, &MazeDocument::sizeChanged, this, [this] {
        Refresh();
        AfficherDimensions();
    });
    connect(&d, &MazeDocument::coloursChanged, this, [this] {
        applyBackground();
        CVprincipal->update();
    });
    connect(&d.state(), &DocumentState::solutionShownChanged, CVprincipal,
            qOverload<>(&QWidget::update));
    // A maze grown, read or cleared: the window fits it and says its size.
    connect(&d.state(), &DocumentState::phaseChanged, this, [this] {
        const bool drawing = m_document.state().phase() == DocumentPhase::Drawing;
        Grower->setVisible(!drawing);
        if (drawing) {
            updateSizeLock();
            return;
        }
        Refresh();
        AfficherDimensions();
    });
}

void LabyWin::cellsChanged(const MazeDocument::CellChanges& changes) {
    if (!changes.all && CVprincipal->isLive()) {
        CVprincipal->showNewCells(m_document.MatriceLabyrinthe(), changes.cells);
        return;
    }
    markGridChanged();
    CVprincipal->update();
}

int LabyWin::menuBarHeight() const { return menuBar()->sizeHint().height(); }

QSize LabyWin::contentSize() const { return m_content->size(); }

void LabyWin::setContentSize(int width, int height) {
    width = std::clamp(width, MinimumSize, MaximumSize);
    height = std::clamp(height, MinimumSize, MaximumSize);
    m_settingSize = true;
    m_content->resize(width, height);
    const MazeWindowFit fit = fitting();
    const QSize content(width, height);
    // A hidden window gets its size when it is shown: that late resize is the program's.
    if (!isVisible())
        m_givenViewSize = fit.view(content);
    const QSize target = fit.window(content);
    const QSize before = size();
    if (minimumSize() == maximumSize())
        setFixedSize(target); // a locked window still follows the program's own sizing
    resize(target);
    layoutBody();
    m_settingSize = false;
    keepOnScreen();
    layoutControls();
    if ((target.width() > before.width() || target.height() > before.height()) &&
        fit.scrolls(content))
        placeAnewOnWayland();
}

void LabyWin::placeAnewOnWayland() {
    // Grown to the size of the screen where it stood, the window reaches past the screen's
    // edges, and a Wayland client cannot move it: shown anew, the compositor places it whole.
    if (Desktop::placesWindows() || !isVisible() || m_placingAnew)
        return;
    m_placingAnew = true;
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !QApplication::activeModalWidget()) {
            hide();
            show();
            activateWindow();
        }
        m_placingAnew = false;
    });
}

QSize LabyWin::columnSize() const {
    if (!m_column)
        return {0, 0};
    return {m_column->width() + m_columnEdge->width(), m_column->height()};
}

void LabyWin::takeColumn(QWidget& column) {
    m_column = &column;
    column.setParent(m_body);
    column.move(0, 0);
    m_columnEdge = new QFrame(m_body);
    m_columnEdge->setObjectName(QStringLiteral("ColumnEdge"));
    m_columnEdge->setFrameShape(QFrame::VLine);
    m_columnEdge->setFrameShadow(QFrame::Sunken);
    m_columnEdge->resize(2, 0);
    m_columnEdge->show();
    column.installEventFilter(this);
    column.show();
    m_clearOf = nullptr;
    fitColumn();
}

void LabyWin::fitColumn() {
    // Never through a size between the old and the new: the bounds are eased first, then the
    // window takes its new size, then the bounds follow.
    if (minimumSize() != maximumSize())
        setMinimumSize(0, 0);
    setContentSize(contentSize().width(), contentSize().height());
    updateSizeLock();
}

void LabyWin::layoutBody() {
    const int beside = columnSize().width();
    if (m_columnEdge && m_column)
        m_columnEdge->setGeometry(m_column->width(), 0, m_columnEdge->width(), m_body->height());
    m_mazeArea->setGeometry(beside, 0, std::max(0, m_body->width() - beside), m_body->height());
    m_view->setGeometry(m_mazeArea->rect());
}

QRect LabyWin::freeArea() const {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return {};
    QRect free = Desktop::freeArea(*where);
    if (!m_clearOf || !m_clearOf->isVisible() || !Desktop::placesWindows())
        return free;
    // The side of the kept-clear window with the more room.
    constexpr int Gap = 8;
    const QRect other = m_clearOf->frameGeometry();
    if (!other.intersects(free))
        return free;
    QRect left = free;
    left.setRight(other.left() - 1 - Gap);
    QRect right = free;
    right.setLeft(other.right() + 1 + Gap);
    const QRect& larger = right.width() >= left.width() ? right : left;
    return larger.width() >= MinimumSize ? larger : free;
}

MazeWindowFit LabyWin::fitting() const {
    const MazeWindowFit::Chrome chrome{columnSize(), menuBarHeight(), Desktop::frameOf(*this),
                                       style()->pixelMetric(QStyle::PM_ScrollBarExtent)};
    return {freeArea(), chrome, MinimumSize, MaximumSize};
}

void LabyWin::keepOnScreen() {
    const QRect free = freeArea();
    if (!isVisible() || free.isEmpty())
        return;
    // Until the window manager has framed the window, Qt places the window itself where it
    // is asked to place the frame: the assumed frame is then added by hand.
    const bool framed = frameGeometry() != geometry();
    const QMargins assumed = framed ? QMargins() : Desktop::frameOf(*this);
    const QRect where = frameGeometry().marginsAdded(assumed);
    QRect frame = where;
    if (frame.right() > free.right())
        frame.moveRight(free.right());
    if (frame.bottom() > free.bottom())
        frame.moveBottom(free.bottom());
    frame.moveLeft(std::max(frame.left(), free.left()));
    frame.moveTop(std::max(frame.top(), free.top()));
    if (frame.topLeft() != where.topLeft())
        move(frame.topLeft() + QPoint(assumed.left(), assumed.top()));
}

void LabyWin::updateSizeLock() {
    // The frame's own resizing would bypass the handle's question: while a maze is shown
    // or drawn, only the program sizes the window.
    const bool locked = m_document.Laby() || m_document.state().phase() == DocumentPhase::Drawing;
    if (locked) {
        setFixedSize(size());
    } else {
        const MazeWindowFit fit = fitting();
        setMinimumSize(fit.smallestWindow());
        setMaximumSize(fit.largestWindow());
    }
}

bool LabyWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize)
        layoutBody();
    // The column changed its size (its drawer opened or closed): the window follows, the
    // maze keeps its size.
    if (watched == m_column && event->type() == QEvent::Resize && !m_settingSize)
        fitColumn();
    // The window's frame resized it (no maze is shown, or it could not): the content follows.
    // The size the program gave, arriving late (at the first show), is no such change.
    if (watched == m_view && event->type() == QEvent::Resize && !m_settingSize &&
        m_view->size() != m_givenViewSize && minimumSize() != maximumSize())
        m_content->resize(m_view->maximumViewportSize());
    if (watched == m_content && event->type() == QEvent::Resize) {
        layoutControls();
        if (!m_document.Laby())
            AfficherDimensions();
    }
    return QMainWindow::eventFilter(watched, event);
}

void LabyWin::layoutControls() {
    // The canvas follows all four edges, the size text the bottom, the handle the corner.
    const int w = m_content->width();
    const int h = m_content->height();
    CVprincipal->setGeometry(CanvasMargin, CanvasMargin, w - 2 * CanvasMargin,
                             h - 2 * CanvasMargin);
    STdimensions->setGeometry(-3, h - SizeTextHeight, w - 12, SizeTextHeight);
    Grower->setGeometry(w - 15, h - 15, 20, 20);
    Grower->raise();
}

void LabyWin::Open() {
    AfficherDimensions();
    m_document.open();
    applyBackground();
}

int LabyWin::largestThicknessFor(int largeur, int hauteur) {
    const qint64 across = (MaximumSize - 2 * qint64(CanvasMargin)) / (qint64(largeur) + 1);
    const qint64 down =
        (MaximumSize - CanvasMargin - qint64(SizeTextHeight)) / (qint64(hauteur) + 1);
    return static_cast<int>(std::max<qint64>(1, std::min(across, down)));
}

int LabyWin::gridCanvasHeight() const {
    return CVprincipal->height() - (contentSize() == m_fittedContent ? 1 : 0);
}

QString LabyWin::AfficherDimensions() {
    const int w = CVprincipal->width();
    const int h = CVprincipal->height();
    const int e = m_document.Epaisseurtrait();
    const QString text =
        tr("%1*%2 pts, %3*%4 pxls")
            .arg(static_cast<int>(std::floor(static_cast<double>(w) / e)))
            .arg(static_cast<int>(std::floor(static_cast<double>(gridCanvasHeight()) / e)))
            .arg(w)
            .arg(h);
    STdimensions->setText(text);
    STdimensions->setAccessibleName(
        tr("Grille de %1 × %2 cases, zone de %3 × %4 pixels")
            .arg(static_cast<int>(std::floor(static_cast<double>(w) / e)))
            .arg(static_cast<int>(std::floor(static_cast<double>(gridCanvasHeight()) / e)))
            .arg(w)
            .arg(h));
    return text;
}

void LabyWin::Refresh() {
    const MazeDocument& d = m_document;
    if (d.Laby()) {
        // Fit the window around the grid at the current cell size.
        const qint64 w =
            static_cast<qint64>(d.Largeur() + 1) * d.Epaisseurtrait() + 2 * CVprincipal->x();
        const qint64 h = static_cast<qint64>(d.Hauteur() + 1) * d.Epaisseurtrait() +
                         CVprincipal->y() + STdimensions->height();
        setContentSize(static_cast<int>(std::min<qint64>(w, MaximumSize)),
                       static_cast<int>(std::min<qint64>(h, MaximumSize)));
        m_fittedContent = w <= MaximumSize && h <= MaximumSize ? contentSize() : QSize();
    }
    updateSizeLock();
    update();
    CVprincipal->update();
}

std::optional<QRgb> LabyWin::plainBackground() const {
    switch (m_document.OptionFond()) {
    case 0:
        return m_document.Couleurs().at(0);
    case 1:
        return qRgb(255, 255, 255);
    default:
        // The backdrop picture, or whatever the window showed before.
        return std::nullopt;
    }
}

void LabyWin::applyBackground() {
    for (BackdropWidget* area : {m_content, m_mazeArea}) {
        if (const std::optional<QRgb> colour = plainBackground()) {
            area->setBackdrop({});
            area->setBackgroundColor(QColor::fromRgb(*colour));
        } else if (m_document.OptionFond() == 2 && !area->hasBackdrop()) {
            area->setBackgroundColor(Qt::white);
            area->setBackdrop(Resources::FondLabyrinthe());
        }
    }
}

void LabyWin::CVprincipal_Paint(QPainter& g) {
    const MazeDocument& d = m_document;
    const MazeGrid& grid = d.MatriceLabyrinthe();
    const int e = d.Epaisseurtrait();
    // While the solution finder walks the grid, its cells are not read.
    const bool cells = d.AllowRefresh() && !grid.isEmpty() && !d.solving();
    // Open cells are transparent in the canvas's picture: the path colour lies beneath.
    if (d.Laby() || cells) {
        // In whole device pixels per cell, as the canvas draws them.
        const double c = MazeCanvas::shownCellSize(e, g.device()->devicePixelRatioF());
        qint64 across = CVprincipal->width() / e;
        qint64 down = CVprincipal->height() / e;
        if (!d.Laby()) {
            across = std::min<qint64>(across, grid.columns());
            down = std::min<qint64>(down, grid.rows());
        }
        g.fillRect(QRectF(0, 0, static_cast<double>(across) * c, static_cast<double>(down) * c),
                   QColor::fromRgb(d.Couleurs().at(0)));
    }
    if (cells) {
        // Drawn once with the colour lookup of the end state: solution shown only while
        // the solution is asked for.
        CVprincipal->showGrid(grid, m_gridVersion, d.Couleurs(), d.state().solutionShown(), e);
        CVprincipal->drawCells(g, e);
    } else if (CVprincipal->isLive()) {
        CVprincipal->drawCells(g, e);
    }
    if (cells)
        m_player->paint(g, CVprincipal->exposed().boundingRect());
    // The busy arrows go once the paint is over, unless a maze is growing.
    if (d.state().busy() && d.state().phase() != DocumentPhase::Drawing)
        QTimer::singleShot(0, this, [this] {
            if (m_document.state().phase() != DocumentPhase::Drawing)
                m_document.state().setBusy(false);
        });
}

void LabyWin::ClearCVlaby() {
    CVprincipal->forgetPicture();
    m_document.clear();
}

bool LabyWin::ConvertToPicture(int format, bool withSolution) {
    m_document.state().setBusy(true);
    m_document.setLabyrinthePicture(GridPicture::render(m_document.MatriceLabyrinthe(),
                                                        m_document.Couleurs(), withSolution,
                                                        m_document.Epaisseurtrait()));
    ExportAsImageFin(format);
    return !m_document.LabyrinthePicture().isNull();
}

void LabyWin::ExportAsImage(int format, bool withSolution) {
    const auto kind = static_cast<PictureFiles::Format>(format);
    static const QHash<int, QString> typeNames = {
        {PictureFiles::Jpeg, QStringLiteral("image/jpeg")},
        {PictureFiles::Pict, QStringLiteral("image/pict")},
        {PictureFiles::Png, QStringLiteral("image/png")}};
    m_document.setCurrentFolderItem(
        FileDialogs::save(this, typeNames.value(format),
                          m_document.titre().FichText() + PictureFiles::extension(kind)));
    if (withSolution && !m_document.SolutionTrouvee())
        FindSolution();
    if (!m_document.CurrentFolderItem().isEmpty())
        ConvertToPicture(format, withSolution);
}

void LabyWin::ExportAsImageFin(int format) {
    static const QHash<int, QString> names = {{PictureFiles::Jpeg, QStringLiteral("JPEG")},
                                              {PictureFiles::Pict, QStringLiteral("PICT")},
                                              {PictureFiles::Png, QStringLiteral("PNG")}};
    if (!names.contains(format))
        return;
    QString reason;
    const QImage& picture = m_document.LabyrinthePicture();
    if (!picture.isNull() && PictureFiles::write(static_cast<PictureFiles::Format>(format), picture,
                                                 m_document.CurrentFolderItem(), &reason))
        return;
    if (picture.isNull())
        reason = tr("L'image serait trop grande.");
    QString message = tr("L'export au format %1 a échoué.").arg(names.value(format));
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    ModalSeam::information(this, message);
}

void LabyWin::FindSolution() {
    if (!m_document.findSolution().found)
        ModalSeam::information(this,
                               tr("Aucun chemin ne relie l'entrée à la sortie de ce labyrinthe."));
}

bool LabyWin::Grower_MouseDown(int, int) {
    bool answer = true;
    if (m_document.Laby() && !m_document.AllowResizing())
        answer =
            m_shell.Alerte(tr("Voulez vous vraiment effacer ce labyrinthe?"), tr("Oui"), tr("Non"));
    m_document.setAllowResizing(answer);
    if (!answer)
        return false;
    ClearCVlaby();
    return true;
}

void LabyWin::Grower_MouseDrag(int x, int y) {
    const QPoint mouse = Grower->mapTo(m_content, QPoint(x, y));
    QSize size = contentSize();
    if (mouse.x() > 30)
        size.setWidth(static_cast<int>(Grower->x() + x + Grower->width() / 2.0));
    if (mouse.y() > 30)
        size.setHeight(static_cast<int>(Grower->y() + y + Grower->height() / 2.0));
    setContentSize(size.width(), size.height());
    AfficherDimensions();
}

void LabyWin::Grower_MouseUp(int, int) {
    m_document.setAllowRefresh(false);
    AfficherDimensions();
}

void LabyWin::showEvent(QShowEvent* event) {
    // The sizes the program gave while the window was hidden have come with its showing.
    m_givenViewSize = QSize();
    QMainWindow::showEvent(event);
}

void LabyWin::closeEvent(QCloseEvent* event) {
    if (THRnouveaulaby1->isRunning())
        THRnouveaulaby1->stopAndFinish();
    m_document.state().mazeWindowCloses();
    QMainWindow::closeEvent(event);
    Q_EMIT closed();
}

QAction* LabyWin::EditUndo() const { return m_shell.menuItem(QStringLiteral("EditUndo")); }
QAction* LabyWin::EditCut() const { return m_shell.menuItem(QStringLiteral("EditCut")); }
QAction* LabyWin::EditCopy() const { return m_shell.menuItem(QStringLiteral("EditCopy")); }
QAction* LabyWin::EditPaste() const { return m_shell.menuItem(QStringLiteral("EditPaste")); }
QAction* LabyWin::EditClear() const { return m_shell.menuItem(QStringLiteral("EditClear")); }
QAction* LabyWin::NouveauMen() const { return m_shell.menuItem(QStringLiteral("NouveauMen")); }
QAction* LabyWin::OpenMen() const { return m_shell.menuItem(QStringLiteral("OpenMen")); }
QAction* LabyWin::SolMen() const { return m_shell.menuItem(QStringLiteral("SolMen")); }
QAction* LabyWin::SaveMen() const { return m_shell.menuItem(QStringLiteral("SaveMen")); }
QAction* LabyWin::PrintMen() const { return m_shell.menuItem(QStringLiteral("PrintMen")); }
QAction* LabyWin::FileQuit() const { return m_shell.menuItem(QStringLiteral("FileQuit")); }
QAction* LabyWin::AboutMen() const { return m_shell.menuItem(QStringLiteral("AboutMen")); }
