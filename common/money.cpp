#include "common/money.h"

int64_t MinAmountOf(int32_t n, const int64_t* values) {
  int64_t m = kNotComputed;
  for (int32_t i = 0; i < n; ++i) {
    if (values[i] <= m) m = values[i];
  }
  return m;
}

void SplitToEqualize(const int64_t* a, const int64_t* b, int64_t* outA, int64_t* outB, int64_t total) {
  const int64_t d = *a - *b;
  if (d > total) {
    *outA = total;
    *outB = 0;
  } else if (-d > total) {
    *outB = total;
    *outA = 0;
  } else {
    *outA = (total - d) / 2 + d;
    *outB = total - *outA;
  }
}
