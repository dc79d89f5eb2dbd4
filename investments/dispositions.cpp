#include "investments/dispositions.h"

#include <initializer_list>

// PLACEHOLDER of the dispositions (see the header).
int32_t CalcDisposition(int64_t* proceeds, int64_t* acbLeft, int64_t* gain, int64_t* reserve,
                        int64_t* giftBase, const char** pageCode) {
  for (int64_t* out : {proceeds, acbLeft, gain, reserve, giftBase})
    if (out) *out = 0;
  if (pageCode) *pageCode = nullptr;
  return 1;
}
int32_t NextDisposition(int32_t, int32_t, int64_t*, int64_t*, int64_t*, int64_t*, const char**) {
  return 0;
}
bool HasGiftMark1() { return false; }
bool HasGiftMark2() { return false; }
bool HasGiftMark4() { return false; }
