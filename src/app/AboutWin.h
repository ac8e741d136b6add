/*
 * Declares the about dialog. Its controls are public pointers that stay null until the constructor
 * builds them. It also holds the three addresses its links and donation button open, and the
 * static openUrl hook that takes every opening once it is set.
 */
#pragma once

#include "ui/LinkLabel.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

// Name, version, credits and links of the program.
class AboutWin : public QDialog {
    Q_OBJECT
public:
    explicit AboutWin(QWidget* parent = nullptr);

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    LinkLabel* StaticText5 = nullptr;
    LinkLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    LinkLabel* StaticText10 = nullptr;
    QWidget* Canvas3 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    // Also the text of StaticText6, so the address shown and the mailto target are always the
    // same.
    static inline const QString DeveloperAddress = QStringLiteral("meandrolith@example.org");
    static inline const QString ForumAddress = QStringLiteral("https://forum.example.org/icare");
    static inline const QString DonationAddress =
        QStringLiteral("https://meandrolith.example.org/don");

    void PushButton1_Action();
    void PushButton2_Action();

    // Where links are opened; tests replace it.
    static inline std::function<void(const QUrl&)> openUrl;

private:
    void placeForumName();
    void open(const QUrl& target) const;
    // Identifies the link by pointer identity against the three link members.
    QUrl targetOf(const LinkLabel* link) const;
};
