/*
 * Builds a fixed-layout binary block in memory from text values and writes it to a file. A table
 * gives each name its offset, size and kind; Set looks the name up, checks the value by kind and
 * stores it in a block that starts as zeros. SetAssignment goes through Set, while SetBytes
 * bypasses the table and can lengthen the block. WriteFile puts out the bytes as they stand, so
 * the settings have to come before it.
 */
#include "tools/setupblock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace setupblock {

const std::vector<Field>& Fields() {
  // An entry's offset plus size has to stay within kBlockSize, as Set writes straight to the
  // offset; the furthest one ends at 8293 + 50 = 8343. For I16, U16 and U32 the size is also the
  // number of bytes stored.
  static const std::vector<Field> kFields = {
      {"LayoutCode", 780, 2, Kind::I16},
      {"SetupOptionArea", 830, 34, Kind::Text},
      {"EfileChannel", 890, 1, Kind::Byte},
      {"EditionCode", 894, 2, Kind::I16},
      {"StationCode", 980, 4, Kind::Text},
      {"VersionNumber", 984, 2, Kind::I16},
      {"TestTransmission", 992, 1, Kind::Char},
      {"SetupFlags", 1012, 2, Kind::U16},
      {"EngineLanguage", 1062, 1, Kind::Char},
      {"TaxYear", 2130, 2, Kind::U16},
      {"FederalInfoText", 2302, 41, Kind::Text},
      {"LogDirectory", 2847, 257, Kind::Text},
      {"LibraryDirectory", 3470, 257, Kind::Text},
      {"InitWord", 5200, 4, Kind::U32},
      {"InitBytes", 5204, 512, Kind::Text},
      {"FederalTransmitterId", 5756, 6, Kind::Text},
      {"SecondFederalId", 5764, 6, Kind::Text},
      {"ThirdFederalId", 5772, 8, Kind::Text},
      {"DefaultQuebecFiling", 5782, 1, Kind::Byte},
      {"FederalEfileSetUp", 5784, 1, Kind::Byte},
      {"QuebecEfileSetUp", 5785, 1, Kind::Byte},
      {"DefaultFederalFiling", 5786, 1, Kind::Byte},
      {"QuebecSenderId", 7042, 6, Kind::Text},
      {"SecondQuebecId", 7954, 6, Kind::Text},
      {"FilerNumberText", 8293, 50, Kind::Text},
  };
  return kFields;
}

const Field* FindField(const std::string& name) {
  for (const Field& f : Fields())
    if (name == f.name) return &f;
  return nullptr;
}

Builder::Builder() : bytes_(kBlockSize, 0) {}

namespace {

bool ParseNumber(const std::string& text, int64_t lo, int64_t hi, int64_t* out) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Checked at each digit, this cap keeps v far from int64 overflow and still lies above the
    // largest U32.
    if (v > (int64_t{1} << 33)) return false;
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

// Numbers and single characters are checked before anything is stored, so a refused value leaves
// the block unchanged.
bool Builder::Set(const std::string& name, const std::string& value) {
  const Field* f = FindField(name);
  if (!f) return false;
  unsigned char* at = bytes_.data() + f->offset;
  int64_t v = 0;
  switch (f->kind) {
    case Kind::Byte:
      if (!ParseNumber(value, 0, 255, &v)) return false;
      at[0] = static_cast<unsigned char>(v);
      return true;
    case Kind::Char:
      if (value.size() != 1) return false;
      at[0] = static_cast<unsigned char>(value[0]);
      return true;
    case Kind::I16:
      if (!ParseNumber(value, -32768, 32767, &v)) return false;
      break;
    case Kind::U16:
      if (!ParseNumber(value, 0, 65535, &v)) return false;
      break;
    case Kind::U32:
      if (!ParseNumber(value, 0, 4294967295LL, &v)) return false;
      break;
    case Kind::Text:
      // Clearing first removes the tail of a longer earlier value. Text that fills the field gets
      // no closing zero.
      std::memset(at, 0, f->size);
      std::memcpy(at, value.data(), value.size() < f->size ? value.size() : f->size);
      return true;
  }
  uint64_t u = static_cast<uint64_t>(v);
  // Stores the low byte first on any host; -2 in an I16 field becomes FE FF.
  for (uint32_t i = 0; i < f->size; ++i) at[i] = static_cast<unsigned char>(u >> (8 * i));
  return true;
}

bool Builder::SetAssignment(const std::string& assignment) {
  // Splits at the first equals sign, so the value may hold more of them.
  size_t eq = assignment.find('=');
  if (eq == std::string::npos) return false;
  return Set(assignment.substr(0, eq), assignment.substr(eq + 1));
}

void Builder::SetBytes(uint32_t offset, const std::string& bytes) {
  if (offset + bytes.size() > bytes_.size()) bytes_.resize(offset + bytes.size(), 0);
  std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
}

bool Builder::WriteFile(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes_.data(), 1, bytes_.size(), f) == bytes_.size();
  // fclose comes first so that the file is closed after a short write too; its result counts
  // because buffered bytes may be written only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace setupblock
