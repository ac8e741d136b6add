/*
 * Applies files read by TaggedFile and Version1File to a MazeDocument through FileRecords, with no
 * window. The helpers in the anonymous namespace write a maze file or a settings file into a
 * memory buffer and read it back, so each test starts from the bytes a real save would give. The
 * tests then check what applyTagged reports in its Applied result (grid loaded, settings file,
 * corridor, messages) and the document's fields and signals. A settings file's message depends on
 * the caller and on whether a maze is shown.
 */
#include "files/FileRecords.h"
#include "maze/MazeDocument.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Walls on all four edges. resize(side, side) gives indices 0 to side, so the grid holds side + 1
// cells each way, and borderedGrid(12) reads back with Largeur 12.
MazeGrid borderedGrid(int side) {
    MazeGrid grid;
    grid.resize(side, side);
    for (int i = 0; i <= side; ++i) {
        grid.set(i, 0, 1);
        grid.set(i, side, 1);
        grid.set(0, i, 1);
        grid.set(side, i, 1);
    }
    return grid;
}

// Every field differs from a fresh document's, so a test can tell that a value was applied. The
// colours start from the default table and colour 1 is then changed.
TaggedFile::Settings someSettings() {
    TaggedFile::Settings settings;
    settings.corridor = 640;
    settings.title = {"Mon dédale", "Liberation Serif", 24, true, false, true, qRgb(1, 2, 3)};
    settings.thickness = 7;
    const ColorTable defaults;
    for (int i = 0; i < 6; ++i)
        settings.colors[static_cast<std::size_t>(i)] = defaults.at(i);
    settings.colors[1] = qRgb(10, 20, 30);
    return settings;
}

// Reading goes through a QBuffer, so it uses the same read function as a file on disk, with no
// temporary file.
TaggedFile::ReadResult readBack(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return TaggedFile::read(buffer);
}

QByteArray mazeFile(const TaggedFile::Settings& settings, const MazeGrid& grid) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TaggedFile::writeMaze(buffer, settings, grid);
    return buffer.data();
}

QByteArray settingsFile(const TaggedFile::Settings& settings) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TaggedFile::writeSettings(buffer, settings);
    return buffer.data();
}

// A document showing a maze, as after a drawing.
void showMaze(MazeDocument& document, int side) {
    // mazeRead() follows setGrid because, as mazeFileGivesEverything shows, setting a grid alone
    // leaves Laby() false.
    document.setGrid(borderedGrid(side));
    document.mazeRead();
}

} // namespace

// What a file holds, applied to a document with no window.
class TestFileRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mazeFileGivesEverything() {
        MazeDocument document;
        TaggedFile::ReadResult read = readBack(mazeFile(someSettings(), borderedGrid(12)));
        // The spies are attached after reading and before applying, so they count only what
        // applyTagged emits: one title change and at least one size change.
        QSignalSpy sizes(&document, &MazeDocument::sizeChanged);
        QSignalSpy titles(&document, &MazeDocument::titleChanged);
        const FileRecords::Applied applied =
            FileRecords::applyTagged(document, read, FileRecords::Caller::User);
        QVERIFY(applied.gridLoaded);
        QVERIFY(!applied.settingsFile);
        QCOMPARE(applied.corridor, std::optional<int>(640));
        QVERIFY(applied.messages.isEmpty());
        QCOMPARE(document.Largeur(), 12);
        QCOMPARE(document.Hauteur(), 12);
        QCOMPARE(document.Epaisseurtrait(), 7);
        QCOMPARE(document.Couleurs().at(1), qRgb(10, 20, 30));
        QCOMPARE(document.titre().text, QString("Mon dédale"));
        QCOMPARE(document.titre().police, QString("Liberation Serif"));
        QVERIFY(document.titre().bold && document.titre().underline);
        // writeMaze writes TaggedFile::FormatVersion, and applying the file carries it into the
        // document.
        QCOMPARE(document.VersionMeandrolithLabyrinthe(), TaggedFile::FormatVersion);
        QVERIFY(!document.SolutionTrouvee());
        QCOMPARE(titles.count(), 1);
        QVERIFY(sizes.count() >= 1);
        // Applying is no reading: the maze becomes present only when the window says so.
        QVERIFY(!document.Laby());
    }

    void settingsFileAnnouncedOnlyToTheUser_data() {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("mazeShown");
        QTest::addColumn<QString>("message");
        QTest::newRow("user, no maze")
            << true << false << "Il s'agit d'un fichier de réglages. Les réglages sont importés.";
        QTest::newRow("user, a maze shown")
            << true << true
            << "Il s'agit d'un fichier de réglages. Les réglages sont importés et appliqués au "
               "labyrinthe courant.";
        // A settings recall gets no message at all, even with a maze shown.
        QTest::newRow("recall of a set") << false << true << QString();
    }
    void settingsFileAnnouncedOnlyToTheUser() {
        QFETCH(bool, byUser);
        QFETCH(bool, mazeShown);
        QFETCH(QString, message);
        MazeDocument document;
        if (mazeShown)
            showMaze(document, 20);
        TaggedFile::ReadResult read = readBack(settingsFile(someSettings()));
        const FileRecords::Applied applied = FileRecords::applyTagged(
            document, read,
            byUser ? FileRecords::Caller::User : FileRecords::Caller::SettingsRecall);
        QVERIFY(applied.settingsFile);
        QVERIFY(!applied.gridLoaded);
        // An empty message column stands for no messages at all, not for one empty string.
        QCOMPARE(applied.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // The maze shown stays; the settings apply to it.
        QCOMPARE(document.Laby(), mazeShown);
        // Without a maze, Largeur stays 0. With one, it keeps the 20 set by showMaze, since a
        // settings file brings no grid.
        QCOMPARE(document.Largeur(), mazeShown ? 20 : 0);
        QCOMPARE(document.Epaisseurtrait(), 7);
    }

    void damagedValuesAreSkippedOrReported_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<QString>("messageStart");
        // A thickness of 0 is written as it is. The row expects 5 afterwards, not 0, and no
        // message.
        TaggedFile::Settings zero = someSettings();
        zero.thickness = 0;
        QTest::newRow("thickness 0") << mazeFile(zero, borderedGrid(6)) << 5 << QString();
        const QByteArray whole = mazeFile(someSettings(), borderedGrid(6));
        // Only the first 24 bytes are kept, so reading stops inside a record. The row expects
        // thickness 5 instead of the 7 written, and one message starting with the given sentence.
        QTest::newRow("cut in a record")
            << whole.left(24) << 5
            << "Erreur lors de la lecture du fichier, impossible de la terminer.";
    }
    void damagedValuesAreSkippedOrReported() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, thickness);
        QFETCH(QString, messageStart);
        MazeDocument document;
        TaggedFile::ReadResult read = readBack(bytes);
        const FileRecords::Applied applied =
            FileRecords::applyTagged(document, read, FileRecords::Caller::User);
        QCOMPARE(document.Epaisseurtrait(), thickness);
        if (messageStart.isEmpty()) {
            QVERIFY(applied.messages.isEmpty());
        } else {
            QCOMPARE(applied.messages.size(), 1);
            // Only the start of the message is checked; the full text is printed on failure.
            QVERIFY2(applied.messages.first().startsWith(messageStart),
                     qPrintable(applied.messages.first()));
        }
    }

    void version1FileShowsItsTime() {
        MazeDocument document;
        // Thickness and title are set first, so the test can see version 1 replace them with its
        // own thickness and an empty Titre.
        document.setEpaisseurtrait(9);
        Titre other;
        other.text = "Autre";
        document.setTitre(other);
        Version1File::ReadResult read;
        read.ok = true;
        read.grid = borderedGrid(8);
        FileRecords::applyVersion1(document, read);
        QCOMPARE(document.Epaisseurtrait(), FileRecords::Version1Thickness);
        QCOMPARE(document.titre(), Titre());
        QCOMPARE(document.Couleurs().at(0), qRgb(255, 255, 255));
        QCOMPARE(document.Couleurs().at(2), qRgb(0, 255, 0));
        QCOMPARE(document.Couleurs().at(5), qRgb(0, 0, 255));
        QCOMPARE(document.Largeur(), 8);
    }
};

QTEST_GUILESS_MAIN(TestFileRecords)
#include "test_file_records.moc"
