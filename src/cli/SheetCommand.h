#pragma once

#include "cli/CommandLine.h"
#include "cli/SheetWriter.h"

#include <QStringList>

// "sheet IN... -o OUT.pdf": mazes from files laid out on printable pages.
class SheetCommand {
public:
    static void run(const QStringList& arguments);

    // The sheet options, shared with "generate --sheet".
    static QList<CommandLine::Option> options();
    static QPageSize::PageSizeId paper(const QString& command, const CommandLine& line);
    static SheetWriter::Solution solution(const QString& command, const CommandLine& line);
    // Checks that the sheet goes to a PDF; throws CliFailure otherwise.
    static void checkOutput(const QString& path);
    // Writes the finished sheet through a save file; throws CliFailure when it cannot.
    static void save(SheetWriter& sheet, const QString& path);
};
