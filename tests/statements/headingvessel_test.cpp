// The statement heading (form and page by type and view, title within 30
// characters, header codes, share marks), the partner list, the vessel name
// line, the participant number check, the restricted farm loss of the
// statement set and the Quebec limit of the reconciliation base.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/numtext.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/heading.h"
#include "statements/losslimits.h"
#include "clientdata/statementdata.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;

// Client codes of the document (Province, Hobby-Farm).
constexpr int kClientProvince = 37;
constexpr int kClientHobbyFarm = 47;

// Records pages, groups and every field written, in order.
class RecordingWriter : public cFormWriter {
 public:
  struct Put {
    int field;
    char kind;  // 'a' amount, 't' text, 'i' integer, 'c' code, 'p' page, 'g' group, 'e' group end
    int64_t amount;
    std::string text;
  };
  RecordingWriter() : cFormWriter(nullptr) {}
  void BeginPage(const char code[3], uint8_t instance1, uint8_t) override {
    puts.push_back({instance1, 'p', 0, std::string(code, strnlen(code, 3))});
  }
  void EndPage() override {}
  void BeginGroup(uint32_t group) override { puts.push_back({static_cast<int>(group), 'g', 0, ""}); }
  void EndGroup(uint32_t group) override { puts.push_back({static_cast<int>(group), 'e', 0, ""}); }
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    puts.push_back({field, 'a', amount, ""});
    return amount;
  }
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t) override { return PutAmount(field, amount); }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    std::string t = length ? std::string(text, strnlen(text, length)) : std::string(text);
    puts.push_back({field, 't', 0, t});
    return static_cast<uint32_t>(t.size());
  }
  int32_t PutInt(uint16_t field, int32_t value) override {
    puts.push_back({field, 'i', value, ""});
    return value;
  }
  void PutMark(uint16_t) override {}
  void PutCode(uint16_t field, const char* code) override { puts.push_back({field, 'c', 0, code}); }
  void PutCoded(uint16_t, uint16_t, uint16_t) override {}
  void PutCoded2(uint16_t, uint16_t, uint16_t) override {}
  uintptr_t SetState(uintptr_t) override { return 0; }
  uintptr_t GetState() override { return 0; }
  int32_t WriteSegment(int32_t, const char* const*, uint32_t) override { return 0; }
  bool WriteTiaText(const char*, const char*, uint32_t) override { return false; }
  int64_t WriteTiaNumber(const char*, int64_t, const char*) override { return 0; }
  int64_t WriteTiaNonZero(const char*, int64_t, const char*) override { return 0; }

  // Every put of field of kind, in order.
  std::vector<Put> All(int field, char kind) const {
    std::vector<Put> out;
    for (const Put& p : puts)
      if (p.field == field && p.kind == kind) out.push_back(p);
    return out;
  }
  // The text of the last text or code put of field, or "(none)".
  std::string Text(int field) const {
    for (auto it = puts.rbegin(); it != puts.rend(); ++it)
      if (it->field == field && (it->kind == 't' || it->kind == 'c')) return it->text;
    return "(none)";
  }
  std::string PageCode() const {
    for (const Put& p : puts)
      if (p.kind == 'p') return p.text;
    return "(none)";
  }
  std::vector<Put> puts;
};

class HeadingVesselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    set_.reset();
    ctx_.reset();
    doc_.reset();
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    InitYearParameters(2005);
  }

  // A document holding one business statement with items, positioned on the
  // statement; view 1 reads the Quebec figures.
  void Load(const std::string& items, int32_t view = 0) {
    set_.reset();
    ctx_.reset();
    stream_ = testsupport::StreamItem(9998, "35") + items + testsupport::StreamItem(9999, "");
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    writer_ = new RecordingWriter;
    ctx_->SetRecordWriter(writer_);
    ctx_->writerSlot = &ctx_->recordWriter;
    std::memset(counters_, 0, sizeof counters_);
    int32_t* const tables[kContextCounterTables] = {nullptr, nullptr, nullptr, nullptr, counters_, nullptr, nullptr};
    ctx_->BindCounters(tables);
    ctx_->counterSizes[kCounterSituations] = kSituationRows;
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
    ctx_->SetQuebecMode(view);
  }

  static constexpr int kSituationRows = 80;
  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  RecordingWriter* writer_ = nullptr;  // owned by the context
  int32_t counters_[kSituationRows] = {};
};

// ---- The heading ----

TEST_F(HeadingVesselTest, FormAndPageByTypeAndView) {
  struct Case {
    int32_t type;
    int32_t view;
    uint32_t output;
    const char* page;
    const char* form;  // the title's first word; "" for no title
    int situation;     // the situations row counted, or -1
    bool nameLine;     // a statement form: the name and year end on 9980
  };
  const Case cases[] = {
      {1, 0, 0x02, "S26", "T2124", -1, true},     {3, 0, 0x02, "S26", "T2124", -1, true},
      {2, 0, 0x02, "S28", "T2032", -1, true},     {4, 0, 0x02, "S55", "T2121", -1, true},
      {5, 0, 0x08, "S66", "T2042", -1, true},     {8, 0, 0x02, "S66", "T2042", -1, true},
      {7, 0, 0x02, "S23", "T776", -1, true},      {17, 0, 0x02, "SN7", "T1175", -1, true},
      {3, 1, 0x08, "A95", "TP80", 54, true},      {1, 1, 0x02, "A95", "TP80", 54, true},
      {4, 1, 0x08, "A82", "T2121(Q)", -1, true},  {5, 1, 0x08, "A83", "T2042(Q)", -1, true},
      {24, 1, 0x08, "A83", "T2042(Q)", -1, true}, {7, 1, 0x08, "A94", "TP-128", 47, true},
      // The Quebec summary of statements: its title, no name line.
      {3, 0, 0x40, "K05", "TP-1.Y", 59, false},   {3, 1, 0x40, "K05", "TP-1.Y", 59, false},
  };
  for (const Case& c : cases) {
    Load("", c.view);
    WriteStatementHeading(set_.get(), c.type, "Shop", c.output, 1.0, "31/12/2005", 3);
    const std::string what = std::to_string(c.type) + " view " + std::to_string(c.view);
    EXPECT_EQ(writer_->PageCode(), c.page) << what;
    EXPECT_EQ(writer_->puts.front().field, 3) << what;  // the page index
    EXPECT_EQ(writer_->Text(65001), std::string(c.form) + " Shop") << what;
    EXPECT_EQ(writer_->Text(9980), c.nameLine ? "Shop: 31/12/2005" : "(none)") << what;
    for (int row : {47, 54, 59}) EXPECT_EQ(counters_[row], row == c.situation ? 1 : 0) << what << " row " << row;
  }
}

TEST_F(HeadingVesselTest, NoPageWithoutAPageFlag) {
  Load("");
  WriteStatementHeading(set_.get(), 1, "Shop", 0x10, 1.0, "31/12/2005", 0);
  EXPECT_TRUE(writer_->puts.empty());
}

TEST_F(HeadingVesselTest, TitleFitsThirtyCharacters) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  struct Case {
    int32_t type;
    int32_t view;
    const char* yearEnd;
    std::string title;
  };
  // "T2124" leaves 29 - 5 = 24 characters of name for 31 December, 21 - 5 =
  // 16 otherwise; "T2121(Q)" leaves 21 and 13.  Every title is 30 long.
  const Case cases[] = {
      {1, 0, "31-12-2005", "T2124 " + name.substr(0, 24)},
      {1, 0, "31/12/2005", "T2124 " + name.substr(0, 24)},
      {1, 0, "30/06/2005", "T2124 " + name.substr(0, 16) + " (30/06)"},
      {4, 1, "31/12/2005", "T2121(Q) " + name.substr(0, 21)},
      {4, 1, "30-06-2005", "T2121(Q) " + name.substr(0, 13) + " (30-06)"},
      {1, 0, "30/6", "T2124 " + name.substr(0, 16) + " (30/6)"},  // a short year end is read to its end
  };
  for (const Case& c : cases) {
    Load("", c.view);
    WriteStatementHeading(set_.get(), c.type, name.c_str(), 0x08, 1.0, c.yearEnd, 0);
    EXPECT_EQ(writer_->Text(65001), c.title) << c.yearEnd;
    EXPECT_LE(writer_->Text(65001).size(), 30u);
  }
}

TEST_F(HeadingVesselTest, QuebecHeaderCodesAndShareMarks) {
  // A Quebec fishing form carries the farming and fishing header codes.
  Load("", 1);
  WriteStatementHeading(set_.get(), 4, "Boat", 0x08, 0.5, "31/12/2005", 0);
  EXPECT_EQ(writer_->All(9991, 'c').size(), 2u);
  EXPECT_EQ(writer_->Text(9991), "\xF7/Q2");
  EXPECT_EQ(writer_->Text(9993), "34");
  EXPECT_EQ(writer_->Text(9994), "34");
  EXPECT_EQ(writer_->Text(9992), "(none)");  // no share marks on T2121(Q)

  // TP80 with a part share and a page: the share marks.
  Load("", 1);
  WriteStatementHeading(set_.get(), 1, "Shop", 0x08, 0.5, "31/12/2005", 0);
  EXPECT_EQ(writer_->Text(9991), "WX");
  EXPECT_EQ(writer_->Text(9992), "WW");
  EXPECT_EQ(writer_->Text(9993), FormatRate(0.5, 1));

  // Not with the whole share, nor without the 0x08 page flag.
  for (auto [share, output] : {std::pair{1.0, 0x08u}, std::pair{0.5, 0x02u}}) {
    Load("", 1);
    WriteStatementHeading(set_.get(), 1, "Shop", output, share, "31/12/2005", 0);
    EXPECT_EQ(writer_->Text(9992), "(none)") << share << " " << output;
  }
}

// ---- The partner list ----

// A Bus-Partner entry of share percent and name, with its address group.
std::string Partner(const std::string& percent, const std::string& name, const std::string& first,
                    const std::string& province = "2") {
  StreamBuilder b;
  b.Item(12302, percent + " " + name).Item(9988, "105");
  b.Item(13960, first).Item(11029, "12 Main St").Item(11030, "Halifax").Item(11031, province);
  b.Item(11032, "B3H 1A1").Item(9989, "");
  return b.Bytes();
}

TEST_F(HeadingVesselTest, PartnerListInTheGroup) {
  // Federal figures: the group, whatever the group mode.  A share of 150 %
  // counts as 100 %, one of -20 % as 0 (no amount).
  Load(Partner("150", "Roy", "Pierre") + Partner("-20", "Gagnon", "Marie", "0"), 0);
  doc_->PersonIntegers()[kClientProvince] = 6;
  WritePartnerList(set_.get(), 1000000, 0);
  const auto names = writer_->All(9201, 't');
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].text, "Pierre Roy");
  EXPECT_EQ(names[1].text, "Marie Gagnon");
  const auto addresses = writer_->All(9202, 't');
  ASSERT_EQ(addresses.size(), 2u);
  EXPECT_EQ(addresses[0].text, "12 Main St, Halifax (NL) B3H 1A1");
  // Province 0: the client's province, Ontario.
  EXPECT_EQ(addresses[1].text, "12 Main St, Halifax (ON) B3H 1A1");
  const auto amounts = writer_->All(9203, 'a');
  ASSERT_EQ(amounts.size(), 1u);
  EXPECT_EQ(amounts[0].amount, 1000000);
  const auto shares = writer_->All(7204, 't');
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].text, FormatRate(1.0, 0));
  EXPECT_EQ(shares[1].text, FormatRate(0.0, 0));
  EXPECT_EQ(writer_->puts.front().kind, 'g');
  EXPECT_EQ(writer_->puts.front().field, 2050);
  EXPECT_EQ(writer_->puts.back().kind, 'e');
}

TEST_F(HeadingVesselTest, PartnerListWithoutPartners) {
  Load("");
  WritePartnerList(set_.get(), 1000000, 0);
  EXPECT_EQ(writer_->Text(9201), "\x7F");
}

TEST_F(HeadingVesselTest, QuebecPartnerLines) {
  // Quebec figures without group mode: numbered lines, two apart, the
  // amount and share fields moved by the Quebec field base.  25 % of
  // 10,000.00 = 2,500.00.
  Load(Partner("25", "Roy", "Pierre") + Partner("25", "Gagnon", "Marie"), 1);
  set_->work.quebecFieldBase = 1000;
  WritePartnerList(set_.get(), 1000000, 0);
  EXPECT_EQ(writer_->All(2050, 'g').size(), 0u);
  EXPECT_EQ(writer_->Text(4701), "Pierre Roy, 12 Main St, Halifax (NL) B3H 1A1");
  EXPECT_EQ(writer_->Text(4703), "Marie Gagnon, 12 Main St, Halifax (NL) B3H 1A1");
  ASSERT_EQ(writer_->All(1470, 'a').size(), 1u);
  EXPECT_EQ(writer_->All(1470, 'a')[0].amount, 250000);
  EXPECT_EQ(writer_->All(1472, 'a')[0].amount, 250000);
  EXPECT_EQ(writer_->Text(1471), FormatRate(0.25, 0));

  // Five partners: no list.
  std::string five;
  for (int i = 0; i < 5; ++i) five += Partner("10", "P" + std::to_string(i), "X");
  Load(five, 1);
  WritePartnerList(set_.get(), 1000000, 0);
  EXPECT_TRUE(writer_->puts.empty());

  // With group mode the Quebec figures use the group.
  Load(Partner("25", "Roy", "Pierre"), 1);
  WritePartnerList(set_.get(), 1000000, 1);
  EXPECT_EQ(writer_->Text(9201), "Pierre Roy");
  EXPECT_EQ(writer_->All(9203, 'a')[0].amount, 250000);
}

// ---- The vessel name line ----

TEST_F(HeadingVesselTest, VesselNameLine) {
  struct Case {
    const char* what;
    int32_t type;
    std::string items;
    char replacement;
    std::string line;
  };
  const std::string id = StreamBuilder().Item(13635, "Peche #1").Bytes();
  const std::string boat = StreamBuilder().Item(13619, "Marie-Eve II").Bytes();
  const std::string licence = StreamBuilder().Item(13620, "CFV#123").Bytes();
  const Case cases[] = {
      {"boat and licence", 4, id + boat + licence, ' ', "Marie-Eve II CFV 123"},
      {"replacement 0x7F", 4, id + boat + licence, '\x7F', "Marie-Eve II CFV\x7F" "123"},
      {"licence alone", 4, id + licence, '_', "CFV_123"},
      {"name alone", 4, id, '_', "Peche _1"},
      {"not fishing", 1, id + boat + licence, '_', "Peche _1"},
      {"kept and replaced bytes", 1, StreamBuilder().Item(13635, "A\xF7\xF8\xF9\xE9").Bytes(), '_', "A\xF7__\xE9"},
  };
  for (const Case& c : cases) {
    Load(c.items);
    cTextLines lines(60, 1);
    outFishingVessel(doc_.get(), c.type, lines, c.replacement);
    lines.TrimEnd();
    EXPECT_EQ(std::string(lines.FirstLine()), c.line) << c.what;
  }
  cTextLines lines(60, 1);
  outFishingVessel(nullptr, 4, lines, ' ');
  EXPECT_STREQ(lines.FirstLine(), "");
}

// ---- The participant number check ----

TEST(CaisPinTest, CheckDigit) {
  // 1234567: doubling every second digit leftwards from the check digit,
  // 7 -> 14 -> 5, 6, 5 -> 10 -> 1, 4, 3 -> 6, 2, 1 -> 2: sum 26, check 4.
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"00000000", true},   {"12345674", true},  {"12345670", false}, {"12345675", false},
      {"12345674XYZ", true},  // characters after the eighth are ignored
      {"123456749", true},  {"0", true},         {"18", true},         {"17", false},
      {"1234567A", false},  {"A2345674", false},  // a letter is no digit
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidCaisPin(c.text), c.valid) << c.text;
  EXPECT_FALSE(IsValidCaisPin(nullptr));
}

// ---- The restricted farm loss of the statement set ----

TEST_F(HeadingVesselTest, RestrictedFarmLoss) {
  // The first threshold 2,500.00 and the cap of the half 6,250.00.
  struct Case {
    const char* what;
    bool hobby;
    int64_t limit, amount;
    int64_t restricted, result, limited;
  };
  const Case cases[] = {
      // h = (1,000,000 - 250,000) / 2 = 375,000; t = 375,000 + 250,000.
      {"loss 10,000.00", true, 0, -1000000, 375000, -625000, 0},
      // h = 875,000 capped at 625,000; t = 875,000; restricted 2,000,000 - 875,000.
      {"loss 20,000.00", true, 0, -2000000, 1125000, -875000, 0},
      {"loss 2,000.00", true, 0, -200000, 0, -200000, 0},
      {"zero", true, 0, 0, 0, 0, 0},
      {"profit", true, 300000, 500000, 0, 500000, 300000},
      {"profit under the limit", false, 300000, 100000, 0, 100000, 100000},
      {"not a hobby farm", false, 0, -2000000, 0, -2000000, 0},
  };
  for (const Case& c : cases) {
    Load("");
    doc_->PersonIntegers()[kClientHobbyFarm] = c.hobby ? 1 : 0;
    int64_t restricted = -1, result = -1, limited = -1;
    CalcRestrictedFarmLoss(set_.get(), c.limit, c.amount, &restricted, &result, &limited, 0);
    EXPECT_EQ(restricted, c.restricted) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(limited, c.limited) << c.what;
    EXPECT_TRUE(writer_->puts.empty()) << c.what;
  }
}

TEST_F(HeadingVesselTest, RestrictedFarmLossWorksheet) {
  // X = 0 of a hobby farm: the worksheet with t = 250,000.
  Load("");
  doc_->PersonIntegers()[kClientHobbyFarm] = 1;
  int64_t restricted = 0, result = 0, limited = 0;
  CalcRestrictedFarmLoss(set_.get(), 0, 0, &restricted, &result, &limited, 1);
  ASSERT_EQ(writer_->All(7203, 'a').size(), 1u);
  EXPECT_EQ(writer_->All(7203, 'a')[0].amount, 250000);
  // A loss of 20,000.00: loss, h, t, deductible, restricted.
  Load("");
  doc_->PersonIntegers()[kClientHobbyFarm] = 1;
  CalcRestrictedFarmLoss(set_.get(), 0, -2000000, &restricted, &result, &limited, 1);
  const std::pair<int, int64_t> expected[] = {{7200, 2000000}, {7201, 2000000}, {7202, 875000},
                                              {7203, 875000},  {7204, 875000},  {7205, 1125000}};
  for (auto [field, amount] : expected) {
    ASSERT_EQ(writer_->All(field, 'a').size(), 1u) << field;
    EXPECT_EQ(writer_->All(field, 'a')[0].amount, amount) << field;
  }
}

// ---- The Quebec limit of the reconciliation base ----

TEST_F(HeadingVesselTest, QuebecReconciliationBase) {
  Load("");
  StatementEntry entries[2] = {};
  set_->list = entries;
  set_->entryCount = 2;
  // S = 30,000.00 + 1,000.00 - 4,000.00 (line 254) + 500.00 (reserve sum) =
  // 27,500.00; less the earlier bases 20,000.00: 7,500.00.
  CurResults[kResTotalIncomeBeforeTp1] = 3000000;
  CurResults[kQueForm32000Line23BusinessIncome] = 100000;
  CurResults[kQueLine254TotalDeductions] = 400000;
  StatementEntry& e = entries[1];
  e.reserveSum[1] = 50000;
  e.earlierBase[1] = 2000000;
  e.reconciliationAddition[1] = 900000;
  LimitQuebecReconciliationBase(set_.get(), 1);
  EXPECT_EQ(e.working[1], 750000);
  EXPECT_EQ(e.reconciliationBase[1], 750000);
  // A smaller addition limits the base; the federal values stay.
  e.reconciliationAddition[1] = 600000;
  LimitQuebecReconciliationBase(set_.get(), 1);
  EXPECT_EQ(e.reconciliationBase[1], 600000);
  EXPECT_EQ(e.reconciliationBase[0], 0);
  // Earlier bases above S: nothing is left.
  e.earlierBase[1] = 5000000;
  LimitQuebecReconciliationBase(set_.get(), 1);
  EXPECT_EQ(e.working[1], 0);
  EXPECT_EQ(e.reconciliationBase[1], 0);
  // An index past the list changes nothing.
  LimitQuebecReconciliationBase(set_.get(), 2);
  set_->list = nullptr;
  set_->entryCount = 0;
}

}  // namespace
