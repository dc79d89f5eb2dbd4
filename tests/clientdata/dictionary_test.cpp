/*
 * Checks the compiled-in client dictionary, a table of rows sorted by code, and the one-row cache
 * through which rows are read by code. The table tests pin its order, its row counts and the fit
 * of its slots to the storage areas. The cache tests go from known rows through codes without a
 * row to all 65536 codes, compared at the end with a simple copying cache. Call order matters in
 * them: an accessor reloads only when the code changes, a lookup reloads each time, and reading a
 * name shortens it in the cached row until the next load.
 */
#include "clientdata/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "person/personslots.h"

namespace {

// Takes a plain function pointer, so the predicates passed in must be lambdas without captures.
int CountRows(bool (*pred)(const ClientDictEntry&)) {
  int n = 0;
  for (const ClientDictEntry& e : ClientDictTable) n += pred(e) ? 1 : 0;
  return n;
}

// The length is bounded by the field size, so a name that fills its field without a terminator is
// not read past its end.
std::string NameOf(const ClientDictEntry& e) {
  return std::string(e.name, strnlen(e.name, kDictNameSize));
}

TEST(ClientDictTable, IsSortedUniqueAndWellFormed) {
  // Together with the strictly rising order checked in the loop, these two ends confine the codes
  // to 102 through 17038 and rule out duplicates.
  EXPECT_EQ(ClientDictTable[0].code, 102u);
  EXPECT_EQ(ClientDictTable[kClientDictSize - 1].code, 17038u);
  std::set<std::string> names;
  for (int i = 0; i < kClientDictSize; ++i) {
    const ClientDictEntry& e = ClientDictTable[i];
    SCOPED_TRACE(e.code);
    if (i > 0) {
      EXPECT_LT(ClientDictTable[i - 1].code, e.code);
    }
    // Every name is terminated inside its field, not empty, without blanks.
    ASSERT_NE(memchr(e.name, '\0', kDictNameSize), nullptr);
    const std::string name = NameOf(e);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find(' '), std::string::npos);
    // A leading dot would make GetName return an empty string, because it cuts the name at its
    // first dot.
    EXPECT_NE(name.front(), '.');
    names.insert(name);
    // Only the four known flag bits occur.
    EXPECT_EQ(e.flags & ~(kDictSectionVariable | kDictQuebecValue | kDictHistoryCopy |
                          kDictIdentification),
              0u);
    // A zero letter fails both searches, since a string built from a literal leaves out the
    // terminator. A row without a second letter therefore holds a blank, not 0, which keeps it
    // distinct from the 0 that a cleared cache returns.
    EXPECT_NE(std::string("$EAID%FPWSYN").find(static_cast<char>(e.typeLetter)), std::string::npos);
    EXPECT_NE(std::string(" EAYIK").find(static_cast<char>(e.secondLetter)), std::string::npos);
  }
  // Uniqueness applies to full names, suffix included: "SIN" and "SIN.rp" count as two, although
  // GetName returns "SIN" for both.
  EXPECT_EQ(names.size(), static_cast<size_t>(kClientDictSize));
}

TEST(ClientDictTable, CountsByTypeSecondLetterAndFlag) {
  // Both maps must add up to the same number of rows, here 1357. A row added to the table changes
  // one count in each of them, and possibly flag and section counts as well.
  const std::map<char, int> types = {{'$', 608}, {'E', 299}, {'A', 246}, {'I', 60},
                                     {'D', 58},  {'%', 30},  {'F', 18},  {'P', 16},
                                     {'W', 9},   {'S', 8},   {'Y', 4},   {'N', 1}};
  const std::map<char, int> seconds = {{' ', 1026}, {'E', 233}, {'A', 69},
                                       {'Y', 22},   {'I', 5},   {'K', 2}};
  std::map<char, int> gotTypes, gotSeconds;
  for (const ClientDictEntry& e : ClientDictTable) {
    ++gotTypes[static_cast<char>(e.typeLetter)];
    ++gotSeconds[static_cast<char>(e.secondLetter)];
  }
  EXPECT_EQ(gotTypes, types);
  EXPECT_EQ(gotSeconds, seconds);

  // Flag counts overlap, because one row may carry several bits: code 12075 has flags 7 and is
  // counted in the first three.
  EXPECT_EQ(CountRows([](const ClientDictEntry& e) { return (e.flags & 1) != 0; }), 798);
  EXPECT_EQ(CountRows([](const ClientDictEntry& e) { return (e.flags & 2) != 0; }), 277);
  EXPECT_EQ(CountRows([](const ClientDictEntry& e) { return (e.flags & 4) != 0; }), 45);
  EXPECT_EQ(CountRows([](const ClientDictEntry& e) { return (e.flags & 16) != 0; }), 39);
}

TEST(ClientDictTable, CountsBySection) {
  // Rows per section; 143 sections besides section 0.
  const std::map<uint32_t, int> expected = {
      {0, 111},   {1, 33},    {2, 3},     {3, 32},    {4, 3},     {10, 9},    {11, 15},
      {12, 3},    {13, 4},    {14, 4},    {15, 9},    {16, 7},    {17, 9},    {18, 14},
      {19, 3},    {23, 8},    {24, 8},    {25, 32},   {26, 29},   {28, 11},   {30, 12},
      {34, 7},    {35, 71},   {36, 2},    {38, 9},    {40, 5},    {44, 4},    {46, 5},
      {49, 8},    {50, 1},    {51, 8},    {52, 8},    {53, 2},    {58, 2},    {59, 3},
      {63, 3},    {66, 4},    {67, 3},    {68, 5},    {73, 10},   {76, 41},   {78, 5},
      {79, 11},   {88, 4},    {92, 164},  {93, 4},    {94, 9},    {95, 23},   {96, 6},
      {97, 2},    {98, 5},    {99, 5},    {100, 8},   {101, 7},   {102, 4},   {103, 9},
      {104, 3},   {105, 16},  {106, 8},   {107, 7},   {108, 5},   {109, 44},  {110, 8},
      {111, 3},   {112, 2},   {113, 7},   {114, 44},  {115, 2},   {116, 2},   {119, 6},
      {120, 6},   {121, 8},   {123, 4},   {124, 4},   {125, 15},  {126, 6},   {127, 1},
      {128, 5},   {129, 2},   {130, 5},   {131, 4},   {132, 7},   {133, 5},   {134, 3},
      {135, 1},   {136, 6},   {137, 6},   {138, 3},   {139, 3},   {140, 2},   {141, 31},
      {142, 3},   {143, 3},   {145, 7},   {146, 11},  {147, 3},   {148, 6},   {149, 3},
      {150, 6},   {151, 3},   {152, 7},   {153, 3},   {154, 3},   {155, 2},   {156, 6},
      {157, 6},   {158, 2},   {159, 3},   {160, 1},   {161, 4},   {163, 3},   {165, 3},
      {166, 2},   {167, 8},   {168, 1},   {169, 4},   {170, 4},   {171, 3},   {173, 2},
      {174, 4},   {176, 13},  {177, 13},  {179, 1},   {180, 1},   {181, 1},   {182, 4},
      {183, 1},   {184, 2},   {185, 5},   {186, 2},   {187, 3},   {188, 2},   {189, 16},
      {190, 13},  {191, 4},   {192, 2},   {193, 2},   {194, 1},   {195, 2},   {196, 5},
      {197, 17},  {198, 9},   {199, 8},   {200, 4}};
  // A section typed twice in the list above would be dropped silently by the map, so the number of
  // keys is checked first.
  ASSERT_EQ(expected.size(), 144u);
  std::map<uint32_t, int> got;
  for (const ClientDictEntry& e : ClientDictTable) ++got[e.section];
  // Comparing whole maps also catches a section that occurs in the table but is not listed above.
  EXPECT_EQ(got, expected);
}

// The slot bounds size the section reader's areas and the person's
// identification areas; a slot past them would write outside an area.
TEST(ClientDictTable, SlotsFitTheirAreas) {
  // The values index the four arrays below, so their order must match the order of the sizes
  // there.
  enum Area { kText, kAmount, kInteger, kNumber };
  // Slots are numbered separately in each area, so the type letter has to be turned into an area
  // before a slot can be compared with a size. Letters not named here, such as 'A', 'S' and 'D',
  // share the text area.
  auto areaOf = [](uint32_t type) {
    switch (type) {
      case '$': return kAmount;
      case 'I': case 'W': case 'E': case 'Y': return kInteger;
      case 'F': case '%': return kNumber;
      default: return kText;
    }
  };
  const int sectionSizes[4] = {kSectionAreaTexts, kSectionAreaAmounts, kSectionAreaIntegers,
                               kSectionAreaNumbers};
  const int personSizes[4] = {kIdTexts, kIdAmounts, kIdNumbers, 1};
  // Starting at -1 keeps an area that no row uses distinct from one whose highest slot is 0.
  int sectionMax[4] = {-1, -1, -1, -1};
  int personMax[4] = {-1, -1, -1, -1};
  for (const ClientDictEntry& e : ClientDictTable) {
    SCOPED_TRACE(e.code);
    EXPECT_LT(e.section, static_cast<uint32_t>(kSectionNumbers));
    // -1 is the only negative slot allowed and means that the row has no place in an area. Such a
    // row must not be marked as a section variable, and it is left out of the maxima.
    if (e.slot < 0) {
      EXPECT_EQ(e.slot, -1);
      EXPECT_EQ(e.flags & kDictSectionVariable, 0u);
      continue;
    }
    // A row with the Quebec flag occupies two neighbouring slots, so its second one is what must
    // fit: slot 15 with the flag reaches slot 16.
    const int last = e.slot + ((e.flags & kDictQuebecValue) ? 1 : 0);
    const Area a = areaOf(e.typeLetter);
    // The same slot number means different storage depending on this flag: an area of the section
    // reader if it is set, one of the person's identification areas if not.
    if (e.flags & kDictSectionVariable) {
      EXPECT_LT(last, sectionSizes[a]);
      sectionMax[a] = std::max(sectionMax[a], last);
    } else {
      EXPECT_LT(last, personSizes[a]);
      personMax[a] = std::max(personMax[a], last);
    }
  }
  // The areas are exactly as large as the table needs.
  for (int a = 0; a < 4; ++a) {
    // With the upper bound checked above, this ties the constants to the table in both directions:
    // if the highest slot used is 40, the size must be exactly 41. A new row with a higher slot
    // needs the constant raised with it.
    EXPECT_EQ(sectionMax[a], sectionSizes[a] - 1) << a;
    EXPECT_EQ(personMax[a], personSizes[a] - 1) << a;
  }
}

// One expected table row, written out by hand so that the accessors are checked against values
// that do not come from the table itself.
struct RowCase {
  uint32_t code;
  const char* name;  // full name as stored
  char type;
  char second;
  uint32_t list;
  uint32_t section;
  int32_t slot;
  uint32_t flags;
};

// The sample includes each of the six second letters, names with and without a dot, rows with slot
// -1 and several flag combinations. Its order is free, since each row is looked up by its code.
const RowCase kRows[] = {
    {102, "LastName", 'A', ' ', 0, 0, 31, 0},
    {107, "SIN", 'S', ' ', 0, 0, 45, 0},
    {108, "BirthDate", 'D', ' ', 0, 0, 6, 0},
    {701, "Status", 'E', ' ', 5, 0, 49, 0},
    {703, "Prov-Residence", 'E', ' ', 1, 0, 39, 0},
    {1016, "Street", 'A', ' ', 0, 73, 48, 16},
    {1028, "SIN.rp", 'S', ' ', 0, 3, 4, 1},
    {7001, "Province", 'E', ' ', 1, 73, 37, 16},
    {12002, "Business", 'E', ' ', 33, 35, 2, 1},
    {12074, "Income-Hist", 'Y', ' ', 0, 49, 1, 5},
    {12075, "Net-Income.h", '$', ' ', 0, 49, 3, 7},
    {12302, "Bus-Partner", '%', 'A', 0, 35, 0, 1},
    {12489, "Jurisdict.t", '%', 'E', 1, 92, 3, 3},
    {12574, "Bankruptcy", 'E', ' ', 52, 15, 3, 0},
    {12810, "Notes", 'W', ' ', 0, 0, -1, 16},
    {12817, "Item", '$', 'A', 0, 99, 0, 3},
    {12828, "Field", 'E', ' ', 152, 99, 0, 3},
    {12920, "PreparerCode", 'E', ' ', 97, 0, 36, 16},
    {13298, "Meals-Cost", '$', 'I', 0, 95, 15, 3},
    {13401, "Estimates", '$', 'E', 208, 15, -1, 2},
    {13996, "Amount.ncc", '$', 'Y', 0, 46, -1, 2},
    {13997, "Amount.pre", '$', 'E', 207, 50, -1, 0},
    {13999, "Prebank-Info", 'E', ' ', 206, 15, -1, 0},
    {14208, "Override", '$', 'E', 152, 0, -1, 0},
    {14362, "Transf-limit", '$', ' ', 0, 11, 11, 1},
    {14555, "MRQ-Ident-No.rep", 'N', ' ', 0, 177, -1, 0},
    {14558, "Spouse-Partner%", '%', 'E', 132, 35, 4, 1},
    {14561, "Medical", '$', 'K', 0, 145, 36, 2},
    {6001, "Infirmity", 'A', ' ', 0, 14, 0, 17},
    {17038, "Residence", 'E', ' ', 22, 28, 1, 1},
};

TEST(DictCache, KnownRowsReadThroughEveryAccessor) {
  cDictCache cache;
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.code);
    // The entry is read directly before any accessor runs, because GetName at the end of the loop
    // shortens the cached name and the comparison with the full name would then fail.
    ASSERT_TRUE(cache.Lookup(c.code));
    EXPECT_EQ(cache.Entry().code, c.code);
    EXPECT_STREQ(cache.Entry().name, c.name);
    EXPECT_EQ(cache.Entry().section, c.section);
    EXPECT_EQ(cache.GetType(c.code), static_cast<uint32_t>(c.type));
    EXPECT_EQ(cache.GetSubType(c.code), static_cast<uint32_t>(c.second));
    EXPECT_EQ(cache.GetListId(c.code), c.list);
    EXPECT_EQ(cache.GetSlot(c.code), c.slot);
    // The accessors return a bit shifted down to 0 or 1, not its mask: flags 5 read as 1, 0 and 1
    // for bits 0, 1 and 2.
    EXPECT_EQ(cache.GetFlagBit0(c.code), c.flags & 1);
    EXPECT_EQ(cache.GetFlagBit1(c.code), (c.flags >> 1) & 1);
    EXPECT_EQ(cache.GetFlagBit2(c.code), (c.flags >> 2) & 1);
    // For "SIN.rp" the dot is at index 3, which leaves "SIN". Without a dot, find returns npos and
    // substr keeps the whole name.
    const std::string full = c.name;
    EXPECT_EQ(std::string(cache.GetName(c.code)), full.substr(0, full.find('.')));
  }
}

TEST(DictCache, GetNameCutsTheCachedCopyOnly) {
  cDictCache cache;
  EXPECT_STREQ(cache.GetName(1028), "SIN");
  // The cut shows in the entry itself, so code that needs the suffix must read it before GetName
  // or after a fresh lookup.
  EXPECT_STREQ(cache.Entry().name, "SIN");
  EXPECT_STREQ(cache.GetName(1028), "SIN");
  // The table keeps the full name; a new lookup brings it back.
  ASSERT_TRUE(cache.Lookup(1028));
  EXPECT_STREQ(cache.Entry().name, "SIN.rp");
  EXPECT_STREQ(cache.GetName(14555), "MRQ-Ident-No");
  EXPECT_STREQ(cache.GetName(14558), "Spouse-Partner%");
}

TEST(DictCache, StructuralCodesHaveNoEntry) {
  cDictCache cache;
  // These four codes fail the lookup and still report the integer type, so a failed lookup does
  // not imply type 0.
  for (uint32_t code : {100u, 9988u, 9995u, 9998u}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(cache.Lookup(code));
    EXPECT_EQ(cache.GetType(code), static_cast<uint32_t>('I'));
    EXPECT_EQ(cache.GetSlot(code), -1);
    EXPECT_EQ(cache.GetListId(code), 0u);
    EXPECT_EQ(cache.GetSubType(code), 0u);
    EXPECT_STREQ(cache.GetName(code), "");
  }
  // These four also have no entry, but unlike the group above they report type 0.
  for (uint32_t code : {9951u, 9989u, 9990u, 9999u}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(cache.Lookup(code));
    EXPECT_EQ(cache.GetType(code), 0u);
    EXPECT_EQ(cache.GetSlot(code), -1);
  }
}

TEST(DictCache, UnknownCodesLeaveAClearedCache) {
  cDictCache cache;
  // Below, between and above the table's codes, and the largest code.
  for (uint32_t code : {0u, 1u, 101u, 104u, 9997u, 14000u, 17037u, 17039u, 65535u}) {
    SCOPED_TRACE(code);
    // Loading a real row first gives the failing lookup something to clear. Values left over from
    // code 102, such as its slot 31, would show up in the checks below.
    ASSERT_TRUE(cache.Lookup(102));
    EXPECT_FALSE(cache.Lookup(code));
    EXPECT_EQ(cache.Entry().code, 0u);
    EXPECT_EQ(cache.GetSlot(code), -1);
    EXPECT_EQ(cache.GetType(code), 0u);
    EXPECT_EQ(cache.GetSubType(code), 0u);
    EXPECT_EQ(cache.GetListId(code), 0u);
    EXPECT_EQ(cache.GetFlagBit0(code), 0u);
    EXPECT_EQ(cache.GetFlagBit1(code), 0u);
    EXPECT_EQ(cache.GetFlagBit2(code), 0u);
    EXPECT_STREQ(cache.GetName(code), "");
  }
}

TEST(DictCache, OnlyTheLow16BitsOfACodeCount) {
  cDictCache cache;
  // 0x10000 + 102 is 65638, and masking it with 0xFFFF gives 102 again.
  EXPECT_TRUE(cache.Lookup(0x10000u + 102));
  EXPECT_EQ(cache.Entry().code, 102u);
  EXPECT_STREQ(cache.GetName(0xFFFF0000u | 1028), "SIN");
  EXPECT_EQ(cache.GetType(0x20000u + 9998), static_cast<uint32_t>('I'));
  EXPECT_FALSE(cache.Lookup(0x10000u));  // low bits 0
}

// Every code of the u16 range: the table's codes are found with their own
// row, every other code is not found.
TEST(DictCache, EveryCodeOfTheRangeAgreesWithTheTable) {
  std::map<uint32_t, const ClientDictEntry*> rows;
  for (const ClientDictEntry& e : ClientDictTable) rows[e.code] = &e;
  cDictCache cache;
  int found = 0;
  // The counter is wider than 16 bits on purpose of the bound: a 16-bit one would wrap from 65535
  // to 0 and the loop would not end.
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto it = rows.find(code);
    const bool ok = cache.Lookup(code);
    ASSERT_EQ(ok, it != rows.end()) << code;
    if (ok) {
      ++found;
      // The byte comparison holds only because no GetName call has come between the lookup and
      // this line; a cut name would differ from the table.
      ASSERT_EQ(memcmp(&cache.Entry(), it->second, sizeof(ClientDictEntry)), 0) << code;
    } else {
      ASSERT_EQ(cache.Entry().code, 0u) << code;
      ASSERT_EQ(cache.Entry().slot, -1) << code;
    }
  }
  EXPECT_EQ(found, kClientDictSize);
}

TEST(DictCache, ReloadsOnlyForAnotherCode) {
  cDictCache cache;
  EXPECT_EQ(cache.Loads(), 0u);
  EXPECT_EQ(cache.GetType(102), static_cast<uint32_t>('A'));
  EXPECT_EQ(cache.GetSlot(102), 31);
  EXPECT_STREQ(cache.GetName(102), "LastName");
  // Three different accessors for one code share a single load.
  EXPECT_EQ(cache.Loads(), 1u);
  EXPECT_EQ(cache.GetType(107), static_cast<uint32_t>('S'));
  EXPECT_EQ(cache.Loads(), 2u);
  // Only the last code is remembered, so going back to 102 after 107 costs another load.
  EXPECT_EQ(cache.GetSlot(102), 31);
  EXPECT_EQ(cache.Loads(), 3u);
  // The same code with other high bits is the same code.
  EXPECT_EQ(cache.GetSlot(0x30000u + 102), 31);
  EXPECT_EQ(cache.Loads(), 3u);
  // A code without an entry is remembered too.
  EXPECT_EQ(cache.GetSlot(104), -1);
  EXPECT_EQ(cache.GetType(104), 0u);
  EXPECT_EQ(cache.Loads(), 4u);
  // An explicit lookup always loads.
  EXPECT_TRUE(cache.Lookup(102));
  EXPECT_EQ(cache.Loads(), 5u);
}

// A cleared cache answers only for the code it was loaded with: code 0 read
// after a structural code is not taken for that code's integer type.
TEST(DictCache, ClearedCacheDoesNotAnswerForCodeZero) {
  cDictCache fresh;
  EXPECT_EQ(fresh.GetSlot(0), -1);
  EXPECT_EQ(fresh.GetType(0), 0u);

  cDictCache cache;
  // This leaves a cleared entry with code 0 and type 'I'. A cache that compared the requested code
  // with the entry's own code would now take 0 for a hit and answer 'I'.
  EXPECT_EQ(cache.GetType(9998), static_cast<uint32_t>('I'));
  EXPECT_EQ(cache.GetType(0), 0u);
  EXPECT_EQ(cache.GetSlot(0), -1);
}

// The cache as a plain copy of the looked-up row, kept here to check that
// the cache answers exactly as a copy would, name cut and all.
class CopyingDictCache {
 public:
  // Clearing here gives the entry defined bytes before the first load, which the comparison test
  // relies on when it compares two unused caches.
  CopyingDictCache() { Clear(); }
  bool Lookup(uint32_t code) {
    code &= 0xFFFF;
    ++loads_;
    // The code is recorded before the search, so a code without a row is remembered too and later
    // reads do not search for it again.
    code_ = code;
    valid_ = true;
    const bool marker = code == 100 || code == 9988 || code == 9995 || code == 9998;
    const bool plain = code == 9951 || code == 9989 || code == 9990 || code == 9999;
    const ClientDictEntry* end = ClientDictTable + kClientDictSize;
    // lower_bound gives the first row whose code is not smaller, which may be a different row or
    // the end. For 17039 it is the end, so that must be tested before the row's code is read.
    const ClientDictEntry* row = std::lower_bound(
        ClientDictTable, end, code, [](const ClientDictEntry& e, uint32_t c) { return e.code < c; });
    if (!marker && !plain && row != end && row->code == code) {
      entry_ = *row;
      return true;
    }
    Clear();
    // Must follow Clear, which would reset the type to 0.
    if (marker) entry_.typeLetter = 'I';
    return false;
  }
  // The returned reference is to the cache's single entry, so its contents change with the next
  // load or name cut.
  const ClientDictEntry& Get(uint32_t code) {
    // The valid flag is needed because the remembered code starts as 0, and 0 is also a code that
    // can be asked for.
    if (!valid_ || code_ != (code & 0xFFFF)) Lookup(code);
    return entry_;
  }
  const char* GetName(uint32_t code) {
    Get(code);
    entry_.name[kDictNameSize - 1] = '\0';
    // The cut is made in place: "SIN.rp" becomes "SIN", a terminator and the untouched "rp". Those
    // leftover bytes count in the byte comparisons, so the other cache must cut in the same way.
    if (char* dot = strchr(entry_.name, '.')) *dot = '\0';
    return entry_.name;
  }
  const ClientDictEntry& Entry() const { return entry_; }
  uint32_t Loads() const { return loads_; }

 private:
  void Clear() {
    // Zeroes the whole object, any padding included, so that entries can be compared with memcmp.
    // The slot is then set to -1 because 0 is a real slot.
    memset(&entry_, 0, sizeof entry_);
    entry_.slot = -1;
  }
  ClientDictEntry entry_;
  uint32_t code_ = 0;
  bool valid_ = false;
  uint32_t loads_ = 0;
};

// Both caches load at most once here, at the first read of a new code, which keeps their load
// counts in step. The function must return void, as the ASSERT macros require.
void ExpectSameAnswers(cDictCache& cache, CopyingDictCache& copy, uint32_t code) {
  const ClientDictEntry& e = copy.Get(code);
  ASSERT_EQ(cache.GetType(code), e.typeLetter) << code;
  ASSERT_EQ(cache.GetSubType(code), e.secondLetter) << code;
  ASSERT_EQ(cache.GetListId(code), e.choiceList) << code;
  ASSERT_EQ(cache.GetSlot(code), e.slot) << code;
  ASSERT_EQ(cache.GetFlagBit0(code), e.flags & 1) << code;
  ASSERT_EQ(cache.GetFlagBit1(code), (e.flags >> 1) & 1) << code;
  ASSERT_EQ(cache.GetFlagBit2(code), (e.flags >> 2) & 1) << code;
}

// Every code of the u16 range and a few with high bits, each looked up,
// read through every accessor, named, and read again after another code:
// every answer, the entry byte for byte before and after the name's cut, and
// the count of loads match the copying cache.
TEST(DictCache, AnswersAsACopyOfTheRowWouldForEveryCode) {
  std::vector<uint32_t> codes;
  for (uint32_t code = 0; code <= 0xFFFF; ++code) codes.push_back(code);
  // The last of these masks to 65535, the others to 0, 102, 1028 and 9998.
  for (uint32_t code : {0x10000u, 0x10000u + 102, 0x20000u + 1028, 0x30000u + 9998, 0xFFFFFFFFu})
    codes.push_back(code);
  cDictCache cache;
  CopyingDictCache copy;
  ASSERT_EQ(memcmp(&cache.Entry(), &copy.Entry(), sizeof(ClientDictEntry)), 0);
  for (uint32_t code : codes) {
    ASSERT_EQ(cache.Lookup(code), copy.Lookup(code)) << code;
    ASSERT_EQ(memcmp(&cache.Entry(), &copy.Entry(), sizeof(ClientDictEntry)), 0) << code;
    ExpectSameAnswers(cache, copy, code);
    ASSERT_STREQ(cache.GetName(code), copy.GetName(code)) << code;
    // The second call works on a name that is already cut and must leave it unchanged.
    ASSERT_STREQ(cache.GetName(code), copy.GetName(code)) << code;
    ASSERT_EQ(memcmp(&cache.Entry(), &copy.Entry(), sizeof(ClientDictEntry)), 0) << code;
    // The name's cut stays in force for the accessors and until the next load.
    ExpectSameAnswers(cache, copy, code);
    ASSERT_EQ(memcmp(&cache.Entry(), &copy.Entry(), sizeof(ClientDictEntry)), 0) << code;
    // Another code loads again, and back again the full name returns.
    const uint32_t other = (code & 0xFFFF) == 1028 ? 14555 : 1028;
    ExpectSameAnswers(cache, copy, other);
    ASSERT_EQ(memcmp(&cache.Entry(), &copy.Entry(), sizeof(ClientDictEntry)), 0) << code;
    ExpectSameAnswers(cache, copy, code);
    ASSERT_EQ(memcmp(&cache.Entry(), &copy.Entry(), sizeof(ClientDictEntry)), 0) << code;
  }
  // Each code costs three loads: the lookup, the other code and the return. With 65536 + 5 codes
  // that makes 196623 in each cache.
  EXPECT_EQ(cache.Loads(), copy.Loads());
}

TEST(DictCache, EngineWideInstanceAnswersByCode) {
  // This object is shared, so nothing is assumed about which code it held before; asking by code
  // is enough to get the right row.
  EXPECT_EQ(DictCache.GetType(9998), static_cast<uint32_t>('I'));
  EXPECT_EQ(DictCache.GetSlot(701), 49);
  EXPECT_EQ(DictCache.GetListId(701), 5u);
}

}  // namespace
