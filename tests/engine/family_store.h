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

// A valid SIN made from text (the first digit 1 to 7, the check digit
// last), so that members with different names have different numbers.
inline std::string SinFor(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  int d[9];
  d[0] = 1 + static_cast<int>(h % 7);
  h /= 7;
  for (int i = 1; i < 8; ++i, h /= 10) d[i] = static_cast<int>(h % 10);
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += i % 2 == 0 ? d[i] : (2 * d[i]) / 10 + (2 * d[i]) % 10;
  d[8] = (10 - sum % 10) % 10;
  std::string sin;
  for (int i = 0; i < 9; ++i) {
    if (i == 3 || i == 6) sin += ' ';
    sin += static_cast<char>('0' + d[i]);
  }
  return sin;
}

// Codes of the identification and address items.
inline constexpr int kSin = 107;
inline constexpr int kBirthDate = 108;
inline constexpr int kMaritalStatus = 701;
inline constexpr int kProvResidence = 703;
inline constexpr int kLanguage = 704;
inline constexpr int kRelation = 705;
inline constexpr int kStreet = 1016;
inline constexpr int kCity = 1017;
inline constexpr int kPostCode = 1019;
inline constexpr int kMailProvince = 7001;
inline constexpr int kNoIncome = 12921;     // 1 no income in the year, 2 income
// The answer to the GST/HST credit question: an optimiser record (item 26
// of Optimize) whose control 44 applies for the credit and 45 does not.
inline const std::string kGstCreditDeclined =
    "~VOptimiser~UT,T00OP~I1,1~UR,G149~K14259~D26~/K~K14260~D45~/K~/V";

// One member's markup: an identification block with the names and the
// fields given as (code, value), and an address block.  What the input
// checks ask for is filled in where fields do not give it; a value ""
// leaves the item out.  A member whose fields give a relation (705) is a
// dependant, who needs a date of birth only (21-06-2001).  Anyone else
// files a return: born 14-03-1970, a valid SIN made from the names, single,
// resident of Ontario, English, with income, not applying for the GST/HST
// credit, living at street (125 Rideau St when empty), Ottawa, Ontario,
// K1N 5X1.  Address codes among fields go to the address block.
inline std::string Markup(const std::string& first, const std::string& last,
                          const std::vector<std::pair<int, std::string>>& fields = {},
                          const std::string& street = "") {
  const auto given = [&fields](int code) {
    for (const auto& f : fields)
      if (f.first == code) return true;
    return false;
  };
  const bool dependant = given(kRelation);
  std::vector<std::pair<int, std::string>> id, address;
  const auto isAddress = [](int code) {
    return code == kStreet || code == kCity || code == kPostCode || code == kMailProvince;
  };
  for (const auto& f : fields) (isAddress(f.first) ? address : id).push_back(f);
  const auto fill = [&given](std::vector<std::pair<int, std::string>>& to, int code, const std::string& value) {
    if (!given(code)) to.emplace_back(code, value);
  };
  if (dependant) {
    fill(id, kBirthDate, "21-06-2001");
  } else {
    fill(id, kSin, SinFor(first + " " + last));
    fill(id, kBirthDate, "14-03-1970");
    fill(id, kMaritalStatus, "1");
    fill(id, kProvResidence, "6");
    fill(id, kLanguage, "1");
    fill(id, kNoIncome, "2");
    if (!given(kStreet)) address.emplace_back(kStreet, street.empty() ? "125 Rideau St" : street);
    fill(address, kCity, "Ottawa");
    fill(address, kMailProvince, "6");
    fill(address, kPostCode, "K1N 5X1");
  }
  if (dependant && !street.empty() && !given(kStreet)) address.emplace_back(kStreet, street);
  const auto items = [](const std::vector<std::pair<int, std::string>>& list) {
    std::string m;
    for (const auto& [code, value] : list)
      if (!value.empty()) m += "~K" + std::to_string(code) + "~D" + value + "~/K";
    return m;
  };
  std::string m = "~VIdentification~UT,T00A~I1,1~K102~D" + last + "~/K~K103~D" + first + "~/K" + items(id) + "~/V";
  const std::string block = items(address);
  if (!block.empty()) m += "~VAddress~UT,T00B~I1,1~UR,G73" + block + "~/V";
  if (!dependant) m += kGstCreditDeclined;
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
