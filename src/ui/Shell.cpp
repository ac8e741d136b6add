/*
 * Returns the first menu action with this object name, or nullptr.
 */
#include "ui/Shell.h"

#include <QAction>

QAction* Shell::menuItem(const QString& name) const {
    for (QAction* item : menuActions())
        if (item->objectName() == name)
            return item;
    return nullptr;
}
