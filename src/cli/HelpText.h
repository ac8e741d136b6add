#pragma once

#include <QString>

// The tool's help, in French like the windows.
class HelpText {
public:
    static QString tool();
    // Empty for a command the tool does not have.
    static QString command(const QString& name);
    static QString version();
};
