// streamdump DIR KEY [KEY ...] PLAN: reads each member's input markup from
// the store, translates it as the family load does, and prints the record
// stream one item a line: code, dictionary name, value and companion, with
// sections and groups indented; passwords and access codes masked.  Latin-1 texts are shown in UTF-8 (see
// toolterm.h).
//
// Exit status: 0 done, 1 no store in DIR or a library failure, 2 wrong
// arguments (a usage line that names the wrong one).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "clientdata/dictionary.h"
#include "clientdata/recitem.h"
#include "clientdata/translator.h"
#include "engine/familyload.h"
#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"
#include "tools/toolterm.h"

namespace {

// The store's file number of a member's input markup.
constexpr int kInputFile = 22;

const char kUsage[] = "streamdump DIR KEY [KEY ...] PLAN";
const char kMaskedText[] = "********";

std::string Shown(const char* text) { return toolterm::Latin1ForTerminal(text, false); }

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
    // Passwords and access codes are shown masked, as on every listing.
    const bool secret = IsSecretField(code);
    if (item.Value()) std::printf(" %s", secret && item.Value()[0] ? kMaskedText : Shown(item.Value()).c_str());
    if (item.Second()) std::printf(" | %s", secret && item.Second()[0] ? kMaskedText : Shown(item.Second()).c_str());
    if (item.SubValue())
      std::printf("  [jurisdiction %d: %s]", item.SubCode() - 9950,
                  secret && item.SubValue()[0] ? kMaskedText : Shown(item.SubValue()).c_str());
    if (item.Note()) std::printf("  [note: %s]", Shown(item.Note()).c_str());
    std::printf("\n");
    if (code == kItemSectionStart || code == kItemGroupStart) ++depth;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return toolterm::UsageError(kUsage, "DIR, KEY and PLAN are missing");
  if (argc < 3) return toolterm::UsageError(kUsage, "KEY and PLAN are missing");
  if (argc < 4) return toolterm::UsageError(kUsage, "PLAN is missing");
  uint64_t plan;
  if (!toolterm::ParseUnsigned(argv[argc - 1], 6, &plan))
    return toolterm::UsageError(kUsage, toolterm::WrongPlan(argv[argc - 1]));
  std::vector<uint32_t> keys;
  for (int i = 2; i < argc - 1; ++i) {
    uint64_t key;
    if (!toolterm::ParseUnsigned(argv[i], UINT32_MAX, &key))
      return toolterm::UsageError(kUsage, toolterm::WrongKey(argv[i]));
    keys.push_back(static_cast<uint32_t>(key));
  }
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(argv[1]) / RYLFLAT_DatabaseName, ec))
    return toolterm::NoStore("streamdump", argv[1], "load the members with flatdata DIR put 22 KEY PLAN FILE");

  RYLFLAT_Init_t init;
  int rc = RylFlatInitRecord(argv[1], &init) ? RYLFLAT_Init(&init) : RYLFLAT_BADINIT;
  if (rc != RYLFLAT_OK) {
    std::fprintf(stderr, "streamdump: %s\n", RylFlatCodeName(rc));
    return 1;
  }
  std::vector<char> markup(kMarkupBufferSize);
  std::vector<unsigned char> stream(kMaxStreamSize);
  for (const uint32_t key : keys) {
    uint32_t got = 0;
    RYLFLAT_GetRec(nullptr, static_cast<int32_t>(key), kInputFile, static_cast<int>(plan), markup.data(),
                   kMarkupBufferSize - 1, &got);
    markup[got] = 0;
    cInputTranslator translator('E', 2005);
    uint32_t length = 0;
    bool ok = translator.Translate(key, markup.data(), static_cast<uint32_t>(strnlen(markup.data(), got)),
                                   stream.data(), kMaxStreamSize, &length);
    std::printf("member %u: %u bytes of markup, %u bytes of record stream%s\n", key, got, length,
                ok ? "" : " (translation failed)");
    Dump(stream.data(), length);
  }
  RYLFLAT_Close();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
