#pragma once

#include <QString>

// What the tool says: results on stdout, warnings and errors on stderr after the tool's name.
class Console {
public:
    static void out(const QString& text);
    static void warn(const QString& message);
    static void error(const QString& message);
};
