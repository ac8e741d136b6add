#include "ui/FrenchTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>
#include <cstring>
#include <memory>

namespace {
// Only the messages: numbers and dates keep the user's own conventions.
void useFrenchSystemMessages() {
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (current != nullptr && std::strncmp(current, "fr", 2) == 0)
        return;
    for (const char* name :
         {"fr_FR.UTF-8", "fr_FR.utf8", "fr_BE.UTF-8", "fr_CA.UTF-8", "fr_CH.UTF-8", "fr_LU.UTF-8"})
        if (std::setlocale(LC_MESSAGES, name) != nullptr)
            return;
}
} // namespace

bool FrenchTexts::install(QCoreApplication& app) {
    useFrenchSystemMessages();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator.release()->setParent(&app);
    return true;
}
