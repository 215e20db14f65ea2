/*
 * Joins an error's subject and reason into what() before both strings are moved into the members.
 */
#include "app/export/word_automation.h"

#include <utility>

namespace zentrova::word {

WordError::WordError(Kind kind, std::string subject, std::string reason)
    : std::runtime_error(subject.empty() ? reason : subject + ": " + reason),
      kind_(kind),
      subject_(std::move(subject)),
      reason_(std::move(reason)) {}

}  // namespace zentrova::word
