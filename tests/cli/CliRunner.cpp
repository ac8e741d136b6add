/*
 * Runs child programs to completion for the tests. run() gives each program a cleaned environment,
 * a working folder and a two-minute limit, and collects its exit code and its UTF-8 output. cli()
 * points run() at the built tool named by MEANDROLITH_CLI. The picture readers use run() to call
 * rsvg-convert, pdftoppm or gm, which write a PNG into a temporary folder, and then load that PNG
 * with Qt.
 */
#include "CliRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {
constexpr int TimeLimitMs = 120'000;
} // namespace

CliRunner::Result CliRunner::run(const QString& program, const QStringList& arguments,
                                 const QString& folder, const QStringList& environment) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables, neither the tool nor the converters can reach a display, as in a
    // headless session.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // Each entry splits at its first '=': "A=b=c" sets A to "b=c", and "LANG=" sets LANG to an
    // empty value. A name given twice keeps its last value.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Result result;
    // On timeout the child is killed and waited for. exitCode stays -1, and err names the program.
    if (!process.waitForFinished(TimeLimitMs)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("did not finish: ") + program;
        return result;
    }
    // After a crash, exitCode stays at -1, but what the child printed is still read.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

CliRunner::Result CliRunner::cli(const QStringList& arguments, const QString& folder,
                                 const QStringList& environment) {
    return run(QStringLiteral(MEANDROLITH_CLI), arguments, folder, environment);
}

QImage CliRunner::rasteriseSvg(const QString& path) {
    // The temporary folder and the PNG in it are deleted when scratch goes out of scope, after
    // QImage has already read the pixels.
    QTemporaryDir scratch;
    const QString png = scratch.filePath(QStringLiteral("svg.png"));
    const Result r =
        run(QStringLiteral("rsvg-convert"), {path, QStringLiteral("-o"), png}, scratch.path());
    if (r.exitCode != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

QImage CliRunner::rasterisePdf(const QString& path, int page, int dotsPerInch) {
    QTemporaryDir scratch;
    const QString stem = scratch.filePath(QStringLiteral("page"));
    // -singlefile drops the page-number suffix, so the output is exactly stem plus ".png". At the
    // default 72 dots per inch, one PDF point is one pixel.
    const Result r = run(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                          QString::number(page), QStringLiteral("-l"), QString::number(page),
                          QStringLiteral("-singlefile"), QStringLiteral("-png"), path, stem},
                         scratch.path());
    if (r.exitCode != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QImage CliRunner::readPict(const QString& path) {
    QTemporaryDir scratch;
    const QString png = scratch.filePath(QStringLiteral("pict.png"));
    const Result r = run(
        QStringLiteral("gm"),
        {QStringLiteral("convert"), QStringLiteral("pict:") + path, QStringLiteral("png:") + png},
        scratch.path());
    if (r.exitCode != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

QImage CliRunner::picture(const QString& path) {
    // The extension is compared lower-cased, so "X.SVG" also goes to rsvg-convert. PNG, JPEG and
    // any other extension go to Qt's own image readers.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"svg")
        return rasteriseSvg(path);
    if (suffix == u"pdf")
        return rasterisePdf(path);
    if (suffix == u"pct")
        return readPict(path);
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QByteArray CliRunner::bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList CliRunner::files(const QString& folder) {
    // Hidden files are listed too, so a dot-file left behind in the folder still changes the list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
