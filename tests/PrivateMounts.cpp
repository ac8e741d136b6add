/*
 * Gives the test process mount points that no other process sees. enter() unshares the mount
 * namespace, inside a new user namespace when the process is not root, and then makes every
 * existing mount private so that later mounts stay inside this process. why() keeps the result of
 * the last enter(), which unavailable() returns. The mount helpers only act privately after
 * enter() has succeeded. fillUp() writes until the small tmpfs refuses more.
 */
#include "PrivateMounts.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// One text shared by enter() and unavailable(). It is created on first use, says enter() was not
// called until enter() runs, and afterwards holds enterNamespace()'s result, which is empty on
// success.
QString& why() {
    static QString text = QStringLiteral("PrivateMounts::enter() was not called");
    return text;
}

QString systemError(const char* what) {
    return QString::fromLatin1(what) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
}

// Success needs the whole text taken by a single write; a short write counts as a failure.
bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

QString enterNamespace() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return systemError("unshare");
    } else {
        // An ordinary user may still mount a tmpfs inside a user namespace of its own.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return systemError("unshare");
        // The kernel refuses an unprivileged gid_map until setgroups is set to "deny". Each map
        // makes the effective id 0 inside the namespace, one id wide: uid 1000, for example, gives
        // "0 1000 1".
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("no user namespace mapping");
    }
    // What is mounted from here on stays inside this process.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("mount --make-rprivate /");
    return {};
}
} // namespace

QString PrivateMounts::enter() {
    why() = enterNamespace();
    return why();
}

QString PrivateMounts::unavailable() { return why(); }

bool PrivateMounts::mountSmallDisk(const QString& folder, const QByteArray& options) {
    return QDir().mkpath(folder) && mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                                          0, options.constData()) == 0;
}

bool PrivateMounts::makeReadOnly(const QString& folder) {
    return mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
}

void PrivateMounts::unmount(const QString& folder) {
    // MNT_DETACH detaches the mount at once, even while files in it are still open.
    umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

bool PrivateMounts::fillUp(const QString& folder) {
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Unbuffered 4096-byte writes go on until one writes nothing. Only a ResourceError counts as a
    // full disk, so a missing folder or any other failure returns false.
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    return filler.error() == QFileDevice::ResourceError; // no space left
}
