/*
 * Serves short texts from two binary files, one per language. Opening loads the group and entry
 * tables into memory and leaves the texts on disk behind an open file. A lookup goes from the
 * group to a run of entries, from the matching entry to a file position, then reads the text and
 * strips its tags. An owner object on top adds character conversion and trimming, and publishes
 * itself through a global pointer. Lookups share the file position, so they seek before reading.
 */
#include "common/prtenum.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/eventlog.h"
#include "platform/codepage/codepage.h"

cEnumTexts* CurrentEnumTexts = nullptr;

namespace {

constexpr uint32_t kHeaderSize = 96;
constexpr uint32_t kGroupEntrySize = 8;
constexpr uint32_t kWideEntrySize = 22;
constexpr uint32_t kNarrowEntrySize = 12;
constexpr int32_t kDiagnosticGroup = 9995;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Reads n bytes at offset; false when the file does not hold them all.
bool ReadAt(FILE* f, uint64_t fileSize, uint64_t offset, void* buf, uint64_t n) {
  // Testing offset first keeps the subtraction from wrapping. With a file of 100 bytes, offset 96
  // and n 8, 8 > 4 refuses the read.
  if (offset > fileSize || n > fileSize - offset) return false;
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(buf, 1, static_cast<size_t>(n), f) == n;
}

bool IsTag(const char* p, char letter) { return p[0] == '~' && (p[1] == letter || p[1] == letter - 32); }
bool IsEndTag(const char* p, char letter) {
  return p[0] == '~' && p[1] == '/' && (p[2] == letter || p[2] == letter - 32);
}

// Removes paragraph tags and the ~e ... ~/e span, in place.
void RemoveTags(char* text) {
  long lastE = -1, lastEndE = -1;
  size_t len = std::strlen(text);
  size_t i = 0;
  while (i < len) {
    if (IsTag(text + i, 'p')) {
      // The count takes the NUL along: in "ab~pc" two bytes move, 'c' and the NUL. i stays put so
      // that the character that slid into place is examined too.
      std::memmove(text + i, text + i + 2, len - i - 1);
      len -= 2;
      // A ~e seen before a paragraph tag is forgotten, so it no longer starts a cut.
      lastE = -1;
      continue;
    }
    if (IsEndTag(text + i, 'p')) {
      std::memmove(text + i, text + i + 3, len - i - 2);
      len -= 3;
      continue;
    }
    if (IsTag(text + i, 'e')) lastE = static_cast<long>(i);
    else if (IsEndTag(text + i, 'e')) lastEndE = static_cast<long>(i);
    ++i;
  }
  if (lastE >= 0 && lastEndE < 0) {
    text[lastE] = 0;
  } else if (lastE >= 0 && lastE < lastEndE) {
    // to lies past the three-character end tag. In "ab~ecd~/ef" from is 2 and to is 9, which
    // leaves "abf".
    size_t from = static_cast<size_t>(lastE), to = static_cast<size_t>(lastEndE) + 3;
    std::memmove(text + from, text + to, len - to + 1);
  }
}

}  // namespace

void cPrtEnum::FileName(char* dst, size_t size, int32_t kind, int32_t taxYear, int32_t language) {
  std::snprintf(dst, size, "ZK%cW1_%.2d.ZK%c", static_cast<char>('0' + kind), taxYear % 100,
                language == 0 ? 'E' : 'F');
}

cPrtEnum::cPrtEnum(int32_t kind, int32_t taxYear) {
  char text[64];
  if (kind < 1 || kind > 3) {
    std::snprintf(text, sizeof text, "cPrtEnum: Bad Tx [%d]\n", kind);
    EventLog(text);
    kind = 1;
  }
  if (taxYear < 1993 || taxYear > 2020) {
    std::snprintf(text, sizeof text, "cPrtEnum: Bad year [%d]\n", taxYear);
    EventLog(text);
    taxYear = 2004;
  }
  // The first failure ends the loop: without the English file the French one is not tried, and
  // lookups in it give kNotFound.
  for (int32_t language = 0; language < 2 && openResult_ == 0; ++language) {
    char name[32];
    FileName(name, sizeof name, kind, taxYear, language);
    openResult_ = OpenLanguage(lang_[language], name);
  }
}

cPrtEnum::~cPrtEnum() { Close(); }

// Early returns leave the file and tables in lang, where Close releases them; only raw has to be
// freed here.
int32_t cPrtEnum::OpenLanguage(Language& lang, const char* name) {
  lang.file = std::fopen(name, "rb");
  if (!lang.file) {
    int err = errno;
    std::printf("cPrtEnum: Could not open TxENUM file [%s] errno[%d][%s]\n", name, err,
                err == ENOENT ? "No exist" : (err == EACCES ? "No access" : ""));
    return kOpenFailed;
  }
  if (std::fseek(lang.file, 0, SEEK_END) == 0) {
    long end = std::ftell(lang.file);
    lang.fileSize = end > 0 ? static_cast<uint64_t>(end) : 0;
  }
  uint8_t header[kHeaderSize];
  if (!ReadAt(lang.file, lang.fileSize, 0, header, kHeaderSize)) return kShortGroups;
  lang.version = U32(header + 4);
  uint32_t indexOffset = U32(header + 36);
  uint32_t tableOffset = U32(header + 40);
  lang.base = U32(header + 44);

  uint8_t counts[8];
  // Before version 4 the third count has 16 bits instead of 32, and the group table follows
  // directly after it.
  uint32_t countsSize = lang.version < 4 ? 6 : 8;
  if (!ReadAt(lang.file, lang.fileSize, indexOffset, counts, countsSize)) return kShortGroups;
  lang.groupCount = U16(counts);
  lang.entryCount = U16(counts + 2);
  lang.afterCounts = lang.version < 4 ? U16(counts + 4) : U32(counts + 4);

  uint64_t groupBytes = static_cast<uint64_t>(lang.groupCount) * kGroupEntrySize;
  lang.groups = static_cast<uint8_t*>(std::calloc(1, groupBytes ? groupBytes : 1));
  if (!lang.groups) return kNoMemoryGroups;
  lang.entries = static_cast<Entry*>(std::calloc(lang.entryCount ? lang.entryCount : 1, sizeof(Entry)));
  if (!lang.entries) return kNoMemoryEntries;
  if (!ReadAt(lang.file, lang.fileSize, static_cast<uint64_t>(indexOffset) + countsSize, lang.groups, groupBytes))
    return kShortGroups;

  bool wide = lang.version >= 5;
  uint32_t entrySize = wide ? kWideEntrySize : kNarrowEntrySize;
  uint64_t tableBytes = static_cast<uint64_t>(lang.entryCount) * entrySize;
  auto* raw = static_cast<uint8_t*>(std::malloc(tableBytes ? tableBytes : 1));
  if (!raw) return wide ? kNoMemoryEntries : kNoMemoryOldEntries;
  if (!ReadAt(lang.file, lang.fileSize, tableOffset, raw, tableBytes)) {
    std::free(raw);
    return kShortEntries;
  }
  for (uint32_t i = 0; i < lang.entryCount; ++i) {
    const uint8_t* e = raw + static_cast<size_t>(i) * entrySize;
    lang.entries[i].key = wide ? U32(e) : U16(e);
    lang.entries[i].textPosition = U16(e + (wide ? 6 : 4));
    lang.entries[i].textLength = e[wide ? 8 : 6];
  }
  std::free(raw);
  return 0;
}

int32_t cPrtEnum::Lookup(char* out, uint32_t* size, int32_t group, uint32_t key, int32_t language) {
  if (group == kDiagnosticGroup) {
    EventLog("DIAG_INDEX not supported");
    return kNotFound;
  }
  uint32_t room = size ? *size : 0;
  if (room != 0 && out) out[0] = 0;
  if (size) *size = 0;
  if (language != 0 && language != 1) return kBadGroup;
  Language& lang = lang_[language];
  if (!lang.groups || !lang.entries || !lang.file) return kNotFound;
  // Group 0 is refused although the table has a slot for it; usable groups run from 1 to
  // groupCount - 1.
  if (group <= 0 || static_cast<uint32_t>(group) >= lang.groupCount) return kBadGroup;

  const uint8_t* g = lang.groups + static_cast<size_t>(group) * kGroupEntrySize;
  uint32_t first = U16(g);
  // Only the last four decimal digits count: a stored 10012 means 12 entries.
  uint32_t count = U16(g + 2) % 10000;
  const Entry* found = nullptr;
  // The entryCount bound stops a run that points past the table. Of duplicate keys the first wins.
  for (uint32_t i = first; i < first + count && i < lang.entryCount; ++i) {
    if (lang.entries[i].key == key) {
      found = &lang.entries[i];
      break;
    }
  }
  if (!found) return kNotFound;

  // From version 4 on, positions count units of 8 bytes: position 100 lies 800 bytes after base.
  uint64_t at = static_cast<uint64_t>(lang.base) +
                (lang.version >= 4 ? 8ull * found->textPosition : static_cast<uint64_t>(found->textPosition));
  if (at > lang.fileSize || std::fseek(lang.file, static_cast<long>(at), SEEK_SET) != 0) return kSeekFailed;
  if (found->textLength == 0) return kFound;
  // The stored length is one more than the characters read: 12 gives 11. Zero has already
  // returned, so the subtraction cannot wrap.
  uint32_t n = found->textLength - 1u;
  if (n > room) n = room;
  if (!out) return kFound;
  if (n > 0 && std::fread(out, 1, n, lang.file) != n) {
    out[0] = 0;
    return kReadFailed;
  }
  // n can equal room, so out must hold room + 1 bytes.
  out[n] = 0;
  RemoveTags(out);
  if (size) *size = static_cast<uint32_t>(std::strlen(out));
  return kFound;
}

void cPrtEnum::Close() {
  for (Language& lang : lang_) {
    if (lang.file) std::fclose(lang.file);
    std::free(lang.groups);
    std::free(lang.entries);
    // The reset makes a second call harmless, which cEnumTexts relies on: its destructor closes,
    // then the member's own destructor closes again.
    lang = Language{};
  }
}

cEnumTexts::cEnumTexts(int32_t taxYear) : files_(1, taxYear) { CurrentEnumTexts = this; }

cEnumTexts::~cEnumTexts() {
  // A newer object may have taken the pointer over; destroying the older one must leave it alone.
  if (CurrentEnumTexts == this) CurrentEnumTexts = nullptr;
  files_.Close();
}

char* cEnumTexts::GetText(int32_t group, uint32_t key, uint32_t maxLength, int32_t language) {
  // Without the cap, adding 11 to a value near the 32-bit limit would wrap and give a tiny buffer.
  if (maxLength > (1u << 20)) maxLength = 1u << 20;
  char* buf = static_cast<char*>(std::calloc(1, maxLength + 11));
  if (!buf) return nullptr;
  // Ten characters beyond maxLength make up for the leading number skipped below. With maxLength
  // 7, "01 Married" is read whole and gives "Married".
  uint32_t size = maxLength + 10;
  if (files_.Lookup(buf, &size, group, key, language) != cPrtEnum::kFound) {
    buf[0] = 0;
    return buf;
  }
  codepage::OemToAnsi(buf, buf, size);
  size_t skip = 0;
  while (buf[skip] == ' ' || (buf[skip] >= '0' && buf[skip] <= '9')) ++skip;
  size_t len = std::strlen(buf + skip);
  if (len > maxLength) len = maxLength;
  std::memmove(buf, buf + skip, len);
  buf[len] = 0;
  return buf;
}
