#pragma once

#include <QComboBox>

// A popup menu at the forms' heights (17 or 20 pixels), lower than the style's own: the
// style draws the frame and the arrow, and the row's text is drawn over the whole height
// rather than clipped to the style's taller text box.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
