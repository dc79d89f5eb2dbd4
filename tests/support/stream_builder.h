// Builds record streams for tests: items and sub-parts as a little-endian
// code, the text and a NUL.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/family.h"

namespace testsupport {

// One item (or sub-part): code, text, NUL.
inline std::string StreamItem(uint16_t code, const std::string& text) {
  std::string s;
  s.push_back(static_cast<char>(code & 0xFF));
  s.push_back(static_cast<char>(code >> 8));
  return s + text + std::string(1, '\0');
}

class StreamBuilder {
 public:
  StreamBuilder& Item(uint16_t code, const std::string& text) {
    bytes_ += StreamItem(code, text);
    return *this;
  }
  // A sub-part after the item before it (a jurisdiction value or a note).
  StreamBuilder& Sub(uint16_t code, const std::string& text) { return Item(code, text); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Gives family entry the stream (a heap copy, NUL-terminated as the family
// load leaves it), freeing the one it held.
inline void SetEntryStream(PersDBRec& entry, const std::string& stream) {
  std::free(entry.stream);
  entry.stream = static_cast<char*>(std::malloc(stream.size() + 1));
  if (!stream.empty()) std::memcpy(entry.stream, stream.data(), stream.size());
  entry.stream[stream.size()] = 0;
  entry.streamSize = static_cast<uint32_t>(stream.size() + 1);
}

}  // namespace testsupport
