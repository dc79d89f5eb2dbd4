// Reads a stored next-year history record back for tests: its entries
// (u16 little-endian code, a non-empty text, NUL), and the instances of a
// section as "code:text|" strings, the end byte 0x7F shown as "<end>".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/recitem.h"

namespace testsupport {

struct HistoryEntry {
  uint16_t code;
  std::string text;
};

// The entries of bytes; false (with the entries read so far) when an entry
// is empty or cut off.
inline bool DecodeHistory(const std::string& bytes, std::vector<HistoryEntry>* out) {
  for (size_t i = 0; i < bytes.size();) {
    if (bytes.size() - i < 4) return false;
    const uint16_t code = ReadU16(reinterpret_cast<const unsigned char*>(bytes.data() + i));
    const size_t nul = bytes.find('\0', i + 2);
    if (nul == std::string::npos || nul == i + 2) return false;
    out->push_back({code, bytes.substr(i + 2, nul - i - 2)});
    i = nul + 1;
  }
  return true;
}

inline std::string ShownText(const std::string& text) { return text == "\x7F" ? "<end>" : text; }

// The entries inside each instance of section, one string per instance,
// each entry as "code:text|" (sub-section marks included).
inline std::vector<std::string> HistorySections(const std::string& bytes, int section) {
  std::vector<HistoryEntry> entries;
  DecodeHistory(bytes, &entries);
  std::vector<std::string> out;
  bool inside = false;
  for (const HistoryEntry& e : entries) {
    if (e.code == kItemSectionStart) {
      inside = e.text == std::to_string(section);
      if (inside) out.emplace_back();
    } else if (e.code == kItemSectionEnd) {
      inside = false;
    } else if (inside) {
      out.back() += std::to_string(e.code) + ":" + ShownText(e.text) + "|";
    }
  }
  return out;
}

}  // namespace testsupport
