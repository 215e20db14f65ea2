#pragma once
// The clock header's background `PaintBoxMain`: an 80-row gradient from white towards (128, 128, 128),
// under the date and time labels.

#include <QWidget>

namespace zentrova::view {

class HeaderWidget : public QWidget {
 public:
  explicit HeaderWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zentrova::view
