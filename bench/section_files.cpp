// D: maze files and PNG export.

#include "BenchSupport.h"
#include "Sections.h"
#include "files/IndexedPng.h"
#include "files/PictureFiles.h"
#include "files/TaggedFile.h"
#include "maze/ColorTable.h"
#include "maze/GridPicture.h"
#include "maze/SolutionFinder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace bench {

// The maze of seed 1, solved, saved and read back in the tagged format (side > 255, so its
// dimensions go in a /DIML/ record) and exported as a PNG picture at cell size 1.
void files(const Config& config, const MazeGrid& generated) {
    // find is given a mutable grid, so it works on a copy of the const input. The write, the
    // read-back comparison and both exports all use this copy, with whatever find leaves in it.
    MazeGrid grid = generated;
    const bool solved = SolutionFinder::find(grid).found;
    const ColorTable colors;
    TaggedFile::Settings settings;
    settings.corridor = CorridorSetting;
    settings.title.text = QStringLiteral("Labyrinthe");
    settings.thickness = 1;
    // Fills each colour slot of the settings from the table by index, so the saved file carries
    // the same colours the PNG exports below draw with.
    for (std::size_t i = 0; i < settings.colors.size(); ++i)
        settings.colors[i] = colors.at(static_cast<int>(i));
    // Label used in every row of this section; for example, side 300 gives "300x300".
    const std::string size = std::to_string(config.side) + "x" + std::to_string(config.side);

    std::vector<double> writes;
    QByteArray saved;
    bool written = true;
    // Each run writes into a fresh in-memory buffer, so no disk time is counted. Only the bytes of
    // the last run are kept in saved, and the read test uses them.
    for (int i = 0; i < config.fileRuns; ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const Stopwatch watch;
        // Once any run fails, written stays false, because the && keeps an earlier false.
        written = TaggedFile::writeMaze(buffer, settings, grid) && written;
        // The stopwatch starts after the buffer is opened, so only writeMaze is timed.
        writes.push_back(watch.elapsed().wallS);
        saved = bytes;
    }
    // A missing /DIML/ record is only noted in the row's text. The pass column tests the median
    // write time alone.
    const bool dimensionsRecord = saved.contains("/DIML/");
    addRow("D. tagged write " + size + " (with /DIML/)", format("%.4f s", median(writes)),
           config.fileRuns, "<= 0.3 s", median(writes) <= 0.3,
           format("%.1f MB", static_cast<double>(saved.size()) / 1e6) + " into a QBuffer; max " +
               format("%.4f s", maxOf(writes)) + (solved ? "; solution shown" : "") +
               (written ? "" : "; WRITE FAILED") + (dimensionsRecord ? "" : "; NO /DIML/ RECORD"));

    std::vector<double> reads;
    bool sameGrid = false;
    QString error;
    // Each run reads the same saved bytes through a new read-only buffer. error and sameGrid keep
    // only the last run's outcome.
    for (int i = 0; i < config.fileRuns; ++i) {
        QBuffer buffer(&saved);
        buffer.open(QIODevice::ReadOnly);
        const Stopwatch watch;
        const TaggedFile::ReadResult result = TaggedFile::read(buffer);
        reads.push_back(watch.elapsed().wallS);
        error = result.error;
        // True if any Grid record equals the solved grid. Records of other kinds are ignored.
        sameGrid = std::any_of(result.records.begin(), result.records.end(),
                               [&grid](const TaggedFile::Record& record) {
                                   return record.kind == TaggedFile::Record::Kind::Grid &&
                                          record.grid == grid;
                               });
    }
    addRow("D. tagged read " + size, format("%.4f s", median(reads)), config.fileRuns, "<= 0.3 s",
           median(reads) <= 0.3,
           "max " + format("%.4f s", maxOf(reads)) +
               "; same grid read back: " + (sameGrid ? "yes" : "NO") +
               (error.isEmpty() ? "" : "; error: " + error.toStdString()));

    // One temporary folder serves both PNG tests. If it cannot be made, neither loop runs and both
    // rows report FAILED.
    QTemporaryDir folder;
    std::vector<double> exports;
    std::vector<double> renders;
    qint64 fileSize = -1;
    QString reason;
    bool exported = folder.isValid();
    // exported is part of the loop condition, so the loop stops after the first failed write. Each
    // run overwrites the same maze.png.
    for (int i = 0; exported && i < config.fileRuns; ++i) {
        const QString path = folder.filePath(QStringLiteral("maze.png"));
        const Stopwatch watch;
        const QImage picture = GridPicture::render(grid, colors, true, 1);
        // rendered is taken before the write. exports covers render plus write, so the difference
        // between the two is the write alone.
        const Span rendered = watch.elapsed();
        exported = PictureFiles::write(PictureFiles::Png, picture, path, &reason);
        exports.push_back(watch.elapsed().wallS);
        renders.push_back(rendered.wallS);
        fileSize = QFileInfo(path).size();
    }
    // The run count is exports.size(), because the loop may stop early. No target and std::nullopt
    // give this row no pass/fail.
    addRow("D. PNG export " + size + " at E=1", format("%.3f s", median(exports)),
           static_cast<int>(exports.size()), {}, std::nullopt,
           exported ? "GridPicture::render " + format("%.4f s", median(renders)) +
                          " + PictureFiles::write; " + format("%.0f KB", fileSize / 1024.0)
                    : "FAILED: " + reason.toStdString());

    // The command-line tool's writer: straight from the grid, no picture in between.
    std::vector<double> indexed;
    qint64 indexedSize = -1;
    bool indexedOk = folder.isValid();
    for (int i = 0; indexedOk && i < config.fileRuns; ++i) {
        QFile file(folder.filePath(QStringLiteral("indexed.png")));
        const Stopwatch watch;
        // If the open fails, the write is skipped by short-circuit. The timed span includes the
        // open and the close.
        indexedOk = file.open(QIODevice::WriteOnly) &&
                    IndexedPng::write(file, grid, colors.lookupTable(true), 1);
        file.close();
        indexed.push_back(watch.elapsed().wallS);
        // The size is read after close() has flushed the file. The last run's size is the one
        // reported.
        indexedSize = file.size();
    }
    addRow("D. indexed PNG " + size + " at E=1", format("%.4f s", median(indexed)),
           static_cast<int>(indexed.size()), {}, std::nullopt,
           indexedOk ? "IndexedPng::write to a file; " + format("%.0f KB", indexedSize / 1024.0) +
                           "; max " + format("%.4f s", maxOf(indexed))
                     : std::string("FAILED"));
}

} // namespace bench
