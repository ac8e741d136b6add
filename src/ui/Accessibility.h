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

} // namespace Accessibility
