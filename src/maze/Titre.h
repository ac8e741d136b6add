#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>

// The maze's title: printed with the maze, stored in files, and the stem of every proposed
// file name. Made with its defaults.
class Titre {
public:
    // In the program's language when made; files keep whatever title they hold.
    QString text = QCoreApplication::translate("Titre", "Labyrinthe 1");
    QString police = QStringLiteral("Arial");
    int size = 30;
    QColor Couleur = QColor(0, 0, 0);
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Back to the defaults.
    void reset() { *this = Titre(); }
    // The first 32 characters of the title, made fit for a file name: the proposed name of
    // saved files ("Labyrinthe" when nothing of the title is left).
    [[nodiscard]] QString FichText() const;

    friend bool operator==(const Titre&, const Titre&) = default;
};
