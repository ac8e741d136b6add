#pragma once

#include <QDialog>

class ChasingArrows;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Reglageswin;

// Asks for a name and stores the current settings under it in the settings folder.
class NomreglWin : public QDialog {
    Q_OBJECT
public:
    // Stores the settings of the drawer `settings`.
    explicit NomreglWin(Reglageswin& settings, QWidget* parent = nullptr);

    QLabel* StaticText1 = nullptr;
    QLineEdit* EditField1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* StaticText2 = nullptr;
    ChasingArrows* ChasingArrows1 = nullptr;
    QTimer* Timer1 = nullptr;

    static constexpr int FeedbackMilliseconds = 2000;

    // Asks for a name and stores the current settings under it. The dialog is put away, not
    // ended, while the user is asked whether to overwrite a set of that name: each showing
    // is a modal run of its own, so no question is ever asked from inside another's loop.
    static void showDialog(Reglageswin& settings, QWidget* parent);

    void PushButton1_Action();
    void PushButton2_Action();
    void Timer1_Action();
    // Writes the settings file; false (the user has been told) when it could not be.
    bool SauverReglages(const QString& path);

    void reject() override; // Escape is "Annuler"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showFeedback(const QString& text);
    void showNameField(bool shown);
    // Back to asking for a name, after "Non" or a failed write.
    void askForAnotherName();

    bool m_closing = false;
    // The existing set that "OK" named: the dialog was put away for the question.
    QString m_existingSet;
    Reglageswin& m_settings;
};
