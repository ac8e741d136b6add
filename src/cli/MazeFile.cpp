/*
 * Reads a maze file named on the command line into a MazeRecord. Before reading, read checks that
 * the path exists, is not a directory and can be opened. It uses the tagged reader when the file
 * starts with the tagged header or ends in .mndr, and the version-1 reader for .mn; any other file
 * is refused. Both readers start from startingDocument and overwrite only what the file provides.
 * Each failure becomes a CliFailure whose message names the file through quoted.
 */
#include "cli/MazeFile.h"

#include "cli/CliFailure.h"
#include "files/TaggedFile.h"
#include "files/Version1File.h"
#include "maze/ColorTable.h"
#include "maze/Titre.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

CliFailure readError(const QString& path, const QString& what) {
    return CliFailure::badInput(
        QCoreApplication::translate("MazeFile", "erreur lors de la lecture du fichier %1 : %2")
            .arg(MazeFile::quoted(path), what));
}

// The reader's lines begin "Erreur: "; here the sentence follows the file's name.
QString withoutPrefix(QString line) {
    // The prefix goes through translation, so it is stripped only when it matches the reader's
    // text exactly. Then the first letter is lowered: "Erreur: Fichier vide" becomes "fichier
    // vide", which reads well after the file's name.
    const QString prefix = QCoreApplication::translate("MazeFile", "Erreur: ");
    if (line.startsWith(prefix))
        line.remove(0, prefix.size());
    // An empty line is returned as it is, without indexing its first character.
    if (!line.isEmpty())
        line[0] = line[0].toLower();
    return line;
}

MazeRecord readTagged(QFile& file, const QString& path, QStringList& warnings) {
    TaggedFile::ReadResult read = TaggedFile::read(file);
    // A non-empty error string is the reader's sign of failure; nothing read is used after it.
    if (!read.error.isEmpty())
        throw readError(path, withoutPrefix(read.error));
    // The windows open what a cut file holds; a conversion would silently write a wrong maze.
    if (!read.gridCells.complete())
        throw readError(path, QCoreApplication::translate(
                                  "MazeFile", "le labyrinthe annoncé (%1 cellules) est trop grand "
                                              "pour ce fichier.")
                                  .arg(read.gridCells.announced));

    // Starting from the defaults means that settings absent from the file keep the values a fresh
    // maze has.
    MazeRecord document = MazeFile::startingDocument();
    bool settingsFile = false;
    bool gridLoaded = false;
    bool gridBeforeDimensions = false;
    using Kind = TaggedFile::Record::Kind;
    // Records are applied in file order, so a later record of the same kind overrides an earlier
    // one.
    for (TaggedFile::Record& record : read.records) {
        switch (record.kind) {
        case Kind::Version:
            break;
        case Kind::SettingsFlag:
            settingsFile = record.flag;
            break;
        case Kind::Corridor:
            // As the slider takes it: the whole part, within its range.
            if (std::isfinite(record.real))
                document.settings.corridor = std::clamp(std::trunc(record.real), 0.0, 1000.0);
            break;
        case Kind::TitleRecord:
            document.settings.title = record.title;
            break;
        case Kind::Thickness:
            // A thickness below 1 is ignored and the previous value stays.
            if (record.number >= 1)
                document.settings.thickness = record.number;
            break;
        case Kind::Color:
            document.settings.colors[static_cast<std::size_t>(record.number)] = record.color;
            break;
        case Kind::Grid:
            document.grid = std::move(record.grid);
            gridLoaded = true;
            break;
        // This flag only chooses the error message when no grid record follows.
        case Kind::GridBeforeDimensions:
            gridBeforeDimensions = true;
            break;
        case Kind::UnknownRecord:
            // An unknown record only adds a warning naming its tag and data type; reading
            // continues with the other records.
            warnings.append(QCoreApplication::translate(
                                "MazeFile", "%1 : une partie des données du fichier n'est pas "
                                            "reconnue par cette version de Meandrolith. C'est sans "
                                            "conséquence pour les autres données. Balise: %2   "
                                            "Type de données: %3")
                                .arg(MazeFile::quoted(path), record.text, record.signature));
            break;
        }
    }
    // A settings file is refused even when it also holds a grid.
    if (settingsFile)
        throw CliFailure::badInput(
            QCoreApplication::translate(
                "MazeFile", "%1 est un fichier de réglages : il ne contient pas de labyrinthe.")
                .arg(MazeFile::quoted(path)));
    if (!gridLoaded)
        throw readError(path, gridBeforeDimensions
                                  ? QCoreApplication::translate(
                                        "MazeFile", "dans un fichier Meandrolith v.2, les valeurs "
                                                    "/LABY/ doivent être précédées des valeurs "
                                                    "/LARG/ et /HAUT/.")
                                  : QCoreApplication::translate(
                                        "MazeFile", "le fichier ne contient pas de labyrinthe."));
    return document;
}

MazeRecord readVersion1(QFile& file, const QString& path) {
    Version1File::ReadResult read = Version1File::read(file);
    if (!read.ok)
        throw readError(path, withoutPrefix(read.error));
    // A version-1 file that ends before its last cell is refused rather than written out
    // partially.
    if (!read.gridCells.complete())
        throw readError(path, QCoreApplication::translate(
                                  "MazeFile", "le fichier se termine avant la dernière case du "
                                              "labyrinthe."));
    // What the windows' reader sets: thickness 2, its own colours, the default title.
    MazeRecord document = MazeFile::startingDocument();
    document.grid = std::move(read.grid);
    // The thickness and colours are fixed here because this reader brings only the grid from the
    // file.
    document.settings.thickness = 2;
    document.settings.colors = {qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(0, 255, 0),
                                qRgb(255, 0, 0),     qRgb(255, 0, 0), qRgb(0, 0, 255)};
    return document;
}

} // namespace

QString MazeFile::quoted(const QString& path) {
    // The guillemets go through translation, so a translator can change the quotation style used
    // in every message that names a file.
    return QCoreApplication::translate("MazeFile", "« %1 »").arg(path);
}

MazeRecord MazeFile::startingDocument() {
    MazeRecord document;
    const Titre usual;
    // The title fields are copied one by one from a default Titre, with its colour turned into an
    // RGB value.
    document.settings.title = {usual.text,   usual.police,    usual.size,         usual.bold,
                               usual.italic, usual.underline, usual.Couleur.rgb()};
    document.settings.corridor = 900;
    document.settings.thickness = 5;
    const ColorTable defaults;
    // All six colour slots are filled from ColorTable's defaults, indices 0 to 5.
    for (int i = 0; i < 6; ++i)
        document.settings.colors[static_cast<std::size_t>(i)] = defaults.at(i);
    return document;
}

MazeRecord MazeFile::read(const QString& path, QStringList& warnings) {
    const QFileInfo info(path);
    // Missing paths, directories and unopenable files are checked in that order, so each case gets
    // its own message.
    if (!info.exists())
        throw CliFailure::badInput(
            QCoreApplication::translate("MazeFile", "le fichier %1 n'existe pas.")
                .arg(quoted(path)));
    if (info.isDir())
        throw CliFailure::badInput(
            QCoreApplication::translate("MazeFile",
                                        "%1 est un dossier, pas un fichier de labyrinthe.")
                .arg(quoted(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CliFailure::badInput(
            QCoreApplication::translate("MazeFile", "impossible d'ouvrir le fichier %1 : %2")
                .arg(quoted(path), file.errorString()));

    // peek does not move the read position, so the chosen reader still sees the header. The header
    // test comes before the suffix, so a tagged file named .mn is read as tagged. The suffix is
    // compared in lower case, so .MNDR is accepted too.
    const bool tagged = TaggedFile::startsWithHeader(file.peek(TaggedFile::header().size()));
    const QString suffix = info.suffix().toLower();
    if (tagged || suffix == u"mndr")
        return readTagged(file, path, warnings);
    if (suffix == u"mn")
        return readVersion1(file, path);
    // A file that has neither the header nor a known suffix is refused without being parsed.
    throw CliFailure::badInput(
        QCoreApplication::translate("MazeFile",
                                    "%1 n'est pas un fichier de labyrinthe (.mndr ou .mn).")
            .arg(quoted(path)));
}
