#pragma once

#include <QString>
#include <QtGlobal>

// How many of the cells that a maze file's dimensions announce the file really holds. A file
// cut short still opens, its missing cells as passages, and the user is told.
struct CellCount {
    qint64 read = 0;
    qint64 announced = 0;

    [[nodiscard]] bool complete() const { return read >= announced; }
    // For the user, digits grouped: "Il contient 12 cellules, alors que ses dimensions en
    // annoncent 39 992 976."
    [[nodiscard]] QString shortfall() const;
};
