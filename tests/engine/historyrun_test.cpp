// The next-year history record of a run: stored under file 1006 for the
// member once the output phase is over, as a well-formed record stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "clientdata/recitem.h"
#include "tests/engine/testmode_run.h"

namespace {

class HistoryRunTest : public testmoderun::TestModeRun {};

struct Entry {
  uint16_t code;
  std::string text;
};

// The entries of a stored record; false when an entry is empty or cut off.
bool Entries(const std::string& bytes, std::vector<Entry>* out) {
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

// The contributor of the RRSP family: the RRSP output writes the limit
// information of section 107 into the record, which is stored after the
// output phase with its sections closed.  Earned income 45,000.00 (T4 box
// 14, no pension adjustment): new room 18 % = 8,100.00 (code 8); limit
// 10,000.00 less the 5,000.00 deducted = 5,000.00 unused (code 22).
TEST_F(HistoryRunTest, RecordIsStoredAfterTheOutputPhase) {
  WriteSetup();
  LoadMembers("rrsp", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  const std::string stored = Stored(kFileHistory, 1);
  ASSERT_FALSE(stored.empty());
  std::vector<Entry> entries;
  ASSERT_TRUE(Entries(stored, &entries));
  int depth = 0;
  bool limitSection = false;
  for (const Entry& e : entries) {
    if (e.code == kItemSectionStart) {
      EXPECT_EQ(depth, 0) << "sections do not nest";
      ++depth;
      limitSection = limitSection || e.text == "107";
    } else if (e.code == kItemSectionEnd) {
      EXPECT_EQ(e.text, "\x7F");
      --depth;
    }
  }
  EXPECT_EQ(depth, 0);
  ASSERT_TRUE(limitSection);
  std::string limit;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].code != kItemSectionStart || entries[i].text != "107") continue;
    for (size_t j = i + 1; j < entries.size() && entries[j].code != kItemSectionEnd; ++j)
      limit += std::to_string(entries[j].code) + ":" + entries[j].text + "|";
  }
  EXPECT_EQ(limit, "13404:5|13351:8100.00^ 8|13351:5000.00^ 22|");
}

}  // namespace
