#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/reconcile.h"
#include "clientdata/recitem.h"

namespace {

struct Item {
  uint16_t code;
  std::string text;
};

// A stream of plain items (code, text, NUL).
std::string Stream(const std::vector<Item>& items) {
  std::string s;
  for (const auto& i : items) {
    s.push_back(static_cast<char>(i.code & 0xFF));
    s.push_back(static_cast<char>(i.code >> 8));
    s += i.text;
    s.push_back('\0');
  }
  return s;
}

void SetEntry(int i, const std::string& stream) {
  std::free(FamilyTable[i].stream);
  FamilyTable[i].stream = static_cast<char*>(std::malloc(stream.size() + 1));
  std::memcpy(FamilyTable[i].stream, stream.data(), stream.size());
  FamilyTable[i].stream[stream.size()] = 0;
  FamilyTable[i].streamSize = static_cast<uint32_t>(stream.size() + 1);
}

std::string EntryBytes(int i) {
  const PersDBRec& e = FamilyTable[i];
  EXPECT_EQ(e.stream[e.streamSize - 1], '\0') << "every stream ends with its NUL";
  return std::string(e.stream, e.streamSize - 1);
}

class Reconcile : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      std::free(FamilyTable[i].stream);
      FamilyTable[i] = PersDBRec{};
    }
  }
};

const std::vector<Item> kApplicantIdentity = {{100, "1"}, {102, "Tremblay"}, {103, "Marc"}, {107, "046454286"},
                                              {1016, "12 Main St"}, {1017, "Ottawa"}, {7001, "ON"},
                                              {1019, "K1A 0B1"}};
const std::vector<Item> kSpouseIdentity = {{100, "2"}, {102, "Roy"}, {103, "Julie"}, {107, "123456782"}};

std::vector<Item> Join(std::vector<Item> a, const std::vector<Item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Item> Activity(const std::string& share, const std::vector<Item>& extra = {}) {
  std::vector<Item> items = {{9998, "35"}, {12002, "1"}};
  items.insert(items.end(), extra.begin(), extra.end());
  items.push_back({14558, share});
  items.push_back({9999, ""});
  return items;
}

// The partner group that names the spouse (she has no address: the
// applicant's is used).
const std::vector<Item> kSpouseAsPartner = {{9988, "105"},   {13960, "Julie"},  {11029, "12 Main St"},
                                            {11030, "Ottawa"}, {11031, "ON"}, {11032, "K1A 0B1"},
                                            {11038, "123456782"}, {9989, ""}};

}  // namespace

TEST_F(Reconcile, SharedActivityListsTheSpouseAsPartner) {
  auto applicant = Join(kApplicantIdentity, Activity("40 3"));
  SetEntry(0, Stream(applicant));
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();

  std::vector<Item> expected = kApplicantIdentity;
  expected.insert(expected.end(), {{9998, "35"}, {12002, "1"}, {14558, "40 3"}, {12302, "40 Roy"}});
  expected.insert(expected.end(), kSpouseAsPartner.begin(), kSpouseAsPartner.end());
  expected.push_back({9999, ""});
  EXPECT_EQ(EntryBytes(0), Stream(expected));
  EXPECT_EQ(EntryBytes(1), Stream(kSpouseIdentity)) << "choice 3: no mirrored copy";
}

TEST_F(Reconcile, ChoiceFiveMirrorsTheActivity) {
  SetEntry(0, Stream(Join(kApplicantIdentity, Activity("40 5"))));
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();
  std::vector<Item> mirror = {{9998, "35"}, {12002, "1"}, {14558, "-60.000000 5"}, {12302, "60.000000 Tremblay"},
                              {9988, "105"},  {13960, "Marc"}, {11029, "12 Main St"}, {11030, "Ottawa"},
                              {11031, "ON"},  {11032, "K1A 0B1"}, {11038, "046454286"}, {9989, ""},
                              {9999, ""}};
  EXPECT_EQ(EntryBytes(1), Stream(Join(kSpouseIdentity, mirror)));
}

TEST_F(Reconcile, OwnerOverrideGivesTheMirroredShare) {
  SetEntry(0, Stream(Join(kApplicantIdentity, Activity("40 5", {{13626, "55"}, {12302, "5 Other"}}))));
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();
  std::string spouse = EntryBytes(1);
  const cRecItem* found[3] = {};
  cRecItem items[40];
  const unsigned char* cursor = reinterpret_cast<const unsigned char*>(spouse.data());
  const unsigned char* end = cursor + spouse.size();
  int n = 0;
  while (n < 40 && items[n].Read(cursor, end)) {
    if (items[n].Code() == 13626) found[0] = &items[n];
    if (items[n].Code() == 14558) found[1] = &items[n];
    if (items[n].Code() == 12302 && items[n].Second() && std::string(items[n].Second()) == "Tremblay")
      found[2] = &items[n];
    ++n;
  }
  ASSERT_TRUE(found[0] && found[1] && found[2]);
  EXPECT_STREQ(found[0]->Value(), "40");
  EXPECT_STREQ(found[1]->Value(), "-55.000000");
  EXPECT_STREQ(found[2]->Value(), "55.000000");
}

TEST_F(Reconcile, NothingChangesWithoutBothStreamsOrWithoutShare) {
  std::string applicant = Stream(Join(kApplicantIdentity, Activity("40 5")));
  SetEntry(0, applicant);
  MatchSpouseRecs();
  EXPECT_EQ(std::string(FamilyTable[0].stream, FamilyTable[0].streamSize - 1), applicant);

  std::vector<Item> plain = Join(kApplicantIdentity, {{9998, "35"}, {12002, "1"}, {12302, "30 X"}, {9999, ""}});
  SetEntry(0, Stream(plain));
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();
  EXPECT_EQ(EntryBytes(0), Stream(plain));
  EXPECT_EQ(EntryBytes(1), Stream(kSpouseIdentity));
}

TEST_F(Reconcile, CutOffStreamsStayReadable) {
  std::string applicant = Stream(Join(kApplicantIdentity, {{9998, "35"}, {14558, "40 5"}}));
  applicant.resize(applicant.size() - 3);  // cut inside the share item
  SetEntry(0, applicant);
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();
  EXPECT_LE(FamilyTable[0].streamSize, applicant.size() + 2);
  EXPECT_EQ(FamilyTable[0].stream[FamilyTable[0].streamSize - 1], '\0');
}
