#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QAbstractSlider;
class QWidget;

// What screen readers are told about the program's own widgets, where Qt cannot guess it:
// the role of a plain widget (a window, a grip, the busy arrows, a colour swatch) and the
// value of a slider with its unit, as its label next to it shows it.
namespace Accessibility {

// Installs the factory that applies the two, and names the popups that have a name of
// their own. Called once the application object is made: the last factory installed is asked
// first, before Qt's own factory of standard widgets.
void install();

// A plain widget exposed with `role` (and `name`, when given) instead of a nameless filler.
void setRole(QWidget& widget, QAccessible::Role role, const QString& name = {});

// A slider whose value reads as `text` gives (say "90 %"), not as its bare position.
void setValueText(QAbstractSlider& slider, std::function<QString()> text);

// Says `text` to screen readers at once, cutting short what they were saying: a change the
// user must hear of though no control under the keyboard changed (a maze finished, a step of
// play). `source` is the widget it concerns.
void announce(QWidget& source, const QString& text);
// Says `shown` each time `panel` is shown within its window, and `hidden` each time it is
// hidden, while the window is on screen.
void announceShowing(QWidget& panel, const QString& shown, const QString& hidden);
// The words `event` carries to screen readers if it is one that announce() sent, else
// nothing.
[[nodiscard]] QString announcedText(QAccessibleEvent& event);
// Where announcements go instead of to the screen readers, when set: tests hear them there,
// offscreen, where Qt has no screen reader to tell.
inline std::function<void(QAccessibleEvent&)> announcementsHeard;

} // namespace Accessibility
