#pragma once

#include "print/PreviewGeometry.h"

#include "print/PrintPage.h"
#include "ui/AnchoredLayout.h"
#include "ui/FocusReturn.h"

#include <QDialog>
#include <QPixmap>
#include <QPrinter>

#include <array>
#include <vector>

class BackdropWidget;
class LabyWin;
class MazeDocument;
class PrintCanvas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class Reglageswin;

// The print layout window: a preview of the paper on which the user places and sizes the
// maze, its solved copy and the title, then prints them. Hidden, never closed, so every
// setting made here is there again the next time.
class PrintWin : public QDialog {
    Q_OBJECT
public:
    // The layout of the maze of `maze`, over which the window opens; its title button opens
    // the title dialog of `settings`.
    PrintWin(LabyWin& maze, Reglageswin& settings);

    static constexpr int InitialWidth = 279;
    static constexpr int InitialHeight = 650;
    static constexpr int MinimumWidth = 190;
    static constexpr int MinimumHeight = 400;

    // Rows of the three items, in the order they are printed.
    enum Item { Maze = 0, Solution = 1, Title = 2 };
    static constexpr int ItemCount = 3;

    // The paper, in points, as the printer setup gives it now.
    using Paper = PreviewGeometry::Paper;

    QPrinter ps{QPrinter::HighResolution};
    double echelle = 1.0; // screen pixels per point, 1/n
    int Xori = 0;
    int Yori = 0;
    // Page position of each item from the printable area's corner, in points: [row][x, y].
    std::array<std::array<int, 2>, ItemCount> CoordonneesSansEchelle{};
    // Picture slots of the three items; nothing draws into them.
    QPixmap plaby;
    QPixmap psol;
    QPixmap ptitre;

    QPushButton* PBprintersetup = nullptr;
    PrintCanvas* ViewCanvas = nullptr;
    QLabel* STaffech = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CBlaby = nullptr;
    QLabel* StaticText1 = nullptr;
    QSlider* SLlaby = nullptr;
    QLabel* STpclaby = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CBsol = nullptr;
    QLabel* StaticText2 = nullptr;
    QSlider* SLsol = nullptr;
    QLabel* STpcsol = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* CBtitre = nullptr;
    QPushButton* PBmodifiertitre = nullptr;
    QLabel* StaticText3 = nullptr;
    QSlider* SLtitre = nullptr;
    QLabel* STpctitre = nullptr;
    QPushButton* PBcancel = nullptr;
    QPushButton* PBprint = nullptr;
    PrintCanvas* CVlaby = nullptr;
    PrintCanvas* CVsol = nullptr;
    PrintCanvas* CVtitre = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // The three items' controls, by row.
    [[nodiscard]] PrintCanvas* box(int row) const;
    [[nodiscard]] QCheckBox* checkBox(int row) const;
    [[nodiscard]] QSlider* slider(int row) const;
    [[nodiscard]] QLabel* percentLabel(int row) const;

    [[nodiscard]] Paper paper() const;
    // The largest scale 1/n at which the whole paper fits into the preview.
    [[nodiscard]] static double scaleFor(QSizeF preview, const Paper& paper);
    // The paper's corner inside the preview canvas (PX, PY).
    [[nodiscard]] QPointF paperCorner() const;
    // The preview's arithmetic at the current paper, canvas and scale.
    [[nodiscard]] PreviewGeometry geometry() const;
    // The printable area's corner in window coordinates (AX, AY).
    [[nodiscard]] QPointF printableCorner() const;
    // A box's top-left corner in window coordinates.
    [[nodiscard]] QPoint boxPosition(int row) const;
    void setBoxPosition(int row, QPoint position);
    // Where an item lands on the page: points from the paper's top-left corner.
    [[nodiscard]] QPoint printPlace(int row) const;
    // The checked items as they are laid out now.
    [[nodiscard]] PrintPage pageLayout() const;

    // Measures and sizes the boxes for the current scale, sliders and title, then has the
    // whole window repainted.
    void Refresh();
    void Replacer();

    void ViewCanvas_Paint(QPainter& g);
    void CVlaby_Paint(QPainter& g);
    void CVsol_Paint(QPainter& g);
    void CVtitre_Paint(QPainter& g);
    // Positions are the box's own.
    void CVlaby_MouseDown(int x, int y);
    void CVsol_MouseDown(int x, int y);
    void CVtitre_MouseDown(int x, int y);
    void CVlaby_MouseDrag(int x, int y);
    void CVsol_MouseDrag(int x, int y);
    void CVtitre_MouseDrag(int x, int y);
    void CVlaby_MouseUp(int x, int y);
    void CVsol_MouseUp(int x, int y);
    void CVtitre_MouseUp(int x, int y);
    void SLlaby_ValueChanged();
    void SLsol_ValueChanged();
    void SLtitre_ValueChanged();
    void CBlaby_Action();
    void CBsol_Action();
    void CBtitre_Action();
    void PBmodifiertitre_Action();
    void Timer1_Action();
    void Timer2_Action();
    void PBprintersetup_Action();
    void PBcancel_Action();
    void PBprint_Action();

    // The print job's colour lookups: solution shown, and solution hidden.
    [[nodiscard]] QRgb Couleur(int code) const;
    [[nodiscard]] QRgb CouleurES(int code) const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Open();
    void Resized();
    void layoutControls();
    // Refreshes the window at the next opportunity; several requests make one refresh.
    void requestRefresh();
    void sizeMazeBox(int row);
    void sizeTitleBox();
    void paintBox(int row, QPainter& g);
    void boxMouseDown(int row, int x, int y);
    void boxMouseDrag(int row, int x, int y);
    void boxMouseUp(int row);
    void itemAction(int row);
    void sliderChanged(int row);

    // Each control keeps its distance to the window edges its row names.
    AnchoredLayout m_anchored{QSize(InitialWidth, InitialHeight)};
    BackdropWidget* m_content = nullptr;
    QTimer* m_refresh = nullptr;
    FocusReturn m_focusReturn; // where the keyboard goes back when the window hides
    LabyWin& m_maze;
    MazeDocument& m_document;
    Reglageswin& m_settings;
};
