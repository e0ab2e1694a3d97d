#pragma once
// FNV-1a (64-bit): a running hash of bytes and plain values, for cache keys and content checks.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace dw {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * kPrime;
  }
  template <class T>
  void Value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof(v));
  }
  [[nodiscard]] std::uint64_t Get() const { return value_; }

 private:
  static constexpr std::uint64_t kOffset = 14695981039346656037ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t value_ = kOffset;
};

}  // namespace dw
