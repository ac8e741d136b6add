#pragma once

#include "maze/MazeDocument.h"
#include "view/MazeWindowFit.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <optional>

class BackdropWidget;
class MazeCanvas;
class QAction;
class QFrame;
class QMenu;
class QScrollArea;
class ResizeHandle;
class Shell;
class THRnouveaulaby;
class TrailPlayer;

// The maze window: shows the document's maze on its canvas, with the size text and the
// resize handle, and follows the document's signals to keep them up to date.
class LabyWin : public QMainWindow {
    Q_OBJECT
public:
    // The window of `document`; `shell` gives it the menus and the questions. Open() runs
    // the window's opening once it is made.
    LabyWin(MazeDocument& document, Shell& shell);
    void Open();

    // Content sizes (the menu bar comes on top of them).
    static constexpr int InitialSize = 300;
    static constexpr int MinimumSize = 78;
    static constexpr int MaximumSize = 32000;
    static constexpr int CanvasMargin = 15;
    static constexpr int SizeTextHeight = 16;

    // The largest cell size at which a grid of these bounds fits the largest window.
    static int largestThicknessFor(int largeur, int hauteur);

    // The document the window shows.
    [[nodiscard]] MazeDocument& document() const { return m_document; }
    // Playing the maze on the canvas.
    [[nodiscard]] TrailPlayer& player() const { return *m_player; }

    // Controls.
    MazeCanvas* CVprincipal = nullptr;
    QLabel* STdimensions = nullptr;
    ResizeHandle* Grower = nullptr;
    THRnouveaulaby* THRnouveaulaby1 = nullptr;

    // Menu items of the menu bar.
    QMenu* FileMenu() const { return m_fileMenu; }
    QMenu* EditMenu() const { return m_editMenu; }
    QAction* EditUndo() const;
    QAction* EditCut() const;
    QAction* EditCopy() const;
    QAction* EditPaste() const;
    QAction* EditClear() const;
    QAction* NouveauMen() const;
    QAction* OpenMen() const;
    QAction* SolMen() const;
    QAction* SaveMen() const;
    QAction* PrintMen() const;
    QAction* FileQuit() const;
    QAction* AboutMen() const;

    QString AfficherDimensions();
    // The canvas height the next grid is sized from. A window fitted around a maze leaves its
    // canvas one pixel higher than the grid (the size text's line is one pixel higher than the
    // margin); without that pixel, drawing again in a fitted window gives the same grid.
    [[nodiscard]] int gridCanvasHeight() const;
    void ClearCVlaby();
    bool ConvertToPicture(int format, bool withSolution);
    void ExportAsImage(int format, bool withSolution);
    void ExportAsImageFin(int format);
    void FindSolution();
    void CVprincipal_Paint(QPainter& g);
    bool Grower_MouseDown(int x, int y);
    void Grower_MouseDrag(int x, int y);
    void Grower_MouseUp(int x, int y);

    // The window's background behind the canvas when it is one plain colour (not the
    // backdrop picture).
    [[nodiscard]] std::optional<QRgb> plainBackground() const;

    // Refreshes the window: fits it around a shown maze, then repaints it.
    void Refresh();
    // The canvas is to be painted anew from the grid.
    void markGridChanged() { ++m_gridVersion; }

    [[nodiscard]] QSize contentSize() const;
    void setContentSize(int width, int height);
    // A window this one keeps clear of when it fits itself to the screen (the palette), so
    // that a large maze never hides it.
    void keepClearOf(QWidget* window) { m_clearOf = window; }
    // Takes `column` (the palette) in at the window's left edge, beside the maze: where two
    // windows cannot be kept apart, one window holds both. The column keeps its own size;
    // when it changes (a drawer opens) the window widens, and the maze keeps its size.
    void takeColumn(QWidget& column);
    [[nodiscard]] QWidget* column() const { return m_column; }

Q_SIGNALS:
    // The user closed the window.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void observeDocument();
    void cellsChanged(const MazeDocument::CellChanges& changes);
    void layoutControls();
    void layoutBody();
    // Sizes the window around the column and the maze as they are now.
    void fitColumn();
    // The room the column takes at the window's left edge, with the line that ends it.
    [[nodiscard]] QSize columnSize() const;
    void updateSizeLock();
    void applyBackground();
    // The window's sizes around its content, on the screen it is on.
    [[nodiscard]] MazeWindowFit fitting() const;
    void keepOnScreen();
    void placeAnewOnWayland();
    // The part of the screen this window may take: its free area less the kept-clear window.
    [[nodiscard]] QRect freeArea() const;
    int menuBarHeight() const;

    MazeDocument& m_document;
    Shell& m_shell;
    TrailPlayer* m_player = nullptr;
    BackdropWidget* m_body = nullptr;     // the column, then the maze's area
    BackdropWidget* m_mazeArea = nullptr; // shows below a maze shorter than the column
    QScrollArea* m_view = nullptr;
    BackdropWidget* m_content = nullptr;
    QPointer<QWidget> m_column;
    QFrame* m_columnEdge = nullptr;
    QSize m_givenViewSize; // the scroll view's size while it waits for the window's showing
    bool m_settingSize = false;
    QSize m_fittedContent; // the content size of the last fit around a maze
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    std::uint64_t m_gridVersion = 1;
    QPointer<QWidget> m_clearOf;
    bool m_placingAnew = false;
};
