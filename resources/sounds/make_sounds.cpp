// Synthesises the desktop program's three sound cues and writes them as RIFF WAVE files:
//   zentrova_make_sounds <output folder>
// writes open.wav (PCM 16-bit stereo, 1.91 s), user.wav (IEEE float mono, 1.33 s) and action.wav
// (IEEE float mono, 0.29 s), all at 44100 Hz. The build runs it and embeds the files; nothing random is
// involved, so every run gives the same bytes.
//
// Each note is a few sine partials under a short raised-cosine attack and an exponential decay; each cue
// ends in a raised-cosine fade to exact silence, so neither end clicks when a player starts or cuts it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Partial {
  double ratio;      // of the note's frequency
  double amplitude;  // relative to the fundamental
  double decay;      // seconds for the amplitude to fall by a factor e
};

struct Note {
  double onset;      // seconds from the start of the cue
  double frequency;  // Hz
  double level;
  double pan;  // -1 left .. +1 right; ignored for mono
};

struct Voice {
  double attack;  // seconds of the raised-cosine rise
  std::vector<Partial> partials;
};

// Renders notes into `channels` interleaved channels of `frames` frames, then fades the tail out over
// `fade` seconds and scales the peak to `peak`.
std::vector<double> Render(const Voice& voice, const std::vector<Note>& notes, int channels, int frames,
                           double fade, double peak) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  std::vector<double> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0);
  for (const Note& note : notes) {
    // Constant-power pan.
    const double angle = (note.pan + 1.0) * std::numbers::pi / 4.0;
    const double gains[2] = {std::cos(angle), std::sin(angle)};
    const int first = static_cast<int>(std::lround(note.onset * kRate));
    for (int i = first; i < frames; ++i) {
      const double t = static_cast<double>(i - first) / kRate;
      const double rise = t < voice.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / voice.attack) : 1.0;
      double value = 0.0;
      for (const Partial& p : voice.partials) {
        const double f = note.frequency * p.ratio;
        if (f >= kRate / 2.0) continue;
        value += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t);
      }
      value *= rise * note.level;
      for (int c = 0; c < channels; ++c) {
        const double gain = channels == 1 ? 1.0 : gains[c % 2];
        out[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] +=
            value * gain;
      }
    }
  }
  const int fade_frames = static_cast<int>(fade * kRate);
  for (int i = frames - fade_frames; i < frames; ++i) {
    // Reaches exactly 0 at the last frame.
    const double x = static_cast<double>(frames - 1 - i) / (fade_frames - 1);
    const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    for (int c = 0; c < channels; ++c)
      out[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *=
          gain;
  }
  double max = 0.0;
  for (double v : out) max = std::max(max, std::abs(v));
  if (max > 0.0)
    for (double& v : out) v *= peak / max;
  return out;
}

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// A soft two-note chime: a fifth upwards, short and quiet.
std::vector<double> Action() {
  const Voice chime{0.004, {{1.0, 1.0, 0.080}, {2.0, 0.22, 0.040}, {3.0, 0.06, 0.025}}};
  const std::vector<Note> notes{{0.000, 880.00, 1.0, 0.0}, {0.055, 1318.51, 0.85, 0.0}};
  return Render(chime, notes, 1, Frames(0.29), 0.040, 0.45);
}

// A bell-like pair, G5 then C6: inharmonic upper partials that die away faster than the body.
std::vector<double> User() {
  const Voice bell{
      0.006,
      {{1.0, 1.0, 0.42}, {0.5, 0.18, 0.55}, {2.0, 0.30, 0.22}, {2.76, 0.16, 0.12}, {5.40, 0.05, 0.05}}};
  const std::vector<Note> notes{{0.000, 783.99, 0.9, 0.0}, {0.240, 1046.50, 1.0, 0.0}};
  return Render(bell, notes, 1, Frames(1.33), 0.150, 0.45);
}

// A rising C major arpeggio spread a little from left to right.
std::vector<double> Open() {
  const Voice piano{0.008, {{1.0, 1.0, 0.60}, {2.0, 0.30, 0.28}, {3.0, 0.10, 0.16}, {4.0, 0.04, 0.10}}};
  const std::vector<Note> notes{{0.000, 523.25, 0.95, -0.35},
                                {0.160, 659.26, 0.90, -0.12},
                                {0.320, 783.99, 0.90, 0.12},
                                {0.480, 1046.50, 1.00, 0.35}};
  return Render(piano, notes, 2, Frames(1.91), 0.250, 0.50);
}

class WaveWriter {
 public:
  void Tag(const char* four) { bytes_.insert(bytes_.end(), four, four + 4); }
  void U16(std::uint32_t v) {
    for (int i = 0; i < 2; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::vector<char>& bytes() { return bytes_; }

 private:
  std::vector<char> bytes_;
};

// A complete RIFF WAVE file. Float files carry the 18-byte format chunk and the 'fact' chunk that
// non-PCM WAVE files need; PCM files the plain 16-byte format chunk.
std::vector<char> Wave(const std::vector<double>& samples, int channels, bool is_float) {
  const std::uint32_t bits = is_float ? 32 : 16;
  const std::uint32_t block = static_cast<std::uint32_t>(channels) * bits / 8;
  const std::uint32_t frames =
      static_cast<std::uint32_t>(samples.size()) / static_cast<std::uint32_t>(channels);
  const std::uint32_t data_size = frames * block;
  const std::uint32_t fmt_size = is_float ? 18 : 16;
  const std::uint32_t riff_size = 4 + (8 + fmt_size) + (is_float ? 12 : 0) + (8 + data_size);

  WaveWriter w;
  w.Tag("RIFF");
  w.U32(riff_size);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(fmt_size);
  w.U16(is_float ? 3 : 1);  // WAVE_FORMAT_IEEE_FLOAT or WAVE_FORMAT_PCM
  w.U16(static_cast<std::uint32_t>(channels));
  w.U32(kRate);
  w.U32(kRate * block);
  w.U16(block);
  w.U16(bits);
  if (is_float) {
    w.U16(0);  // no extra format bytes
    w.Tag("fact");
    w.U32(4);
    w.U32(frames);
  }
  w.Tag("data");
  w.U32(data_size);
  for (double s : samples) {
    if (is_float) {
      const float f = static_cast<float>(s);
      std::uint32_t raw;
      static_assert(sizeof raw == sizeof f);
      std::memcpy(&raw, &f, sizeof raw);
      w.U32(raw);
    } else {
      const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
      w.U16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
  }
  return w.bytes();
}

bool WriteFile(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "zentrova_make_sounds: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = WriteFile(folder + "/open.wav", Wave(Open(), 2, false)) &&
                  WriteFile(folder + "/user.wav", Wave(User(), 1, true)) &&
                  WriteFile(folder + "/action.wav", Wave(Action(), 1, true));
  return ok ? 0 : 1;
}
