/*
 * Maps an output path's extension to a format through a fixed table. The suffix after the last dot
 * is lower-cased before the lookup, so "Maze.PNG" is a PNG. An unknown or missing extension gives
 * no format, and choices() lists the extensions in the table's order.
 */
#include "cli/OutputFormat.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>

namespace {
struct Extension {
    const char16_t* suffix;
    OutputFormat::Kind kind;
};
constexpr std::array<Extension, 7> Extensions{{
    {u"mndr", OutputFormat::Tagged},
    {u"mn", OutputFormat::Version1},
    {u"png", OutputFormat::Png},
    {u"jpg", OutputFormat::Jpeg},
    {u"pct", OutputFormat::Pict},
    {u"svg", OutputFormat::Svg},
    {u"pdf", OutputFormat::Pdf},
}};
} // namespace

std::optional<OutputFormat::Kind> OutputFormat::of(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Extension& e : Extensions)
        if (suffix == QStringView(e.suffix))
            return e.kind;
    return std::nullopt;
}

QString OutputFormat::choices() {
    return QCoreApplication::translate("OutputFormat",
                                       ".mndr, .mn, .png, .jpg, .pct, .svg ou .pdf");
}
