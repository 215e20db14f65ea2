#pragma once
// What the advice panel and the points panel share: a header over a list, the panel kListPanelWidth wide,
// and the Word button over one top corner of the header, whose press the panel reports. GUI thread only.

#include <QString>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "app/view/list_geometry.h"
#include "app/view/paint_primitives.h"

class QPainter;

namespace zentrova::view {

// Paints a header `width` × `height`: a gradient from white towards `colour`, and each line at its own size
// in a colour of at least 4.5:1 against everything under it (see FitTextPen).
void PaintHeaderFace(QPainter& painter, int width, int height, model::WinColor colour,
                     const std::vector<HeaderLine>& lines, TextLayer texts = TextLayer::kShown);

class ListPanel : public QWidget {
  Q_OBJECT

 public:
  // Flat, kWordButtonSize square, the Word glyph, object name "SpeedButtonWord".
  QToolButton* WordButton() const { return word_button_; }
  // The Word button's tooltip (the Word action's text of the language).
  // The Word button's tooltip, which is also its name for a screen reader.
  void SetWordToolTip(const QString& text) {
    word_button_->setToolTip(text);
    word_button_->setAccessibleName(text);
  }

 signals:
  void wordRequested();

 protected:
  enum class WordCorner { kTopLeft, kTopRight };
  ListPanel(WordCorner corner, QWidget* parent);

  // Places `header` (`header_height` high) at the top and `list` under it, the Word button over them, and
  // keeps them so as the panel is resized. Called once, from the subclass's constructor.
  // REQUIRES: both are children of this panel.
  void Assemble(QWidget* header, int header_height, QWidget* list);

  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();

  const WordCorner corner_;
  QToolButton* word_button_;
  QWidget* header_ = nullptr;
  QWidget* list_ = nullptr;
  int header_height_ = 0;
};

}  // namespace zentrova::view
