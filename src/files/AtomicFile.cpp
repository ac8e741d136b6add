#include "files/AtomicFile.h"

#include "files/SystemReason.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

namespace {
bool fail(QString* reason, const QString& why) {
    if (reason != nullptr)
        *reason = why;
    return false;
}
} // namespace

bool AtomicFile::write(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    // Unbuffered: a disk that fills up shortens a write without an error, and only the next
    // write says why. With Qt's buffer in between, that reason would be lost at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Qt refuses a file it cannot replace in its own words, without the system's reason.
        const QFileInfo target(path);
        if (target.isFile() && !target.isWritable())
            return fail(reason,
                        SystemReason::forErrorNumber(
                            QStorageInfo(target.absolutePath()).isReadOnly() ? EROFS : EACCES));
        return fail(reason, SystemReason::of(file));
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString why = SystemReason::of(file);
            file.cancelWriting();
            return fail(reason, why);
        }
        written += count;
    }
    if (!file.commit())
        return fail(reason, SystemReason::of(file));
    return true;
}
