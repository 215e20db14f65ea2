#pragma once
// The artwork generators' random numbers: a small fixed-seed generator, so that star fields and speckles
// come out the same on every run and the committed pictures can be drawn again byte for byte.

#include <cstdint>

namespace zentrova::art {

class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  // The next number in [0, 1).
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1u << 24);
  }

 private:
  std::uint32_t state_;
};

}  // namespace zentrova::art
