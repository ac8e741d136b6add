/*
 * Turns a maze document into one output file of the chosen format and builds the failures that
 * name an output it could not write. Most formats go through saveAtomically, which hands a
 * QSaveFile to a format writer and commits it only when that writer reports success. JPEG and PICT
 * instead render a whole image, which is refused above LargestPicture pixels, and pass it to
 * PictureFiles with the path. findSolution stores a found route in solutionFound, so write and the
 * sheet command share one search per document. Every failure is a bad-input CliFailure whose
 * reason whyNotWritten may replace.
 */
#include "cli/MazeWriter.h"

#include "cli/CliFailure.h"
#include "cli/MazeFile.h"
#include "files/IndexedPng.h"
#include "files/MergedCells.h"
#include "files/PdfPicture.h"
#include "files/PictureFiles.h"
#include "files/SvgPicture.h"
#include "files/TaggedFile.h"
#include "files/Version1File.h"
#include "maze/GridPicture.h"
#include "maze/SolutionFinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace {

// The save file's own words are the system's, in English: the usual cause in French first.
QString whyNotWritten(const QString& path, const QString& reason) {
    // The folder comes from the absolute path, so a relative name such as out.png is checked
    // against the current directory.
    const QDir folder = QFileInfo(path).absoluteDir();
    // A missing folder, or a path that is itself a folder, replaces the system's reason with a
    // plainer one; any other case keeps the reason unchanged.
    if (!folder.exists())
        return QCoreApplication::translate("MazeWriter", "le dossier %1 n'existe pas.")
            .arg(MazeFile::quoted(folder.path()));
    if (QFileInfo(path).isDir())
        return QCoreApplication::translate("MazeWriter", "c'est un dossier.");
    return reason;
}

// Opens a save file on `path`, lets `fill` write it and commits only a complete file.
void saveAtomically(const QString& path, const std::function<bool(QIODevice&)>& fill,
                    const QString& fillFailure) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so an earlier file
    // at `path` stays as it was whenever a step below throws.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw MazeWriter::cannotWrite(path, file.errorString());
    // When the writer refuses, an error recorded on the device explains it best; otherwise the
    // caller's fillFailure is used, and an empty one leaves no reason after the colon.
    if (!fill(file)) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : fillFailure;
        // Abandons the write so that the partial content never replaces `path`.
        file.cancelWriting();
        throw MazeWriter::cannotWrite(path, reason);
    }
    // The commit is checked separately from the fill, because it can fail even after every byte
    // was written.
    if (!file.commit())
        throw MazeWriter::cannotWrite(path, file.errorString());
}

} // namespace

// Returned rather than thrown, so each caller throws it where it stands; SheetCommand::save builds
// its failures here too, so all write failures share one wording.
CliFailure MazeWriter::cannotWrite(const QString& path, const QString& reason) {
    return CliFailure::badInput(
        QCoreApplication::translate("MazeWriter", "impossible d'écrire le fichier %1 : %2")
            .arg(MazeFile::quoted(path), whyNotWritten(path, reason)));
}

QString MazeWriter::noRoute() {
    return QCoreApplication::translate(
        "MazeWriter", "aucun chemin ne relie l'entrée à la sortie de ce labyrinthe.");
}

// Only a success is remembered: after a failed search solutionFound stays false, and the next call
// searches again. A found route is marked in the grid, so the call changes the document.
bool MazeWriter::findSolution(MazeRecord& document) {
    if (!document.solutionFound)
        document.solutionFound = SolutionFinder::find(document.grid).found;
    return document.solutionFound;
}

void MazeWriter::write(MazeRecord& document, const QString& path, OutputFormat::Kind format,
                       bool withSolution, QStringList& warnings) {
    // Checked before any file is opened, so a picture refused for lack of a route leaves nothing
    // at `path`.
    if (OutputFormat::isPicture(format) && withSolution && !findSolution(document))
        throw CliFailure::badInput(
            QCoreApplication::translate("MazeWriter", "%1 n'est pas écrit : %2")
                .arg(MazeFile::quoted(path), noRoute()));

    const MazeGrid& grid = document.grid;
    // A thickness of zero or less would give cells with no size, so each cell is at least one unit
    // wide; a thickness of 0 draws at 1.
    const int cellSize = std::max(1, document.settings.thickness);
    // The table is built only in the branches that paint cells, with or without the solution
    // colour according to withSolution.
    const auto lookup = [&] {
        return document.colorTable().lookupTable(withSolution);
    };
    switch (format) {
    case OutputFormat::Tagged:
        // The windows find the route before saving; a maze without one is saved all the same.
        if (!findSolution(document))
            warnings.append(QCoreApplication::translate("MazeWriter", "%1 : %2")
                                .arg(MazeFile::quoted(path), noRoute()));
        // The settings are written along with the grid, and the route found just above is marked
        // in that grid.
        saveAtomically(
            path,
            [&](QIODevice& device) {
                return TaggedFile::writeMaze(device, document.settings, grid);
            },
            QString());
        return;
    // Only the grid is written here: no settings are passed and no route is searched for.
    case OutputFormat::Version1:
        saveAtomically(
            path, [&](QIODevice& device) { return Version1File::write(device, grid); }, QString());
        return;
    // PNG has no pixel cap here; a writer refusal with no device error is reported as the image
    // being too large for PNG.
    case OutputFormat::Png:
        saveAtomically(
            path,
            [&](QIODevice& device) { return IndexedPng::write(device, grid, lookup(), cellSize); },
            QCoreApplication::translate("MazeWriter",
                                        "l'image serait trop grande pour le format PNG."));
        return;
    case OutputFormat::Jpeg:
    case OutputFormat::Pict: {
        // 64-bit arithmetic: 20000 × 20000 cells at thickness 10 give 4·10^10 pixels, which would
        // overflow int before the comparison with LargestPicture.
        const qint64 pixels = qint64(grid.columns()) * grid.rows() * cellSize * cellSize;
        const QImage picture =
            pixels > LargestPicture
                ? QImage()
                : GridPicture::render(grid, document.colorTable(), withSolution, cellSize);
        // A null picture, whether from the cap or from the renderer, gets the same message with
        // the picture's width and height in pixels.
        if (picture.isNull())
            throw cannotWrite(
                path, QCoreApplication::translate("MazeWriter",
                                                  "l'image serait trop grande (%1 × %2 pixels) ; "
                                                  "le PNG, le SVG et le PDF n'ont pas cette "
                                                  "limite.")
                          .arg(qint64(grid.columns()) * cellSize)
                          .arg(qint64(grid.rows()) * cellSize));
        // PictureFiles takes the path rather than a device and fills `reason` itself, so this
        // branch does not use saveAtomically.
        QString reason;
        if (!PictureFiles::write(format == OutputFormat::Jpeg ? PictureFiles::Jpeg
                                                              : PictureFiles::Pict,
                                 picture, path, &reason))
            throw cannotWrite(path, reason);
        return;
    }
    case OutputFormat::Svg: {
        // The cells are prepared before the save file is opened, so the lambda only writes them
        // out.
        const MergedCells cells = MergedCells::of(grid, lookup());
        saveAtomically(
            path, [&](QIODevice& device) { return SvgPicture::write(device, cells, cellSize); },
            QString());
        return;
    }
    case OutputFormat::Pdf: {
        const MergedCells cells = MergedCells::of(grid, lookup());
        saveAtomically(
            path,
            [&](QIODevice& device) {
                // Unlike the SVG, the PDF also carries the document's title text.
                return PdfPicture::write(device, cells, cellSize, document.settings.title.text);
            },
            QCoreApplication::translate("MazeWriter", "le PDF n'a pas pu être produit."));
        return;
    }
    }
}
