// Builds per-year text files (the layout cPrtEnum reads) for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct TextFileEntry {
  uint16_t group;
  uint32_t key;
  std::string text;  // stored with its terminator; length byte = size + 1
};

// Version 5 and above: 22-byte entries, texts at base + 8 x position.
// Version 3 and below: 12-byte entries, texts at base + position.
std::string BuildTextFile(uint32_t version, const std::vector<TextFileEntry>& entries, uint16_t groupCount);

}  // namespace testsupport
