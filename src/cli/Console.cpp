/*
 * Writes text to stdout or stderr as UTF-8 and flushes at once; warnings and errors get the tool's
 * prefix and a newline.
 */
#include "cli/Console.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
void put(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}
} // namespace

void Console::out(const QString& text) { put(stdout, text); }

void Console::warn(const QString& message) {
    put(stderr,
        QCoreApplication::translate("Console", "meandrolith-cli : attention : ") + message + u'\n');
}

void Console::error(const QString& message) {
    put(stderr, QCoreApplication::translate("Console", "meandrolith-cli : ") + message + u'\n');
}
