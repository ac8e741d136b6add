/*
 * Checks that SystemReason turns errno values and system error texts into French sentences, and
 * that AtomicFile and PictureFiles report those sentences when real writes fail. Pure translation
 * tests feed it texts directly; the others provoke real failures in temporary folders, on
 * /dev/full, or on small disks that PrivateMounts mounts under a temporary root. Each test that
 * mounts a disk records its path in m_disk, and cleanup unmounts it after every test so the next
 * one starts with a fresh disk. main enters PrivateMounts before the application and tests exist.
 */
#include "files/AtomicFile.h"
#include "files/PictureFiles.h"
#include "files/SystemReason.h"

#include "PrivateMounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// Expected start of every full-disk reason; tests use startsWith, so text may follow it.
const QString FullDisk = QStringLiteral("Le disque est plein");

// Returns an empty array when the file cannot be opened, so a lost file never equals non-empty
// expected content.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Noise does not compress: its picture files are about as big as its pixels.
QImage noise(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    // Fixed seed 7 gives the same picture on every run; OR-ing 0xFF000000 makes each pixel opaque.
    // A 200 by 200 picture is 160,000 bytes of pixels, far beyond a 16 KiB disk.
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000u);
    return picture;
}

} // namespace

class TestSystemReasons : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_root;
    // Empty when no disk is mounted; cleanup uses this to decide whether to unmount.
    QString m_disk;

    // Skips when PrivateMounts reports why mounts are unavailable; otherwise mounts a disk at
    // m_root/disk with the given options and reports errno if mounting fails.
    void needSmallDisk(const QByteArray& options) {
        if (!PrivateMounts::unavailable().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no mounts of our own here: ") +
                             PrivateMounts::unavailable()));
        m_disk = m_root.filePath(QStringLiteral("disk"));
        QVERIFY2(PrivateMounts::mountSmallDisk(m_disk, options), strerror(errno));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    // Runs after each test function and data row, so a disk never outlives the test that mounted
    // it.
    void cleanup() {
        if (!m_disk.isEmpty()) {
            PrivateMounts::unmount(m_disk);
            m_disk.clear();
        }
    }

    // Whatever words Qt or the C library uses for an error, it comes back as our sentence.
    void systemTextsBecomeOurSentences_data() {
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("words");
        QTest::newRow("full disk") << ENOSPC << FullDisk;
        QTest::newRow("quota") << EDQUOT << QStringLiteral("quota");
        QTest::newRow("too large") << EFBIG << QStringLiteral("trop grand");
        QTest::newRow("permission") << EACCES << QStringLiteral("permission");
        QTest::newRow("read-only") << EROFS << QStringLiteral("lecture seule");
        QTest::newRow("no such folder") << ENOENT << QStringLiteral("n'existe pas");
        QTest::newRow("is a folder") << EISDIR << QStringLiteral("dossier");
        QTest::newRow("not a folder") << ENOTDIR << QStringLiteral("pas un dossier");
        QTest::newRow("name too long") << ENAMETOOLONG << QStringLiteral("trop long");
    }
    void systemTextsBecomeOurSentences() {
        QFETCH(int, errorNumber);
        QFETCH(QString, words);
        // The sentence from the system's own text must match the one built straight from the error
        // number, and a leading message such as "Rename failed: " must not change it.
        const QString sentence = SystemReason::fromSystemText(qt_error_string(errorNumber));
        QVERIFY2(sentence.contains(words), qPrintable(sentence));
        QCOMPARE(sentence, SystemReason::forErrorNumber(errorNumber));
        // Some messages put the system's words after their own.
        QCOMPARE(SystemReason::fromSystemText(QStringLiteral("Rename failed: ") +
                                              qt_error_string(errorNumber)),
                 sentence);
    }

    void otherTextsKeepTheSystemsWordsAfterOurs() {
        // Unrecognised texts keep the system's original words after a French prefix.
        QCOMPARE(SystemReason::fromSystemText(QStringLiteral("Stale file handle")),
                 QStringLiteral("Raison donnée par le système : Stale file handle"));
        const QString none = QStringLiteral("Le système n'a pas donné de raison.");
        // An empty text and QFile's default text both give the no-reason sentence.
        QCOMPARE(SystemReason::fromSystemText(QString()), none);
        QCOMPARE(SystemReason::fromSystemText(QFile().errorString()), none); // "Unknown error"
    }

    // Real failures, each from the file system itself.
    void failedSavesSayWhy_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("words");
        // Targets are relative to a fresh folder: "absent" is never created, "folder" is a
        // directory and "plain" is a regular file, so a path through it cannot be a folder. The
        // 305-character name exceeds the 255-byte name limit of common Linux file systems.
        QTest::newRow("missing folder")
            << QStringLiteral("absent/maze.mndr") << QStringLiteral("n'existe pas");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("d'un dossier");
        QTest::newRow("through a file")
            << QStringLiteral("plain/maze.mndr") << QStringLiteral("pas un dossier");
        QTest::newRow("name too long") << QString(300, QLatin1Char('n')) + QStringLiteral(".mndr")
                                       << QStringLiteral("trop long");
    }
    void failedSavesSayWhy() {
        QFETCH(QString, target);
        QFETCH(QString, words);
        QTemporaryDir place;
        QVERIFY(QDir(place.path()).mkdir(QStringLiteral("folder")));
        QFile plain(place.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QString reason;
        // The write must fail and fill reason.
        QVERIFY(!AtomicFile::write(place.filePath(target), "maze", &reason));
        QVERIFY2(reason.contains(words), qPrintable(reason));
    }

    void openingAFolderSaysItIsOne() {
        QFile folder(m_root.path());
        // QFile refuses to open a directory for reading; SystemReason::of must map that to the
        // EISDIR sentence.
        QVERIFY(!folder.open(QIODevice::ReadOnly));
        QCOMPARE(SystemReason::of(folder), SystemReason::forErrorNumber(EISDIR));
    }

    void writingToTheFullDeviceNamesAFullDisk() {
        QFile full(QStringLiteral("/dev/full"));
        // Unbuffered makes the write reach the device at once, where every write fails with
        // ENOSPC, so write returns -1 here instead of later.
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("no /dev/full here");
        QCOMPARE(full.write("maze", 4), qint64(-1));
        QVERIFY2(SystemReason::of(full).startsWith(FullDisk), qPrintable(SystemReason::of(full)));
    }

    // A 16 KiB disk: what fits is written, what does not is refused with the real reason,
    // and the file that was there is kept whole.
    void aFullDiskIsNamedAndKeepsTheOldFile() {
        needSmallDisk("size=16k,mode=0777");
        const QString path = QDir(m_disk).filePath(QStringLiteral("maze.mndr"));
        // 1000 bytes fit on the 16 KiB disk; the following 64 KiB write cannot.
        QVERIFY(AtomicFile::write(path, QByteArray(1000, 'a')));
        QString reason;
        QVERIFY(!AtomicFile::write(path, QByteArray(64 * 1024, 'b'), &reason));
        QVERIFY2(reason.startsWith(FullDisk), qPrintable(reason));
        QCOMPARE(readAll(path), QByteArray(1000, 'a'));
        // Hidden entries are listed too, so a temporary file left by the failed write would make
        // this fail.
        QCOMPARE(QDir(m_disk).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("maze.mndr")});
    }

    void picturesOnAFullDiskNameIt_data() {
        QTest::addColumn<int>("format");
        // Formats travel as int in the data column and are cast back to PictureFiles::Format in
        // the test.
        QTest::newRow("JPEG") << int(PictureFiles::Jpeg);
        QTest::newRow("PICT") << int(PictureFiles::Pict);
        QTest::newRow("PNG") << int(PictureFiles::Png);
    }
    void picturesOnAFullDiskNameIt() {
        QFETCH(int, format);
        needSmallDisk("size=16k,mode=0777");
        const auto kind = static_cast<PictureFiles::Format>(format);
        const QString path =
            QDir(m_disk).filePath(QStringLiteral("maze") + PictureFiles::extension(kind));
        QString reason;
        QVERIFY(!PictureFiles::write(kind, noise(200), path, &reason));
        QVERIFY2(reason.startsWith(FullDisk), qPrintable(reason));
        // A failed picture write must leave nothing at all on the disk.
        QVERIFY(QDir(m_disk).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void aReadOnlyDiskIsNamed() {
        needSmallDisk("size=16k,mode=0777");
        const QString path = QDir(m_disk).filePath(QStringLiteral("maze.mndr"));
        QVERIFY(AtomicFile::write(path, "old"));
        // The disk becomes read-only after "old" was written, so both replacing it and creating a
        // new file must fail.
        QVERIFY2(PrivateMounts::makeReadOnly(m_disk), strerror(errno));
        // Replacing a file and making a new one fail for the same reason.
        for (const QString& name : {QStringLiteral("maze.mndr"), QStringLiteral("new.mndr")}) {
            QString reason;
            QVERIFY(!AtomicFile::write(QDir(m_disk).filePath(name), "new", &reason));
            QVERIFY2(reason.contains(QStringLiteral("lecture seule")), qPrintable(reason));
        }
        QCOMPARE(readAll(path), QByteArray("old"));
    }
};

int main(int argc, char** argv) {
    // Called first, before the application is built and any test mounts a disk.
    PrivateMounts::enter();
    QCoreApplication app(argc, argv);
    TestSystemReasons tests;
    // Runs the slots in declaration order, with initTestCase first and cleanup after each test.
    return QTest::qExec(&tests, argc, argv);
}

#include "test_system_reasons.moc"
