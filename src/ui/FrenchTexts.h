#pragma once

// Qt's own texts in French when the program speaks French (the file and colour dialogs, the
// standard buttons, the overwrite question) and, where a French locale is installed, the C
// library's error texts; in English, Qt's and the system's own.
class FrenchTexts {
public:
    // False when French is asked for and Qt's French translation is not installed: Qt's
    // texts then stay English.
    static bool use(bool french);
};
