#pragma once

#include <QString>

// Why a command stops, with the exit code the tool then returns.
struct CliFailure {
    enum Code { BadInput = 1, Usage = 2 };
    int exitCode = BadInput;
    QString message;

    static CliFailure usage(const QString& message) { return {Usage, message}; }
    static CliFailure badInput(const QString& message) { return {BadInput, message}; }
};
