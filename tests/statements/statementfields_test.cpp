// The statement fields a computed statement writes: the federal
// identification by type, the order of the federal groups, the Quebec
// identification numbers and co-owners, the persons whose rental statements
// have no Quebec fields, and the filed net incomes and descriptions of the
// federal and Quebec transmissions.  The statements run through the
// per-statement method with the real income and expense steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/textbuf.h"
#include "person/personslots.h"
#include "statements/netincome.h"
#include "statements/statementmethod.h"
#include "tests/statements/recording_writer.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

using Items = std::vector<std::pair<uint16_t, std::string>>;

constexpr uint16_t kBusinessId = 13635;
constexpr uint16_t kNaics = 14356;
constexpr uint16_t kProvince = 13613;
constexpr uint16_t kStreet = 13611;
constexpr uint16_t kCity = 13612;
constexpr uint16_t kPostCode = 13614;
constexpr uint16_t kFishBoat = 13619;
constexpr uint16_t kLicence = 13620;
constexpr uint16_t kFarmArea = 13636;
constexpr uint16_t kQueIdent = 14580;
constexpr uint16_t kBusPinQ = 14216;
constexpr uint16_t kPartner = 12302;
constexpr uint16_t kCcaClass = 13572;

// A statement of type with an industry code and an address, then items.
std::string Statement(int type, const Items& items, int province = 6) {
  testsupport::StreamBuilder b;
  b.Item(9998, "35").Item(12002, std::to_string(type));
  b.Item(kNaics, "484110").Item(kProvince, std::to_string(province)).Item(kStreet, "12 Main St");
  b.Item(kCity, province == 1 ? "Laval" : "Toronto").Item(kPostCode, province == 1 ? "H7N 1A1" : "M5H 1A1");
  for (const auto& [code, text] : items) b.Item(code, text);
  return b.Item(9999, "").Bytes();
}

// A co-owner of a rental property: the share with the name, then the
// co-owner's group.
Items CoOwner(const std::string& share, const std::string& name, const Items& group) {
  Items out{{kPartner, share + " " + name}, {9988, "105"}};
  out.insert(out.end(), group.begin(), group.end());
  out.push_back({9989, ""});
  return out;
}

// The recording writer with marks, groups and pages.
class FieldsWriter : public statementtest::RecordingWriter {
 public:
  void BeginGroup(uint32_t group) override { log.push_back({'G', static_cast<uint16_t>(group), 0, ""}); }
  void EndGroup(uint32_t) override {}
  void PutMark(uint16_t field) override { log.push_back({'M', field, 1, ""}); }
  void BeginPage(const char code[3], uint8_t, uint8_t) override {
    log.push_back({'P', 0, 0, std::string(code, strnlen(code, 3))});
  }
  void EndPage() override {}

  std::vector<std::string> Texts(uint16_t field) const { return Of('T', field); }
  std::vector<int64_t> Ints(uint16_t field) const {
    std::vector<int64_t> out;
    for (const auto& w : log)
      if (w.kind == 'I' && w.field == field) out.push_back(w.amount);
    return out;
  }
  bool Marked(uint16_t field) const {
    for (const auto& w : log)
      if (w.kind == 'M' && w.field == field) return true;
    return false;
  }
  std::vector<std::string> Pages() const { return Of('P', 0); }
  std::vector<uint16_t> Groups() const {
    std::vector<uint16_t> out;
    for (const auto& w : log)
      if (w.kind == 'G') out.push_back(w.field);
    return out;
  }

 private:
  std::vector<std::string> Of(char kind, uint16_t field) const {
    std::vector<std::string> out;
    for (const auto& w : log)
      if (w.kind == kind && w.field == field) out.push_back(w.text);
    return out;
  }
};

class StatementFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    FreePersonContexts(&PersonSlots[0]);
    testsupport::ResetForSectionLoad();
  }

  // The applicant with these statements, in the federal view or the Quebec
  // view of a Quebec resident filing in Quebec.
  void Load(const std::string& statements, bool quebec = false) {
    FreePersonContexts(&PersonSlots[0]);
    ResetPersonSlot(0);
    testsupport::SetFamilyEntryStream(0, statements);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueProvResidence] = quebec ? 1 : 6;
    p.QuebecReturn = quebec ? 1 : 0;
    MakePersonContexts(&p);
    BindPersonContext(&p, nullptr);
    SelectPerson(0);
    set_ = p.statementSet;
    ctx_ = p.clientCtx;
    writer_ = new FieldsWriter;
    ctx_->SetRecordWriter(writer_);
    ctx_->writerSlot = &ctx_->recordWriter;
    if (quebec) ctx_->SetQuebecMode(1);
  }

  void Run(uint32_t flags) {
    int64_t amount = 0;
    ASSERT_EQ(CalcStatement(set_, flags, 0, nullptr, &amount), 1);
  }

  int32_t FormCount(int counter) const { return KeyWord(ctx_->keyArea, 4 * counter); }

  cStatementSet* set_ = nullptr;
  cClientCtx* ctx_ = nullptr;
  FieldsWriter* writer_ = nullptr;  // owned by the context
};

// The identification group by type: a fishing statement names its vessel
// and licence (no business name, no address, no farming mark at 127); the
// farming variants mark 127 or 128 and give their areas in acres (10
// hectares x 2.471058 = 24.71 acres, truncated to 24); the form counters
// of the federal view count the page.
TEST_F(StatementFieldsTest, FederalIdentificationByType) {
  struct Row {
    int type;
    Items items;
    std::vector<std::string> business, boat, licence, area1, area2;
    bool mark127, mark128;
    int counter;
  };
  const Row rows[] = {
      {1, {{kBusinessId, "Courier"}}, {"Courier"}, {}, {}, {}, {}, false, false, 72},
      {4,
       {{kBusinessId, "Boat"}, {kFishBoat, "Sea Breeze"}, {kLicence, "L-123"}},
       {},
       {"Sea Breeze"},
       {"L-123"},
       {},
       {},
       false,
       false,
       77},
      {5, {{kBusinessId, "Farm"}, {kFarmArea, "10 3"}, {kFarmArea, "40 2"}}, {"Farm"}, {}, {}, {"24"}, {"40"}, true,
       false, 70},
      {8, {{kBusinessId, "Ranch"}, {kFarmArea, "120 1"}}, {"Ranch"}, {}, {}, {"120"}, {}, false, true, 70},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    Load(Statement(r.type, r.items));
    Run(kStmtPrint);
    const FieldsWriter& w = *writer_;
    EXPECT_EQ(w.Texts(106), r.business);
    EXPECT_EQ(w.Texts(126), r.boat);
    EXPECT_EQ(w.Texts(127), r.licence);
    EXPECT_EQ(w.Texts(124), r.area1);
    EXPECT_EQ(w.Texts(125), r.area2);
    EXPECT_EQ(w.Marked(127), r.mark127);
    EXPECT_EQ(w.Marked(128), r.mark128);
    EXPECT_EQ(w.Texts(107).empty(), r.type == 4) << "address line";
    EXPECT_EQ(w.Texts(115), std::vector<std::string>{"100.00"});
    EXPECT_EQ(w.Texts(102), std::vector<std::string>{"01-01-2005"});
    EXPECT_TRUE(w.Marked(105));
    EXPECT_EQ(FormCount(r.counter), 1);
  }
}

// The groups of the federal page in order, by type: a rental statement has
// no group 1250 nor the equity totals; farming adds the pre-1972 farm
// property group and the farming CCA groups; a class 49 or 51 entry adds groups 6400 and 8000; the
// vehicle page follows by type (none for type 9).
TEST_F(StatementFieldsTest, FederalGroupsAndVehiclePageByType) {
  const std::vector<uint16_t> mine = {1000, 1200, 1250, 1400, 1450, 1500, 1600, 1700,
                                      1800, 1900, 1950, 2100, 6400, 8000};
  struct Row {
    int type;
    Items items;
    std::vector<uint16_t> groups;
    std::vector<std::string> pages;
  };
  const Row rows[] = {
      {1, {}, {1000, 1200, 1250, 2100, 1400, 1500, 1600, 1700, 1800, 1900}, {"S26", "SB3"}},
      {2, {}, {1000, 1200, 1250, 2100, 1400, 1500, 1600, 1700, 1800, 1900}, {"S28", "SA7"}},
      {9, {}, {1000, 1200, 1250, 2100, 1400, 1500, 1600, 1700, 1800, 1900}, {"S26"}},
      {7, {}, {1000, 1200, 1400, 1500, 1600, 1700, 1800, 1900}, {"S23"}},
      {5,
       {},
       {1000, 1200, 1250, 2100, 1400, 1450, 1500, 1600, 1700, 1800, 1900, 1950},
       {"S66", "SB4"}},
      {3,
       {{kCcaClass, "49"}, {9988, "109"}, {9989, ""}},
       {1000, 1200, 1250, 2100, 1400, 1500, 1600, 1700, 1800, 1900, 6400, 8000},
       {"S26", "SB3"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    Load(Statement(r.type, r.items));
    Run(kStmtPrint);
    std::vector<uint16_t> groups;
    for (uint16_t g : writer_->Groups())
      for (uint16_t m : mine)
        if (g == m) groups.push_back(g);
    EXPECT_EQ(groups, r.groups);
    EXPECT_EQ(writer_->Pages(), r.pages);
  }
}

// The pages and results a statement gives are the same whether the
// searches known to change nothing and the capital cost runs that can find
// no record are left out or made: statements of each kind with and without
// class records, income, expenses and work-space entries, printed in the
// federal view and in the Quebec view, through the kept-reads scope of the
// per-statement method or without it.
TEST_F(StatementFieldsTest, LeftOutSearchesAndRunsPrintWhatTheMadeOnesPrint) {
  const Items classRecord = {{kCcaClass, "8"}, {9988, "109"}, {13575, "10000.00"}, {9989, ""}};
  const Items entries = {{12004, "18500.00"}, {12727, "4200.00 8"}, {12727, "300.00 9"}, {13435, "1200.00 37"},
                         {13436, "20"}, {kPartner, "40 Smith"}};
  struct Row {
    int type;
    bool quebec;
    bool withClass;
  };
  const Row rows[] = {{1, false, false}, {1, false, true}, {2, false, false}, {4, false, false},
                      {5, false, true},  {7, false, false}, {7, false, true},  {1, true, false},
                      {1, true, true},   {7, true, false}};
  const auto run = [&](const Row& r, bool leaveOut) {
    KeepStatementReads = leaveOut;
    LeaveOutAbsentSearches = leaveOut;
    Items items = entries;
    if (r.withClass) items.insert(items.end(), classRecord.begin(), classRecord.end());
    Load(Statement(r.type, items, r.quebec ? 1 : 6), r.quebec);
    Run(kStmtPrint);
    Run(kStmtPrint | kStmtCount);
    std::vector<std::string> seen;
    for (const statementtest::Written& w : writer_->log)
      seen.push_back(std::string(1, w.kind) + " " + std::to_string(w.field) + " " + std::to_string(w.amount) + " " +
                     w.text);
    const PersonRecord& p = PersonSlots[0];
    seen.push_back(std::string(reinterpret_cast<const char*>(p.results), sizeof p.results));
    seen.push_back(std::string(reinterpret_cast<const char*>(p.EfileReasons), sizeof p.EfileReasons));
    KeepStatementReads = true;
    LeaveOutAbsentSearches = true;
    return seen;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.type) + (r.quebec ? " Quebec" : " federal") + (r.withClass ? " class" : ""));
    const std::vector<std::string> made = run(r, false);
    EXPECT_GT(made.size(), 10u);
    EXPECT_EQ(run(r, true), made);
  }
}

// A farming statement with a TP-80.2 averaging group prints page "A37"
// right after its federal pages; a business statement with the same group
// prints none there (its TP-80.2 goes with its Quebec pages).
TEST_F(StatementFieldsTest, FarmingTp802PageWithTheFederalPages) {
  const Items averaging = {{14183, "1"}, {9988, "140"}, {14185, "1000.00 18"}, {9989, ""}};
  for (const auto& [type, a37] : {std::pair{5, true}, std::pair{1, false}}) {
    SCOPED_TRACE(type);
    Load(Statement(type, averaging));
    Run(kStmtPrint);
    const std::vector<std::string> pages = writer_->Pages();
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "A37"), a37 ? 1 : 0);
  }
}

// The Quebec summary splits the Quebec business number at "TQ" and the
// participant number at "SP"; a number without its letters is not written
// there.  A page writes both numbers whole.
TEST_F(StatementFieldsTest, QuebecNumbersSplitInTheSummary) {
  Load(Statement(1, {{kBusinessId, "Atelier"}, {kQueIdent, "1234567890TQ0001"}, {kBusPinQ, "AB12SP34"}}, 1),
       true);
  Run(kStmtQuebecSummary);
  EXPECT_EQ(writer_->Texts(2022), std::vector<std::string>{"1234567890"});
  EXPECT_EQ(writer_->Texts(2922), std::vector<std::string>{"0001"});
  EXPECT_EQ(writer_->Texts(2024), std::vector<std::string>{"AB12"});
  EXPECT_EQ(writer_->Texts(2924), std::vector<std::string>{"34"});
  EXPECT_EQ(writer_->Ints(2038), std::vector<int64_t>{100});
  EXPECT_EQ(writer_->Texts(2016), std::vector<std::string>{"12"});
  EXPECT_EQ(writer_->Texts(2916), std::vector<std::string>{"Main St"});
  EXPECT_EQ(writer_->Texts(2918), std::vector<std::string>{"QC"});

  Load(Statement(1, {{kBusinessId, "Atelier"}, {kQueIdent, "1234567890RT0001"}, {kBusPinQ, "AB12"}}, 1), true);
  Run(kStmtQuebecSummary);
  for (uint16_t field : {2022, 2922, 2024, 2924}) EXPECT_TRUE(writer_->Texts(field).empty()) << field;

  Load(Statement(1, {{kBusinessId, "Atelier"}, {kQueIdent, "1234567890TQ0001"}}, 1), true);
  Run(kStmtPrint);
  EXPECT_EQ(writer_->Texts(2022), std::vector<std::string>{"1234567890TQ0001"});
  EXPECT_TRUE(writer_->Texts(2922).empty());
  EXPECT_EQ(FormCount(111), 1);
}

// The Quebec pages: the TP-80 of a professional (kind mark b+7, the dates,
// the mark of a period that is not the last, its summary group 1450 with
// N1 = N = 1,000.00 of fees) and the TP-128 (b+372 = the share of the
// income, 1,000.00 of rent less 400.00 of expenses = 600.00), each with
// its groups in order; the summary names the person's code (value 2:
// "PB").
TEST_F(StatementFieldsTest, QuebecPagesInOrder) {
  const std::vector<uint16_t> mine = {1000, 1050, 1200, 1400, 1401, 1410, 1450, 1500, 4000};
  auto groups = [&] {
    std::vector<uint16_t> out;
    for (uint16_t g : writer_->Groups())
      for (uint16_t m : mine)
        if (g == m) out.push_back(g);
    return out;
  };
  Load(Statement(2, {{kBusinessId, "Cabinet"}, {12004, "1000.00"}}, 1), true);
  Run(kStmtPrint);
  EXPECT_EQ(writer_->Pages(), std::vector<std::string>{"A95"});
  // 1500 is the first of the empty vehicle groups of a statement without a
  // vehicle.
  EXPECT_EQ(groups(), (std::vector<uint16_t>{1000, 1050, 1450, 1500, 1400, 1410, 4000}));
  EXPECT_TRUE(writer_->Marked(2007));
  EXPECT_FALSE(writer_->Marked(2006));
  EXPECT_TRUE(writer_->Marked(2932));
  EXPECT_EQ(writer_->Texts(2028), std::vector<std::string>{"01-01-2005"});
  EXPECT_EQ(writer_->Texts(2030), std::vector<std::string>{"31-12-2005"});
  EXPECT_EQ(writer_->Texts(2014), std::vector<std::string>{"Cabinet"});
  EXPECT_EQ(writer_->Amounts(2250), std::vector<int64_t>{1000'00});
  EXPECT_EQ(writer_->Amounts(2264), std::vector<int64_t>{1000'00});

  Load(Statement(7, {{kBusinessId, "Duplex"}, {12004, "1000.00"}, {12727, "400.00"}}, 1), true);
  Run(kStmtPrint);
  EXPECT_EQ(writer_->Pages(), std::vector<std::string>{"A94"});
  EXPECT_EQ(groups(), (std::vector<uint16_t>{1000, 1050, 1200, 1400, 1500}));
  EXPECT_EQ(writer_->Amounts(1372), std::vector<int64_t>{600'00});
  EXPECT_EQ(writer_->Amounts(1371), std::vector<int64_t>{600'00});

  Load(Statement(1, {{kBusinessId, "Atelier"}}, 1), true);
  ctx_->secondStatus = 2;
  Run(kStmtQuebecSummary);
  bool coded = false;
  for (const auto& w : writer_->log) coded = coded || (w.kind == 'C' && w.field == 907 && w.text == "PB");
  EXPECT_TRUE(coded);
}

// Co-owners of a rental property: the summary gives the rates of the first
// two only (b+51, b+56); a page gives each co-owner's line, built within
// its widths, and numbers the rows 51 then 56.  A province code outside
// the table gives no abbreviation.
TEST_F(StatementFieldsTest, RentalCoOwners) {
  const std::string street(80, 'S');
  Items items{{kBusinessId, "Duplex"}};
  for (const Items& o : {CoOwner("30", "Tremblay", {{13960, "Jean"}, {11029, street}, {11030, "Laval"},
                                                   {11031, "25"}, {11032, "H7N 1A1"}}),
                         CoOwner("20", "Roy", {}), CoOwner("10", "Gagnon", {})})
    items.insert(items.end(), o.begin(), o.end());
  Load(Statement(7, items, 1), true);
  Run(kStmtQuebecSummary);
  EXPECT_EQ(writer_->Ints(1051), std::vector<int64_t>{30});
  EXPECT_EQ(writer_->Ints(1056), std::vector<int64_t>{20});
  EXPECT_TRUE(writer_->Ints(1061).empty());
  EXPECT_TRUE(writer_->Texts(1950).empty());

  Items one{{kBusinessId, "Duplex"}};
  const Items o = CoOwner("30", "Tremblay", {{13960, "Jean"}, {11029, street}, {11030, "Laval"}, {11031, "25"},
                                             {11032, "H7N 1A1 and much more text"}});
  one.insert(one.end(), o.begin(), o.end());
  Load(Statement(7, one, 1), true);
  Run(kStmtPrint);
  EXPECT_EQ(writer_->Texts(1950),
            std::vector<std::string>{"Jean Tremblay, " + std::string(30, 'S') + ", Laval () H7N 1A1 an"});
  EXPECT_EQ(writer_->Ints(1151), (std::vector<int64_t>{51, 56}));
  EXPECT_EQ(writer_->Ints(1051), std::vector<int64_t>{30});
  EXPECT_EQ(FormCount(114), 1);
}

// A rental statement of a person whose residency mark is set has no Quebec
// fields at all; a business statement of the same person has them.
TEST_F(StatementFieldsTest, ResidencyMarkLeavesOutQuebecRentalFields) {
  for (int type : {7, 1}) {
    SCOPED_TRACE(type);
    Load(Statement(type, {{kBusinessId, "Place"}, {12004, "1000.00"}}, 1), true);
    ctx_->residencyBit = 1;
    Run(kStmtPrint);
    const int32_t base = type == 7 ? 1000 : 2000;
    EXPECT_EQ(writer_->Pages().empty(), type == 7);
    EXPECT_EQ(writer_->Ints(static_cast<uint16_t>(base + 38)).empty(), type == 7);
  }
}

// The civic number of an address: digits with a letter or a fraction; a
// text that does not start with a civic number keeps it all as the street.
TEST(SplitCivicNumberTest, Addresses) {
  struct Row {
    const char* text;
    const char* number;
    const char* street;
  };
  const Row rows[] = {
      {"12 Main St", "12", "Main St"},     {"12A, rue Principale", "12A", "rue Principale"},
      {"12 1/2 Elm", "12 1/2", "Elm"},     {"1st Avenue", "", "1st Avenue"},
      {"", "", ""},                        {"12345678901234 Long Rd", "1234567890", "Long Rd"},
  };
  for (const Row& r : rows) {
    char number[11], street[62];
    SplitCivicNumber(r.text, number, 10, street, 61);
    EXPECT_STREQ(number, r.number) << r.text;
    EXPECT_STREQ(street, r.street) << r.text;
  }
  char number[4], street[6];
  SplitCivicNumber("123456 Boulevard", number, 3, street, 5);
  EXPECT_STREQ(number, "123");
  EXPECT_STREQ(street, "Boule");
}

}  // namespace

// ---- Filing: the federal and Quebec transmissions ----

#include "output/outputslots.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

class StatementFieldsFilingTest : public efiletest::EfileTest {
 protected:
  void TearDown() override {
    FreePersonContexts(&PersonSlots[0]);
    efiletest::EfileTest::TearDown();
  }

  // Files statement 0 of stream (federal, or Quebec for a Quebec filer);
  // the TIA segments it wrote.
  std::vector<std::string> File(const std::string& stream, bool quebec) {
    LoadClientData(stream, {35}, quebec ? 1009 : 1008);
    cClientCtx* ctx = PersonSlots[0].clientCtx;
    if (quebec) {
      ctx->quebecReturn = 1;
      ctx->SetQuebecMode(1);
    }
    uint32_t counter = 0;
    int64_t amount = 0;
    std::vector<std::string> tia;
    for (const std::string& s : SegmentsOf([&] {
           EXPECT_EQ(CalcStatement(PersonSlots[0].statementSet, kStmtFile, 0, &counter, &amount), 1);
         }))
      if (s.rfind("TIA*", 0) == 0) tia.push_back(s);
    return tia;
  }

  static std::vector<std::string> Starting(const std::vector<std::string>& segments, const std::string& head) {
    std::vector<std::string> out;
    for (const auto& s : segments)
      if (s.rfind(head, 0) == 0) out.push_back(s);
    return out;
  }
};

// A filed net income is never left out: nil or under a dollar in size it
// is filed as 1 (one dollar); a loss is filed as a loss.  Federal amounts
// go out in whole dollars.
TEST_F(StatementFieldsFilingTest, FederalNetIncomeIsAlwaysFiled) {
  struct Row {
    Items items;
    const char* line9369;
    const char* line9946;
  };
  const Row rows[] = {
      {{}, "TIA*9369*1", "TIA*9946*1"},
      {{{12005, "-0.50"}}, "TIA*9369*1", "TIA*9946*1"},
      {{{12005, "0.99"}}, "TIA*9369*1", "TIA*9946*1"},
      {{{12727, "250.00"}}, "TIA*9369*-250", "TIA*9946*-250"},
      {{{12004, "1000.00"}}, "TIA*9369*1000", "TIA*9946*1000"},
  };
  for (const Row& r : rows) {
    Items items{{kBusinessId, "Courier"}};
    items.insert(items.end(), r.items.begin(), r.items.end());
    const auto tia = File(Statement(1, items), false);
    SCOPED_TRACE(r.line9946);
    EXPECT_EQ(Starting(tia, "TIA*9369*"), std::vector<std::string>{r.line9369});
    EXPECT_EQ(Starting(tia, "TIA*9946*"), std::vector<std::string>{r.line9946});
  }
}

// The Quebec descriptions of the partnership expenses: letters A to D by
// entry (an entry without its Quebec amount keeps its letter unused), the
// text cut to 69 characters and guarded; the TP-80 income "25T" in cents.
TEST_F(StatementFieldsFilingTest, QuebecBusinessDescriptions) {
  const std::string longName(100, 'L');
  const auto tia = File(Statement(1,
                                  {{kBusinessId, "Atelier"},
                                   {12004, "1000.00"},
                                   {12882, "100.00 Lakeshore*Tools:Ltd"},
                                   {12882, "0.00 Nothing"},
                                   {12882, "50.00 " + longName}},
                                  1),
                        true);
  EXPECT_EQ(Starting(tia, "TIA*U48A*"), std::vector<std::string>{"TIA*U48A**Lakeshore Tools Ltd"});
  EXPECT_TRUE(Starting(tia, "TIA*U48B*").empty());
  EXPECT_EQ(Starting(tia, "TIA*U48C*"), std::vector<std::string>{"TIA*U48C**" + std::string(69, 'L')});
  EXPECT_EQ(Starting(tia, "TIA*U25T*"), std::vector<std::string>{"TIA*U25T*100000"});
}

// A filed TP-128: the first partnership expense description that is
// written ("37A"); with the person's share of the income filed, the
// partnership expenses are not filed again as lines of b+373, and without
// it their total is filed there once.
TEST_F(StatementFieldsFilingTest, QuebecRentalPartnershipExpenses) {
  struct Row {
    Items income;
    std::vector<std::string> line373;
  };
  const Row rows[] = {
      {{{12004, "1000.00"}}, {}},
      {{}, {"TIA*Z373*15000"}},
  };
  for (const Row& r : rows) {
    Items items{{kBusinessId, "Duplex"}, {12882, "100.00 Hydro*Quebec"}, {12882, "50.00 Taxes"}};
    items.insert(items.end(), r.income.begin(), r.income.end());
    const auto tia = File(Statement(7, items, 1), true);
    SCOPED_TRACE(r.line373.size());
    EXPECT_EQ(Starting(tia, "TIA*Z37A*"), std::vector<std::string>{"TIA*Z37A**Hydro Quebec"});
    EXPECT_EQ(Starting(tia, "TIA*Z373*"), r.line373);
  }
}

}  // namespace
