/*
 * Presents the saver's window to assistive tools as one object without children.
 * SaverAccessibleRoot installs Factory on its first call and then queries Qt, which calls Factory
 * back to build the object. The object keeps no text of its own: its name is looked up for the
 * current language, and its description joins SceneReading, stored by the last paint through
 * SceneDescription, with LockNotice.
 */
#include "saver/saver_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "model/russian_typography.h"
#include "saver/lock_texts.h"
#include "saver/saver_host.h"
#include "saver/scene.h"

namespace zentrova::saver {
namespace {

// Applies RussianTypography to Russian text only. SceneDescription passes false for the pieces it
// builds up, whatever the language, so those skip that step.
QString Text(std::string_view text, bool russian) {
  if (russian) return QString::fromStdString(model::RussianTypography(text));
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window as one object without children: the scene is a picture, read as its description, followed
// by the lock notice while one is drawn over it. A dark window on another monitor has the name alone.
class SaverAccessible : public QAccessibleObject {
 public:
  explicit SaverAccessible(SaverWindow* window) : QAccessibleObject(window), window_(window) {}

  QWindow* window() const override { return window_; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Window; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.active = window_->isActive();
    state.focusable = window_->AcceptsInput();
    // An embedded window refuses input, so it never reports focus, even while Qt counts it as
    // active.
    state.focused = window_->isActive() && window_->AcceptsInput();
    state.invisible = !window_->isVisible();
    state.readOnly = true;
    return state;
  }
  QRect rect() const override { return window_->geometry(); }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return SaverWindowName(RussianTexts);
      case QAccessible::Description: {
        if (window_->Dark()) return {};
        QString text = SceneReading;
        if (!LockNotice.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + LockNotice;
        return text;
      }
      default:
        return {};
    }
  }

 private:
  SaverWindow* window_;
};

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  // Qt offers an object's own class name and then those of its base classes, so the match is on
  // the base class; the cast then leaves other raster windows to Qt.
  if (class_name != QLatin1String("QRasterWindow")) return nullptr;
  if (auto* window = dynamic_cast<SaverWindow*>(object)) return new SaverAccessible(window);
  return nullptr;
}

}  // namespace

QString SaverWindowName(bool russian) {
  return Text((russian ? LockTextsRu : LockTextsEn).window_name, russian);
}

QString SceneDescription(const Scene& scene, bool russian) {
  const LockTexts& texts = russian ? LockTextsRu : LockTextsEn;
  if (scene.preview || scene.badges.empty()) return Text(texts.preview_description, russian);
  // Pointers are sorted so that the scene, which is const, keeps its own badge order.
  std::vector<const SceneBadge*> badges;
  for (const SceneBadge& badge : scene.badges) badges.push_back(&badge);
  std::sort(badges.begin(), badges.end(),
            [](const SceneBadge* a, const SceneBadge* b) { return a->type < b->type; });
  QStringList types;
  for (const SceneBadge* badge : badges) {
    // A title wrapped or shrunk to fit is read whole.
    types << Text(texts.scene_type, false)
                 .arg(badge->title.text.simplified())
                 .arg(static_cast<int>(badge->percent));
  }
  // The three texts go in with one call, so a percent sign and digit inside an inserted text are
  // never taken for a place marker.
  return Text(texts.scene_description, russian)
      .arg(scene.date.text, scene.time.text, types.join(Text(texts.type_separator, false)));
}

QAccessibleInterface* SaverAccessibleRoot(QWindow* window) {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
  return QAccessible::queryAccessibleInterface(window);
}

}  // namespace zentrova::saver
