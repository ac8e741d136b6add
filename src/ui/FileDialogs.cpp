/*
 * Builds Qt's own file dialogs from the registered file types and returns the chosen path or an
 * empty string. A single folder, shared by every dialog, is where each dialog opens and is updated
 * whenever a dialog is accepted. Save dialogs set the default suffix from the proposed name.
 * saveAs() also rewrites the typed name's extension when the user picks another filter and appends
 * one afterwards if the name still has none of the types'.
 */
#include "ui/FileDialogs.h"

#include "files/FileTypes.h"
#include "ui/ModalSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// Function-local static, empty until a file is first chosen or setLastFolder() is called.
QString& folderUsedLast() {
    static QString folder;
    return folder;
}

// "Labyrinthe2 (*.mndr *.MNDR)": Linux names are case-sensitive, the types are not. The maze
// types' names are shown in the program's language.
QString filterFor(const FileTypes::FileType& type) {
    // Extensions carry their leading dot: ".mndr" gives "*.mndr *.MNDR".
    QStringList patterns;
    for (const QString& extension : type.extensions) {
        patterns << QLatin1Char('*') + extension;
        patterns << QLatin1Char('*') + extension.toUpper();
    }
    return QCoreApplication::translate("FileDialogs", type.name.toUtf8().constData()) +
           QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString run(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(FileDialogs::lastFolder());
    // On cancel, or with nothing selected, the result is empty and the remembered folder is left
    // as it was.
    if (ModalSeam::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    FileDialogs::setLastFolder(QFileInfo(chosen).absolutePath());
    return chosen;
}
} // namespace

QString FileDialogs::lastFolder() {
    if (folderUsedLast().isEmpty())
        folderUsedLast() = QDir::homePath();
    return folderUsedLast();
}

void FileDialogs::setLastFolder(const QString& folder) { folderUsedLast() = folder; }

QString FileDialogs::save(QWidget* parent, const QString& typeName, const QString& proposedName) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An unknown type name leaves the dialog without a filter or default suffix, so the name is
    // taken as typed.
    if (const FileTypes::FileType* type = FileTypes::named(typeName)) {
        dialog.setNameFilter(filterFor(*type));
        // The extension of the proposed name is the format's own: ".jpg", not the type's
        // first listed ".jfif".
        const QString proposedExtension = QFileInfo(proposedName).suffix();
        // Example: type [".jfif", ".jpg"], proposed "photo.jpg": "jpg" matches case-insensitively
        // and stays; "photo.xyz" gets "jfif", the first extension without its dot.
        dialog.setDefaultSuffix(
            type->extensions.contains(QLatin1Char('.') + proposedExtension, Qt::CaseInsensitive)
                ? proposedExtension
                : type->extensions.value(0).mid(1));
    }
    dialog.selectFile(proposedName);
    return run(dialog);
}

QString FileDialogs::saveAs(QWidget* parent, const QList<FileTypes::FileType>& types,
                            const QString& proposedName) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileTypes::FileType& type : types)
        filters << filterFor(type);
    dialog.setNameFilters(filters);
    // A name with no suffix yields "." and matches no type, giving -1.
    const auto typeOf = [&](const QString& name) -> qsizetype {
        const QString extension = QLatin1Char('.') + QFileInfo(name).suffix();
        for (qsizetype i = 0; i < types.size(); ++i)
            if (types[i].extensions.contains(extension, Qt::CaseInsensitive))
                return i;
        return -1;
    };
    // The filters list runs parallel to types, so a filter's index is its type's index; an unknown
    // filter gives an empty extension.
    const auto extensionOf = [&](const QString& filter) {
        const qsizetype i = filters.indexOf(filter);
        return i < 0 ? QString() : types[i].extensions.value(0);
    };
    // A proposed name of no listed type falls back to the first type; with no types at all nothing
    // is selected.
    const qsizetype proposed = std::max<qsizetype>(typeOf(proposedName), 0);
    if (!types.isEmpty()) {
        dialog.selectNameFilter(filters[proposed]);
        dialog.setDefaultSuffix(types[proposed].extensions.value(0).mid(1));
    }
    dialog.selectFile(proposedName);
    // Only a name already ending in a listed extension is rewritten: "maze.mndr" becomes
    // "maze.png" when a type with ".png" is picked, while "maze.txt" is left as typed.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const QString extension = extensionOf(filter);
        dialog.setDefaultSuffix(extension.mid(1));
        // The name in the field takes the new type's extension.
        const QString typed = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        if (!extension.isEmpty() && typeOf(typed) >= 0)
            dialog.selectFile(QFileInfo(typed).completeBaseName() + extension);
    });
    QString chosen = run(dialog);
    // The dialog's default suffix only covers names with no suffix, so "maze.txt" under a ".png"
    // filter comes back as "maze.txt.png".
    if (!chosen.isEmpty() && typeOf(chosen) < 0)
        chosen += extensionOf(dialog.selectedNameFilter());
    return chosen;
}

QString FileDialogs::openMaze(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Both kinds at once first, then each kind alone.
    FileTypes::FileType both{
        QT_TRANSLATE_NOOP("FileDialogs", "Labyrinthe2, Labyrinthe1"), {}, {}, {}};
    QStringList filters;
    // The types are looked up by their untranslated names; filterFor() translates them under the
    // same context.
    for (const char* name : {QT_TRANSLATE_NOOP("FileDialogs", "Labyrinthe2"),
                             QT_TRANSLATE_NOOP("FileDialogs", "Labyrinthe1")}) {
        if (const FileTypes::FileType* type = FileTypes::named(name)) {
            filters << filterFor(*type);
            both.extensions << type->extensions;
        }
    }
    // Put first, the combined filter is the one the dialog starts with.
    filters.prepend(filterFor(both));
    dialog.setNameFilters(filters);
    return run(dialog);
}
