#include "investments/capamounts.h"

#include <algorithm>

void CapAmountsByTotal(int64_t* total, std::initializer_list<int64_t*> amounts) {
  if (!total) return;
  for (int64_t* amount : amounts) {
    if (!amount) break;
    *amount = std::min(*amount, *total);
    *total = std::max<int64_t>(*total - *amount, 0);
  }
}
