#pragma once

#include "files/FileTypes.h"

#include <QList>
#include <QString>

class QWidget;

// The open and save dialogs, filtered by the registered file types. They open in the folder
// of the last file opened or saved (at first the user's home folder), never in the folder the
// program happened to be started from, and run through ModalSeam.
class FileDialogs {
public:
    // Empty when the user cancels. A name typed without extension gets the proposed name's.
    static QString save(QWidget* parent, const QString& typeName, const QString& proposedName);
    // A choice of types, the proposed name's first: the name's extension follows the type
    // chosen, and a name typed with none of theirs gets the chosen type's.
    static QString saveAs(QWidget* parent, const QList<FileTypes::FileType>& types,
                          const QString& proposedName);
    static QString openMaze(QWidget* parent);

    static QString lastFolder();
    static void setLastFolder(const QString& folder);
};
