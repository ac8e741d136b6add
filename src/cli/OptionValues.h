#pragma once

#include <QRgb>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Reads the values of the tool's options. A value of the wrong form is a usage error; a
// well-formed value out of its range is bad input (CliFailure with the matching code).
class OptionValues {
public:
    // "60x40" (or "60X40"): two positive whole numbers.
    static QSize size(const QString& command, const QString& option, const QString& text);
    // A whole number within [low, high].
    static int integer(const QString& command, const QString& option, const QString& text, int low,
                       int high);
    // A number of seconds within [low, high], with a decimal point or comma ("2.5", "2,5").
    static double seconds(const QString& command, const QString& option, const QString& text,
                          double low, double high);
    static std::uint64_t seed(const QString& command, const QString& text);
    // Six colours "RRGGBB" (with or without "#"), separated by commas: paths, walls, solution,
    // entrance, exit, test.
    static std::array<QRgb, 6> colours(const QString& command, const QString& text);

    // "{n}" becomes `number`, "{seed}" becomes the seed when there is one.
    static QString expand(const QString& pattern, int number, std::optional<std::uint64_t> seed);
    // The pattern names each maze of a batch apart.
    static bool namesEachMaze(const QString& pattern);
};
