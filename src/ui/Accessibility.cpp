#include "ui/Accessibility.h"

#include "ui/LinkLabel.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QSlider>
#include <QVariant>
#include <QWidget>

#include <array>

namespace {

const char* const RoleProperty = "meandrolithAccessibleRole";

QHash<const QObject*, std::function<QString()>>& valueTexts() {
    static QHash<const QObject*, std::function<QString()>> texts;
    return texts;
}

// A slider read as its label reads: the value with its unit.
class SliderWithUnit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderWithUnit(QAbstractSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    [[nodiscard]] QAbstractSlider* slider() const {
        return static_cast<QAbstractSlider*>(object());
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value || t == QAccessible::Description) {
            const auto found = valueTexts().constFind(object());
            if (found != valueTexts().constEnd() && *found)
                return (*found)();
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }
};

// A popup named by the words beside it. Qt names a popup on Linux by its current row and
// leaves the label to a relation that not every reader follows; here the row is its value.
class NamedPopup : public QAccessibleWidget {
public:
    explicit NamedPopup(QComboBox* popup) : QAccessibleWidget(popup, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    [[nodiscard]] QComboBox* popup() const { return static_cast<QComboBox*>(object()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value ||
            (t == QAccessible::Name && widget()->accessibleName().isEmpty()))
            return popup()->currentText();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return popup()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The list of rows, as Qt's own popup gives it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(popup()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == popup()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            popup()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A plain widget of ours, in the role it was given; read when asked, since Qt makes the
// interface as soon as the widget is made, before its role is set.
class RoledWidget : public QAccessibleWidget {
public:
    explicit RoledWidget(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        const QVariant role = object()->property(RoleProperty);
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Client;
    }
};

// A text that opens an address: a link, named by its text, opened by its press action.
class Link : public QAccessibleWidget {
public:
    explicit Link(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    [[nodiscard]] LinkLabel* link() const { return static_cast<LinkLabel*>(object()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            link()->activate();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A line between parts of a window: a separator, not a window frame of its own.
class FrameLine : public QAccessibleWidget {
public:
    explicit FrameLine(QFrame* frame) : QAccessibleWidget(frame) {}

    QAccessible::Role role() const override {
        const QFrame::Shape shape = static_cast<QFrame*>(object())->frameShape();
        return shape == QFrame::HLine || shape == QFrame::VLine ? QAccessible::Separator
                                                                : QAccessible::Border;
    }
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt has no announcement before 6.8, and its name-change event reaches Orca without the new
// name. What Orca does speak is a notification being shown, and one inside a status bar by its
// name alone, without its role. The bar is hidden; its notices take turns, so that a reader
// asking for a notice's name a moment after it was shown still gets the words it was shown
// with.
class Notice : public QWidget {
public:
    explicit Notice(QWidget& bar) : QWidget(&bar) {
        setProperty(RoleProperty, static_cast<int>(QAccessible::Notification));
    }
};

class NoticeBar : public QWidget {
public:
    explicit NoticeBar(QWidget& window) : QWidget(&window) {
        setObjectName(QStringLiteral("AnnoncesLecteurEcran"));
        setProperty(RoleProperty, static_cast<int>(QAccessible::StatusBar));
        hide();
        for (Notice*& notice : m_notices)
            notice = new Notice(*this);
    }

    static NoticeBar& of(QWidget& window) {
        for (QObject* child : window.children())
            if (auto* bar = dynamic_cast<NoticeBar*>(child))
                return *bar;
        return *new NoticeBar(window);
    }

    Notice& next() {
        m_next = (m_next + 1) % m_notices.size();
        return *m_notices[m_next];
    }

private:
    std::array<Notice*, 8> m_notices{};
    std::size_t m_next = 0;
};
#endif

// Announces the panel's showing and hiding, as the user sees the window widen or narrow.
class ShowingAnnouncer : public QObject {
public:
    ShowingAnnouncer(QWidget& panel, QString shown, QString hidden)
        : QObject(&panel), m_panel(panel), m_shown(std::move(shown)), m_hidden(std::move(hidden)) {
        panel.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent when the panel itself is shown or hidden, not when its window is.
        const bool shown = event->type() == QEvent::ShowToParent;
        if (watched == &m_panel && (shown || event->type() == QEvent::HideToParent) &&
            m_panel.window()->isVisible())
            Accessibility::announce(m_panel, shown ? m_shown : m_hidden);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_panel;
    QString m_shown;
    QString m_hidden;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked for the most derived class first, before Qt's own factory.
    if (!widget || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* slider = qobject_cast<QAbstractSlider*>(object);
        slider && className == QLatin1String("QSlider"))
        return new SliderWithUnit(slider);
    if (auto* link = qobject_cast<LinkLabel*>(object);
        link && className == QLatin1String("LinkLabel"))
        return new Link(link);
    if (className == QLatin1String("QFrame"))
        return new FrameLine(static_cast<QFrame*>(object));
    if (auto* popup = qobject_cast<QComboBox*>(object); popup && !popup->isEditable())
        return new NamedPopup(popup);
    // Our own plain widgets, and bare widgets: Qt's others have interfaces of their own.
    if (object->metaObject() == &QWidget::staticMetaObject ||
        (object->metaObject()->superClass() == &QWidget::staticMetaObject &&
         !className.startsWith(QLatin1Char('Q'))))
        return new RoledWidget(widget);
    return nullptr;
}

} // namespace

namespace Accessibility {

void install() { QAccessible::installFactory(factory); }

void setRole(QWidget& widget, QAccessible::Role role, const QString& name) {
    widget.setProperty(RoleProperty, static_cast<int>(role));
    // A widget of a standard class other than QWidget is Qt's own to describe.
    Q_ASSERT(widget.metaObject() == &QWidget::staticMetaObject ||
             widget.metaObject()->superClass() == &QWidget::staticMetaObject);
    if (!name.isEmpty())
        widget.setAccessibleName(name);
}

void setValueText(QAbstractSlider& slider, std::function<QString()> text) {
    Q_ASSERT(slider.metaObject() == &QSlider::staticMetaObject);
    const bool first = !valueTexts().contains(&slider);
    valueTexts().insert(&slider, std::move(text));
    if (first)
        QObject::connect(
            &slider, &QObject::destroyed,
            [key = static_cast<const QObject*>(&slider)] { valueTexts().remove(key); });
}

void announce(QWidget& source, const QString& text) {
    if (text.isEmpty() || (!announcementsHeard && !QAccessible::isActive()))
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
#else
    Notice& notice = NoticeBar::of(*source.window()).next();
    notice.setAccessibleName(text);
    QAccessibleEvent event(&notice, QAccessible::ObjectShow);
#endif
    if (announcementsHeard)
        announcementsHeard(event);
    else
        QAccessible::updateAccessibility(&event);
}

void announceShowing(QWidget& panel, const QString& shown, const QString& hidden) {
    new ShowingAnnouncer(panel, shown, hidden);
}

QString announcedText(QAccessibleEvent& event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event.type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent&>(event).message();
#else
    if (event.type() == QAccessible::ObjectShow)
        if (auto* notice = dynamic_cast<Notice*>(event.object()))
            return notice->accessibleName();
#endif
    return {};
}

} // namespace Accessibility
