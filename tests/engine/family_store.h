// Families for the engine tests: the web input markup of a member and the
// records of a client-data store, written and read as the web server would.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/flatdata/rylflat.h"
#include "tests/support/test_support.h"

namespace familystore {

// The library's file number of the members' input markup.
inline constexpr int kInputFile = 22;

// One member's markup: an identification block with the names and the
// fields given as (code, value), and, when street is given, an address
// block with it.
inline std::string Markup(const std::string& first, const std::string& last,
                          const std::vector<std::pair<int, std::string>>& fields = {},
                          const std::string& street = "") {
  std::string m = "~VIdentification~UT,T00A~I1,1~K102~D" + last + "~/K~K103~D" + first + "~/K";
  for (const auto& [code, value] : fields) m += "~K" + std::to_string(code) + "~D" + value + "~/K";
  m += "~/V";
  if (!street.empty()) m += "~VAddress~UT,T00B~I1,1~UR,G73~K1016~D" + street + "~/K~/V";
  return m;
}

// Records of the store that the library has open.
inline void PutOpen(int fileNumber, uint32_t key, int plan, const std::string& bytes) {
  RYLFLAT_SetRec(nullptr, static_cast<int32_t>(key), fileNumber, plan, bytes.data(),
                 static_cast<uint32_t>(bytes.size()));
}
inline std::string GetOpen(int fileNumber, uint32_t key, int plan) {
  std::string buffer(200000, '\0');
  uint32_t got = 0;
  RYLFLAT_GetRec(nullptr, static_cast<int32_t>(key), fileNumber, plan, buffer.data(),
                 static_cast<uint32_t>(buffer.size()), &got);
  buffer.resize(got);
  return buffer;
}

// The store in folder dir, opened for the object's life (while no engine
// runs in this process).
class Store {
 public:
  explicit Store(const std::string& dir) {
    RYLFLAT_Init_t init = testsupport::MakeInitRecord(dir);
    RYLFLAT_Init(&init);
  }
  ~Store() { RYLFLAT_Close(); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  void Put(int fileNumber, uint32_t key, int plan, const std::string& bytes) { PutOpen(fileNumber, key, plan, bytes); }
  std::string Get(int fileNumber, uint32_t key, int plan) { return GetOpen(fileNumber, key, plan); }
  void PutMember(uint32_t key, int plan, const std::string& markup) { Put(kInputFile, key, plan, markup); }
};

}  // namespace familystore
