#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

// Runs the built meandrolith-cli and the tools that read its outputs back, each with a time
// limit, in a session without a display.
class CliRunner {
public:
    struct Result {
        int exitCode = -1; // -1: crashed or timed out
        QString out;
        QString err;
    };

    // The tool, in `folder`, without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM; `environment`
    // adds "NAME=value" entries.
    static Result cli(const QStringList& arguments, const QString& folder,
                      const QStringList& environment = {});
    // Any program, the same way.
    static Result run(const QString& program, const QStringList& arguments, const QString& folder,
                      const QStringList& environment = {});

    // Pictures of the outputs, as RGB32; null when the reader failed.
    static QImage rasteriseSvg(const QString& path);
    static QImage rasterisePdf(const QString& path, int page = 1, int dotsPerInch = 72);
    static QImage readPict(const QString& path);
    // Any output picture by its extension.
    static QImage picture(const QString& path);

    static QByteArray bytes(const QString& path);
    // Files of `folder`, names sorted.
    static QStringList files(const QString& folder);
};
