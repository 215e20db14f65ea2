#pragma once
// What a screen reader finds in the painted controls of the main window: each strip button is a button
// that can be pressed, the handle a slider over the minutes of the day, the dial a chart whose seven types
// carry their percents as values, and each list a list of its rows. The names in the interface's language
// (a button's type and mood, the dial's title) are the widgets' accessible names, set by the window; these
// interfaces add the roles, the children, the values and the actions.

class QAccessibleInterface;
class QObject;
class QString;

namespace zentrova::view {

// Installs the interfaces for the widgets of this folder; once per process, before the first window shows.
// A second call does nothing.
void InstallViewAccessibility();

// The factory itself: an interface for `object` when it is one of this folder's painted widgets, else
// null (Qt's own interfaces answer then).
QAccessibleInterface* ViewAccessibleInterface(const QString& class_name, QObject* object);

}  // namespace zentrova::view
