// streamdump DIR PLAN KEY...: reads each member's input markup from the
// store, translates it as the family load does, and prints the record
// stream one item a line: code, dictionary name, value and companion, with
// sections and groups indented.  Latin-1 texts are printed as they are.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clientdata/dictionary.h"
#include "clientdata/recitem.h"
#include "clientdata/translator.h"
#include "engine/familyload.h"
#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"

namespace {

bool ParseNumber(const char* text, int64_t lo, int64_t hi, int64_t* out) {
  if (!*text) return false;
  int64_t v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
    if (v > hi) return false;
  }
  if (v < lo) return false;
  *out = v;
  return true;
}

const char* NameOf(uint16_t code) {
  switch (code) {
    case kItemClientNumber: return "client number";
    case kItemSectionStart: return "section";
    case kItemSectionEnd: return "end of section";
    case kItemGroupStart: return "group";
    case kItemGroupEnd: return "end of group";
    case kItemDiagnostic: return "input diagnostic";
    default: break;
  }
  return DictCache.Lookup(code) ? DictCache.Entry().name : "?";
}

void Dump(const unsigned char* data, uint32_t length) {
  const unsigned char* cursor = data;
  const unsigned char* end = data + length;
  cRecItem item;
  int depth = 0;
  while (item.Read(cursor, end)) {
    uint16_t code = item.Code();
    if (code == kItemSectionEnd || code == kItemGroupEnd) depth = depth > 0 ? depth - 1 : 0;
    std::printf("  %*s%5u %-16s", depth * 2, "", code, NameOf(code));
    if (item.Value()) std::printf(" %s", item.Value());
    if (item.Second()) std::printf(" | %s", item.Second());
    if (item.SubValue()) std::printf("  [jurisdiction %d: %s]", item.SubCode() - 9950, item.SubValue());
    if (item.Note()) std::printf("  [note: %s]", item.Note());
    std::printf("\n");
    if (code == kItemSectionStart || code == kItemGroupStart) ++depth;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int64_t plan;
  if (argc < 4 || !ParseNumber(argv[2], 0, 6, &plan)) {
    std::fprintf(stderr, "usage: streamdump DIR PLAN KEY...\n");
    return 2;
  }
  RYLFLAT_Init_t init;
  if (!RylFlatInitRecord(argv[1], &init)) return 2;
  int rc = RYLFLAT_Init(&init);
  if (rc != RYLFLAT_OK) {
    std::fprintf(stderr, "%s\n", RylFlatCodeName(rc));
    return 1;
  }
  std::vector<char> markup(kMarkupBufferSize);
  std::vector<unsigned char> stream(kMaxStreamSize);
  int status = 0;
  for (int i = 3; i < argc; ++i) {
    int64_t key;
    if (!ParseNumber(argv[i], 0, UINT32_MAX, &key)) {
      std::fprintf(stderr, "usage: streamdump DIR PLAN KEY...\n");
      status = 2;
      break;
    }
    uint32_t got = 0;
    RYLFLAT_GetRec(nullptr, static_cast<int32_t>(key), 22, static_cast<int>(plan), markup.data(),
                   kMarkupBufferSize - 1, &got);
    markup[got] = 0;
    cInputTranslator translator('E', 2005);
    uint32_t length = 0;
    bool ok = translator.Translate(static_cast<uint32_t>(key), markup.data(),
                                   static_cast<uint32_t>(strnlen(markup.data(), got)), stream.data(),
                                   kMaxStreamSize, &length);
    std::printf("member %lld: %u bytes of markup, %u bytes of record stream%s\n", static_cast<long long>(key), got,
                length, ok ? "" : " (translation failed)");
    Dump(stream.data(), length);
  }
  RYLFLAT_Close();
  return status;
}
