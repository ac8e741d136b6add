#include "ui/FormBuilder.h"

#include "ui/Fonts.h"

void FormBuilder::apply(QWidget& control, const FormItem& item) {
    control.setObjectName(QString::fromLatin1(item.name));
    if (item.fontPixels > 0)
        control.setFont(item.monospaced ? Fonts::courier(item.fontPixels, item.bold)
                                        : Fonts::system(item.fontPixels));
    control.setGeometry(item.geometry);
    if (!item.accessibleName.isEmpty())
        control.setAccessibleName(item.accessibleName);
    if (!item.visible)
        control.setVisible(false);
    if (!item.enabled)
        control.setEnabled(false);
}
