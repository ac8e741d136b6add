/*
 * Swaps Qt's French translation in or out and sets the C library's message locale to match. The
 * installed translator is held by a guarded pointer, so each call first removes and deletes the
 * one the previous call installed.
 */
#include "ui/FrenchTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <clocale>
#include <cstring>

namespace {
QPointer<QTranslator> installed;

// Only the messages: numbers and dates keep the user's own conventions.
void useFrenchSystemMessages() {
    // A null argument only reads the current setting. A locale already starting with "fr" is kept
    // as it is.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (current != nullptr && std::strncmp(current, "fr", 2) == 0)
        return;
    // The first of these that the system has installed wins; if none is, the message locale is
    // left unchanged.
    for (const char* name :
         {"fr_FR.UTF-8", "fr_FR.utf8", "fr_BE.UTF-8", "fr_CA.UTF-8", "fr_CH.UTF-8", "fr_LU.UTF-8"})
        if (std::setlocale(LC_MESSAGES, name) != nullptr)
            return;
}
} // namespace

bool FrenchTexts::use(bool french) {
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (!french) {
        // An empty name picks the message locale from the environment's variables.
        std::setlocale(LC_MESSAGES, ""); // the environment's own
        return true;
    }
    useFrenchSystemMessages();
    // Parented to the application object; on a failed load it is deleted, so the guarded pointer
    // stays null and Qt's texts stay English.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
