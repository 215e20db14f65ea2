#pragma once
// The one error the settings file raises; its message is the text the user sees.

#include <stdexcept>

namespace zentrova::app {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zentrova::app
