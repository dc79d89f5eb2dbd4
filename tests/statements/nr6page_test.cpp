// Page "S95" of a non-resident who files the rental undertaking: the
// filer test over every residence section, a page per undertaking entry,
// the identification, the rental rows of the statement list and the agent,
// and the document's reading position kept across both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/nr6page.h"
#include "clientdata/statementdata.h"
#include "tests/statements/recording_writer.h"
#include "tests/support/stream_builder.h"

namespace {

using statementtest::Written;
using testsupport::StreamBuilder;
using testsupport::StreamItem;

constexpr int kFormCountS95 = 24;
constexpr int kSituationPageS95 = 11;

// Also keeps pages ('P') and group starts ('G') in the log.
class PageWriter : public statementtest::RecordingWriter {
 public:
  void BeginPage(const char code[3], uint8_t, uint8_t) override { log.push_back({'P', 0, 0, std::string(code, 3)}); }
  void BeginGroup(uint32_t group) override { log.push_back({'G', static_cast<uint16_t>(group), 0, ""}); }
  std::vector<std::string> Texts(uint16_t field) const {
    std::vector<std::string> out;
    for (const Written& w : log)
      if (w.kind == 'T' && w.field == field) out.push_back(w.text);
    return out;
  }
  int Pages() const {
    int n = 0;
    for (const Written& w : log) n += w.kind == 'P' && w.text == "S95";
    return n;
  }
};

// A residence section with items.
std::string Residence(const std::string& items) { return StreamItem(9998, "79") + items + StreamItem(9999, ""); }

std::string Agent(const std::string& province) {
  StreamBuilder b;
  b.Item(14067, "Northern Agency").Item(9988, "105");
  b.Item(14068, "NRX 1234").Item(13960, "Louise").Item(11029, "1 Bay St").Item(14069, "15-01-2005");
  b.Item(11030, "Toronto").Item(11031, province).Item(11032, "M5J 2N8").Item(13664, "416-555-0100");
  b.Item(9989, "");
  return b.Bytes();
}

class Nr6PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    SelectPerson(0);
  }
  void TearDown() override {
    set_.reset();
    ctx_.reset();
    doc_.reset();
    ResetPersonSlot(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }

  // A document with the residence sections around one business statement,
  // standing inside the statement after its Business-Id item.
  void Load(const std::string& residences, const std::string& after = "") {
    set_.reset();
    ctx_.reset();
    stream_ = residences + StreamItem(9998, "35") + StreamItem(13635, "Duplex") + StreamItem(13611, "9 Elm") +
              StreamItem(9999, "") + after;
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    doc_->PersonTexts()[kIdTextLastName] = "Muller";
    doc_->PersonTexts()[kIdTextFirstName] = "Hans";
    doc_->PersonTexts()[kIdTextBirthDate] = "02-03-1950";
    doc_->PersonTexts()[kIdTextSin] = "046 454 286";
    doc_->PersonTexts()[kIdTextStreet] = "Hauptstrasse 5";
    doc_->PersonTexts()[kIdTextCity] = "Bern";
    doc_->PersonTexts()[kIdTextCountry] = "Switzerland";
    doc_->PersonTexts()[kIdTextPostCode] = "3011";
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    ctx_->keyArea = PersonSlots[0].keyArea;
    ctx_->dateText = "28-04-2006";
    int32_t* const tables[kContextCounterTables] = {nullptr, nullptr, nullptr, nullptr,
                                                    PersonSlots[0].SituationFlags, nullptr, nullptr};
    ctx_->BindCounters(tables);
    writer_ = new PageWriter;
    ctx_->SetRecordWriter(writer_);
    ctx_->writerSlot = &ctx_->recordWriter;
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
    ASSERT_TRUE(doc_->FindField(13635, kFindRestart | kFindInSection));
  }

  // Two rental entries around a business entry.
  void Rentals() {
    set_->entryCount = 3;
    set_->list = static_cast<StatementEntry*>(std::calloc(3, sizeof(StatementEntry)));
    StatementEntry* e = set_->list;
    e[0].type = 7;
    e[0].rentalStreet = "9 Elm";
    e[0].rentalCity = "Ottawa";
    e[0].rentalProvince = 6;
    e[0].rentalPostalCode = "K1A 0A1";
    e[0].grossIncome[0] = 1200000;
    e[0].rentalExpenses = 450000;
    e[0].netIncome[0] = 750000;
    e[1].type = 1;
    e[1].grossIncome[0] = 999900;
    e[2].type = 7;
    e[2].rentalStreet = "3 Oak";
    e[2].rentalCity = "Nowhere";
    e[2].rentalProvince = 40;  // not a province code
    e[2].rentalExpenses = 80000;
  }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  PageWriter* writer_ = nullptr;  // owned by the context
};

TEST_F(Nr6PageTest, APagePerUndertakingEntryWithTheFullRentalList) {
  // Value 6 in two residence sections (one before, one after the statement)
  // and a value 1 that is no undertaking: two pages.
  Load(Residence(StreamItem(12174, "6") + StreamItem(12174, "1") + Agent("6")),
       Residence(StreamItem(12174, "6") + StreamItem(14066, "NR-777")));
  Rentals();
  outNonResidentRentalPage(set_.get(), 1);
  EXPECT_EQ(writer_->Pages(), 2);
  EXPECT_EQ(CurResults[kResCountNonResidentRentalPages], 2);
  EXPECT_EQ(PersonSlots[0].SituationFlags[kSituationPageS95], 2);
  EXPECT_EQ(KeyWord(PersonSlots[0].keyArea, 4 * kFormCountS95), 2);

  // Each page lists both rentals; the business entry is not listed.
  EXPECT_EQ(writer_->Texts(200), (std::vector<std::string>{"9 Elm", "3 Oak", "9 Elm", "3 Oak"}));
  EXPECT_EQ(writer_->Texts(201), (std::vector<std::string>{"Ottawa", "Nowhere", "Ottawa", "Nowhere"}));
  // A code outside the province table gives no province text.
  EXPECT_EQ(writer_->Texts(202), (std::vector<std::string>{"ON", "ON"}));
  EXPECT_EQ(writer_->Texts(203), (std::vector<std::string>{"K1A 0A1", "K1A 0A1"}));
  // The second rental has neither gross nor net income: expenses only.
  EXPECT_EQ(writer_->Amounts(205), (std::vector<int64_t>{1200000, 1200000}));
  EXPECT_EQ(writer_->Amounts(206), (std::vector<int64_t>{450000, 80000, 450000, 80000}));
  EXPECT_EQ(writer_->Amounts(207), (std::vector<int64_t>{750000, 750000}));

  // Identification: the SIN without an undertaking number, the number when
  // the section gives one.
  EXPECT_EQ(writer_->Texts(112), (std::vector<std::string>{"046 454 286", "NR-777"}));
  EXPECT_EQ(writer_->Texts(101), (std::vector<std::string>{"Muller", "Muller"}));
  EXPECT_EQ(writer_->Texts(111).front(), "02-03-1950");
  EXPECT_EQ(writer_->Texts(105).front(), "Switzerland");
  EXPECT_EQ(writer_->Texts(106).front(), "3011");
  EXPECT_EQ(writer_->Texts(400), (std::vector<std::string>{"28-04-2006", "28-04-2006"}));
  EXPECT_EQ(writer_->Texts(310), (std::vector<std::string>{"28-04-2006", "28-04-2006"}));
}

TEST_F(Nr6PageTest, TheAgentAndItsGroup) {
  for (const char* province : {"6", "99"}) {
    Load(Residence(StreamItem(12174, "6") + Agent(province)));
    outNonResidentRentalPage(set_.get(), 1);
    EXPECT_EQ(writer_->Texts(300), std::vector<std::string>{"Northern Agency"});
    EXPECT_EQ(writer_->Texts(307), std::vector<std::string>{"NRX 1234"});
    EXPECT_EQ(writer_->Texts(301), std::vector<std::string>{"Louise"});
    EXPECT_EQ(writer_->Texts(302), std::vector<std::string>{"1 Bay St"});
    EXPECT_EQ(writer_->Texts(1), std::vector<std::string>{"15-01-2005"});
    EXPECT_EQ(writer_->Texts(303), std::vector<std::string>{"Toronto"});
    EXPECT_EQ(writer_->Texts(305), std::vector<std::string>{"M5J 2N8"});
    EXPECT_EQ(writer_->Texts(306), std::vector<std::string>{"416-555-0100"});
    // The province is coded from list 1; a code outside the province table
    // (0 to 18) is not written.
    std::vector<int64_t> coded;
    for (const Written& w : writer_->log)
      if (w.kind == 'K' && w.field == 304) coded.push_back(w.amount);
    EXPECT_EQ(coded, std::string(province) == "6" ? std::vector<int64_t>{1006} : std::vector<int64_t>{}) << province;
  }
}

TEST_F(Nr6PageTest, AFilerWithoutRentalsGetsAnEmptyRentalGroup) {
  Load(Residence(StreamItem(12174, "6")));
  outNonResidentRentalPage(set_.get(), 1);
  EXPECT_EQ(writer_->Pages(), 1);
  bool group2000 = false;
  for (const Written& w : writer_->log) {
    group2000 = group2000 || (w.kind == 'G' && w.field == 2000);
    EXPECT_FALSE(w.field >= 200 && w.field <= 207) << w.field;
  }
  EXPECT_TRUE(group2000);
  EXPECT_TRUE(writer_->Texts(300).empty());  // no agent given
  EXPECT_EQ(writer_->Texts(310), std::vector<std::string>{"28-04-2006"});
}

TEST_F(Nr6PageTest, NothingWithoutThePrintBitOrTheUndertaking) {
  Load(Residence(StreamItem(12174, "6")));
  outNonResidentRentalPage(set_.get(), 2);
  EXPECT_TRUE(writer_->log.empty());
  EXPECT_EQ(CurResults[kResCountNonResidentRentalPages], 0);

  Load(Residence(StreamItem(12174, "1")), Residence(StreamItem(12174, "3")));
  EXPECT_FALSE(IsNr6Filer(set_.get()));
  outNonResidentRentalPage(set_.get(), 1);
  EXPECT_TRUE(writer_->log.empty());
}

TEST_F(Nr6PageTest, TheDocumentStaysOnTheStatement) {
  Load(Residence(StreamItem(12174, "1")), Residence(StreamItem(12174, "6") + Agent("6")));
  const uint32_t cursor = doc_->Cursor();
  const uint32_t start = doc_->SectionStart();
  EXPECT_TRUE(IsNr6Filer(set_.get()));
  EXPECT_EQ(doc_->Cursor(), cursor);
  EXPECT_EQ(doc_->SectionStart(), start);
  outNonResidentRentalPage(set_.get(), 1);
  EXPECT_EQ(writer_->Pages(), 1);
  EXPECT_EQ(doc_->Cursor(), cursor);
  EXPECT_EQ(doc_->SectionStart(), start);
  EXPECT_EQ(doc_->FrameCount(), 1);
  // The statement's values are still those read: its next item is found.
  EXPECT_STREQ(doc_->SectionTexts()[0], "Duplex");
  ASSERT_TRUE(doc_->FindField(13611, 0x04 | kFindInSection));
  EXPECT_EQ(std::string(doc_->CurrentItem()->value), "9 Elm");
}

}  // namespace
