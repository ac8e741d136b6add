#include "files/PNGu.h"

#include "files/AtomicFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

bool PNGu::SavePicture(const QString& path, const QImage& picture, float gamma, QString* reason) {
    // Qt 6's image writer has no gamma setting, so no gamma is written whatever its value.
    Q_UNUSED(gamma);
    if (picture.isNull()) {
        if (reason != nullptr)
            *reason = QCoreApplication::translate("PictureFiles", "L'image est vide.");
        return false;
    }
    // Encoded in memory first: the disk then sees one write that either completes or says why.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "png");
    if (!writer.write(picture)) {
        if (reason != nullptr)
            *reason = QCoreApplication::translate("PictureFiles",
                                                  "Le fichier PNG n'a pas pu être écrit.");
        return false;
    }
    return AtomicFile::write(path, encoded.data(), reason);
}
