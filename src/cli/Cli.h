#pragma once

#include <QStringList>

// The tool: reads its command and hands the rest of the arguments to it.
class Cli {
public:
    // `arguments` without the program's name; returns the exit code.
    static int run(const QStringList& arguments);
};
