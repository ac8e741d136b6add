/*
 * Paints a combo box with the style's frame and arrow, but draws its current text itself.
 */
#include "ui/PopupMenu.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {}

void PopupMenu::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Stretched to the widget's full height, so the text centres on the whole box rather than on
    // the style's field.
    field.setTop(0);
    field.setBottom(height() - 1);
    painter.drawItemText(field, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), text,
                         QPalette::ButtonText);
}
