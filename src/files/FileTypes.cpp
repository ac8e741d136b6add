/*
 * Keeps the registered file types in one list, built on first use, and finds the type code for a
 * file by its first bytes or by its extension.
 */
#include "files/FileTypes.h"

#include "files/TaggedFile.h"

#include <QFile>
#include <QFileInfo>

QList<FileTypes::FileType>& FileTypes::table() {
    static QList<FileType> types;
    return types;
}

void FileTypes::registerTypes(QList<FileType> types) { table() = std::move(types); }

const QList<FileTypes::FileType>& FileTypes::registered() { return table(); }

// The pointer points into the list and stops being valid once registerTypes replaces it.
const FileTypes::FileType* FileTypes::named(const QString& name) {
    for (const FileType& type : table())
        if (type.name == name)
            return &type;
    return nullptr;
}

QString FileTypes::typeCodeFor(const QString& fileName) {
    // Only the last suffix counts, with its dot and in lower case: "A.Tar.GZ" looks for ".gz". The
    // first type in registration order that claims it wins.
    const QString suffix = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    for (const FileType& type : table()) {
        if (type.extensions.contains(suffix))
            return type.typeCode;
    }
    return {};
}

QString FileTypes::typeCodeOf(const QString& path) {
    // Only a regular file is looked into: opening a pipe would wait for a writer.
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) &&
        TaggedFile::startsWithHeader(file.read(TaggedFile::header().size())))
        return QStringLiteral("MND2");
    return typeCodeFor(path);
}
