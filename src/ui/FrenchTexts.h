#pragma once

class QCoreApplication;

// The program speaks French whatever the desktop's language: Qt's own texts (the file and
// colour dialogs, the standard buttons, the overwrite question) and, where a French locale
// is installed, the C library's error texts.
class FrenchTexts {
public:
    // False when Qt's French translation is not installed: Qt's texts then stay English.
    static bool install(QCoreApplication& app);
};
