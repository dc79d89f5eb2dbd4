// Random client texts through the X12 segment composer, the segment builder
// and the cleaning of segment edit records.  Whatever the texts hold, a
// composed segment is one segment: no byte below 32, no ":" but ISA16, no
// trailing separator, at most 17 elements; an edit record's text keeps no
// control byte.
//
// Input: 1 byte choosing the segment identifier (including unknown ones),
// 1 byte for the builder's prefix letter and its trimming, then the
// elements separated by NUL bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "tests/fuzz/driver/fuzz_checks.h"

using fuzzcheck::Check;

namespace {

void CheckSegment(const std::string& text, int32_t id, bool composed) {
  for (unsigned char c : text) Check(c >= 32);
  const char* name = X12SegmentName(id);
  if (name) Check(text.compare(0, std::strlen(name), name) == 0);
  if (text.size() > 1) Check(text.back() != '*');
  size_t element = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '*') {
      ++element;
      continue;
    }
    if (text[i] == ':') Check(composed && id == kSegISA && element == 16);
  }
  if (composed) {
    Check(element <= kX12MaxElements);
    // 200 characters, one more element may reach 201, and a separator for
    // each element left empty.
    Check(text.size() <= kX12SegmentLimit + 1 + kX12MaxElements);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 16)) return 0;
  const int32_t id = static_cast<int32_t>(data[0] % 21) - 1;  // -1 .. 19
  const uint8_t letterByte = data[1];
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t nul = rest.find('\0', start);
    parts.push_back(rest.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
    if (nul == std::string::npos || parts.size() == 20) break;
    start = nul + 1;
  }
  std::vector<const char*> elements;
  for (const auto& p : parts) elements.push_back(p.c_str());

  std::string text;
  const bool ok = ComposeX12Segment(id, elements.data(), static_cast<uint32_t>(elements.size()), &text);
  Check(ok == (X12SegmentName(id) != nullptr));
  if (ok) CheckSegment(text, id, true);

  X12PrefixLetter = (letterByte & 0x7F) >= 'A' && (letterByte & 0x7F) <= 'Z' ? (letterByte & 0x7F) : 0;
  {
    cX12Segment builder(id, (letterByte & 0x80) != 0);
    for (const char* e : elements) builder.AddText(e);
    builder.AddInt(letterByte).AddInt64(static_cast<int64_t>(size) - 100);
    const char* built = builder.Text();
    Check(built != nullptr);
    CheckSegment(built, id, false);
  }
  X12PrefixLetter = 0;

  std::string record = rest;
  CleanEditRecordText(record);
  for (unsigned char c : record) Check(c >= 32 && c != '_');
  return 0;
}
