// The farming income stabilization program statements: the code sets, the
// participant elements, the crop, livestock and inputs sections, the print
// driver and the filing driver, read back from a recording writer (print)
// and from the e-file slot (X12 segments).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/settings.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "statements/farmprogram/caiscodes.h"
#include "statements/farmprogram/caissections.h"
#include "statements/farmprogram/caisstatements.h"
#include "clientdata/statementdata.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

// ---- Code sets ----

TEST(CaisCodeSetsTest, CountsAndMembership) {
  // The counts are pinned to exact numbers, so a code added to a table or lost from it fails here
  // even when the membership cases below still pass.
  EXPECT_EQ(CaisLocationCodeCount, 482u);
  EXPECT_EQ(CaisInventoryCodeCountA, 237u);
  EXPECT_EQ(CaisInventoryCodeCountB, 793u);
  EXPECT_EQ(CaisProgramCodeCount, 294u);
  EXPECT_EQ(CaisInputCodeCount, 275u);
  // Equality with -2 (all bits set but the lowest) is meant, not a bit test: an entry with any
  // other combination of flags is left out of this count.
  const size_t deferredOnly = static_cast<size_t>(std::count_if(
      CaisProgramCodes, CaisProgramCodes + CaisProgramCodeCount, [](const CaisCode& c) { return c.flags == -2; }));
  EXPECT_EQ(deferredOnly, 34u);
  // The first entry and the one at count - 1 are both read, which ties the count to the table: a
  // count one short or one over would not land on 6005.
  EXPECT_EQ(CaisLocationCodes[0].code, 1001);
  EXPECT_EQ(CaisLocationCodes[CaisLocationCodeCount - 1].code, 6005);

  // One lookup. The set and its count travel together, and a mask of -1 has all bits set, so it
  // singles out no list within the set.
  struct Case {
    int32_t code;
    const CaisCode* set;
    size_t count;
    int32_t mask;
    bool found;
  };
  // Most codes are looked up twice to show what separates the sets. 5100 is in inventory set A
  // only and 4980 in set B only, which the crop and livestock tests below rely on to have a row
  // dropped or kept. 401 is found under the deferred mask but not under the commodity mask, while
  // 2 is found under both.
  const Case cases[] = {
      {2045, CaisLocationCodes, CaisLocationCodeCount, -1, true},
      {2047, CaisLocationCodes, CaisLocationCodeCount, -1, false},
      {5100, CaisInventoryCodesA, CaisInventoryCodeCountA, -1, true},
      {5100, CaisInventoryCodesB, CaisInventoryCodeCountB, -1, false},
      {4980, CaisInventoryCodesB, CaisInventoryCodeCountB, -1, true},
      {4980, CaisInventoryCodesA, CaisInventoryCodeCountA, -1, false},
      {401, CaisProgramCodes, CaisProgramCodeCount, kCaisDeferredList, true},
      {401, CaisProgramCodes, CaisProgramCodeCount, kCaisCommodityList, false},
      {2, CaisProgramCodes, CaisProgramCodeCount, kCaisDeferredList, true},
      {2, CaisProgramCodes, CaisProgramCodeCount, kCaisCommodityList, true},
      {9661, CaisInputCodes, CaisInputCodeCount, -1, true},
      {9661, CaisProgramCodes, CaisProgramCodeCount, -1, false},
      {1, CaisInputCodes, CaisInputCodeCount, -1, false},
      {9837, CaisInputCodes, CaisInputCodeCount, -1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FindCodeFlags(c.code, c.set, c.count, c.mask), c.found) << c.code;
}

// ---- Quantities ----

TEST(CaisQuantityTest, ThousandthsAreReadExactlyFromTheText) {
  // For a text with valid false the last two members are not looked at: the loop goes on to the
  // next case before it reads them.
  struct Case {
    const char* text;
    bool valid;
    int64_t thousandths;
    const char* printed;
  };
  // The cases fix the limits of the parser. Twelve digits before the point are taken and thirteen
  // refused; blanks around the number are allowed; an exponent, a second point or an empty text
  // gives no value. Zero is a valid quantity, yet it is formatted as an empty text, not as
  // "0.000".
  const Case cases[] = {
      {"1.005", true, 1005, "1.005"},   // a double times 1000 gives 1004.99...
      {"1.001", true, 1001, "1.001"},   {"12.3756", true, 12375, "12.375"},  // further digits dropped
      {"-2.5", true, -2500, "-2.500"},  {" 40 ", true, 40000, "40.000"},     {"0", true, 0, ""},
      {"nan", false, 0, ""},            {"inf", false, 0, ""},               {"1e5", false, 0, ""},
      {"", false, 0, ""},               {"999999999999", true, 999999999999000, "999999999999.000"},
      {"1000000000000", false, 0, ""},  {"12.3.4", false, 0, ""},
  };
  for (const Case& c : cases) {
    const auto v = ParseCaisThousandths(c.text, std::strlen(c.text));
    ASSERT_EQ(v.has_value(), c.valid) << c.text;
    // A refused text has no value behind the optional, so it must not be dereferenced below.
    if (!v) continue;
    EXPECT_EQ(*v, c.thousandths) << c.text;
    EXPECT_EQ(FormatCaisThousandths(*v), c.printed) << c.text;
  }
  // Billionths keep what thousandths lose: 0.0005 x 1,000,000,000 = 500000, whereas in thousandths
  // it is 0.5 and is cut to 0. The livestock test below has an entry of this size, which is
  // printed but not filed.
  EXPECT_EQ(ParseCaisBillionths("0.0005", 6).value(), 500000);
  // Ten digits before the point are refused although 10^9 x 10^9 = 10^18 would still fit in an
  // int64_t, so the bound is on the number read and not on the overflow of the result.
  EXPECT_FALSE(ParseCaisBillionths("1000000000", 10).has_value());
}

// A product outside the int64_t range stops at the nearer end instead of wrapping, which for
// signed integers would be undefined behaviour. The signs of the factors choose the end: max / 2
// times 3 stops at max, times -3 at min.
TEST(CaisQuantityTest, ProductsSaturate) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  const int64_t min = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(SaturatingProduct(120000, -10), -1200000);
  EXPECT_EQ(SaturatingProduct(max / 2, 3), max);
  EXPECT_EQ(SaturatingProduct(max / 2, -3), min);
  // The one case where a factor of -1 overflows: the negation of min is 2^63, one more than max.
  EXPECT_EQ(SaturatingProduct(min, -1), max);
  // The row number takes exactly two digits, padded with a zero. Row 100 has no such name and
  // gives an empty text, the sign by which a row is known to be beyond what can be filed.
  EXPECT_EQ(CaisRowElementCode(1, "CD"), "E01CD");
  EXPECT_EQ(CaisRowElementCode(99, "TCD"), "E99TCD");
  EXPECT_EQ(CaisRowElementCode(100, "CD"), "");
}

// ---- The statements on the person's document ----

// Keeps every page, group and field written, as "P:SH1/0", "G7000",
// "E7000", "T11=John", "I82=1", "A113=250", "M35", "K70=365/2045",
// "D104=3.505".
class RecordingWriter : public cFormWriter {
 public:
  RecordingWriter() : cFormWriter(nullptr) {}
  Strings log;

  // The page code is an array of three characters that need not end in a null, hence the bounded
  // length. The second instance number is not recorded.
  void BeginPage(const char code[3], uint8_t instance1, uint8_t) override {
    log.push_back("P:" + std::string(code, strnlen(code, 3)) + "/" + std::to_string(instance1));
  }
  void EndPage() override { log.push_back("EP"); }
  void BeginGroup(uint32_t group) override { log.push_back("G" + std::to_string(group)); }
  void EndGroup(uint32_t group) override { log.push_back("E" + std::to_string(group)); }
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    log.push_back("A" + std::to_string(field) + "=" + std::to_string(amount));
    return amount;
  }
  // The conditional and extended amount calls are logged in the same form as a plain one, so a
  // test sees the field and the amount but not which call wrote them.
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t) override { return PutAmount(field, amount); }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  // A length of 0 means that the text ends at its null; otherwise length is an upper bound and an
  // earlier null still ends the text. The length really taken is returned.
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    const std::string t = length ? std::string(text, strnlen(text, length)) : std::string(text);
    log.push_back("T" + std::to_string(field) + "=" + t);
    return static_cast<uint32_t>(t.size());
  }
  int32_t PutInt(uint16_t field, int32_t value) override {
    log.push_back("I" + std::to_string(field) + "=" + std::to_string(value));
    return value;
  }
  void PutMark(uint16_t field) override { log.push_back("M" + std::to_string(field)); }
  // Six significant digits drop trailing zeros, so 3.505 is logged as "3.505" but 3.0 as "3" and
  // 0.0 as "0". Expected entries must be written in that form.
  void PutDouble(uint16_t field, double value) override {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    log.push_back("D" + std::to_string(field) + "=" + text);
  }
  void PutCode(uint16_t field, const char* code) override { log.push_back("C" + std::to_string(field) + "=" + code); }
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override {
    log.push_back("K" + std::to_string(field) + "=" + std::to_string(list) + "/" + std::to_string(code));
  }
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override { PutCoded(field, list, code); }
  // The state and segment calls from here on log nothing and give neutral answers, the number
  // calls handing their value back. Filed segments are therefore not found in log; tests read them
  // with SegmentsOf.
  uintptr_t SetState(uintptr_t) override { return 0; }
  uintptr_t GetState() override { return 0; }
  int32_t WriteSegment(int32_t, const char* const*, uint32_t) override { return 0; }
  bool WriteTiaText(const char*, const char*, uint32_t) override { return false; }
  int64_t WriteTiaNumber(const char*, int64_t value, const char*) override { return value; }
  int64_t WriteTiaNonZero(const char*, int64_t value, const char*) override { return value; }

  // The whole entry must match, so "T111=30.000" is not satisfied by "T111=30.0001" or by another
  // field with the same value.
  bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
  // The entries that start with prefix, in order.
  Strings Starting(const std::string& prefix) const {
    Strings out;
    // An entry shorter than the prefix simply compares unequal. Where one field number begins
    // another, the prefix needs its equals sign: "I101=" leaves out the entries of field 1010,
    // which "I101" would take too.
    for (const std::string& e : log)
      if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
  }
};

// Client-data codes of the fixtures.
constexpr uint16_t kBusiness = 12002;
constexpr uint16_t kBusinessId = 13635;
constexpr uint16_t kInsurContract = 14793;
// Crop rows come in kinds A and B, and the code of a row is looked up in the inventory set of its
// own kind. A row whose code is only in the other set is dropped.
constexpr uint16_t kCropA = 14791;
constexpr uint16_t kCropB = 14822;
constexpr uint16_t kUnits = 14795;
constexpr uint16_t kAcres = 14796;
constexpr uint16_t kStart = 14797;
constexpr uint16_t kProduced = 14798;
constexpr uint16_t kSold = 14800;
constexpr uint16_t kCropValue = 14803;
constexpr uint16_t kOtherAcres = 14804;
// The same split into kinds holds for livestock: the fixtures give 5100 to kind A and 4980 to kind
// B, and both rows are kept.
constexpr uint16_t kLivestockA = 14792;
constexpr uint16_t kLivestockB = 14823;
constexpr uint16_t kHeadStart = 14805;
constexpr uint16_t kBirths = 14806;
constexpr uint16_t kHeadSales = 14808;
constexpr uint16_t kTransfersIn = 14810;
constexpr uint16_t kTransfersOut = 14811;
constexpr uint16_t kHeadValue = 14812;
constexpr uint16_t kAddLivestock = 14813;
constexpr uint16_t kOtherLivestockA = 14814;
constexpr uint16_t kPurchaseInputs = 14815;
// Each list has its own pair of value codes: purchased inputs use the start and end values,
// deferred income the opening and closing values. ListEntry takes the pair as arguments for this
// reason.
constexpr uint16_t kStartValue = 14816;
constexpr uint16_t kEndValue = 14817;
constexpr uint16_t kDeferredIncome = 14818;
constexpr uint16_t kOpeningValue = 14819;
constexpr uint16_t kClosingValue = 14820;
constexpr uint16_t kPublicOffice = 14775;
constexpr uint16_t kCompliance = 14776;
constexpr uint16_t kFarmLocation = 14777;
constexpr uint16_t kLandQuarter = 14783;
constexpr uint16_t kLandSection = 14784;
constexpr uint16_t kSubmitting = 14790;
constexpr uint16_t kFarmOpening = 13659;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }
// An item followed by its record (group) of section.
std::string WithRecord(uint16_t code, const std::string& value, const char* section, const std::string& record) {
  // Item 9988 opens the group and names its section, and item 9989 closes it. The section differs
  // by record: 114 for identification, 198 for crops, 199 for livestock and 200 for the opening
  // and closing lists.
  return Item(code, value) + Item(9988, section) + record + Item(9989, "");
}
// A statement section of type and identifier; idRecord is its
// identification record.
std::string Statement(int type, const std::string& id, const std::string& body, const std::string& idRecord = "") {
  std::string s = Item(9998, "35") + Item(kBusiness, std::to_string(type));
  // With no identification record the identifier stands alone, without even an empty group after
  // it.
  s += idRecord.empty() ? Item(kBusinessId, id) : WithRecord(kBusinessId, id, "114", idRecord);
  return s + body + Item(9999, "");
}
std::string CropRow(uint16_t kind, int code, const std::string& record) {
  return WithRecord(kind, std::to_string(code), "198", record);
}
std::string HeadRow(uint16_t kind, int code, const std::string& record) {
  return WithRecord(kind, std::to_string(code), "199", record);
}
// The values are whole dollars. The printed fields and the change are in cents, so an opening of
// 1500 appears as 150000.
std::string ListEntry(uint16_t variable, int code, uint16_t opening, int open, uint16_t closing, int close) {
  return WithRecord(variable, std::to_string(code), "200",
                    Item(opening, std::to_string(open)) + Item(closing, std::to_string(close)));
}

// One row of the statement list that Load builds. The order of the rows is free: a statement is
// tied to its entry by position, counted from 0 over all statement sections, those of other types
// included.
struct EntrySpec {
  int16_t type;
  const char* identifier;
  int32_t position;  // the statement position that claimed it; -1 none
};

// Sets up one applicant in PersonSlots[0] with a document, a statement list and a recording
// writer. A test calls Load or LoadOne, then a print routine, whose output is read from
// writer_.log, or a filing routine wrapped in SegmentsOf. Both may run on one Load, and then the
// counters add up over the two.
class CaisTest : public efiletest::EfileTest {
 protected:
  void TearDown() override {
    // The channel is global and the row limit test changes it, so it is put back for whichever
    // test runs next.
    EfileChannel = 1;
    EfileTest::TearDown();
  }

  // The applicant resident of province with these statement sections and
  // statement list entries; the document on the first statement.
  void Load(const std::string& sections, uint32_t province, const std::vector<EntrySpec>& entries) {
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = static_cast<int32_t>(province);
    // The reasons and warnings start from zero at each Load, so a test that loads several cases in
    // a loop can compare plain counts. The note counters are not cleared, which is why tests of
    // the log compare with a count taken before the call.
    std::memset(PersonSlots[0].EfileReasons, 0, sizeof PersonSlots[0].EfileReasons);
    std::memset(PersonSlots[0].WarningCounters, 0, sizeof PersonSlots[0].WarningCounters);
    LoadClientData(sections, {});
    BindPersonContext(&PersonSlots[0], nullptr);
    // The context and the statement set are read from the slot only after binding, and again at
    // each Load, because pointers kept from an earlier Load may no longer be the slot's.
    ctx_ = PersonSlots[0].clientCtx;
    set_ = PersonSlots[0].statementSet;
    ASSERT_NE(ctx_, nullptr);
    ASSERT_NE(set_, nullptr);
    // The context takes the address of a writer pointer, not the writer itself. That pointer is a
    // member of the fixture so that the address stays good after Load returns.
    writerPointer_ = &writer_;
    ctx_->writerSlot = &writerPointer_;
    writer_.log.clear();
    // The extra entry leaves a zeroed one behind the last, and keeps the size above zero when a
    // test passes no entries at all.
    set_->list = static_cast<StatementEntry*>(std::calloc(entries.size() + 1, sizeof(StatementEntry)));
    set_->entryCount = static_cast<uint32_t>(entries.size());
    set_->programFarmingCount = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      StatementEntry& e = set_->list[i];
      e.type = entries[i].type;
      e.identifier = entries[i].identifier;
      // The claim is stored one higher than the position, so that 0, the value of a zeroed entry,
      // means unclaimed: position -1 becomes 0 and the first statement becomes 1.
      e.claimedBy = entries[i].position + 1;
      // The count covers program types only, whatever else the list holds, so a list with just a
      // business leaves it at 0.
      if (IsCaisType(e.type)) ++set_->programFarmingCount;
    }
    doc_ = ctx_->document;
    // The section writers work on the statement the document stands on, so the fixture leaves it
    // on the first one. A test that needs a later statement moves on by itself.
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
  }
  // One statement of type with body, as entry 0.
  void LoadOne(int type, const std::string& body, const std::string& idRecord = "", uint32_t province = 8) {
    Load(Statement(type, "Farm", body, idRecord), province, {{static_cast<int16_t>(type), "Farm", 0}});
  }

  int32_t Reason(int row) const { return PersonSlots[0].EfileReasons[kEfileFederal][row]; }
  int32_t Warning(int row) const { return PersonSlots[0].WarningCounters[row]; }
  // A running total that Load does not reset; only the difference between two readings means
  // something.
  int32_t LogLines() const { return PersonSlots[0].NoteCounters[kNoteLogLines]; }

  RecordingWriter writer_;
  cFormWriter* writerPointer_ = nullptr;
  cClientCtx* ctx_ = nullptr;
  cStatementSet* set_ = nullptr;
  cClientDoc* doc_ = nullptr;
};

// ---- Crops ----

// Start 100, produced 50, sold 120: closing 100 + 50 - 120 = 30, change
// 30 - 100 = -70; at 2.50 dollars the value is 2.50 x -70 = -175.00 dollars
// (-17500 cents).  A kind-A row of a kind-B code is dropped and takes no
// row number; the acres "1.005" are filed as 1005 thousandths.
TEST_F(CaisTest, CropRowsClosingValueAndElements) {
  const std::string record = Item(kUnits, "2") + Item(kAcres, "1.005") + Item(kStart, "100") +
                             Item(kProduced, "50") + Item(kSold, "120") + Item(kCropValue, "2.50");
  // Four contracts are one more than the page has fields for: three are printed and mark 7120
  // stands for the rest, while all four are filed. The asterisk in "C*2" separates elements in
  // X12, so it is kept in print and becomes a blank when filed.
  const std::string body = Item(kInsurContract, "C1") + Item(kInsurContract, "C*2") + Item(kInsurContract, "C3") +
                           Item(kInsurContract, "C4") + CropRow(kCropA, 4980, record) + CropRow(kCropA, 5100, record) +
                           Item(kOtherAcres, "2.5 16") + Item(kOtherAcres, "1 20");
  LoadOne(23, body);
  WriteCaisCropInventory(set_, kCaisPrint, 0, 1, "PIN1");
  // Field 200 adds the acres of the row and of both other entries: 1.005 + 2.5 + 1 = 4.505. Field
  // 160 shows the entry of code 16 alone.
  for (const char* e : {"T7010=C1", "T7020=C*2", "T7030=C3", "M7120", "I101=5100", "K102=371/5100", "K103=373/2",
                        "T104=1.005", "T105=100.000", "T106=50.000", "T108=120.000", "T111=30.000", "T112=-70.000",
                        "A113=250", "A114=-17500", "T160=2.500", "T200=4.505", "A260=-17500", "T120=PIN1", "I83=1"})
    EXPECT_TRUE(writer_.Has(e)) << e;
  EXPECT_TRUE(writer_.Starting("T7040").empty());
  // The single row is numbered from the kept entry: the dropped one came first, yet the filed
  // elements below begin with E01.
  EXPECT_EQ(writer_.Starting("I101=").size(), 1u);

  const Strings filed = SegmentsOf([&] { WriteCaisCropInventory(set_, kCaisFile, 0, 0, nullptr); });
  // The full list is compared, so order and absence count too. The closing quantity and the change
  // are worked out for print and are not filed. Quantities go out in thousandths (100 as 100000)
  // but the price in cents (2.50 as 250), and of the other acres only the 2.5 of code 16 is filed.
  const Strings expected = {"FGS*CR",          "TIA*A1PC**C1",       "TIA*A2PC**C 2",     "TIA*A3PC**C3",
                            "TIA*A4PC**C4",    "TIA*PCOD**2",        "TIA*E01CD**5100",   "TIA*E01UN***02",
                            "TIA*E01AC***1005", "TIA*E01SI***100000", "TIA*E01QP***50000", "TIA*E01QS***120000",
                            "TIA*E01MV******250", "TIA*NOUA***2500"};
  EXPECT_EQ(filed, expected);
}

TEST_F(CaisTest, CropValueOnlyForTheFirstHarmonizedType) {
  // Type 24 still gets its closing quantity, 100 - 20 = 80, but the price is ignored: no change,
  // price or value is printed, and no filed segment carries a price element.
  const std::string record = Item(kStart, "100") + Item(kSold, "20") + Item(kCropValue, "2.50");
  LoadOne(24, CropRow(kCropA, 5100, record));
  WriteCaisCropInventory(set_, kCaisPrint, 0, 1, nullptr);
  EXPECT_TRUE(writer_.Has("T111=80.000"));
  for (const char* f : {"T112=", "A113=", "A114="}) EXPECT_TRUE(writer_.Starting(f).empty()) << f;
  const Strings filed = SegmentsOf([&] { WriteCaisCropInventory(set_, kCaisFile, 0, 0, nullptr); });
  for (const std::string& s : filed) EXPECT_EQ(s.find("MV"), std::string::npos) << s;
}

TEST_F(CaisTest, NoCropDataPrintsTheMarkAndFilesNothing) {
  LoadOne(23, "");
  WriteCaisCropInventory(set_, kCaisPrint, 0, 1, nullptr);
  // The three groups are opened and closed even when they are empty. Comparing the whole log shows
  // that nothing else is written.
  EXPECT_EQ(writer_.log, (Strings{"I83=1", "I93=1", "M700", "G7000", "E7000", "G7100", "E7100", "G7200", "E7200"}));
  // The section's FGS header is left out as well, so an empty inventory leaves no trace in the
  // filing.
  EXPECT_TRUE(SegmentsOf([&] { WriteCaisCropInventory(set_, kCaisFile, 0, 0, nullptr); }).empty());
}

// Nine rows pass the limit of 8 on channel 2 only; rows above 99 are
// printed but cannot be named in a filed element: they are logged.
TEST_F(CaisTest, RowLimitAndRowsBeyondTheElementCodes) {
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += CropRow(kCropA, 5100, Item(kStart, "1"));
  for (int channel : {2, 1}) {
    // Set before loading, as the channel decides whether the ninth row counts. The loop ends on
    // channel 1, which the hundred rows below then use.
    EfileChannel = static_cast<uint8_t>(channel);
    LoadOne(23, nine);
    WriteCaisCropInventory(set_, kCaisPrint, 0, 1, nullptr);
    EXPECT_EQ(Reason(kReasonFilingT1273FormMore8), channel == 2 ? 1 : 0) << channel;
  }

  std::string many;
  for (int i = 0; i < 100; ++i) many += CropRow(kCropA, 5100, Item(kStart, "1"));
  LoadOne(23, many);
  WriteCaisCropInventory(set_, kCaisPrint, 0, 1, nullptr);
  EXPECT_EQ(writer_.Starting("I101=").size(), 100u);
  // Read after printing, so that the line counted below can only come from the filing.
  const int32_t before = LogLines();
  const Strings filed = SegmentsOf([&] { WriteCaisCropInventory(set_, kCaisFile, 0, 0, nullptr); });
  size_t rows = 0;
  for (const std::string& s : filed) rows += s.find("CD**5100") != std::string::npos ? 1 : 0;
  EXPECT_EQ(rows, 99u);
  // Row 99 is the last one filed, its start of 1 written as 1000 thousandths. Row 100 adds no
  // partial element, only the log line.
  EXPECT_EQ(filed.back(), "TIA*E99SI***1000");
  EXPECT_EQ(LogLines(), before + 1);
}

// ---- Livestock ----

// Start 40, births 10, sales 15, transfers out 5: closing 40 + 10 - 15 - 5
// = 30, change -10; at 1200.00 dollars the value is 1200.00 x -10 =
// -12000.00 dollars (-1200000 cents).  Two additional entries of code 104,
// 2.5 and 1.005, file 3.505 as 3505 thousandths; code 107 is ignored.
TEST_F(CaisTest, LivestockRowsAdditionalAndOtherEntries) {
  const std::string row = Item(kHeadStart, "40") + Item(kBirths, "10") + Item(kHeadSales, "15") +
                          Item(kTransfersOut, "5") + Item(kHeadValue, "1200.00");
  // The second row has nothing but 5 transferred in, which balances the 5 transferred out of the
  // first. It has no price, so the total value stays that of the first row.
  std::string body = HeadRow(kLivestockA, 5100, row) + HeadRow(kLivestockB, 4980, Item(kTransfersIn, "5")) +
                     Item(kAddLivestock, "2.5 104") + Item(kAddLivestock, "1.005 104") + Item(kAddLivestock, "9 107");
  for (int i = 0; i < 5; ++i) body += Item(kOtherLivestockA, "3 5100");
  // This entry is above zero and so is printed, but it comes to 0 in thousandths, which leaves
  // nothing to file.
  body += Item(kOtherLivestockA, "0.0005 5100");
  LoadOne(23, body);
  WriteCaisLivestockInventory(set_, kCaisPrint, 0, 1);
  for (const char* e : {"M8120", "I8201=5100", "I8203=40", "I8204=10", "I8206=15", "I8209=5", "I8210=30",
                        "I8211=-10", "A8212=120000", "A8213=-1200000", "I8258=5", "I8259=5", "A8263=-1200000",
                        "D104=3.505", "D1040=3", "D123=0"})
    EXPECT_TRUE(writer_.Has(e)) << e;
  EXPECT_TRUE(writer_.Starting("I8205=").empty());   // purchases absent
  EXPECT_EQ(writer_.Starting("I1010=").size(), 6u);  // all six other entries printed
  // Six other entries against a limit of four: the fifth and the sixth each count once.
  EXPECT_EQ(Reason(kReasonMadeMore4AdditionalLivestock), 2);
  EXPECT_EQ(Warning(kWarnT1273Section8ColumnH), 0);  // 5 in, 5 out over two rows

  // The segments fall into eleven for the two rows and the header of the additional livestock,
  // then one for code 104, then five for the other entries, 17 in all. The limit of four gives a
  // reason only; it does not cut the filing short.
  const Strings filed = SegmentsOf([&] { WriteCaisLivestockInventory(set_, kCaisFile, 0, 0); });
  const Strings head(filed.begin(), filed.begin() + 11);
  EXPECT_EQ(head, (Strings{"FGS*LV", "TIA*PCOD**2", "TIA*E01TCD**5100", "TIA*E01SIH***40000", "TIA*E01BRH***10000",
                           "TIA*E01SOH***15000", "TIA*E01THO***5000", "TIA*E01FMV******120000", "TIA*E02TCD**4980",
                           "TIA*E02THI***5000", "FGS*AL"}));
  EXPECT_EQ(filed[11], "TIA*104***3505");
  EXPECT_EQ(std::count(filed.begin(), filed.end(), "TIA*OTH**5100*3000"), 5);
  EXPECT_EQ(filed.size(), 17u);  // the 0.0005 entry is printed, not filed
}

TEST_F(CaisTest, UnbalancedTransfersWarn) {
  struct Case {
    std::string rows;
    int warned;
  };
  // Transfers are compared over the whole statement, not row by row. In the first case 5 in
  // against 3 out warns; in the second neither row balances alone, but the totals of 5 and 5 do.
  const Case cases[] = {
      {HeadRow(kLivestockA, 5100, Item(kTransfersIn, "5") + Item(kTransfersOut, "3")), 1},
      {HeadRow(kLivestockA, 5100, Item(kTransfersIn, "5")) + HeadRow(kLivestockA, 5102, Item(kTransfersOut, "5")), 0},
  };
  for (const Case& c : cases) {
    LoadOne(23, c.rows);
    WriteCaisLivestockInventory(set_, kCaisPrint, 0, 1);
    EXPECT_EQ(Warning(kWarnT1273Section8ColumnH), c.warned);
  }
}

// ---- Purchased inputs, deferred income, accounts payable ----

// Ten valid entries of list A: ten printed and two warnings; eight filed,
// the ninth counted and the tenth not looked at.  Opening 1500 and closing
// 1200 dollars print 150000 and 120000 cents, file 1500 and 1200, and
// change the list by 1200 - 1500 = -300 dollars (-30000 cents).
TEST_F(CaisTest, InputListsPrintEveryEntryAndFileEight) {
  std::string body;
  for (int i = 0; i < 10; ++i) body += ListEntry(kPurchaseInputs, 2, kStartValue, 1, kEndValue, 2);
  // Its opening and closing values are equal, so it would not show in the total; that it is
  // dropped is seen from the count of ten entries below.
  body += ListEntry(kPurchaseInputs, 401, kStartValue, 7, kEndValue, 7);  // not an input code
  body += ListEntry(kDeferredIncome, 401, kOpeningValue, 1500, kClosingValue, 1200);
  LoadOne(23, body);
  WriteCaisInputsAndPayables(set_, kCaisPrint, 1, nullptr);
  EXPECT_EQ(writer_.Starting("I9110=").size(), 10u);
  EXPECT_EQ(Reason(kReasonMadeMore8EitherOne), 2);
  // Ten entries that each go from 1 to 2 dollars change list A by 10 dollars, hence 1000 cents in
  // field 9150. The payables have no entries and still print a total of 0.
  for (const char* e : {"A9150=1000", "I9210=401", "A9230=150000", "A9240=120000", "A9250=-30000", "M930", "A9350=0"})
    EXPECT_TRUE(writer_.Has(e)) << e;

  const Strings filed = SegmentsOf([&] { WriteCaisInputsAndPayables(set_, kCaisFile, 0, nullptr); });
  // Two from printing and one from filing: there is no Load between them, and filing stops at the
  // ninth entry, so it adds one and not two.
  EXPECT_EQ(Reason(kReasonMadeMore8EitherOne), 3);
  // Two headers, eight entries of list A and one of deferred income. In each entry the opening
  // value comes before the code, which is padded to three digits, and the closing value after it.
  ASSERT_EQ(filed.size(), 11u);
  EXPECT_EQ(filed[0], "FGS*PI");
  EXPECT_EQ(filed[1], "TIA*E1PI*1*002***2");
  EXPECT_EQ(filed[8], "TIA*E8PI*1*002***2");
  EXPECT_EQ(filed[9], "FGS*DI");
  EXPECT_EQ(filed[10], "TIA*E1DI*1500*401***1200");
}

// ---- Participant and program elements ----

TEST_F(CaisTest, ParticipantElementsOfAHarmonizedStatement) {
  // Location 2045 is filed as its last three digits, 045. Code 6 is given twice to show that print
  // marks each item while filing writes the element once.
  const std::string idRecord = Item(kPublicOffice, "2") + Item(kCompliance, "1") + Item(kFarmLocation, "2045") +
                               Item(kLandQuarter, "NW") + Item(kLandSection, "1*2") + Item(kSubmitting, "1") +
                               Item(kSubmitting, "6") + Item(kSubmitting, "6") + Item(kFarmOpening, "15-06-2005");
  LoadOne(23, "", idRecord);
  // Filing keeps the first ten digits of the number and drops the punctuation and the extension;
  // print shows the text as it was entered.
  doc_->PersonTexts()[40] = "(306) 555-1234 ext. 99";
  // The tilde inside the name must not reach the output: the printed name reads "John", and the
  // one tilde in that field belongs to the marker before it.
  doc_->PersonTexts()[30] = "Jo~hn";
  ctx_->statusChanged = 1;
  const Strings filed = SegmentsOf([&] { WriteCaisParticipant(set_, kCaisFile, 8, 0); });
  // No location texts are installed: the name element is left out.
  EXPECT_EQ(filed, (Strings{"FGS*PP", "TIA*EPN**3065551234", "TIA*FPO**2", "TIA*CCI**0", "TIA*DCR**045",
                            "TIA*LLQ**NW", "TIA*LLS**1 2", "TIA*MAA**1", "TIA*OTH**1"}));

  WriteCaisParticipant(set_, kCaisPrint, 8, 0);
  for (const char* e : {"T16=(306) 555-1234 ext. 99", "T11=~DWA John", "M36", "T30=00000000", "I90=1", "M51",
                        "K70=365/2045", "I71=45", "T72=NW", "M91", "M97", "K81=1/8", "M240"})
    EXPECT_TRUE(writer_.Has(e)) << e;
  EXPECT_EQ(writer_.Starting("M97").size(), 2u);
  EXPECT_TRUE(writer_.Starting("M60").empty());
}

TEST_F(CaisTest, YearsOfFarmingOnlyFromAValidOpeningInTheYear) {
  struct Case {
    const char* opening;
    const char* field;  // "" for none
  };
  // Both the first and the current year count: 2005 - 2005 + 1 = 1 and 2005 - 1996 + 1 = 10. An
  // opening after the year or a date that does not exist, such as 31 February, prints no field at
  // all instead of a zero.
  const Case cases[] = {{"15-06-2005", "I90=1"}, {"01-01-1996", "I90=10"}, {"01-01-2006", ""}, {"31-02-2005", ""}};
  for (const Case& c : cases) {
    LoadOne(23, "", Item(kFarmOpening, c.opening));
    WriteCaisParticipant(set_, kCaisPrint, 8, 0);
    const Strings years = writer_.Starting("I90=");
    EXPECT_EQ(years.empty() ? "" : years[0], c.field) << c.opening;
  }
}

TEST_F(CaisTest, AT1163FilesNoParticipantElements) {
  // The office and the telephone number are both set and would give elements in a harmonized
  // statement, so the empty result comes from the type.
  LoadOne(17, "", Item(kPublicOffice, "1"));
  doc_->PersonTexts()[40] = "3065551234";
  EXPECT_TRUE(SegmentsOf([&] { WriteCaisParticipant(set_, kCaisFile, 6, 0); }).empty());
}

// ---- The print driver ----

// Sections: T1163 "A", a business, T1163 "B", T1273; the list holds their
// entries in another order.  A Quebec resident: both T1163 count 155, the
// T1273 156; all three are written and numbered 1 to 3 of 3.
TEST_F(CaisTest, PrintDriverNumbersPagesAndWarns) {
  const std::string sections = Statement(17, "A", "") + Statement(1, "Shop", "") + Statement(18, "B", "") +
                               Statement(23, "North quarter section farm", "");
  // The last number of each entry is its statement's position, which lets the driver pair them
  // although the list is in another order than the sections.
  Load(sections, 1, {{23, "North quarter section farm", 3}, {17, "A", 0}, {1, "Shop", 1}, {18, "B", 2}});
  ctx_->SetQuebecMode(1);
  WriteCaisStatements(set_);
  // The driver must hand back the caller's Quebec mode and leave the integers-as-text switch off,
  // though the inventory pages are written with it on.
  EXPECT_EQ(ctx_->quebecMode, 1u);
  EXPECT_FALSE(CaisIntegersAsText);

  const Strings pages = writer_.Starting("P:");
  // Each T1163 has four pages and the T1273 ten. The instance of a T1163 page is its statement's
  // position plus one, so "B" has 3 because the business between them takes a position; the
  // numbering in field 82 skips the business.
  EXPECT_EQ(pages, (Strings{"P:SN0/1", "P:SN1/1", "P:SN2/1", "P:SN3/1", "P:SN0/3", "P:SN1/3", "P:SN2/3", "P:SN3/3",
                            "P:SH1/0", "P:SH2/0", "P:SH3/0", "P:SH4/0", "P:SH5/0", "P:SH6/0", "P:SH7/0", "P:SH8/0",
                            "P:SH9/0", "P:SH0/0"}));
  EXPECT_EQ(writer_.Starting("I82="), (Strings{"I82=1", "I82=2", "I82=3"}));
  EXPECT_EQ(writer_.Starting("I92="), (Strings{"I92=3", "I92=3", "I92=3"}));
  // The bookmark text cuts the name to 18 characters; the heading fields checked below carry it in
  // full.
  EXPECT_TRUE(writer_.Has("T65001=T1273 p3 - North quarter sect"));
  EXPECT_TRUE(writer_.Has("T65001=T1163 p1 - A"));
  EXPECT_TRUE(writer_.Has("T83=3"));  // integers as texts on the inventory pages
  EXPECT_EQ(Reason(kReasonT1163CaisStatementFarmingActivities), 2);
  EXPECT_EQ(Reason(kReasonT1273HarmonizedCaisStatementFarming), 1);
  EXPECT_EQ(PersonSlots[0].CaisT1163FormCount, 2u);
  EXPECT_EQ(PersonSlots[0].CaisT1273FormCount, 1u);

  // SH2, SH6 and SH0 carry their heading only.
  const auto at = std::find(writer_.log.begin(), writer_.log.end(), "P:SH6/0");
  ASSERT_NE(at, writer_.log.end());
  // Five entries from the page start up to its end mark, so anything written between the heading
  // and the end would show here.
  EXPECT_EQ(Strings(at, at + 5), (Strings{"P:SH6/0", "T65001=T1273 p6 - North quarter sect",
                                          "T9991=North quarter section farm", "T9992=North quarter section farm", "EP"}));
}

// A statement without its entry is left out (internal error logged); the
// statements after it are still written.  A resident of Saskatchewan
// counts no province warning for a T1273.
TEST_F(CaisTest, AStatementWithoutItsEntryIsSkipped) {
  // The only entry claims position 1, so the statement at position 0 has none, and its empty
  // identifier offers nothing else to match.
  Load(Statement(23, "", "") + Statement(23, "Second", ""), 8, {{23, "Second", 1}});
  const int32_t before = LogLines();
  WriteCaisStatements(set_);
  EXPECT_EQ(LogLines(), before + 1);
  // Ten pages are one T1273. The statement left out does not use up a number either: the one that
  // follows is p1.
  EXPECT_EQ(writer_.Starting("P:").size(), 10u);
  EXPECT_TRUE(writer_.Has("T65001=T1273 p1 - Second"));
  EXPECT_EQ(Reason(kReasonT1273HarmonizedCaisStatementFarming), 0);
}

TEST_F(CaisTest, NoProgramStatementWritesNothing) {
  Load(Statement(1, "Shop", ""), 6, {{1, "Shop", 0}});
  WriteCaisStatements(set_);
  EXPECT_TRUE(writer_.log.empty());
  EXPECT_EQ(PersonSlots[0].CaisT1163FormCount + PersonSlots[0].CaisT1273FormCount, 0u);
}

// ---- The filing driver ----

// Two statements share an identifier: each is filed with the entry of its
// own position, so the T1273 files its program header even though the
// first entry of that identifier is a T1163.  Two T1273 carry the sequence
// numbers 1 and 2.
TEST_F(CaisTest, FilingTakesTheEntryOfTheStatementsPosition) {
  Load(Statement(17, "Farm", "") + Statement(23, "Farm", "") + Statement(24, "Farm", ""), 8,
       {{17, "Farm", 0}, {23, "Farm", 1}, {24, "Farm", 2}});
  // The counter belongs to the caller and runs on from one call to the next. It goes up for each
  // harmonized statement filed and gives the sequence number at the end of the TFS segment.
  uint32_t counter = 0;
  const Strings first = SegmentsOf([&] { FileCaisStatement(set_, 8, &counter); });
  EXPECT_TRUE(first.empty());  // a T1163: no participant elements, no header
  EXPECT_EQ(counter, 0u);

  // A call files just the statement the document stands on, so the caller moves to the next one
  // between calls.
  ASSERT_TRUE(doc_->FindSection(35, 0x04));
  // A code prefix of the caller does not reach the program's elements.
  const cTiaPrefix callerPrefix('U');
  const Strings second = SegmentsOf([&] { FileCaisStatement(set_, 8, &counter); });
  EXPECT_EQ(second, (Strings{"FGS*PP", "TFS*DD*CASU*55*1", "FGS*X4", "TIA*CAH**9"}));
  ASSERT_TRUE(doc_->FindSection(35, 0x04));
  const Strings third = SegmentsOf([&] { FileCaisStatement(set_, 8, &counter, 2); });
  EXPECT_EQ(third, (Strings{"FGS*PP", "TFS*DD*CASU*55*2", "FGS*X4", "TIA*CAH**9"}));
  EXPECT_EQ(counter, 2u);
  // The caller's prefix object is still in scope here, so its prefix must be current again after
  // two filings that wrote their elements without it.
  EXPECT_STREQ(TiaCodePrefix, "U");  // the caller's prefix is back
  // Without commodity items or program payments neither total is filed.
  EXPECT_TRUE(writer_.Starting("A9950=").empty());
  EXPECT_TRUE(writer_.Starting("A9960=").empty());
}

// The income and expense totals are filed before the items they add up:
// one sale of 1,000 dollars of code 46 and one purchase of 300 dollars of
// code 60 file 9950 = 100000, the sale, 9960 = 30000, the purchase.
TEST_F(CaisTest, FilingPutsEachTotalBeforeItsItems) {
  constexpr uint16_t kSales = 10014, kPurchaseRecord = 10015;
  // Each item holds an amount in dollars and then a code. The code serves as the field number of
  // the item and the amount is written in cents, so "1000 46" becomes A46=100000.
  LoadOne(17, Item(kSales, "1000 46") + Item(kPurchaseRecord, "300 60"));
  uint32_t counter = 0;
  FileCaisStatement(set_, 8, &counter);
  // Gives the place of an entry in the log, or -1 when it is absent. The two totals are checked
  // for presence first, since -1 would pass as coming before everything.
  const auto at = [&](const std::string& entry) {
    const auto it = std::find(writer_.log.begin(), writer_.log.end(), entry);
    return it == writer_.log.end() ? -1 : static_cast<int>(it - writer_.log.begin());
  };
  ASSERT_GE(at("A9950=100000"), 0);
  ASSERT_GE(at("A9960=30000"), 0);
  EXPECT_LT(at("A9950=100000"), at("A46=100000"));
  EXPECT_LT(at("A46=100000"), at("A9960=30000"));
  EXPECT_LT(at("A9960=30000"), at("A60=30000"));
}

TEST_F(CaisTest, FilingWithoutAnEntryFilesNothing) {
  // The list is allocated but has no entries, so the statement finds none of its own. The call
  // then files nothing, leaves the counter alone so that no sequence number is lost, and logs one
  // line.
  Load(Statement(23, "Farm", ""), 8, {});
  uint32_t counter = 0;
  const int32_t before = LogLines();
  EXPECT_TRUE(SegmentsOf([&] { FileCaisStatement(set_, 8, &counter); }).empty());
  EXPECT_EQ(counter, 0u);
  EXPECT_EQ(LogLines(), before + 1);
}

}  // namespace
