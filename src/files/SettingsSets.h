#pragma once

#include <QString>
#include <QStringList>

// The named settings sets: one tagged settings file each, named after the set, in the
// folder "Réglages" of the program's data folder (~/.local/share/Meandrolith/Réglages).
class SettingsSets {
public:
    // The folder; tests point it elsewhere so that they never touch the user's sets.
    static QString folder();
    static inline QString folderForTests;

    // The sets stored there, by name, sorted as a user reads them: the regular files that
    // begin as a tagged file does.
    static QStringList names();
    // A name that stays inside the folder and that file systems accept.
    static bool isUsableName(const QString& name);
};
