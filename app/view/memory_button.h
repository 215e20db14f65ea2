#pragma once
// One button of the memory selector strip (`PaintBox0` .. `PaintBox6`, 48 × 45): gradient in the type's
// colour, a mood badge with the percent, and the short name, purple while the type is marked. The button
// only draws its face and reports the mouse; the main window owns the marks and the selection.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/view/paint_primitives.h"

namespace zentrova::view {

inline constexpr int kStripButtonWidth = 48;
inline constexpr int kStripButtonHeight = 45;

struct MemoryButtonFace {
  QString short_name;
  WinColor color = 0;
  std::uint8_t percent = 0;
  bool marked = false;  // the type's hover mark
};

// Paints a face into a button-sized rectangle at the painter's origin.
void PaintMemoryButton(QPainter& painter, int width, int height, const MemoryButtonFace& face);

class MemoryButton : public QWidget {
 public:
  // `tag` is the memory index 0..6; the handlers receive it and nothing else.
  MemoryButton(int tag, QWidget* parent = nullptr);

  int Tag() const { return tag_; }
  // Stores the face; the caller repaints.
  void SetFace(const MemoryButtonFace& face) { face_ = face; }
  const MemoryButtonFace& Face() const { return face_; }

  std::function<void(int)> on_click, on_enter, on_leave;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int tag_;
  bool pressed_ = false;
  MemoryButtonFace face_;
};

}  // namespace zentrova::view
