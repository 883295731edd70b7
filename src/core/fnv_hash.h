#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// FNV-1a over the bytes of each value added; floats by their bits, so a
// change in the last place shows.
class Fnv1aHash {
public:
  template <class T>
  void Add(T v) {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ull;
  }
  std::uint64_t Value() const { return h_; }

private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};
