/*
 * Applies the records that TaggedFile or Version1File has read to a MazeDocument. applyTagged
 * walks the records in file order, sets each value on the document as it comes and collects the
 * messages. It hands back what the document does not hold: whether the file was a settings file,
 * whether a grid was loaded, and the corridor value. Both functions move the grid out of the read
 * result, which is therefore taken by non-const reference and is left without it afterwards.
 * applyVersion1 replaces the cell size, title and colour table with fixed values before it takes
 * the grid.
 */
#include "files/FileRecords.h"

#include "maze/MazeDocument.h"
#include "maze/MazeGenerator.h"

#include <QCoreApplication>
#include <cmath>

namespace {
// Parts of a message are joined by one line break, and two in a row leave a blank line between a
// heading and its details.
const QString EndOfLine = QStringLiteral("\n");
} // namespace

FileRecords::Applied FileRecords::applyTagged(MazeDocument& document, TaggedFile::ReadResult& read,
                                              Caller caller) {
    Applied applied;
    // A copy of the current table: each colour record changes one entry and sets the whole table
    // again, so codes the file leaves out keep the document's colours.
    ColorTable colors = document.Couleurs();
    for (TaggedFile::Record& record : read.records) {
        using Kind = TaggedFile::Record::Kind;
        switch (record.kind) {
        case Kind::Version:
            document.setVersion(record.number, record.text);
            break;
        case Kind::SettingsFlag:
            applied.settingsFile = record.flag;
            // A message is added only when the flag is set and the user opened the file; its text
            // depends on what document.Laby() returns.
            if (applied.settingsFile && caller == Caller::User)
                applied.messages << (document.Laby()
                                         ? QCoreApplication::translate(
                                               "FileRecords", "Il s'agit d'un fichier de réglages. "
                                                              "Les réglages sont importés et "
                                                              "appliqués au labyrinthe courant.")
                                         : QCoreApplication::translate(
                                               "FileRecords", "Il s'agit d'un fichier de réglages. "
                                                              "Les réglages sont importés."));
            break;
        case Kind::Corridor:
            // NaN and infinities are ignored and leave corridor empty; any other value is cut
            // toward zero and held within 0..ContinuationMax, so -3.5 gives 0 and anything past
            // the maximum gives ContinuationMax.
            if (std::isfinite(record.real))
                applied.corridor = static_cast<int>(std::clamp(
                    std::trunc(record.real), 0.0, double(MazeGenerator::ContinuationMax)));
            break;
        case Kind::TitleRecord: {
            Titre titre;
            titre.text = record.title.text;
            titre.police = record.title.font;
            titre.size = record.title.size;
            titre.bold = record.title.bold;
            titre.italic = record.title.italic;
            titre.underline = record.title.underline;
            titre.Couleur = QColor::fromRgb(record.title.color);
            document.setTitre(titre);
            break;
        }
        case Kind::Thickness:
            // A damaged file's 0 would leave no size to draw a cell with.
            if (record.number >= 1)
                document.setEpaisseurtrait(record.number);
            break;
        case Kind::Color:
            colors.set(record.number, record.color);
            document.setCouleurs(colors);
            break;
        case Kind::Grid:
            // The dimensions take effect only together with the grid they describe.
            document.setGrid(std::move(record.grid));
            // Set only here: a grid that comes before its dimensions is reported instead and
            // leaves the document's grid as it was.
            applied.gridLoaded = true;
            break;
        case Kind::GridBeforeDimensions:
            applied.messages << QCoreApplication::translate(
                                    "FileRecords", "Erreur lors de la lecture du fichier.") +
                                    EndOfLine +
                                    QCoreApplication::translate(
                                        "FileRecords", "Le labyrinthe n'est pas importé, mais les "
                                                       "autres valeurs du fichier le sont.") +
                                    EndOfLine + EndOfLine +
                                    QCoreApplication::translate(
                                        "FileRecords",
                                        "Erreur: dans un fichier Meandrolith v.2, les "
                                        "valeurs /LABY/ doivent être précédées des "
                                        "valeurs /LARG/ et /HAUT/.");
            break;
        case Kind::UnknownRecord:
            applied.messages << QCoreApplication::translate(
                                    "FileRecords",
                                    "Une partie des données du fichier n'est pas "
                                    "reconnue par cette version de Meandrolith. "
                                    "C'est sans conséquence pour les autres données.") +
                                    EndOfLine + EndOfLine +
                                    QCoreApplication::translate("FileRecords",
                                                                "Balise: %1   Type de données: %2")
                                        .arg(record.text, record.signature);
            break;
        }
    }
    // The reading error, if there is one, is the last message, after those of the records read
    // before it.
    if (!read.error.isEmpty())
        applied.messages << QCoreApplication::translate(
                                "FileRecords",
                                "Erreur lors de la lecture du fichier, impossible de "
                                "la terminer.") +
                                EndOfLine + EndOfLine + read.error;
    return applied;
}

void FileRecords::applyVersion1(MazeDocument& document, Version1File::ReadResult& read) {
    // The version and the corridor length are left as they are, and nothing is reported.
    document.setEpaisseurtrait(Version1Thickness);
    document.resetTitre();
    static constexpr QRgb Version1Colors[6] = {qRgb(255, 255, 255), qRgb(0, 0, 0),
                                               qRgb(0, 255, 0),     qRgb(255, 0, 0),
                                               qRgb(255, 0, 0),     qRgb(0, 0, 255)};
    // A fresh table, not the document's: entries past code 5 hold whatever ColorTable starts with,
    // not the colours the document had.
    ColorTable colors;
    for (int i = 0; i < 6; ++i)
        colors.set(i, Version1Colors[i]);
    document.setCouleurs(colors);
    document.setGrid(std::move(read.grid));
}
