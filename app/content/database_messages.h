#pragma once
// The text of the box that tells the user what is wrong with the content database and what to do, in the
// user's language, with the file's path; SQLite's or the system's own wording follows only as a detail
// line.

#include <QString>

#include "app/data/data_module.h"

namespace zentrova::app {

QString DatabaseMessage(const data::DatabaseFailure& failure, bool english);

}  // namespace zentrova::app
