// PASSWORD.CPL for Linux: "VerifyScreenSavePwd" asks for the current user's password in a small window of
// its own over the saver and checks it through PAM (service "zentrova-saver"; pam_unix's setgid helper
// lets an ordinary user check their own password). Enter checks, Esc cancels; a wrong password lets the
// user try again. Only a password that PAM accepts returns nonzero: every failure keeps the screen
// locked. The typed password lives in one fixed buffer that is wiped after each check and at the end.
//
// The component runs inside the saver's Qt process, on its main thread, with a nested event loop; the
// saver lends it the keyboard and pointer grabs for the call (see platform::LendInput).

#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/system_language.h"

namespace {

constexpr const char* kService = "zentrova-saver";
// The longest answer PAM takes from a conversation, in bytes of UTF-8; longer input is refused as a
// whole, never cut to fit.
constexpr std::size_t kMaxPassword = PAM_MAX_RESP_SIZE - 1;
constexpr int kIdleMs = 60'000;            // an untouched window cancels
constexpr int kGrabRetryMs = 50;
constexpr int kGrabTries = 60;

void Wipe(void* data, std::size_t size) { explicit_bzero(data, size); }

// The typed password: a fixed buffer, so no copy is left behind by reallocation.
class Secret {
 public:
  Secret() { buffer_.fill('\0'); }
  ~Secret() { Clear(); }
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;

  // Appends `text`; false, with the input marked too long, when it does not fit. Input marked too long
  // takes nothing more until it is cleared, so it can never be checked in part.
  bool Append(const QString& text) {
    QByteArray bytes = text.toUtf8();
    const bool fits = !too_long_ && length_ + static_cast<std::size_t>(bytes.size()) <= kMaxPassword;
    if (fits) {
      std::memcpy(buffer_.data() + length_, bytes.constData(), static_cast<std::size_t>(bytes.size()));
      length_ += static_cast<std::size_t>(bytes.size());
    } else {
      too_long_ = true;
    }
    Wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
    return fits;
  }
  bool TooLong() const { return too_long_; }
  // Removes the last character (a UTF-8 lead byte and its continuation bytes).
  void Backspace() {
    while (length_ > 0) {
      const auto byte = static_cast<unsigned char>(buffer_[--length_]);
      buffer_[length_] = '\0';
      if ((byte & 0xC0) != 0x80) break;
    }
  }
  void Clear() {
    Wipe(buffer_.data(), buffer_.size());
    length_ = 0;
    too_long_ = false;
  }
  const char* Text() const { return buffer_.data(); }
  std::size_t Length() const { return length_; }

 private:
  std::array<char, kMaxPassword + 1> buffer_{};
  std::size_t length_ = 0;
  bool too_long_ = false;
};

struct ConversationData {
  const char* user;
  const char* password;
};

// Answers PAM's prompts: the password for a hidden prompt, the user name for a visible one.
int Conversation(int count, const pam_message** messages, pam_response** responses, void* data) {
  if (count <= 0) return PAM_CONV_ERR;
  const auto* answers = static_cast<const ConversationData*>(data);
  auto* replies =
      static_cast<pam_response*>(std::calloc(static_cast<std::size_t>(count), sizeof(pam_response)));
  if (replies == nullptr) return PAM_BUF_ERR;
  for (int i = 0; i < count; ++i) {
    const char* answer = nullptr;
    if (messages[i]->msg_style == PAM_PROMPT_ECHO_OFF) answer = answers->password;
    if (messages[i]->msg_style == PAM_PROMPT_ECHO_ON) answer = answers->user;
    if (answer == nullptr) continue;
    replies[i].resp = strdup(answer);
    if (replies[i].resp == nullptr) {
      for (int j = 0; j < i; ++j) {
        if (replies[j].resp != nullptr) Wipe(replies[j].resp, std::strlen(replies[j].resp));
        std::free(replies[j].resp);
      }
      std::free(replies);
      return PAM_BUF_ERR;
    }
  }
  *responses = replies;
  return PAM_SUCCESS;
}

bool CheckPassword(const std::string& user, const Secret& secret) {
  ConversationData answers{user.c_str(), secret.Text()};
  const pam_conv conversation{Conversation, &answers};
  pam_handle_t* handle = nullptr;
  if (pam_start(kService, user.c_str(), &conversation, &handle) != PAM_SUCCESS) return false;
  int status = pam_authenticate(handle, PAM_DISALLOW_NULL_AUTHTOK);
  // An expired password still proves the user; unlocking is no place to change it.
  if (status == PAM_SUCCESS) {
    status = pam_acct_mgmt(handle, 0);
    if (status == PAM_NEW_AUTHTOK_REQD) status = PAM_SUCCESS;
  }
  pam_end(handle, status);
  return status == PAM_SUCCESS;
}

std::string CurrentUser() {
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return found->pw_name;
}

enum class Refusal { kNone, kWrong, kTooLong };

QString RefusalText(Refusal refusal, bool russian) {
  if (refusal == Refusal::kTooLong) {
    return (russian ? QStringLiteral("Длиннее %1 байт: не проверяется; Backspace - стереть")
                    : QStringLiteral("Longer than %1 bytes: not checked; Backspace clears"))
        .arg(kMaxPassword);
  }
  return russian ? QStringLiteral("Неверный пароль") : QStringLiteral("Wrong password");
}

class PasswordWindow final : public QRasterWindow {
 public:
  PasswordWindow(std::string user, bool russian) : user_(std::move(user)), russian_(russian) {
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::X11BypassWindowManagerHint);
    setTitle(QStringLiteral("RoRovez"));
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleMs);
    QObject::connect(&idle_, &QTimer::timeout, &loop_, [this] { Finish(false); });
  }

  // Shows the window, takes the keyboard and pointer, and runs until the user is done.
  bool Ask() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 800, 600);
    const QSize size(460, 130);
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    show();
    raise();
    requestActivate();
    QTimer grab;
    int tries = 0;
    QObject::connect(&grab, &QTimer::timeout, &loop_, [&] {
      if (isExposed() && setKeyboardGrabEnabled(true)) {
        setMouseGrabEnabled(true);
        grab.stop();
        return;
      }
      // Without the keyboard nothing can be typed here safely: the screen stays locked.
      if (++tries >= kGrabTries) Finish(false);
    });
    grab.start(kGrabRetryMs);
    idle_.start();
    loop_.exec();
    setKeyboardGrabEnabled(false);
    setMouseGrabEnabled(false);
    hide();
    secret_.Clear();
    return result_;
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    idle_.start();
    switch (event->key()) {
      case Qt::Key_Escape:
        Finish(false);
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (!secret_.TooLong() && !user_.empty() && CheckPassword(user_, secret_)) {
          Finish(true);
          return;
        }
        refusal_ = secret_.TooLong() ? Refusal::kTooLong : Refusal::kWrong;
        secret_.Clear();
        break;
      case Qt::Key_Backspace:
        // Input refused as too long goes as a whole: a part of it is no password.
        if (secret_.TooLong()) {
          secret_.Clear();
        } else {
          secret_.Backspace();
        }
        refusal_ = Refusal::kNone;
        break;
      default: {
        const QString text = event->text();
        if (!text.isEmpty() && text[0].isPrint()) {
          refusal_ = secret_.Append(text) ? Refusal::kNone : Refusal::kTooLong;
        }
      }
    }
    update();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect box(QPoint(0, 0), size());
    painter.fillRect(box, QColor(0xE0, 0xE0, 0xE0));
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(14);
    painter.setFont(font);
    const QString who = QString::fromStdString(user_);
    const QString prompt = russian_ ? QStringLiteral("Пароль пользователя %1:").arg(who)
                                    : QStringLiteral("Password of %1:").arg(who);
    painter.drawText(QRect(16, 12, width() - 32, 20), Qt::AlignLeft | Qt::AlignVCenter, prompt);
    const QRect field(16, 40, width() - 32, 26);
    painter.fillRect(field, Qt::white);
    painter.drawRect(field.adjusted(0, 0, -1, -1));
    // One dot per typed character, never the characters.
    const int shown = static_cast<int>(std::min<std::size_t>(CharacterCount(), 40));
    painter.drawText(field.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString(shown, QChar(0x2022)));
    if (refusal_ != Refusal::kNone) {
      painter.setPen(QColor(0xC0, 0, 0));
      painter.drawText(QRect(16, 72, width() - 32, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       RefusalText(refusal_, russian_));
      painter.setPen(Qt::black);
    }
    painter.drawText(QRect(16, 98, width() - 32, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     russian_ ? QStringLiteral("Enter - проверить, Esc - отмена")
                              : QStringLiteral("Enter - check, Esc - cancel"));
  }

 private:
  std::size_t CharacterCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < secret_.Length(); ++i)
      count += (static_cast<unsigned char>(secret_.Text()[i]) & 0xC0) != 0x80;
    return count;
  }

  void Finish(bool result) {
    result_ = result;
    loop_.quit();
  }

  const std::string user_;
  const bool russian_;
  Secret secret_;
  QEventLoop loop_;
  QTimer idle_;
  bool result_ = false;
  Refusal refusal_ = Refusal::kNone;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int VerifyScreenSavePwd(std::uintptr_t /*saver_window*/) {
  // Without a window system of Qt's in this process there is no way to ask: stay locked.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  const std::string user = CurrentUser();
  if (user.empty()) return 0;
  PasswordWindow window(user, zentrova::platform::DetectLanguage());
  return window.Ask() ? 1 : 0;
}
