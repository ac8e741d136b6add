#pragma once

#include <QTimer>
#include <QWidget>

class BevelButton;
class MazeDocument;
class MazeWindowSource;
class Shell;
class SliderGesture;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The settings drawer: line thickness, average corridor length, colours, title and the
// named settings sets. A panel that the palette's window takes in and shows beside its
// buttons; it is no window of its own.
class Reglageswin : public QWidget {
    Q_OBJECT
public:
    // The drawer's settings are the document's; `shell` asks the questions, and the maze
    // window is cleared when a new cell size or corridor length erases its maze.
    Reglageswin(MazeDocument& document, Shell& shell, MazeWindowSource& mazeWindows);

    static constexpr int MaximumThickness = 255; // files keep it in one byte
    // Rows of the sets popup: the factory settings, the current ones (rows 1 and 3 are
    // separators), then the stored sets.
    static constexpr int DefaultRow = 0;
    static constexpr int CurrentRow = 2;
    static constexpr int FirstSetRow = 4;

    int Jeureglcourant = 0;
    bool JustRecall = false;
    int CurrentValueSlider = 0;
    bool SliderAutoMoving = false;
    bool SliderValueChanged = false;
    bool AutoChargeRegs = false;

    QLabel* StaticText1 = nullptr;
    QLineEdit* EFepaisseurtrait = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText5 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    BevelButton* BevelButton2 = nullptr;
    BevelButton* BevelButton1 = nullptr;
    QFrame* Separator1 = nullptr;
    QLabel* StaticText7 = nullptr;
    QComboBox* PMjeuregl = nullptr;
    QPushButton* PushButton2 = nullptr;
    QTimer* Timer1 = nullptr;

    // The document whose settings the drawer and its dialogs edit.
    [[nodiscard]] MazeDocument& document() const { return m_document; }
    [[nodiscard]] Shell& shell() const { return m_shell; }

    void MoRe();
    void ChargerListeReglages();

    void EFepaisseurtrait_TextChange();
    void Slider1_ValueChanged();
    void Timer1_Action();
    void PMjeuregl_Change();
    void PMjeuregl_Activated(int row);
    bool PMjeuregl_MouseDown(int x, int y);
    void PushButton2_Action();
    void BevelButton1_Action();
    void BevelButton2_Action();

    // The factory settings of "Défaut".
    void applyFactorySettings();

    // Opens the drawer: the palette's window widens to show the panel beside its buttons.
    void showAsDrawer();
    // The window a dialog asked from the settings belongs to: the palette's while the drawer
    // shows, otherwise the maze window.
    [[nodiscard]] QWidget* dialogParent() const;

    // A file's values: applied as a confirmed change would be, without a question, so
    // that a maze just read is never erased by them.
    void setThicknessFromFile(int thickness);
    void setCorridorFromFile(int value);
    // Selects a row of the sets popup without recalling it.
    void selectRowQuietly(int row);

    static QString thicknessCaption(const QString& fieldText);
    static QString percentCaption(int sliderValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What choosing this row does: the factory settings, "Courants", or a stored set.
    void chooseSetRow(int row);
    void recallSet(int row);

    // Shows the document's cell size in the field, without it counting as the user's change.
    void showThickness();
    void Open();

    // Selections of the sets popup, counted to tell a choice of the row already shown.
    int m_rowChanges = 0;
    int m_rowChangesAtGesture = -1;
    SliderGesture* m_sliderGesture = nullptr;
    MazeDocument& m_document;
    Shell& m_shell;
    MazeWindowSource& m_mazeWindows;
};
