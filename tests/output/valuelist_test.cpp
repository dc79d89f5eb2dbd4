// The value list: its records as they land in the memory file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/memfile.h"
#include "common/settings.h"
#include "output/valuelist.h"

namespace {

using Records = std::vector<std::pair<uint16_t, std::string>>;

// The records of a list, read back from its file.
Records Read(const cValueList& list) {
  // A list without a file reads as no records, which is how cases that write nothing can be
  // compared with an empty list.
  Records out;
  cMemFile* f = list.File();
  if (!f) return out;
  std::string bytes(f->Size(), '\0');
  f->Read(bytes.data(), 0, f->Size(), f->Size());
  size_t at = 0;
  // Each record is a 2-byte code, low byte first, then the text and a NUL. The loop needs both
  // code bytes to be present before it reads them.
  while (at + 2 <= bytes.size()) {
    // The casts keep a byte above 7F from being sign-extended: code 500 is stored as F4 01, and a
    // negative F4 would spoil the high byte.
    const uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                                static_cast<unsigned char>(bytes[at + 1]) << 8);
    const size_t end = bytes.find('\0', at + 2);
    // A text without its NUL stops the loop with the position short of the end, so the size check
    // below fails.
    if (end == std::string::npos) break;
    out.emplace_back(code, bytes.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  EXPECT_EQ(at, bytes.size()) << "whole records only";
  return out;
}

class ValueListTest : public ::testing::Test {
 protected:
  // PlanNumber is global and decides whether records are kept, so it is reset on both sides of
  // each test.
  void SetUp() override { PlanNumber = 0; }
  void TearDown() override { PlanNumber = 0; }
};

TEST_F(ValueListTest, AmountRecordsAndTheirSubCodes) {
  // A zero first amount is written only when a non-zero second amount with its own code follows. A
  // second amount equal to the first is left out.
  const struct {
    const char* name;
    void (*add)(cValueList&);
    Records records;
  } cases[] = {
      {"all zero", [](cValueList& l) { l.AddAmount(500, 0, 0, 250); }, {}},
      {"zero with a second amount",
       [](cValueList& l) { l.AddAmount(500, 0, 501, 250); },
       {{500, "0.00^"}, {501, "2.50^"}}},
      {"same second amount", [](cValueList& l) { l.AddAmount(500, 1000, 501, 1000); }, {{500, "10.00^"}}},
      {"negative", [](cValueList& l) { l.AddAmount(500, -5, 0, 0); }, {{500, "  -0.05^"}}},
      {"with a number", [](cValueList& l) { l.AddAmountInt(500, 123456, 501, 7, 3); },
       {{500, "1234.56^ 3"}, {501, "0.07^"}}},
      {"with a text", [](cValueList& l) { l.AddAmountText(500, 100, 0, 0, "note"); }, {{500, "1.00^ note"}}},
      {"with an empty text", [](cValueList& l) { l.AddAmountText(500, 100, 0, 0, ""); }, {{500, "1.00^"}}},
      {"integers", [](cValueList& l) {
         l.AddInt(600, 0);
         l.AddInt(600, -42);
       },
       {{600, "-42"}}},
      {"rates", [](cValueList& l) {
         // Rates are written as percentages with up to five decimals: 0.075 gives 7.5. The tiny
         // and the negative rate give no record.
         l.AddRate(700, 0.075);
         l.AddRate(700, 0.0000001);
         l.AddRate(700, -0.5);
         l.AddRate(700, 0.333333333);
       },
       {{700, "7.5"}, {700, "33.33333"}}},
      {"groups", [](cValueList& l) {
         // A non-zero number opens a group (9998) or subgroup (9988). Zero closes it with 9999 or
         // 9989 and the single character 7F.
         l.AddGroup(3);
         l.AddSubGroup(1);
         l.AddSubGroup(0);
         l.AddGroup(0);
       },
       {{9998, "3"}, {9988, "1"}, {9989, "\x7F"}, {9999, "\x7F"}}},
  };
  for (const auto& c : cases) {
    cValueList list(0);
    c.add(list);
    EXPECT_EQ(Read(list), c.records) << c.name;
  }
}

TEST_F(ValueListTest, RecordResultsAndThePlanRule) {
  cValueList list(0);
  // The result is the number of bytes written: 2 for the code, 3 for the text and 1 for the NUL.
  // Empty and null texts write nothing and give 0.
  EXPECT_EQ(list.AddRecord(12, "abc"), 6);
  EXPECT_EQ(list.AddRecord(12, ""), 0);
  EXPECT_EQ(list.AddRecord(12, nullptr), 0);
  // With a plan number of 2, a list built with 0 drops records, the group included, while one
  // built with 1 keeps them.
  PlanNumber = 2;
  EXPECT_EQ(list.AddRecord(13, "abc"), 0);
  list.AddGroup(1);
  cValueList kept(1);
  EXPECT_EQ(kept.AddRecord(13, "abc"), 6);
  EXPECT_EQ(Read(list), (Records{{12, "abc"}}));
}

}  // namespace
