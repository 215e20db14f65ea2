/*
 * Answers Qt's accessibility queries for painted widgets with interfaces that read the live widget
 * on each query. InstallViewAccessibility registers the factory, and ViewAccessibleInterface picks
 * a wrapper by the object's type. Buttons and the handle get one interface each, while the dial
 * and the lists derive from WithParts, which makes PartAccessible children on demand and keeps
 * them until it is destroyed. A part stores no content: it calls the functions that MakePart gave
 * it, so it follows its index and not a fixed row or value.
 */
#include "app/view/accessible_views.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/view/dial_widget.h"
#include "app/view/handle_button.h"
#include "app/view/list_grid.h"
#include "app/view/memory_button.h"

namespace zentrova::view {
namespace {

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

// The handle: a slider over the minutes of the day, its value the minute it stands on.
class HandleAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit HandleAccessible(HandleButton* handle) : QAccessibleWidget(handle, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the value base must happen before the pointer becomes void*: with two base
    // classes that subobject has its own address, and the caller casts the void* straight back to
    // QAccessibleValueInterface.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    // As text the value is a clock time, while currentValue gives the same minute as a plain
    // number.
    if (t == QAccessible::Value) return MinuteText(Handle()->Minute());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
  }
  QVariant currentValue() const override { return Handle()->Minute(); }
  void setCurrentValue(const QVariant& value) override {
    bool ok = false;
    const int minute = value.toInt(&ok);
    // Anything that is not a whole minute of the day is dropped silently: 1439 passes, while -1,
    // 1440 and unconvertible text do not. A valid minute is handed to the handle as a request;
    // nothing is stored here, so later reads still come from Minute().
    if (ok && minute >= 0 && minute < 24 * 60) Handle()->RequestMinute(minute);
  }
  QVariant maximumValue() const override { return 24 * 60 - 1; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  HandleButton* Handle() const { return static_cast<HandleButton*>(widget()); }
};

// A part of a painted widget that is not a widget of its own: a type of the dial, a row of a list. It
// reads everything through its owner's interface, which deletes it.
class PartAccessible final : public QAccessibleInterface, public QAccessibleValueInterface {
 public:
  // `name` and `rect` are called unchecked and must be set. The other three may stay empty, and
  // each empty one switches off what depends on it: no value interface, not focusable, or never
  // marked invisible.
  struct Reads {
    std::function<QString()> name;
    std::function<QRect()> rect;                // on the screen
    std::function<std::optional<int>()> value;  // a number read as the value (a percent), if any
    std::function<bool()> focused;
    std::function<bool()> shown;
  };
  PartAccessible(QAccessibleInterface* owner, QAccessible::Role role, Reads reads)
      : owner_(owner), role_(role), reads_(std::move(reads)) {}

  bool isValid() const override { return owner_->isValid(); }
  // A part has no QObject behind it, so Qt cannot find it through an object; it is known only by
  // the id that WithParts::child registers.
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
      // No number reads as empty text here, whereas currentValue has to return something and falls
      // back to 0.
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
    if (reads_.focused) {
      s.focusable = true;
      s.focused = reads_.focused();
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Offered only when there is a value to read, so a list row, which sets none, does not pass
    // for a control with a range of 0 to 100.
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
      // Cells are mapped from the viewport and not from the list itself, since a scroll area's
      // viewport can be inset by its frame or margins.
      return QRect(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    };
    reads.focused = [grid, index] { return grid && grid->hasFocus() && grid->CurrentRow() == index; };
    // A row with an empty readout is reported invisible, which also makes childAt pass over it.
    reads.shown = [grid, index] { return grid && !grid->RowReadout(index).isEmpty(); };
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
  // dynamic_cast works on any polymorphic class, while qobject_cast needs the target to declare
  // Q_OBJECT.
  if (auto* dial = dynamic_cast<DialWidget*>(object)) return new DialAccessible(dial);
  return nullptr;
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
