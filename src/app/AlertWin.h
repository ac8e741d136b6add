#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QStyle;
class QWidget;

// The two-button question asked before anything is destroyed. Return answers with the
// default button, Escape with the cancel button; there is no other way out.
class AlertWin : public QDialog {
    Q_OBJECT
public:
    explicit AlertWin(QWidget* parent = nullptr);

    QWidget* CVprincipal = nullptr;
    QLabel* STprincipal = nullptr;
    QPushButton* PBdefaut = nullptr;
    QPushButton* PBannuler = nullptr;
    // The answer: true for the default button. The application keeps it as the last answer.
    bool answer = false;

    void PBdefaut_Action();
    void PBannuler_Action();
    void CVprincipal_Paint(QPainter& graphics);
    // The platform's caution icon at the size of its canvas.
    static QImage cautionIcon(const QStyle& style);
    static constexpr int CautionSide = 43;

    void centreOn(QWidget* window);
    void reject() override; // Escape

protected:
    void closeEvent(QCloseEvent* event) override;
};
