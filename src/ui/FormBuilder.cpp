#include "ui/FormBuilder.h"

#include "ui/Fonts.h"

#include <QCoreApplication>

QString FormBuilder::translated(const char* context, const QString& text) {
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

void FormBuilder::apply(QWidget& control, const FormItem& item, const char* context) {
    control.setObjectName(QString::fromLatin1(item.name));
    if (item.fontPixels > 0)
        control.setFont(item.monospaced ? Fonts::courier(item.fontPixels, item.bold)
                                        : Fonts::system(item.fontPixels));
    control.setGeometry(item.geometry);
    if (!item.accessibleName.isEmpty())
        control.setAccessibleName(translated(context, item.accessibleName));
    if (!item.visible)
        control.setVisible(false);
    if (!item.enabled)
        control.setEnabled(false);
}
