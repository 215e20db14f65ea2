#pragma once
// The one error the settings file raises; its message is the text the user sees.

#include <stdexcept>
#include <string>
#include <utility>

namespace zentrova::app {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // A file that could not be written: `unwritten_path` (UTF-8) lets the message be said in the interface's
  // own language rather than in the English of what().
  SettingsError(const std::string& message, std::string unwritten_path)
      : std::runtime_error(message), unwritten_path_(std::move(unwritten_path)) {}

  // Empty unless the error is a file that could not be written.
  const std::string& UnwrittenPath() const { return unwritten_path_; }

 private:
  std::string unwritten_path_;
};

}  // namespace zentrova::app
