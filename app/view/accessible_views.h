#pragma once
// What a screen reader finds in the painted controls of the main window: each strip button is a button
// that can be pressed, the handle a time field (the minute of the day, read as "10:48"), the dial a chart
// whose seven types carry their percents as values, and each list a list of its rows. A plain top-level
// window of the program is its frame. The names in the interface's language (a button's type and mood, the
// dial's title) are the widgets' accessible names, set by the window; these interfaces add the roles, the
// children, the values and the actions.

class QAccessibleInterface;
class QLabel;
class QWidget;
class QObject;
class QString;

namespace zentrova::view {

// Installs the interfaces for the widgets of this folder; once per process, before the first window shows.
// A second call does nothing.
void InstallViewAccessibility();

// Makes `label` read as a value that changes by itself (the clock's seconds): its number is its value,
// read when asked for, and no change of it is announced. Before the label is first read.
void MarkTickingLabel(QLabel* label);

// Makes the stepping button `button` read as a spin box over its clock field: `text` the field's value in
// words ("5 January 2027"), `number` a number that differs for every value (a day's number, the hour).
// A change is announced, and a screen reader says the new text when the focused button steps it. The
// first call must come before the button is first read.
void SetSteppedValue(QWidget* button, const QString& text, int number);

// Qt's AT-SPI bridge looks once, as the application starts, whether a screen reader runs
// (org.a11y.Status IsEnabled or ScreenReaderEnabled on the AT-SPI bus) and joins the bus only then, so a
// screen reader started later finds a silent program. Called before the application object is made,
// this has the bridge join whenever the AT-SPI bus runs, as GTK programs do; unless the environment
// chooses otherwise (NO_AT_BRIDGE, or QT_LINUX_ACCESSIBILITY_ALWAYS_ON set to anything).
void JoinAccessibilityBusAlways();

// The factory itself: an interface for `object` when it is one of this folder's painted widgets, else
// null (Qt's own interfaces answer then).
QAccessibleInterface* ViewAccessibleInterface(const QString& class_name, QObject* object);

}  // namespace zentrova::view
