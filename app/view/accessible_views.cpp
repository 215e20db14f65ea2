#include "app/view/accessible_views.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/list_grid.h"
#include "app/view/memory_button.h"

namespace zentrova::view {
namespace {

// The property that marks a label read as a ticking value (MarkTickingLabel).
constexpr char kTickingLabel[] = "zentrovaTickingLabel";
// A stepping button's field value: in words, and as a number that changes with every step
// (SetSteppedValue).
constexpr char kSteppedText[] = "zentrovaSteppedText";
constexpr char kSteppedNumber[] = "zentrovaSteppedNumber";

// A strip button: pressed like a button, named by the window (type, percent, mood).
class MemoryButtonAccessible final : public QAccessibleWidget {
 public:
  explicit MemoryButtonAccessible(MemoryButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  // Only the press is handled here; the focus action falls through to QAccessibleWidget, which
  // carries it out itself.
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      static_cast<MemoryButton*>(widget())->Press();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
  }
};

// Pads hours and minutes to two digits each: minute 75 gives 01:15 and minute 605 gives 10:05.
QString MinuteText(int minute) {
  return QStringLiteral("%1:%2")
      .arg(minute / 60, 2, 10, QLatin1Char('0'))
      .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// A control read as a spin box: its value a number, its text what a person hears of it. A screen reader
// speaks a spin box's text when its value changes (a slider it would read as the bare number).
class SpinTextAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface {
 public:
  explicit SpinTextAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant minimumStepSize() const override { return 1; }

  // The text: read only, no selection; the caret stays at its end.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return characterCount(); }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString whole = Text();
    const int size = static_cast<int>(whole.size());
    start = std::clamp(start, 0, size);
    end = end < 0 ? size : std::clamp(end, start, size);
    return whole.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 protected:
  virtual QString Text() const = 0;
};

// The handle: the time of day, its value the minute of the day (0..1439), its text that time ("10:48").
class HandleAccessible final : public SpinTextAccessible {
 public:
  explicit HandleAccessible(HandleButton* handle) : SpinTextAccessible(handle) {}

  QVariant currentValue() const override { return Handle()->Minute(); }
  void setCurrentValue(const QVariant& value) override {
    bool ok = false;
    const int minute = value.toInt(&ok);
    if (ok && minute >= 0 && minute < 24 * 60) Handle()->RequestMinute(minute);
  }
  QVariant maximumValue() const override { return 24 * 60 - 1; }
  QVariant minimumValue() const override { return 0; }

 protected:
  QString Text() const override { return MinuteText(Handle()->Minute()); }

 private:
  HandleButton* Handle() const { return static_cast<HandleButton*>(widget()); }
};

// A stepping button of a clock field: its text the field's value in words (SetSteppedValue).
class SteppingAccessible final : public SpinTextAccessible {
 public:
  using SpinTextAccessible::SpinTextAccessible;

  QVariant currentValue() const override { return object()->property(kSteppedNumber); }
  QVariant maximumValue() const override { return std::numeric_limits<int>::max(); }
  QVariant minimumValue() const override { return std::numeric_limits<int>::min(); }

 protected:
  QString Text() const override { return object()->property(kSteppedText).toString(); }
};

// A clock label whose number changes by itself (the seconds): named once, its number the value, read
// when asked for and never announced, so that a screen reader is not told of every tick.
class TickingLabelAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TickingLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Label()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  QVariant currentValue() const override { return Label()->text().toInt(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return 59; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// A window of the program's own that is a plain widget: Qt reads it as a "client" area (a "filler" to a
// screen reader); it is the application's frame.
class FrameAccessible final : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// True for a top-level window whose nearest Qt class is QWidget itself (no dialog, menu or main window,
// which Qt reads with their own roles).
bool IsPlainWindow(const QObject* object) {
  const auto* widget = static_cast<const QWidget*>(object);
  if (!widget->isWindow() || (widget->windowType() != Qt::Window && widget->windowType() != Qt::Widget))
    return false;
  for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
    if (meta == &QWidget::staticMetaObject) return true;
    if (QLatin1String(meta->className()).startsWith(u'Q')) return false;
  }
  return false;
}

// A part of a painted widget that is not a widget of its own: a type of the dial, a row of a list. It
// reads everything through its owner's interface, which deletes it.
class PartAccessible final : public QAccessibleInterface, public QAccessibleValueInterface {
 public:
  struct Reads {
    std::function<QString()> name;
    std::function<QRect()> rect;                // on the screen
    std::function<std::optional<int>()> value;  // a number read as the value (a percent), if any
    std::function<bool()> focused;
    std::function<bool()> shown;
    std::function<bool()> in_sight;  // within its owner's view (a row not scrolled away), if that can change
  };
  PartAccessible(QAccessibleInterface* owner, QAccessible::Role role, Reads reads)
      : owner_(owner), role_(role), reads_(std::move(reads)) {}

  bool isValid() const override { return owner_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return owner_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return reads_.name();
    if (t == QAccessible::Value && reads_.value) {
      const std::optional<int> v = reads_.value();
      return v ? QString::number(*v) + u'%' : QString();
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return reads_.rect(); }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    if (reads_.shown && !reads_.shown()) s.invisible = true;
    if (reads_.in_sight && !reads_.in_sight()) s.offscreen = true;
    if (reads_.focused) {
      s.focusable = true;
      s.focused = reads_.focused();
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && reads_.value)
      return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
  }
  QVariant currentValue() const override { return reads_.value ? reads_.value().value_or(0) : 0; }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  QAccessibleInterface* owner_;
  QAccessible::Role role_;
  Reads reads_;
};

// An interface with parts: makes each part once, registers it with Qt, and deletes them with itself.
class WithParts : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  // Deleting by id both destroys the part and removes it from Qt's registry, so the pointers in
  // `parts_` must not be deleted as well. Parts keep a raw pointer to this owner and so must not
  // outlive it.
  ~WithParts() override {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }
  WithParts(const WithParts&) = delete;
  WithParts& operator=(const WithParts&) = delete;

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    // Children may be asked for in any order, so gaps are filled with null: asking for child 3
    // first leaves slots 0 to 2 empty until they are needed. Later calls return the same pointer,
    // which indexOfChild relies on. If the count shrinks, the extra parts stay registered but are
    // refused by the range check above.
    if (parts_.size() <= i) parts_.resize(i + 1, nullptr);
    if (!parts_[i]) {
      parts_[i] = MakePart(index);
      ids_.push_back(QAccessible::registerAccessibleInterface(parts_[i]));
    }
    return parts_[i];
  }
  // Searches only the parts already made and creates none; a pointer that child() never returned
  // gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < parts_.size(); ++i)
      if (parts_[i] == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* part = child(i);
      if (part->rect().contains(x, y) && !part->state().invisible) return part;
    }
    return nullptr;
  }

 protected:
  virtual QAccessibleInterface* MakePart(int index) const = 0;
  QRect OnScreen(const QRect& local) const {
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
  }

 private:
  mutable std::vector<QAccessibleInterface*> parts_;
  mutable std::vector<QAccessible::Id> ids_;
};

// The dial: a chart of the seven types, each with its percent as a value.
class DialAccessible final : public WithParts {
 public:
  explicit DialAccessible(DialWidget* dial) : WithParts(dial, QAccessible::Chart) {}
  int childCount() const override { return 7; }

 protected:
  QAccessibleInterface* MakePart(int index) const override {
    // The readers hold a QPointer, which turns null when the widget is destroyed, so a late query
    // gets an empty name or no value instead of touching a dead widget.
    const QPointer<DialWidget> dial = static_cast<DialWidget*>(widget());
    const auto i = static_cast<std::size_t>(index);
    PartAccessible::Reads reads;
    reads.name = [dial, i] { return dial ? dial->Readout()[i].title : QString(); };
    reads.rect = [this] { return OnScreen(widget()->rect()); };
    reads.value = [dial, i]() -> std::optional<int> {
      if (!dial) return std::nullopt;
      return dial->Readout()[i].percent;
    };
    // MakePart is const because Qt's child() is, but a part returns its owner as a non-const
    // parent, hence the cast.
    return new PartAccessible(const_cast<DialAccessible*>(this), QAccessible::ProgressBar, std::move(reads));
  }
};

// A list: its rows, each read as the list tells it; the current row has the focus while the list has.
class ListGridAccessible final : public WithParts {
 public:
  explicit ListGridAccessible(ListGrid* grid) : WithParts(grid, QAccessible::List) {}
  int childCount() const override { return Grid()->Rows().Count(); }
  QAccessibleInterface* focusChild() const override {
    // A current row outside the list, such as -1, also gives null, through the range check in
    // child().
    return Grid()->hasFocus() ? child(Grid()->CurrentRow()) : nullptr;
  }

 protected:
  QAccessibleInterface* MakePart(int index) const override {
    const QPointer<ListGrid> grid = Grid();
    PartAccessible::Reads reads;
    reads.name = [grid, index] { return grid ? grid->RowReadout(index) : QString(); };
    reads.rect = [this, grid, index] {
      if (!grid) return QRect();
      const QRect cell = grid->CellRect(index);
      return QRect(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    };
    reads.focused = [grid, index] { return grid && grid->hasFocus() && grid->CurrentRow() == index; };
    reads.shown = [grid, index] { return grid && !grid->RowReadout(index).isEmpty(); };
    reads.in_sight = [grid, index] {
      return grid && grid->viewport()->rect().intersects(grid->CellRect(index));
    };
    return new PartAccessible(const_cast<ListGridAccessible*>(this), QAccessible::ListItem, std::move(reads));
  }

 private:
  ListGrid* Grid() const { return static_cast<ListGrid*>(widget()); }
};

}  // namespace

QAccessibleInterface* ViewAccessibleInterface(const QString& /*class_name*/, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // The most derived class answers: the factory is asked for each class of the object's chain, the most
  // derived first.
  if (auto* button = qobject_cast<MemoryButton*>(object)) return new MemoryButtonAccessible(button);
  if (auto* handle = qobject_cast<HandleButton*>(object)) return new HandleAccessible(handle);
  if (auto* grid = qobject_cast<ListGrid*>(object)) return new ListGridAccessible(grid);
  if (auto* dial = dynamic_cast<DialWidget*>(object)) return new DialAccessible(dial);
  if (object->property(kSteppedNumber).isValid())
    return new SteppingAccessible(static_cast<QWidget*>(object));
  if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kTickingLabel).toBool())
    return new TickingLabelAccessible(label);
  if (IsPlainWindow(object)) return new FrameAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

namespace {

// Has the next question for `object`'s interface answered by the factory again, now that a property it
// looks at is set: an interface Qt made and keeps for it (when some event asked before) is dropped.
void AskFactoryAgain(QObject* object) {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void MarkTickingLabel(QLabel* label) {
  if (label->property(kTickingLabel).toBool()) return;
  label->setProperty(kTickingLabel, true);
  AskFactoryAgain(label);
}

void SetSteppedValue(QWidget* button, const QString& text, int number) {
  const bool first = !button->property(kSteppedNumber).isValid();
  const bool changed = button->property(kSteppedText).toString() != text;
  button->setProperty(kSteppedText, text);
  button->setProperty(kSteppedNumber, number);
  if (first) {
    AskFactoryAgain(button);
  } else if (changed && QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(button, number);
    QAccessible::updateAccessibility(&event);
  }
}

void JoinAccessibilityBusAlways() {
  // GTK's switch for leaving the AT-SPI bus, and Qt's own variable when it is set either way, are the
  // person's choice.
  if (qEnvironmentVariableIsSet("NO_AT_BRIDGE") ||
      qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
    return;
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void InstallViewAccessibility() {
  // The static's initialiser runs once even with concurrent callers, so the factory is not
  // installed twice.
  static const bool installed = [] {
    QAccessible::installFactory(&ViewAccessibleInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace zentrova::view
