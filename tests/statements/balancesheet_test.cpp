// The balance sheet of a statement: the Quebec section at the statement's
// Quebec field base and the federal equity totals, read from the
// Balance-Sh entries and their groups of the statement the document stands
// on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/yearparams.h"
#include "statements/balancesheet.h"
#include "clientdata/statementdata.h"
#include "tests/statements/recording_writer.h"
#include "tests/support/stream_builder.h"

namespace {

using statementtest::RecordingWriter;
using testsupport::StreamBuilder;

constexpr int32_t kBase = 2000;  // Quebec field base of a business statement

// A Balance-Sh entry of code with its group: amounts as "amount kind"
// texts, then any other items.
std::string Entry(int code, const std::vector<std::string>& amounts,
                  const std::vector<std::pair<uint16_t, std::string>>& items = {}) {
  StreamBuilder b;
  b.Item(12734, std::to_string(code)).Item(9988, "119");
  for (const std::string& a : amounts) b.Item(13880, a);
  for (const auto& [code2, text] : items) b.Item(code2, text);
  b.Item(9989, "");
  return b.Bytes();
}

std::string Loan(const std::string& what, const std::string& creditor, const std::string& value) {
  return Entry(19, {}, {{13535, what}, {13548, creditor}, {13549, value}});
}

class BalanceSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { InitYearParameters(2005); }

  // A document holding one statement with items (after a first statement
  // that has balance entries of its own, which must not be read), standing
  // on the second statement.
  void Load(const std::string& items) {
    set_.reset();
    ctx_.reset();
    const std::string other = Entry(15, {"999.00 1"}) + Loan("Other", "Nobody", "1.00");
    stream_ = testsupport::StreamItem(9998, "35") + other + testsupport::StreamItem(9999, "") +
              testsupport::StreamItem(9998, "35") + items + testsupport::StreamItem(9999, "");
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    writer_ = new RecordingWriter;
    ctx_->SetRecordWriter(writer_);
    ctx_->writerSlot = &ctx_->recordWriter;
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
    set_->work.quebecFieldBase = kBase;
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
    ASSERT_TRUE(doc_->FindSection(35, 0));
  }

  std::vector<std::string> Texts(int offset) const {
    std::vector<std::string> out;
    for (const auto& w : writer_->log)
      if (w.kind == 'T' && w.field == kBase + offset) out.push_back(w.text);
    return out;
  }
  std::vector<int64_t> Amounts(int offset) const { return writer_->Amounts(static_cast<uint16_t>(kBase + offset)); }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  RecordingWriter* writer_ = nullptr;  // owned by the context
};

TEST_F(BalanceSheetTest, OnlyTheFirstTwoLoansArePrinted) {
  Load(Loan("Truck loan", "Bank A", "5000.00") + Loan("Line of credit", "Bank B", "0") +
       Loan("Third loan", "Bank C", "700.00"));
  outBalanceSheet(set_.get(), 0x08);
  EXPECT_EQ(Texts(82), std::vector<std::string>{"Truck loan"});
  EXPECT_EQ(Texts(182), std::vector<std::string>{"Bank A"});
  EXPECT_EQ(Amounts(83), std::vector<int64_t>{500000});
  EXPECT_EQ(Texts(84), std::vector<std::string>{"Line of credit"});
  EXPECT_EQ(Texts(184), std::vector<std::string>{"Bank B"});
  EXPECT_TRUE(Amounts(85).empty());  // a zero book value is not written
  // The third loan goes nowhere: not on the next row, nor on the other debt.
  for (int offset : {86, 186, 88, 188})
    EXPECT_TRUE(Texts(offset).empty()) << offset;
  EXPECT_TRUE(Amounts(87).empty());
  for (const auto& w : writer_->log) EXPECT_NE(w.text, "Third loan");
}

TEST_F(BalanceSheetTest, AmountsByKindAndTheirSums) {
  // Kinds 5 and 12 sum into F+69; kinds 8 + 7 less 12 + 5 into F+71,
  // across entries of codes 15 to 17.
  //   S5 = 1,000.00, S12 = 250.00       -> F+69 = 1,250.00
  //   S8 = 3,000.00 + 500.00, S7 = 400.00 -> F+71 = 3,900.00 - 1,250.00 = 2,650.00
  const std::string items = Entry(15, {"100.00 1", "200.00 11", "1000.00 5", "3000.00 8", "0 9"}) +
                            Entry(16, {"300.00 9", "400.00 7", "250.00 12", "77.00 3"}) +
                            Entry(17, {"500.00 8", "600.00 10"});
  for (uint32_t flags : {0x08u, 0x20u, 0x40u}) {
    Load(items);
    outBalanceSheet(set_.get(), flags);
    EXPECT_EQ(Amounts(65), std::vector<int64_t>{10000}) << flags;
    EXPECT_EQ(Amounts(67), std::vector<int64_t>{20000}) << flags;
    EXPECT_EQ(Amounts(73), std::vector<int64_t>{30000}) << flags;  // the zero kind-9 amount is not written
    EXPECT_EQ(Amounts(75), std::vector<int64_t>{60000}) << flags;
    EXPECT_EQ(Amounts(69), std::vector<int64_t>{125000}) << flags;
    EXPECT_EQ(Amounts(71), std::vector<int64_t>{265000}) << flags;
  }
  // Without a Quebec output nothing is written.
  Load(items);
  outBalanceSheet(set_.get(), 0x02 | 0x10);
  EXPECT_TRUE(writer_->log.empty());
}

TEST_F(BalanceSheetTest, LiabilitiesAboveAssetsFloorTheDifference) {
  // S12 + S5 = 900.00 exceeds S8 + S7 = 800.00: no F+71.
  Load(Entry(15, {"600.00 5", "300.00 12", "500.00 8", "300.00 7"}));
  outBalanceSheet(set_.get(), 0x08);
  EXPECT_EQ(Amounts(69), std::vector<int64_t>{90000});
  EXPECT_TRUE(Amounts(71).empty());
}

TEST_F(BalanceSheetTest, DescriptiveEntriesOnAQuebecPageOnly) {
  const std::string items =
      Entry(18, {}, {{13535, "Warehouse"}, {13544, "Laval"}}) + Entry(18, {}, {{13535, "Second"}}) +
      Entry(20, {}, {{13535, "Supplier credit"}, {13548, "Acme"}, {13549, "1234.56"}}) +
      Entry(21, {}, {{13535, "Head office"}, {13553, "H2X 1Y4"}}) + Entry(22, {"50.00 1"});
  Load(items);
  outBalanceSheet(set_.get(), 0x08);
  EXPECT_EQ(Texts(80), std::vector<std::string>{"Warehouse"});
  EXPECT_EQ(Texts(180), std::vector<std::string>{"Laval"});
  EXPECT_EQ(Texts(86), std::vector<std::string>{"Supplier credit"});
  EXPECT_EQ(Texts(186), std::vector<std::string>{"Acme"});
  EXPECT_EQ(Amounts(87), std::vector<int64_t>{123456});
  EXPECT_EQ(Texts(90), std::vector<std::string>{"Head office"});
  EXPECT_EQ(Texts(190), std::vector<std::string>{"H2X 1Y4"});
  EXPECT_TRUE(Amounts(65).empty());  // code 22 is not an asset entry
  for (uint32_t flags : {0x20u, 0x40u}) {
    Load(items);
    outBalanceSheet(set_.get(), flags);
    for (const auto& w : writer_->log) EXPECT_NE(w.kind, 'T') << flags << " field " << w.field;
  }
}

TEST_F(BalanceSheetTest, EquityTotals) {
  // First group: 7 and 8 add 100.00 + 200.00, kind 6 replaces with 1,000.00,
  // the later kind 8 is ignored.  Second group starts afresh: kind 7 adds
  // 50.00 to the 1,000.00 kept.  A = 1,050.00; B = 30.00 + 40.00; E = 5.00.
  // Code 19 is no equity entry.
  const std::string items = Entry(15, {"100.00 7", "200.00 8", "1000.00 6", "900.00 8", "30.00 9"}) +
                            Entry(17, {"50.00 7", "40.00 9", "5.00 10"}) + Entry(19, {"777.00 7"});
  for (uint32_t flags : {0x02u, 0x10u}) {
    Load(items);
    outEquityTotals(set_.get(), flags);
    EXPECT_EQ(writer_->Amounts(9931), std::vector<int64_t>{105000}) << flags;
    EXPECT_EQ(writer_->Amounts(9932), std::vector<int64_t>{7000}) << flags;
    EXPECT_EQ(writer_->Amounts(9933), std::vector<int64_t>{500}) << flags;
  }
  Load(items);
  outEquityTotals(set_.get(), 0x08 | 0x20 | 0x40);
  EXPECT_TRUE(writer_->log.empty());
  // Zero totals are not written.
  Load(Entry(16, {"100.00 1"}));
  outEquityTotals(set_.get(), 0x02);
  EXPECT_TRUE(writer_->log.empty());
}

}  // namespace
