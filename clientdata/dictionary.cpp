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

// One past the highest code of the table.
constexpr uint32_t kDictCodeLimit = 17039;

// The place of each code in the table (-1: none, and for the structural
// codes, which read as having no entry), made once: a lookup is then one
// step instead of a search by halving over the table, and a code with a
// place needs no test for the structural codes.
struct TablePlaces {
  int16_t of[kDictCodeLimit];
  TablePlaces() {
    for (int16_t& place : of) place = -1;
    for (int i = 0; i < kClientDictSize; ++i) {
      const uint32_t code = ClientDictTable[i].code;
      if (code < kDictCodeLimit && !IsIntegerMarker(code) && !IsPlainMarker(code))
        of[code] = static_cast<int16_t>(i);
    }
  }
};

}  // namespace

bool cDictCache::Load(uint32_t code) {
  code &= 0xFFFF;
  ++loads_;
  cachedCode_ = code;
  cacheValid_ = true;

  if (code < kDictCodeLimit) {
    static const TablePlaces places;
    const int16_t place = places.of[code];
    if (place >= 0) {
      entry_ = ClientDictTable[place];
      return true;
    }
  }
  std::memset(&entry_, 0, sizeof entry_);
  entry_.slot = -1;
  if (IsIntegerMarker(code)) entry_.typeLetter = 'I';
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
