#pragma once
// One button of the memory selector strip (`PaintBox0` .. `PaintBox6`, 48 × 45): gradient in the type's
// colour, a mood badge with the percent, and the short name, underlined and purple while the type is marked.
// Each text takes a colour of at least 4.5:1 against everything under it (see FitTextPen). The button
// only draws its face and reports the mouse and the keys; the main window owns the marks and the
// selection. It takes the focus from the keyboard (Tab), and shows it with a dotted frame.

#include <QString>
#include <QWidget>
#include <cstdint>

#include "app/view/paint_primitives.h"

namespace zentrova::view {

inline constexpr int kStripButtonWidth = 48;
inline constexpr int kStripButtonHeight = 45;
inline constexpr int kStripNameTop = 4;  // the short name's top

struct MemoryButtonFace {
  QString short_name;
  WinColor color = 0;
  std::uint8_t percent = 0;
  bool marked = false;  // the type's hover mark
};

// Paints a face into a button-sized rectangle at the painter's origin.
void PaintMemoryButton(QPainter& painter, int width, int height, const MemoryButtonFace& face,
                       TextLayer texts = TextLayer::kShown);

class MemoryButton : public QWidget {
  Q_OBJECT

 public:
  // `tag` is the memory index 0..6; the handlers receive it and nothing else.
  explicit MemoryButton(int tag, QWidget* parent = nullptr);

  int Tag() const { return tag_; }
  // Stores the face and repaints.
  void SetFace(const MemoryButtonFace& face);
  // Stores the hover mark without repainting: a mark set elsewhere shows at the button's next repaint.
  void SetMarkQuietly(bool marked) { face_.marked = marked; }
  const MemoryButtonFace& Face() const { return face_; }
  // Presses the button as a click does (a screen reader's press).
  void Press() { emit clicked(tag_); }

 signals:
  // A left press and release over the button; the pointer entering and leaving it.
  void clicked(int tag);
  void entered(int tag);
  void left(int tag);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Space or Enter presses the button; Left and Right move the focus along the strip, Home and End to its
  // ends.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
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
