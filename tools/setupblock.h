// Writes the binary setup stream that the web server hands to the engine,
// field by field, at the offsets the engine reads them from.  Used by the
// tests, the demo and the makesetup tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace setupblock {

enum class Kind { Byte, Char, I16, U16, U32, Text };

struct Field {
  const char* name;
  uint32_t offset;
  uint32_t size;
  Kind kind;
};

// Every field of the block, by name.
const std::vector<Field>& Fields();
const Field* FindField(const std::string& name);

// Size of the block that Builder writes (covers every field).
inline constexpr uint32_t kBlockSize = 8704;

class Builder {
 public:
  Builder();
  // Sets a field from its text form: a number for Byte, I16, U16 and U32, a
  // single character for Char, the text itself (cut to the field) for Text.
  // False for an unknown name or a value that does not fit.
  bool Set(const std::string& name, const std::string& value);
  // Sets "NAME=VALUE".
  bool SetAssignment(const std::string& assignment);
  // Raw bytes at an offset, for layouts the named fields do not cover.
  void SetBytes(uint32_t offset, const std::string& bytes);
  const std::vector<unsigned char>& Bytes() const { return bytes_; }
  bool WriteFile(const std::string& path) const;

 private:
  std::vector<unsigned char> bytes_;
};

}  // namespace setupblock
