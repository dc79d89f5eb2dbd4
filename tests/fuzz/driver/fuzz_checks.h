// Checks the fuzz targets make of what a reader handed out.
#pragma once

#include <cstdint>

namespace fuzzcheck {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A text is the empty text or lies wholly inside [base, base + len).
inline void CheckText(const char* p, uint32_t n, const char* base, uint32_t len) {
  const auto at = reinterpret_cast<uintptr_t>(p);
  const auto b = reinterpret_cast<uintptr_t>(base);
  if (at >= b && at <= b + len) {
    Check(at + n <= b + len);
  } else {
    Check(n == 0 && *p == '\0');
  }
}

}  // namespace fuzzcheck
