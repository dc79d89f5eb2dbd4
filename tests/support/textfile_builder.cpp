#include "tests/support/textfile_builder.h"

#include <algorithm>

namespace testsupport {
namespace {
void Put16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, size_t at, uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}
}  // namespace

std::string BuildTextFile(uint32_t version, const std::vector<TextFileEntry>& input, uint16_t groupCount) {
  std::vector<TextFileEntry> entries = input;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TextFileEntry& a, const TextFileEntry& b) { return a.group < b.group; });
  bool wide = version >= 5;
  uint32_t countsSize = version < 4 ? 6 : 8;
  uint32_t entrySize = wide ? 22 : 12;
  uint32_t indexOffset = 96;
  uint32_t tableOffset = indexOffset + countsSize + 8u * groupCount;
  uint32_t base = tableOffset + entrySize * static_cast<uint32_t>(entries.size());
  base = (base + 7) & ~7u;
  std::string file(base, '\0');
  Put32(file, 4, version);
  Put32(file, 36, indexOffset);
  Put32(file, 40, tableOffset);
  Put32(file, 44, base);
  Put16(file, indexOffset, groupCount);
  Put16(file, indexOffset + 2, static_cast<uint32_t>(entries.size()));
  for (uint16_t g = 0; g < groupCount; ++g) {
    uint32_t first = 0, count = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].group != g) continue;
      if (count == 0) first = static_cast<uint32_t>(i);
      ++count;
    }
    Put16(file, indexOffset + countsSize + 8u * g, first);
    Put16(file, indexOffset + countsSize + 8u * g + 2, count);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    uint32_t at = tableOffset + entrySize * static_cast<uint32_t>(i);
    uint32_t textAt = static_cast<uint32_t>(file.size()) - base;
    uint32_t position = wide || version >= 4 ? textAt / 8 : textAt;
    if (wide) Put32(file, at, entries[i].key);
    else Put16(file, at, entries[i].key);
    Put16(file, at + (wide ? 6 : 4), position);
    file[at + (wide ? 8 : 6)] = static_cast<char>(entries[i].text.size() + 1);
    file += entries[i].text;
    file.push_back('\0');
    while ((file.size() - base) % 8) file.push_back('\0');
  }
  return file;
}

}  // namespace testsupport
