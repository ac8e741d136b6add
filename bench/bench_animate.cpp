// meandrolith_bench_animate: the growth as an animated picture, `meandrolith-cli animate`
// timed as its users run it, against the targets of the feature, printed as a table.
//
//   meandrolith_bench_animate            54 x 54 cells over seeds 1-5, 500 x 500 over 1-3
//   meandrolith_bench_animate --quick    one seed each (smoke run)
//   meandrolith_bench_animate --tool P   times the tool at P instead of the one built with it
//
// Each run is a process of its own, start-up included, whose peak memory is its own maximum
// resident set. The exit code is 0 whether targets are met or not: this is a report, not a
// test. A run that fails exits 2.

#include "BenchTable.h"
#include "files/GrowthAnimation.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// environ is handed to posix_spawn, so the child inherits this process's environment.
extern char** environ;

namespace {

// Holds one child run: wall seconds around the spawn and wait, CPU seconds from the child's user
// and system time, and its peak resident set.
struct Run {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMb = 0;
};

// Runs the tool with `arguments` in `folder`, its output to /dev/null; stops the report when
// it fails.
Run runTool(const QString& tool, const QString& folder, const QStringList& arguments) {
    // The strings live in words while argv points into them. Every call gets --quiet appended.
    std::vector<std::string> words{tool.toStdString()};
    for (const QString& a : arguments)
        words.push_back(a.toStdString());
    words.emplace_back("--quiet");
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout is silenced; the child's stderr still reaches the terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string where = folder.toStdString();
    // The child runs in the temporary folder, so the relative -o path lands there.
    posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    // posix_spawn takes argv[0] as a path and does no PATH search.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 returns this child's own rusage, so ru_maxrss is that run's peak. Any spawn failure,
    // abnormal end or nonzero exit stops the report with exit code 2.
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "meandrolith_bench_animate: %s %s failed\n", qPrintable(tool),
                     qPrintable(arguments.join(u' ')));
        std::exit(2);
    }
    Run run;
    run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // On Linux ru_maxrss is in kilobytes, so 51200 becomes 50 MB.
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

std::string format(const char* pattern, double value) { return BenchTable::format(pattern, value); }

// Describes one measured size: the side, the pixel thickness, the seeds to run, the time target
// and targetMb, which bounds the file's size.
struct Case {
    std::string name;
    int side = 0;
    int thickness = 0;
    std::vector<int> seeds;
    double targetSeconds = 0;
    double targetMb = 0; // the file
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool quick = false;
    QString tool = QStringLiteral(MEANDROLITH_CLI);
    const QStringList arguments = QCoreApplication::arguments();
    // An unknown argument, or --tool without a path, prints the usage and exits 2.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--quick") {
            quick = true;
        } else if (arguments[i] == u"--tool" && i + 1 < arguments.size()) {
            tool = arguments[++i];
        } else {
            std::fprintf(stderr, "usage: meandrolith_bench_animate [--quick] [--tool PATH]\n");
            return 2;
        }
    }
    // The temporary folder and the files written into it are removed when main returns.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    BenchTable table;
    // With --quick each case runs only seed 1.
    const std::vector<Case> cases{
        {"54 x 54 cells at 5 px", 54, 5, quick ? std::vector{1} : std::vector{1, 2, 3, 4, 5}, 1.0,
         0.3},
        {"500 x 500 cells at 2 px", 500, 2, quick ? std::vector{1} : std::vector{1, 2, 3}, 10.0,
         5.0},
    };
    for (const Case& c : cases) {
        const QString cells = QStringLiteral("%1x%1").arg(c.side);
        // 500 cells at 2 px give 1000 x 1000 = 1e6 pixels, so the peak target is 2 * 1e6 * 4 / 1e6
        // + 50 = 58 MB. 54 at 5 px gives 72 900 pixels, about 50.6 MB.
        const double pixels = static_cast<double>(c.side) * c.thickness * c.side * c.thickness;
        // Twice the finished picture at 4 bytes a pixel, and 50 MB for the rest.
        const double targetPeakMb = 2.0 * pixels * 4.0 / 1e6 + 50.0;
        const std::string seeds = [&] {
            std::string text = "seeds";
            for (const int s : c.seeds)
                text += " " + std::to_string(s);
            return text;
        }();
        for (const char* extension : {"webp", "gif"}) {
            const bool webp = QLatin1String(extension) == u"webp";
            std::vector<double> seconds;
            std::vector<double> cpu;
            std::vector<double> sizes;
            std::vector<double> peaks;
            int frames = 0;
            for (const int seed : c.seeds) {
                // Every seed writes the same file name, and the size is read right after each run,
                // before the next one overwrites it.
                const QString out = QStringLiteral("a.") + QLatin1String(extension);
                const Run run = runTool(tool, folder.path(),
                                        {"animate", "--cells", cells, "--thickness",
                                         QString::number(c.thickness), "--seed",
                                         QString::number(seed), "-o", out});
                seconds.push_back(run.seconds);
                cpu.push_back(run.cpuSeconds);
                peaks.push_back(run.peakMb);
                sizes.push_back(static_cast<double>(QFileInfo(folder.filePath(out)).size()) / 1e6);
                // Frames are counted once, for the first seed. The animation is written to a
                // memory buffer with largeur and hauteur set to the side minus 1.
                if (frames == 0) {
                    // Frames made, counted by the core itself for the same options.
                    GrowthAnimation::Options options;
                    options.largeur = c.side - 1;
                    options.hauteur = c.side - 1;
                    options.cellSize = c.thickness;
                    options.seed = static_cast<std::uint64_t>(seed);
                    options.format =
                        webp ? GrowthAnimation::Format::Webp : GrowthAnimation::Format::Gif;
                    QBuffer scratch;
                    scratch.open(QIODevice::WriteOnly);
                    GrowthAnimation::Written written;
                    GrowthAnimation::write(scratch, options, {}, nullptr, &written);
                    frames = written.frames;
                }
            }
            // The run count is the number of seeds.
            const int runs = static_cast<int>(c.seeds.size());
            const std::string what =
                "animate " + c.name + ", 3 s at 25 fps, ." + std::string(extension);
            // Time is reported as the median, while file size and peak memory report the worst
            // seed.
            const double time = BenchTable::median(seconds);
            const double size = BenchTable::maxOf(sizes);
            const double peak = BenchTable::maxOf(peaks);
            const std::string detail =
                seeds + "; CPU " + format("%.2f s", BenchTable::median(cpu)) + "; " +
                std::to_string(frames) + " frames (seed " + std::to_string(c.seeds.front()) + ")";
            // Only the webp rows carry targets and verdicts; the gif rows are information only.
            if (webp) {
                table.add(what, format("%.3f s", time), runs, format("<= %.1f s", c.targetSeconds),
                          time <= c.targetSeconds, detail);
                table.add("  its file (largest)", format("%.3f MB", size), runs,
                          format("<= %.1f MB", c.targetMb), size <= c.targetMb, seeds);
                table.add("  its peak memory (largest)", format("%.1f MB", peak), runs,
                          format("<= %.0f MB", targetPeakMb), peak <= targetPeakMb,
                          "2 x the picture at 4 bytes a pixel + 50 MB; " + seeds);
            } else {
                table.add(what, format("%.3f s", time), runs, {}, {}, detail);
                table.add("  its file (largest)", format("%.3f MB", size), runs, {}, {}, seeds);
                table.add("  its peak memory (largest)", format("%.1f MB", peak), runs, {}, {},
                          seeds);
            }
        }
    }
    // The return value of print, the number of failures, is discarded, and main exits 0 either
    // way.
    table.print(std::string("meandrolith_bench_animate") +
                (quick ? "  (--quick: one seed each)" : ""));
    return 0;
}
