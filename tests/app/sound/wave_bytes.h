/*
 * Builds complete WAVE files in memory, so that tests need no sound files on disk. The sample
 * helpers turn numbers into little-endian bytes, and WaveFile wraps such bytes in the RIFF header
 * and chunks. It does not check that the data matches the stated format.
 */
#pragma once
// Small RIFF WAVE files made by the tests themselves.

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zentrova::testdata {

// Writes the lowest `size` bytes, lowest first, and drops the rest: 0x1234 with size 2 becomes 34
// 12.
inline void AppendLe(QByteArray& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A complete WAVE file: `format_tag` 1 (PCM) or 3 (IEEE float), with the 'fact' chunk for float.
inline QByteArray WaveFile(int format_tag, int channels, int rate, int bits, const QByteArray& data) {
  const bool is_float = format_tag == 3;
  // Bytes per frame: 2 channels of 16 bits make 4.
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  QByteArray fmt;
  AppendLe(fmt, static_cast<std::uint32_t>(format_tag), 2);
  AppendLe(fmt, static_cast<std::uint32_t>(channels), 2);
  AppendLe(fmt, static_cast<std::uint32_t>(rate), 4);
  AppendLe(fmt, static_cast<std::uint32_t>(rate) * block, 4);
  AppendLe(fmt, block, 2);
  AppendLe(fmt, static_cast<std::uint32_t>(bits), 2);
  // An empty extension's length field, which makes the float 'fmt ' chunk 18 bytes instead of 16.
  if (is_float) AppendLe(fmt, 0, 2);

  QByteArray body("WAVE");
  body.append("fmt ");
  AppendLe(body, static_cast<std::uint32_t>(fmt.size()), 4);
  body.append(fmt);
  if (is_float) {
    body.append("fact");
    AppendLe(body, 4, 4);
    // The number of frames; a zero block size gives 0 instead of a division by zero.
    AppendLe(body, block ? static_cast<std::uint32_t>(data.size()) / block : 0, 4);
  }
  body.append("data");
  AppendLe(body, static_cast<std::uint32_t>(data.size()), 4);
  body.append(data);

  QByteArray file("RIFF");
  // The RIFF size counts from "WAVE" on, without the 8 bytes before it.
  AppendLe(file, static_cast<std::uint32_t>(body.size()), 4);
  file.append(body);
  return file;
}

inline QByteArray Int16Samples(const std::vector<std::int16_t>& samples) {
  QByteArray out;
  for (std::int16_t s : samples) AppendLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

inline QByteArray FloatSamples(const std::vector<float>& samples) {
  QByteArray out;
  for (float s : samples) {
    std::uint32_t raw;
    // Copies the bit pattern; a cast would convert the number.
    std::memcpy(&raw, &s, sizeof raw);
    AppendLe(out, raw, 4);
  }
  return out;
}

}  // namespace zentrova::testdata
