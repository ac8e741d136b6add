/*
 * Saves a picture at a path as JPEG, PICT or PNG. JPEG and PICT are encoded into a memory buffer
 * first, and AtomicFile writes the path only when encoding has succeeded, so a failed encoder
 * never reaches the file. PNG goes straight to PNGu::SavePicture, which reports its own reason.
 * Each failure returns false and, when `reason` is not null, puts a French sentence there.
 */
#include "files/PictureFiles.h"

#include "files/AtomicFile.h"
#include "files/PNGu.h"
#include "files/PictWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

#include <functional>

namespace {

void setReason(QString* reason, const QString& text) {
    if (reason != nullptr)
        *reason = text;
}

// Lets `encode` write the picture in memory, then writes the file in one go.
// `encode` returns an empty string on success, else why it failed.
bool saveAtomically(const QString& path, QString* reason,
                    const std::function<QString(QIODevice&)>& encode) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // An empty string means success, so an encoder must never return an empty error text.
    const QString failure = encode(encoded);
    if (!failure.isEmpty()) {
        setReason(reason, failure);
        return false;
    }
    return AtomicFile::write(path, encoded.data(), reason);
}

} // namespace

bool PictureFiles::write(Format format, const QImage& picture, const QString& path,
                         QString* reason) {
    if (picture.isNull()) {
        setReason(reason, QCoreApplication::translate("PictureFiles", "L'image est vide."));
        return false;
    }
    switch (format) {
    case Jpeg:
        return saveAtomically(path, reason, [&picture](QIODevice& encoded) {
            QImageWriter writer(&encoded, "jpeg");
            writer.setQuality(JpegQuality);
            if (writer.write(picture))
                return QString();
            // Qt's writer can fail without giving a text; the sentence of our own keeps the reason
            // non-empty, because saveAtomically would take an empty one as success.
            const QString error = writer.errorString();
            return error.isEmpty() ? QCoreApplication::translate(
                                         "PictureFiles", "Le fichier JPEG n'a pas pu être écrit.")
                                   : error;
        });
    case Pict:
        return saveAtomically(path, reason, [&picture](QIODevice& encoded) {
            // Every false from PictWriter, whatever its cause, is worded as a picture too large
            // for PICT.
            if (PictWriter::write(picture, encoded))
                return QString();
            return QCoreApplication::translate("PictureFiles",
                                               "L'image est trop grande pour le format PICT.");
        });
    case Png:
        return PNGu::SavePicture(path, picture, 0.0f, reason);
    }
    // Reached only for a value outside the enum's cases, since each case returns.
    setReason(reason, QCoreApplication::translate("PictureFiles", "Format d'image inconnu."));
    return false;
}

QString PictureFiles::extension(Format format) {
    switch (format) {
    case Jpeg:
        return QStringLiteral(".jpg");
    case Pict:
        return QStringLiteral(".pct");
    case Png:
        return QStringLiteral(".png");
    }
    return {};
}
