#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file or nothing: the bytes go to a temporary file beside the target,
// which replaces the target only once all of them were written. A failed write leaves
// what was there before as it was.
class AtomicFile {
public:
    // False when the file could not be written; `reason` then says why, in French.
    static bool write(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
};
