/*
 * Puts a FormItem's name, font, geometry, accessible name and state on a widget, translating its
 * texts under the window's context. make() sets the caption, then calls apply() and
 * widenForTranslation() in that order.
 */
#include "ui/FormBuilder.h"

#include "ui/Fonts.h"

#include <QCheckBox>
#include <QCoreApplication>

QString FormBuilder::translated(const char* context, const QString& text) {
    // Empty text is returned without any lookup.
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

void FormBuilder::apply(QWidget& control, const FormItem& item, const char* context) {
    control.setObjectName(QString::fromLatin1(item.name));
    // Zero or less keeps the control's own font; the item's default asks for the system font at 12
    // pixels.
    if (item.fontPixels > 0)
        control.setFont(item.monospaced ? Fonts::courier(item.fontPixels, item.bold)
                                        : Fonts::system(item.fontPixels));
    control.setGeometry(item.geometry);
    if (!item.accessibleName.isEmpty())
        control.setAccessibleName(translated(context, item.accessibleName));
    // These steps only ever hide or disable, so a control already hidden or disabled stays so.
    if (!item.visible)
        control.setVisible(false);
    if (!item.enabled)
        control.setEnabled(false);
}

void FormBuilder::widenForTranslation(QWidget& control, const FormItem& item, const char* context) {
    auto* box = qobject_cast<QCheckBox*>(&control);
    // When the caption is untranslated, as under French, the check box keeps the width from the
    // form.
    if (!box || item.caption.isEmpty() || translated(context, item.caption) == item.caption)
        return;
    // It only grows, to the right: its left edge and height stay, and it never shrinks below the
    // form's width.
    const int needed = box->sizeHint().width();
    if (needed > box->width())
        box->resize(needed, box->height());
}
