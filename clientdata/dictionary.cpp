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

// Made on the first load of any cache and kept; out of line so that a
// load, which runs for nearly every item read, saves no registers for it.
[[gnu::noinline]] const int16_t* MadeTablePlaces() {
  static const TablePlaces places;
  return places.of;
}

}  // namespace

bool cDictCache::Load(uint32_t code) {
  code &= 0xFFFF;
  ++loads_;
  cachedCode_ = code;
  cacheValid_ = true;
  nameCopied_ = false;
  entryCopied_ = false;

  if (code < kDictCodeLimit) {
    if (!places_) places_ = MadeTablePlaces();
    const int16_t place = places_[code];
    if (place >= 0) {
      row_ = &ClientDictTable[place];
      return true;
    }
  }
  row_ = IsIntegerMarker(code) ? &kDictIntegerMarkerEntry : &kDictNoEntry;
  return false;
}

bool cDictCache::Lookup(uint32_t code) { return Load(code); }

const char* cDictCache::GetName(uint32_t code) {
  Ensure(code);
  if (!nameCopied_) {
    std::memcpy(name_, row_->name, kDictNameSize);
    // The last byte stays NUL, so the name is always terminated.
    name_[kDictNameSize - 1] = '\0';
    if (char* dot = std::strchr(name_, '.')) *dot = '\0';
    nameCopied_ = true;
    entryCopied_ = false;
  }
  return name_;
}

const ClientDictEntry& cDictCache::Entry() const {
  if (!entryCopied_) {
    entry_ = *row_;
    if (nameCopied_) std::memcpy(entry_.name, name_, kDictNameSize);
    entryCopied_ = true;
  }
  return entry_;
}

bool IsSecretField(uint16_t code) {
  const char* name = DictCache.GetName(code);
  if (!name || name[0] == 0) return false;
  const std::string_view n(name);
  return (n.size() >= 3 && n.substr(n.size() - 3) == "-PW") || n.find("Access-Code") != std::string_view::npos ||
         n.find("Password") != std::string_view::npos;
}
