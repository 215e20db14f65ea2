#include "app/message_boxes.h"

#include <QMessageBox>
#include <QPointer>

namespace zentrova::app {
namespace {

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}

  void Notice(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent_);
    box.exec();
  }
  void Attention(const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent_);
    box.exec();
  }
  bool Question(const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent_);
    return box.exec() == QMessageBox::Yes;
  }
  void DatabaseError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка!"), text, QMessageBox::Ok, parent_);
    box.exec();
  }
  void UncaughtError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent_);
    box.exec();
  }

 private:
  QPointer<QWidget> parent_;
};

}  // namespace

std::unique_ptr<MessageBoxes> MakeQtMessageBoxes(QWidget* parent) {
  return std::make_unique<QtMessageBoxes>(parent);
}

}  // namespace zentrova::app
