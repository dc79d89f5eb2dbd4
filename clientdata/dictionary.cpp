#include "clientdata/dictionary.h"

#include <cstring>
#include <string_view>

constinit cDictCache DictCache;

namespace {

// Codes that the stream reader meets without a dictionary entry.  The first
// group reads as integers (section and group numbers among them).
bool IsIntegerMarker(uint32_t code) {
  return code == 100 || code == 9988 || code == 9995 || code == 9998;
}

bool IsPlainMarker(uint32_t code) {
  return code == 9951 || code == 9989 || code == 9990 || code == 9999;
}

}  // namespace

bool cDictCache::Load(uint32_t code) {
  code &= 0xFFFF;
  ++loads_;
  std::memset(&entry_, 0, sizeof entry_);
  entry_.slot = -1;
  cachedCode_ = code;
  cacheValid_ = true;

  if (IsIntegerMarker(code)) {
    entry_.typeLetter = 'I';
    return false;
  }
  if (IsPlainMarker(code)) return false;

  // Search by halving over the sorted table.
  int lo = 0;
  int hi = kClientDictSize - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const uint32_t midCode = ClientDictTable[mid].code;
    if (midCode == code) {
      entry_ = ClientDictTable[mid];
      return true;
    }
    if (midCode < code) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return false;
}

bool cDictCache::Lookup(uint32_t code) { return Load(code); }

uint32_t cDictCache::GetListId(uint32_t code) {
  Ensure(code);
  return entry_.choiceList;
}

int32_t cDictCache::GetSlot(uint32_t code) {
  Ensure(code);
  return entry_.slot;
}

const char* cDictCache::GetName(uint32_t code) {
  Ensure(code);
  // The last byte stays NUL, so the name is always terminated.
  entry_.name[kDictNameSize - 1] = '\0';
  if (char* dot = std::strchr(entry_.name, '.')) *dot = '\0';
  return entry_.name;
}

uint32_t cDictCache::GetType(uint32_t code) {
  Ensure(code);
  return entry_.typeLetter;
}

uint32_t cDictCache::GetSubType(uint32_t code) {
  Ensure(code);
  return entry_.secondLetter;
}

uint32_t cDictCache::GetFlagBit2(uint32_t code) {
  Ensure(code);
  return (entry_.flags >> 2) & 1;
}

uint32_t cDictCache::GetFlagBit1(uint32_t code) {
  Ensure(code);
  return (entry_.flags >> 1) & 1;
}

uint32_t cDictCache::GetFlagBit0(uint32_t code) {
  Ensure(code);
  return entry_.flags & 1;
}

bool IsSecretField(uint16_t code) {
  const char* name = DictCache.GetName(code);
  if (!name || name[0] == 0) return false;
  const std::string_view n(name);
  return (n.size() >= 3 && n.substr(n.size() - 3) == "-PW") || n.find("Access-Code") != std::string_view::npos ||
         n.find("Password") != std::string_view::npos;
}
