#pragma once

#include <QByteArray>
#include <QString>

// Small file systems that only this test process sees: a full or a read-only disk on
// demand, gone when the process ends, whatever way it ends.
class PrivateMounts {
public:
    // Call first thing in main(), while the process has a single thread. Empty when this
    // process now has mounts of its own, else why not.
    static QString enter();
    // Why there are no private mounts; empty when there are.
    static QString unavailable();

    // A tmpfs at `folder` with mount options such as "size=16k".
    static bool mountSmallDisk(const QString& folder, const QByteArray& options);
    static bool makeReadOnly(const QString& folder);
    static void unmount(const QString& folder);
    // Fills the disk at `folder` to the last byte with a file named "filler".
    static bool fillUp(const QString& folder);
};
