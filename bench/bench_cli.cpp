// meandrolith_bench_cli: the command-line tool timed as its users run it, printed as a table.
//
//   meandrolith_bench_cli            full report: 2000 x 2000 cells, a 100-page workbook
//   meandrolith_bench_cli --quick    500 x 500 cells, a 10-page workbook, one run each
//   meandrolith_bench_cli --tool P   times the tool at P instead of the one built with it
//
// Each command runs as a process, start-up included. The exit code is 0 whether targets
// are met or not: this is a report, not a test. A command that fails exits 2.

#include "BenchTable.h"
#include "ReferenceGenerator.h"
#include "cli/GenerateCommand.h"
#include "cli/MazeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// A seed whose 2000 x 2000 maze grows to its end (1.55 million wall cells; some seeds stop
// early with far fewer), so that pictures and their sizes are those of a full maze.
const QString BigSeed = QStringLiteral("7");

struct Config {
    bool quick = false;
    QString tool = QStringLiteral(MEANDROLITH_CLI);
    int side = 2000;
    int pages = 100;
    int runs = 5;
    int largestSide = 6324; // the largest grid the program accepts
};

BenchTable g_table;

std::string format(const char* pattern, double value) { return BenchTable::format(pattern, value); }

void addRow(const std::string& name, const std::string& value, int runs, const std::string& target,
            std::optional<bool> pass) {
    g_table.add(name, value, runs, target, pass);
}

double median(std::vector<double> values) { return BenchTable::median(std::move(values)); }

// Seconds the tool took with these arguments, each of `runs` times; stops the report when
// the tool fails.
std::vector<double> timeTool(const Config& config, const QString& folder,
                             const QStringList& arguments, int runs) {
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        process.start(config.tool, arguments + QStringList{QStringLiteral("--quiet")});
        if (!process.waitForFinished(600'000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            std::fprintf(stderr, "meandrolith_bench_cli: %s %s failed\n", qPrintable(config.tool),
                         qPrintable(arguments.join(u' ')));
            std::exit(2);
        }
        seconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        process.readAllStandardOutput();
    }
    return seconds;
}

qint64 fileSize(const QString& path) { return QFileInfo(path).size(); }

int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type /Page[^s]"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

std::string megabytes(qint64 bytes) { return format("%.2f MB", static_cast<double>(bytes) / 1e6); }

void timeRow(const std::string& name, const std::vector<double>& seconds, double targetSeconds) {
    const double m = median(seconds);
    addRow(name, format("%.3f s", m), static_cast<int>(seconds.size()),
           format("<= %.1f s", targetSeconds), m <= targetSeconds);
}

void sizeRow(const std::string& name, qint64 bytes, qint64 target) {
    addRow(name, megabytes(bytes), 0, "<= " + megabytes(target), bytes <= target);
}

void printTable(const Config& config) {
    g_table.print(
        "meandrolith_bench_cli  " + std::to_string(config.side) + " x " +
        std::to_string(config.side) + " cells, a " + std::to_string(config.pages) +
        "-page workbook" +
        (config.quick ? "  (--quick: one run each, targets are for the full sizes)" : ""));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Config config;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--quick") {
            config.quick = true;
            config.side = 500;
            config.pages = 10;
            config.runs = 1;
            config.largestSide = 1000;
        } else if (arguments[i] == u"--tool" && i + 1 < arguments.size()) {
            config.tool = arguments[++i];
        } else {
            std::fprintf(stderr, "usage: meandrolith_bench_cli [--quick] [--tool PATH]\n");
            return 2;
        }
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    const QString dir = folder.path();
    const QString side = QStringLiteral("%1x%1").arg(config.side);
    const std::string sideText = std::to_string(config.side) + " x " + std::to_string(config.side);

    // The largest maze written to a file, against the plain generator's generation alone
    // (seed 1, corridor 900), and the tool's peak memory. First of the tool's runs, so that
    // the children's peak resident set is its own.
    {
        const int largest = config.largestSide;
        const std::string largestText = std::to_string(largest) + "x" + std::to_string(largest);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer clock;
        clock.start();
        {
            MazeGrid grid;
            ReferenceGenerator::generate(grid, largest - 1, largest - 1, 1, 900);
        }
        const double plainSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
        };
        const double plainCpu = seconds(after.ru_utime) + seconds(after.ru_stime) -
                                seconds(before.ru_utime) - seconds(before.ru_stime);
        const std::vector<double> tool =
            timeTool(config, dir,
                     {"generate", "--cells", QString::fromStdString(largestText), "--seed", "1",
                      "-o", "big.mndr"},
                     1);
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        const double toolCpu = seconds(children.ru_utime) + seconds(children.ru_stime);
        const double ratio = tool.front() / plainSeconds;
        g_table.add("generate --cells " + largestText + " -o big.mndr, against the reference",
                    format("%.2fx", ratio), 1, config.quick ? "" : "<= 0.60x",
                    config.quick ? std::optional<bool>() : std::optional<bool>(ratio <= 0.6),
                    format("%.2f s", tool.front()) + " vs the plain generation alone " +
                        format("%.2f s", plainSeconds) + "; CPU " + format("%.2f s", toolCpu) +
                        " vs " + format("%.2f s", plainCpu) + " (" +
                        format("%.2fx", toolCpu / plainCpu) + "); seed 1, corridor 900");
        const double peakMb = static_cast<double>(children.ru_maxrss) / 1024.0;
        g_table.add("  its peak memory (maximum resident set)", format("%.0f MB", peakMb), 1,
                    config.quick ? "" : "<= 140 MB",
                    config.quick ? std::optional<bool>() : std::optional<bool>(peakMb <= 140.0),
                    megabytes(fileSize(folder.filePath("big.mndr"))) + " file");
    }

    // The generator alone, in this process: what the tool's time is made of.
    {
        std::vector<double> seconds;
        for (int i = 0; i < config.runs; ++i) {
            QElapsedTimer clock;
            clock.start();
            const MazeRecord maze =
                GenerateCommand::generate(MazeFile::startingDocument().settings, config.side - 1,
                                          config.side - 1, static_cast<std::uint64_t>(i + 1), {});
            seconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        }
        addRow("generation and solution of " + sideText + " (in process)",
               format("%.3f s", median(seconds)), config.runs, {}, {});
    }

    timeRow("generate --cells " + sideText + " -o m.png",
            timeTool(config, dir, {"generate", "--cells", side, "--seed", BigSeed, "-o", "m.png"},
                     config.runs),
            1.0);
    addRow("  its PNG (thickness 5)", megabytes(fileSize(folder.filePath("m.png"))), 0, {}, {});

    const QString pages = QString::number(config.pages);
    timeRow("generate --count " + std::to_string(config.pages) + " --cells 60x40 --sheet",
            timeTool(config, dir,
                     {"generate", "--count", pages, "--cells", "60x40", "--seed", "1", "--sheet",
                      "-o", "book.pdf"},
                     config.runs),
            3.0);
    const int pageCount = pdfPages(folder.filePath("book.pdf"));
    addRow("  its pages", std::to_string(pageCount), 0, "= " + std::to_string(config.pages),
           pageCount == config.pages);

    timeTool(config, dir, {"generate", "--cells", side, "--seed", BigSeed, "-o", "m.mndr"}, 1);
    for (const char* extension : {"svg", "pdf"}) {
        const QString out = QStringLiteral("m.") + extension;
        timeRow("convert " + sideText + " to " + extension,
                timeTool(config, dir, {"convert", "m.mndr", "-o", out}, config.runs), 2.0);
        sizeRow(std::string("  its ") + extension, fileSize(folder.filePath(out)), 10'000'000);
    }
    // One pixel a cell: the PNG writer's own work, with as little deflating as a maze allows.
    timeRow("convert " + sideText + " to png at thickness 1",
            timeTool(config, dir, {"convert", "m.mndr", "--thickness", "1", "-o", "m1.png"},
                     config.runs),
            1.0);
    addRow("  its PNG (thickness 1)", megabytes(fileSize(folder.filePath("m1.png"))), 0, {}, {});

    printTable(config);
    return 0;
}
