#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

// One control of a window's form, as data: its name, place, caption, font and what screen
// readers call it. A window's form is a table of these; the window keeps only its behaviour.
struct FormItem {
    FormItem(const char* objectName, QRect place, QString text = {})
        : name(objectName), geometry(place), caption(std::move(text)) {}

    // The system font at this size; 0 keeps the control's own.
    [[nodiscard]] FormItem font(int pixels) const {
        FormItem item = *this;
        item.fontPixels = pixels;
        return item;
    }
    // Courier rather than the system font, at `pixels`.
    [[nodiscard]] FormItem courier(int pixels, bool heavy = false) const {
        FormItem item = font(pixels);
        item.monospaced = true;
        item.bold = heavy;
        return item;
    }
    [[nodiscard]] FormItem spokenAs(QString spoken) const {
        FormItem item = *this;
        item.accessibleName = std::move(spoken);
        return item;
    }
    [[nodiscard]] FormItem hidden() const {
        FormItem item = *this;
        item.visible = false;
        return item;
    }
    [[nodiscard]] FormItem disabled() const {
        FormItem item = *this;
        item.enabled = false;
        return item;
    }

    const char* name;
    QRect geometry;
    QString caption; // the text of a label, button or check box
    int fontPixels = 12;
    bool monospaced = false;
    bool bold = false;
    QString accessibleName;
    bool visible = true;
    bool enabled = true;
};

// Turns the rows of a form into widgets of the given parent. The rows hold the French texts
// (marked with QT_TRANSLATE_NOOP under the window's context); the widgets show them in the
// program's language.
class FormBuilder {
public:
    FormBuilder(QWidget& parent, const char* context) : m_parent(parent), m_context(context) {}

    template <class Control> Control* make(const FormItem& item) const {
        auto* control = new Control(&m_parent);
        if constexpr (requires { control->setText(item.caption); }) {
            if (!item.caption.isEmpty())
                control->setText(translated(m_context, item.caption));
        }
        apply(*control, item, m_context);
        widenForTranslation(*control, item, m_context);
        return control;
    }

    // Name, font, place, accessible name and state of a control made elsewhere.
    static void apply(QWidget& control, const FormItem& item, const char* context);
    // A row's text in the program's language.
    static QString translated(const char* context, const QString& text);
    // A check box whose translated caption is longer than its row allows grows to the right;
    // the program's own French never changes the form.
    static void widenForTranslation(QWidget& control, const FormItem& item, const char* context);

private:
    QWidget& m_parent;
    const char* m_context;
};
