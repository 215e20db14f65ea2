/*
 * Keeps the link between a cue, its resource name and its Qt path in one table that every lookup
 * here searches, so a new cue needs just a row.
 */
#include "app/sound/sound_cues.h"

namespace zentrova::sound {

namespace {

struct CueName {
  Cue cue;
  const char16_t* resource;
  const char* path;
};

constexpr CueName kCueNames[] = {
    {Cue::kOpen, u"OPEN", ":/sounds/open.wav"},
    {Cue::kUser, u"USER", ":/sounds/user.wav"},
    {Cue::kAction, u"ACTION", ":/sounds/action.wav"},
};

const CueName& NameOf(Cue cue) {
  for (const CueName& n : kCueNames)
    if (n.cue == cue) return n;
  // Reached only by a cue without a row; it then shares the first row's strings.
  return kCueNames[0];
}

}  // namespace

std::optional<Cue> CueFromResourceName(QStringView name) {
  for (const CueName& n : kCueNames)
    if (name == QStringView(n.resource)) return n.cue;
  return std::nullopt;
}

QString ResourceName(Cue cue) { return QString::fromUtf16(NameOf(cue).resource); }

QString ResourcePath(Cue cue) { return QString::fromLatin1(NameOf(cue).path); }

SoundPlayer::~SoundPlayer() = default;

}  // namespace zentrova::sound
