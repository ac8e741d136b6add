#include "files/SettingsSets.h"

#include "files/TaggedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

QString SettingsSets::folder() {
    if (!folderForTests.isEmpty())
        return folderForTests;
    // The program's own data folder, ~/.local/share/Meandrolith: the per-application location
    // would add the organisation's name, which is the program's name again.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Meandrolith/Réglages"));
}

QStringList SettingsSets::names() {
    const QDir sets(folder());
    QStringList found;
    if (!sets.exists())
        return found;
    // Sorted by name: Linux lists a folder in no useful order.
    const QStringList names =
        sets.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        QFile file(sets.filePath(name));
        // A link may lead to a pipe, which would wait for a writer.
        if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) &&
            TaggedFile::startsWithHeader(file.read(TaggedFile::header().size())))
            found << name;
    }
    return found;
}

bool SettingsSets::isUsableName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.toUtf8().size() > 255)
        return false;
    return std::none_of(name.cbegin(), name.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}
