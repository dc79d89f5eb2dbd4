/*
 * Shares a total between two amounts, evening out what remains.
 */
#include "common/money.h"

// Amounts 100 and 40 with total 80 give 70 and 10, leaving 30 each.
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
