// webpage: a stored web result page as a standalone HTML file.
//
//   webpage DIR FILE KEY PLAN OUT
//
// Reads record FILE of KEY and PLAN from the client-data store in DIR (9:
// the member's results page; 10, key 1: the family's errors and warnings
// page) and writes it to OUT as a plain HTML page (see webmarkup.h).  What
// had to be mended in the markup is named on standard error, one line
// each; the page is written all the same.
//
// Exit status: 0 the page written, 1 no store, no such record or OUT not
// written, 2 wrong arguments.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"
#include "tools/toolterm.h"
#include "tools/webmarkup.h"

namespace {

const char kUsage[] = "webpage DIR FILE KEY PLAN OUT";

constexpr uint64_t kResultsPage = 9;
constexpr uint64_t kErrorsPage = 10;

std::string Title(uint64_t file, uint64_t key, uint64_t plan) {
  const std::string of = " of " + std::string(file == kErrorsPage ? "family " : "member ") + std::to_string(key) +
                         " (plan " + std::to_string(plan) + ")";
  if (file == kResultsPage) return "Results" + of;
  if (file == kErrorsPage) return "Errors and warnings" + of;
  return "Page of file " + std::to_string(file) + of;
}

}  // namespace

int main(int argc, char** argv) {
  static const char* const kNames[] = {"DIR", "FILE", "KEY", "PLAN", "OUT"};
  if (argc < 6) {
    std::string missing;
    for (int n = argc - 1; n < 5; ++n) missing += std::string(missing.empty() ? "" : ", ") + kNames[n];
    return toolterm::UsageError(kUsage, missing + (argc == 5 ? " is missing" : " are missing"));
  }
  if (argc > 6) return toolterm::UsageError(kUsage, toolterm::OneTooMany(argv[6]));
  uint64_t file, key, plan;
  if (!toolterm::ParseUnsigned(argv[2], 99, &file) || (file != kResultsPage && file != kErrorsPage))
    return toolterm::UsageError(kUsage, "FILE is wrong: " + toolterm::Quoted(argv[2]) +
                                            " (9 the results page, 10 the errors and warnings page)");
  if (!toolterm::ParseUnsigned(argv[3], UINT32_MAX, &key))
    return toolterm::UsageError(kUsage, toolterm::WrongKey(argv[3]));
  if (!toolterm::ParseUnsigned(argv[4], 6, &plan)) return toolterm::UsageError(kUsage, toolterm::WrongPlan(argv[4]));
  const std::string dir = argv[1];
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(dir) / RYLFLAT_DatabaseName, ec))
    return toolterm::NoStore("webpage", argv[1], "give the folder the engine ran on");

  RYLFLAT_Init_t init;
  int rc = RylFlatInitRecord(dir, &init) ? RYLFLAT_Init(&init) : RYLFLAT_BADINIT;
  if (rc != RYLFLAT_OK) {
    std::fprintf(stderr, "webpage: %s\n", RylFlatCodeName(rc));
    return 1;
  }
  std::vector<unsigned char> buf(1 << 16);
  uint32_t got = 0;
  for (;;) {
    rc = RYLFLAT_GetRec(nullptr, static_cast<int32_t>(key), static_cast<int>(file), static_cast<int>(plan), buf.data(),
                        static_cast<uint32_t>(buf.size()), &got);
    if (rc != RYLFLAT_OK || got < buf.size() || buf.size() >= (size_t{1} << 31)) break;
    buf.resize(buf.size() * 2);
  }
  RYLFLAT_Close();
  if (rc != RYLFLAT_OK || got == 0) {
    std::fprintf(stderr, "webpage: no record %llu of %llu plan %llu%s%s\n", static_cast<unsigned long long>(file),
                 static_cast<unsigned long long>(key), static_cast<unsigned long long>(plan),
                 rc != RYLFLAT_OK ? ": " : "", rc != RYLFLAT_OK ? RylFlatCodeName(rc) : "");
    return 1;
  }

  const webmarkup::Page page = webmarkup::ToHtml(
      std::string_view(reinterpret_cast<const char*>(buf.data()), got), Title(file, key, plan));
  for (const std::string& note : page.notes) std::fprintf(stderr, "webpage: %s\n", note.c_str());

  FILE* out = std::fopen(argv[5], "wb");
  if (!out) {
    std::fprintf(stderr, "webpage: cannot write %s\n", toolterm::Shown(argv[5]).c_str());
    return 1;
  }
  const bool written = std::fwrite(page.html.data(), 1, page.html.size(), out) == page.html.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "webpage: cannot write %s\n", toolterm::Shown(argv[5]).c_str());
    return 1;
  }
  return 0;
}
