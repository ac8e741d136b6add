#pragma once

#include <QByteArray>
#include <QStringList>

// The language the program speaks. French is its own (the texts of the sources); English is
// a translation, chosen for those whose desktop asks for English before French.
class Language {
public:
    enum Kind { French, English };

    // The user's UI languages as Qt reads them from the environment.
    static Kind fromEnvironment();
    // `messagesLocale` is the locale that names the messages (LC_ALL, LC_MESSAGES or LANG,
    // the first one set); `uiLanguages` the user's languages, preferred first.
    static Kind choose(const QByteArray& messagesLocale, const QStringList& uiLanguages);

    // Puts the program's texts in that language, in place of whatever was there before.
    // False when English was asked for and its translation cannot be loaded.
    static bool install(Kind kind);
    static Kind current();
};
