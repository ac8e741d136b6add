#include "files/AtomicFile.h"
#include "files/PictureFiles.h"
#include "files/SystemReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString FullDisk = QStringLiteral("Le disque est plein");

// Empty when this process now has mounts of its own; else why not. Must run while the
// process has a single thread, before Qt starts any.
QString privateMounts;

bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

QString enterPrivateMountNamespace() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: ") + QString::fromLocal8Bit(strerror(errno));
    } else {
        // An ordinary user may still mount a tmpfs inside a user namespace of its own.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: ") + QString::fromLocal8Bit(strerror(errno));
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("no user namespace mapping");
    }
    // What is mounted from here on stays inside this process and vanishes with it.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("mount --make-rprivate: ") + QString::fromLocal8Bit(strerror(errno));
    return {};
}

// A small file system at `folder`, seen by this process only.
bool mountSmallDisk(const QString& folder, const QByteArray& options) {
    return mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) ==
           0;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Noise does not compress: its picture files are about as big as its pixels.
QImage noise(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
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
    QString m_disk;

    void needSmallDisk(const QByteArray& options) {
        if (!privateMounts.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no mounts of our own here (") + privateMounts +
                             QStringLiteral(")")));
        m_disk = m_root.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(m_disk));
        QVERIFY2(mountSmallDisk(m_disk, options), strerror(errno));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    void cleanup() {
        if (!m_disk.isEmpty()) {
            umount2(QFile::encodeName(m_disk).constData(), MNT_DETACH);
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
        const QString sentence = SystemReason::fromSystemText(qt_error_string(errorNumber));
        QVERIFY2(sentence.contains(words), qPrintable(sentence));
        QCOMPARE(sentence, SystemReason::forErrorNumber(errorNumber));
        // Some messages put the system's words after their own.
        QCOMPARE(SystemReason::fromSystemText(QStringLiteral("Rename failed: ") +
                                              qt_error_string(errorNumber)),
                 sentence);
    }

    void otherTextsKeepTheSystemsWordsAfterOurs() {
        QCOMPARE(SystemReason::fromSystemText(QStringLiteral("Stale file handle")),
                 QStringLiteral("Raison donnée par le système : Stale file handle"));
        const QString none = QStringLiteral("Le système n'a pas donné de raison.");
        QCOMPARE(SystemReason::fromSystemText(QString()), none);
        QCOMPARE(SystemReason::fromSystemText(QFile().errorString()), none); // "Unknown error"
    }

    // Real failures, each from the file system itself.
    void failedSavesSayWhy_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("words");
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
        QVERIFY(!AtomicFile::write(place.filePath(target), "maze", &reason));
        QVERIFY2(reason.contains(words), qPrintable(reason));
    }

    void openingAFolderSaysItIsOne() {
        QFile folder(m_root.path());
        QVERIFY(!folder.open(QIODevice::ReadOnly));
        QCOMPARE(SystemReason::of(folder), SystemReason::forErrorNumber(EISDIR));
    }

    void writingToTheFullDeviceNamesAFullDisk() {
        QFile full(QStringLiteral("/dev/full"));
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
        QVERIFY(AtomicFile::write(path, QByteArray(1000, 'a')));
        QString reason;
        QVERIFY(!AtomicFile::write(path, QByteArray(64 * 1024, 'b'), &reason));
        QVERIFY2(reason.startsWith(FullDisk), qPrintable(reason));
        QCOMPARE(readAll(path), QByteArray(1000, 'a'));
        QCOMPARE(QDir(m_disk).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("maze.mndr")});
    }

    void picturesOnAFullDiskNameIt_data() {
        QTest::addColumn<int>("format");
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
        QVERIFY(QDir(m_disk).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void aReadOnlyDiskIsNamed() {
        needSmallDisk("size=16k,mode=0777");
        const QString path = QDir(m_disk).filePath(QStringLiteral("maze.mndr"));
        QVERIFY(AtomicFile::write(path, "old"));
        QVERIFY2(mount(nullptr, QFile::encodeName(m_disk).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0,
                 strerror(errno));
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
    privateMounts = enterPrivateMountNamespace();
    QCoreApplication app(argc, argv);
    TestSystemReasons tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_system_reasons.moc"
