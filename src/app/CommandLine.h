#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The program's command line: reproducible drawings (--seed), the growth's duration
// (--duration), the one-window layout (--one-window) and the files to open. `apply` hands the
// options to the maze's run.
class CommandLine {
public:
    std::optional<std::uint64_t> seed;
    std::optional<double> durationSeconds;
    // The palette in the maze window rather than beside it.
    bool oneWindow = false;
    QStringList files;
    // Set when the arguments are wrong: what to tell the user.
    QString error;

    // Parses the arguments (the program's name first). --help and --version print and exit
    // as usual.
    static CommandLine parse(const QStringList& arguments);
    void apply() const;
};
