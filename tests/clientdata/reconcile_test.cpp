/*
 * Checks how MatchSpouseRecs rewrites the two item streams held in entries 0 and 1 of FamilyTable.
 * Each test builds streams from (code, text) items, stores them with SetEntry, calls
 * MatchSpouseRecs and then checks what the entries hold. The earlier tests spell out the expected
 * items or values, while the last two take the expected bytes from reference::Match, an
 * item-by-item rewrite run on copies of the same streams. FamilyTable outlives a single test, so
 * the fixture empties both entries after each one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/reconcile.h"
#include "clientdata/recitem.h"
#include "common/numtext.h"

namespace {

struct Item {
  uint16_t code;
  std::string text;
};

// A stream of plain items (code, text, NUL).
std::string Stream(const std::vector<Item>& items) {
  std::string s;
  for (const auto& i : items) {
    // The low byte of the code goes first: 9998 is 0x270E and is written as 0E 27. A code below
    // 256 has a zero high byte, so streams contain NULs inside items and must be handled by
    // length, not as C strings.
    s.push_back(static_cast<char>(i.code & 0xFF));
    s.push_back(static_cast<char>(i.code >> 8));
    s += i.text;
    s.push_back('\0');
  }
  return s;
}

// Replaces entry i, freeing the stream it held, so a test may set the same entry twice. One NUL is
// added after the last item and counted in streamSize: an empty stream is stored as a single NUL
// with streamSize 1.
void SetEntry(int i, const std::string& stream) {
  std::free(FamilyTable[i].stream);
  FamilyTable[i].stream = static_cast<char*>(std::malloc(stream.size() + 1));
  std::memcpy(FamilyTable[i].stream, stream.data(), stream.size());
  FamilyTable[i].stream[stream.size()] = 0;
  FamilyTable[i].streamSize = static_cast<uint32_t>(stream.size() + 1);
}

// Returns the entry without its closing NUL, so the result compares directly with what Stream()
// builds. The entry must hold a stream, since the last byte is read without a null check.
std::string EntryBytes(int i) {
  const PersDBRec& e = FamilyTable[i];
  EXPECT_EQ(e.stream[e.streamSize - 1], '\0') << "every stream ends with its NUL";
  return std::string(e.stream, e.streamSize - 1);
}

class Reconcile : public ::testing::Test {
 protected:
  // The buffers go to std::free, so whatever an entry holds after a test has to come from malloc.
  // The cleared record has a null stream, the state in which a later test finds an entry it has
  // not set.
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
// There is no 1016, 1017, 7001 or 1019 item here, so a partner group naming this spouse has to
// take its address from the applicant.
const std::vector<Item> kSpouseIdentity = {{100, "2"}, {102, "Roy"}, {103, "Julie"}, {107, "123456782"}};

std::vector<Item> Join(std::vector<Item> a, const std::vector<Item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Builds one section, from 9998 "35" to 9999. The extra items land before the 14558 share. In a
// share such as "40 5" the value is 40 and the second part, 5, is the choice that decides whether
// the section is mirrored.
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
  // The applicant's own items stay as they were, and the new ones go between the share and the
  // closing 9999. "40 Roy" joins the share's value to the spouse's last name.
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
  // With no 12302 or 13626 item in the section, the other share is 100 - 0 - 40 = 60. The copy
  // carries it negated in 14558, where the second part 5 survives, and positive beside the
  // applicant's name in 12302. It follows the spouse's own items.
  std::vector<Item> mirror = {{9998, "35"}, {12002, "1"}, {14558, "-60.000000 5"}, {12302, "60.000000 Tremblay"},
                              {9988, "105"},  {13960, "Marc"}, {11029, "12 Main St"}, {11030, "Ottawa"},
                              {11031, "ON"},  {11032, "K1A 0B1"}, {11038, "046454286"}, {9989, ""},
                              {9999, ""}};
  EXPECT_EQ(EntryBytes(1), Stream(Join(kSpouseIdentity, mirror)));
}

// A 13626 item supplies the other share itself. In the mirrored copy the two values trade places:
// 13626 takes the 40 from the share, and 14558 takes 55 with its sign turned.
TEST_F(Reconcile, OwnerOverrideGivesTheMirroredShare) {
  SetEntry(0, Stream(Join(kApplicantIdentity, Activity("40 5", {{13626, "55"}, {12302, "5 Other"}}))));
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();
  std::string spouse = EntryBytes(1);
  const cRecItem* found[3] = {};
  // The items stay in an array because found points into it until the checks at the end. The
  // expected stream has 19 items, 4 of identity and 15 of the mirrored section, so 40 places are
  // enough.
  cRecItem items[40];
  const unsigned char* cursor = reinterpret_cast<const unsigned char*>(spouse.data());
  const unsigned char* end = cursor + spouse.size();
  int n = 0;
  while (n < 40 && items[n].Read(cursor, end)) {
    if (items[n].Code() == 13626) found[0] = &items[n];
    if (items[n].Code() == 14558) found[1] = &items[n];
    // The copied section also keeps the 12302 item "5 Other", so the name picks out the one added
    // for the applicant. Second() is tested first because it can be null.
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
  // Entry 1 has no stream yet, so even a choice 5 activity must be left alone.
  MatchSpouseRecs();
  EXPECT_EQ(std::string(FamilyTable[0].stream, FamilyTable[0].streamSize - 1), applicant);

  // A 12302 item alone does not make the activity shared; without a 14558 item neither stream may
  // change.
  std::vector<Item> plain = Join(kApplicantIdentity, {{9998, "35"}, {12002, "1"}, {12302, "30 X"}, {9999, ""}});
  SetEntry(0, Stream(plain));
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();
  EXPECT_EQ(EntryBytes(0), Stream(plain));
  EXPECT_EQ(EntryBytes(1), Stream(kSpouseIdentity));
}

TEST_F(Reconcile, CutOffStreamsStayReadable) {
  std::string applicant = Stream(Join(kApplicantIdentity, {{9998, "35"}, {14558, "40 5"}}));
  // Drops the NUL, the 5 and the blank, so the stream ends in "40" and the section has no 9999.
  applicant.resize(applicant.size() - 3);  // cut inside the share item
  SetEntry(0, applicant);
  SetEntry(1, Stream(kSpouseIdentity));
  MatchSpouseRecs();
  // Leaves room for the cut bytes, one NUL to close the cut item and the NUL that ends the stream.
  EXPECT_LE(FamilyTable[0].streamSize, applicant.size() + 2);
  EXPECT_EQ(FamilyTable[0].stream[FamilyTable[0].streamSize - 1], '\0');
}

namespace {

// The rewrite as first written, reading every item into a cRecItem and
// encoding it again: the reference the rewrite must match byte for byte.
namespace reference {

int32_t TextInt(const char* text) { return text ? FieldToInt(text, static_cast<uint32_t>(std::strlen(text))) : 0; }
double TextNumber(const char* text) {
  return text ? FieldToDouble(text, static_cast<uint32_t>(std::strlen(text))) : 0.0;
}
char* Dup(const char* text) {
  if (!text) return nullptr;
  char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  std::strcpy(copy, text);
  return copy;
}
// Takes ownership of text and frees what the slot held, so when a code is repeated the last item
// wins. Passing nullptr just empties the slot.
void SetText(char*& slot, char* text) {
  std::free(slot);
  slot = text;
}

// Reads the whole stream, sections included, so a 102 item inside an activity also replaces the
// last name. The street, city and postal code use JoinedValue because their texts may contain
// blanks, as "12 Main St" does, while Value gives only the first part.
void CollectInfo(const std::string& stream, SpouseInfo& info) {
  const auto* cursor = reinterpret_cast<const unsigned char*>(stream.data());
  const auto* end = cursor + stream.size();
  cRecItem item;
  while (item.Read(cursor, end)) {
    switch (item.Code()) {
      case 102: SetText(info.texts[SpouseInfo::kLastName], Dup(item.Value())); break;
      case 103: SetText(info.texts[SpouseInfo::kFirstName], Dup(item.Value())); break;
      case 107: SetText(info.texts[SpouseInfo::kSin], Dup(item.Value())); break;
      case 7001: SetText(info.texts[SpouseInfo::kProvince], Dup(item.Value())); break;
      case 1016: SetText(info.texts[SpouseInfo::kStreet], item.JoinedValue()); break;
      case 1017: SetText(info.texts[SpouseInfo::kCity], item.JoinedValue()); break;
      case 1019: SetText(info.texts[SpouseInfo::kPostCode], item.JoinedValue()); break;
      default: break;
    }
  }
}

// Copies the stream into own, adding partner records to each shared activity, and writes a copy of
// each choice 5 activity into mirrored for the other spouse. self is named in the mirrored copies
// and other in own.
void RewriteStream(const std::string& stream, const SpouseInfo& self, const SpouseInfo& other, cRecBuf& own,
                   cRecBuf& mirrored) {
  const auto* cursor = reinterpret_cast<const unsigned char*>(stream.data());
  const auto* end = cursor + stream.size();
  cRecItem item;
  while (item.Read(cursor, end)) {
    own.Append(item);
    if (item.Code() != kItemSectionStart || TextInt(item.Value()) != 35) continue;
    cRecList instance;
    instance.Append(item);
    // The marks remember where the latest 14558 and 13626 items sit in instance, with -1 for none,
    // so a repeated item replaces the earlier one. The 12302 values are summed instead.
    int shareMark = -1, ownerMark = -1;
    double partnerShares = 0.0;
    bool ended = false;
    while (item.Read(cursor, end)) {
      // The section end is held back from own, so that the partner records can be written ahead of
      // it.
      if (item.Code() == kItemSectionEnd) {
        ended = true;
        break;
      }
      own.Append(item);
      instance.Append(item);
      if (item.Code() == 14558) shareMark = instance.Mark();
      else if (item.Code() == 13626) ownerMark = instance.Mark();
      else if (item.Code() == 12302) partnerShares += TextNumber(item.Value());
    }
    // A section cut off before its end has already been copied to own; it gets no partner records
    // and no mirror.
    if (!ended) break;
    cRecItem* share = instance.Marked(shareMark);
    if (share) {
      cRecList partner;
      AddPartnerRecords(other, partner, share->Value() ? share->Value() : "");
      partner.EncodeAll(own);
    }
    own.Append(item);
    if (share && TextInt(share->Second()) == 5) {
      double shareValue = TextNumber(share->Value());
      double x;
      cRecItem* owner = instance.Marked(ownerMark);
      if (owner) {
        x = TextNumber(owner->Value());
        // Must come before the share is overwritten below, because the owner item receives the
        // share's original value.
        owner->SetValue(share->Value() ? share->Value() : "");
      } else {
        // What remains after the named partners and this share: a 12302 of 30 and a share of 40
        // leave 30.
        x = 100.0 - partnerShares - shareValue;
      }
      char text[64];
      std::snprintf(text, sizeof text, "%f", x);
      AddPartnerRecords(self, instance, text);
      std::snprintf(text, sizeof text, "%f", -x);
      share->SetValue(text);
      instance.Append(item);
      instance.EncodeAll(mirrored);
    }
  }
}

// Both streams as the reference rewrites them.
void Match(std::string streams[2]) {
  // Both infos are collected before either stream is rewritten. They start as null pointers, which
  // SetText can free.
  SpouseInfo info[2] = {};
  CollectInfo(streams[0], info[0]);
  CollectInfo(streams[1], info[1]);
  // The street alone decides: without one, entry 1 takes all four address texts from entry 0, even
  // over a city of its own. Entry 0 never borrows.
  if (!info[1].texts[SpouseInfo::kStreet]) {
    for (int t : {SpouseInfo::kStreet, SpouseInfo::kCity, SpouseInfo::kProvince, SpouseInfo::kPostCode})
      SetText(info[1].texts[t], Dup(info[0].texts[t]));
  }
  cRecBuf own[2], mirrored[2];
  // The mirrored output crosses over: activities of stream i go to stream 1 - i, where they are
  // added after its own items.
  for (int i = 0; i < 2; ++i) RewriteStream(streams[i], info[i], info[1 - i], own[i], mirrored[1 - i]);
  for (int i = 0; i < 2; ++i) {
    if (!own[i].Used() && !mirrored[i].Used()) continue;
    streams[i] = std::string(reinterpret_cast<const char*>(own[i].Data()), own[i].Used()) +
                 std::string(reinterpret_cast<const char*>(mirrored[i].Data()), mirrored[i].Used());
  }
  for (SpouseInfo& s : info)
    for (char*& t : s.texts) SetText(t, nullptr);
}

}  // namespace reference

// A random item: codes among the identity, activity and structural ones,
// values and second parts with blanks, carets and ticks, jurisdiction
// values, notes and other sub-codes.
std::string RandomItem(uint32_t& seed) {
  auto next = [&seed](uint32_t n) {
    // A linear congruential step, whose upper bits are used because the low ones repeat with short
    // periods. The seed belongs to the caller, so every run yields the same items.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // Codes listed more than once are drawn more often, which makes sections and shares likelier to
  // meet.
  static const uint16_t kCodes[] = {102, 103, 107, 7001, 1016, 1017, 1019, 9998, 9998, 9998, 9999, 9999,
                                    14558, 14558, 13626, 12302, 12302, 9988, 9989, 100, 12002, 555};
  static const char* kTexts[] = {"",     "35",    "35 ",  " 35",   "12",     "40 5", "40 3",  "40^ 5", "40^^5",
                                 "55",   "5 Bob", "  ",   "^",     "a^",     "x  y", "60 5",  "30.5 5", "7^",
                                 "K1A 0B1", "Main St", "-10 5", "abc def ghi"};
  std::string s;
  const uint16_t code = kCodes[next(sizeof kCodes / sizeof kCodes[0])];
  s.push_back(static_cast<char>(code & 0xFF));
  s.push_back(static_cast<char>(code >> 8));
  if (next(6) == 0) s.push_back('\xFB');
  s += kTexts[next(sizeof kTexts / sizeof kTexts[0])];
  s.push_back('\0');
  // Half of the outcomes add a second code and text after the item. The code bytes are a separate
  // literal because a hex escape would swallow digits that follow it.
  switch (next(8)) {
    case 0: s += std::string("\xE3\x26", 2) + "12^"; s.push_back('\0'); break;  // 9955
    case 1: s += std::string("\xF0\x26", 2) + "7"; s.push_back('\0'); break;    // 9968
    case 2: s += std::string("\xD6\x26", 2) + "a note"; s.push_back('\0'); break;  // 9942
    case 3: s += std::string("\xE3\x26", 2) + "1^2"; s.push_back('\0'); break;
    default: break;
  }
  return s;
}

TEST_F(Reconcile, RewriteMatchesItemByItemReencoding) {
  uint32_t seed = 20051;
  int shared = 0;  // rounds in which an activity named the other spouse as partner
  for (int round = 0; round < 1000; ++round) {
    std::string streams[2];
    for (std::string& s : streams) {
      const int items = static_cast<int>(seed % 30);
      for (int k = 0; k < items; ++k) s += RandomItem(seed);
      // Takes off 0 to 3 bytes. An item has at least two code bytes and a NUL, so a stream that is
      // not empty is never shorter than 3.
      if (seed % 5 == 0 && !s.empty()) s.resize(s.size() - (seed >> 8) % 4);  // cut off inside an item
    }
    for (int i = 0; i < 2; ++i) SetEntry(i, streams[i]);
    std::string expected[2] = {streams[0], streams[1]};
    reference::Match(expected);
    MatchSpouseRecs();
    for (int i = 0; i < 2; ++i) ASSERT_EQ(EntryBytes(i), expected[i]) << "round " << round << " entry " << i;
    // Partner groups open with 9988 "105", and none of the random texts contains those digits in a
    // row, so finding them shows that the reference added a group.
    if (expected[0].find("105") != std::string::npos || expected[1].find("105") != std::string::npos) ++shared;
  }
  EXPECT_GT(shared, 30) << "the random streams must reach the shared activities";
}

}  // namespace

TEST_F(Reconcile, RepeatedStreamsGetTheSameRewriteAsFreshOnes) {
  // Each call stands for a request: the same streams again, then with one
  // byte changed in either spouse's stream, then a stream that ends one item
  // earlier; each must be rewritten as the reference rewrites it.
  const std::string shared = Stream(Join(kApplicantIdentity, Activity("40 5")));
  const std::string spouse = Stream(kSpouseIdentity);
  std::string changedSpouse = spouse;
  // Both changes keep the length, "Roy" to "Toy" and "40 5" to "30 5", so only the content tells
  // the streams apart.
  changedSpouse[changedSpouse.find("Roy")] = 'T';
  std::string changedShare = shared;
  changedShare[changedShare.find("40 5")] = '3';
  // The substr call keeps 6 of the 12 bytes of the last item, leaving code 107 with "1234" and no
  // NUL. Returning to the first pair after other streams shows that nothing is carried over from
  // the calls between.
  const std::string calls[][2] = {
      {shared, spouse},        {shared, spouse},       {shared, changedSpouse}, {shared, changedSpouse},
      {changedShare, changedSpouse}, {shared, spouse}, {spouse, shared},        {spouse, shared},
      {shared, spouse.substr(0, spouse.size() - 6)},   {shared, spouse},
  };
  int call = 0;
  for (const auto& streams : calls) {
    SCOPED_TRACE(call++);
    std::string expected[2] = {streams[0], streams[1]};
    reference::Match(expected);
    for (int i = 0; i < 2; ++i) SetEntry(i, streams[i]);
    // Starts both cursors away from zero, so that the check below can tell a reset from a value
    // that was never touched.
    FamilyTable[0].cursor = FamilyTable[1].cursor = 7;
    MatchSpouseRecs();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(EntryBytes(i), expected[i]) << "entry " << i;
      EXPECT_EQ(FamilyTable[i].cursor, 0u) << "a rewritten stream is read from its start";
    }
  }
}
