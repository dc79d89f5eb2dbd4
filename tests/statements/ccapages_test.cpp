// The capital cost allowance class page "N31" (the class list, one group
// per kind of class and jurisdiction) and the asset pages "N60" / "N61"
// (the asset records of the client data), read back as the sequence of
// writes they make.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "statements/ccaclasses.h"
#include "tests/statements/page_log.h"
#include "tests/support/stream_builder.h"

namespace {

using statementtest::PageLog;

CcaClassEntry Ordinary(int32_t code, int32_t type, const char* description, int64_t opening, int64_t closingFed,
                       int64_t closingQue) {
  CcaClassEntry e{};
  e.classCode = code;
  e.ccaType = type;
  e.description = description;
  e.openingUcc[0] = e.openingUcc[1] = opening;
  e.closingUcc[0] = closingFed;
  e.closingUcc[1] = closingQue;
  e.partXVIIRate = -1.0;
  e.classFactor = 1.0;
  e.shareFactor = 1.0;
  return e;
}

class CcaPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writer_ = new PageLog;
    ctx_.SetRecordWriter(writer_);
  }
  void TearDown() override { FreeCcaClasses(&list_); }

  // The list holds entries (copied into heap memory the list frees).
  void Give(const std::vector<CcaClassEntry>& entries) {
    FreeCcaClasses(&list_);
    list_.entries = static_cast<CcaClassEntry*>(std::malloc(entries.size() * sizeof(CcaClassEntry)));
    std::memcpy(list_.entries, entries.data(), entries.size() * sizeof(CcaClassEntry));
    list_.count = static_cast<int32_t>(entries.size());
    list_.context = &ctx_;
  }

  cClientCtx ctx_{0, 2005, nullptr};
  PageLog* writer_ = nullptr;  // owned by the context
  CcaClassList list_{};
};

// A Quebec filer with three classes: a described class 8 that the Quebec
// pass treated as class 12, an undescribed grouped class 10 carrying a
// rental restriction share on the federal side, and a pre-1972 farm property class.
// Sorted by class code, the grouped entries come first in each
// jurisdiction; the federal group shows class 8, the Quebec group "12";
// the closing UCC adds the restriction share (10,000.00 + 250.00); the
// pre-1972 farm property class writes no row; a federal row was starred,
// so the empty group 1001 ends the federal groups and, the count running
// over the call, the Quebec groups too.
TEST_F(CcaPagesTest, ClassPageOfAQuebecFilerWithAQuebecClass12) {
  CcaClassEntry van = Ordinary(8, 1, "Van body", 5'000'00, 4'000'00, 4'500'00);
  van.quebecClass12 = 1;
  CcaClassEntry car = Ordinary(10, 2, nullptr, 0, 10'000'00, 10'000'00);
  car.groupFlag = 1;
  car.restrictionShare[0] = 250'00;
  CcaClassEntry building = Ordinary(1, 1, "Building", 80'000'00, 76'800'00, 76'800'00);
  building.partXVIIRate = 0.04;
  Give({van, building, car});
  ctx_.quebecReturn = 1;

  outCcaClassRecords(&list_);

  EXPECT_EQ(writer_->Render(),
            "PN31/0/0 "
            // federal, grouped: the starred class 10, its type coded once
            "G1000 C100=14 C101=D6 T11=* K4=141:2 T2=10 A5=0 A6=1025000 T4=<7F> E1000 "
            // federal, the others: description, label, UCC, coded type, end
            "G1000 C100=14 C101=D7 T4=Van body T2=8 A5=500000 A6=400000 K4=141:1 T4=<7F> E1000 "
            "G1001 E1001 "
            // Quebec: no restriction share, and class 12 for the van
            "G1000 C100=34 C101=D6 K4=141:2 T2=10 A5=0 A6=1000000 T4=<7F> E1000 "
            "G1000 C100=34 C101=D7 T4=Van body T2=12 A5=500000 A6=450000 K4=141:1 T4=<7F> E1000 "
            "G1001 E1001");
  // The list is left sorted by class code.
  EXPECT_EQ(list_.entries[0].classCode, 1);
  EXPECT_EQ(list_.entries[2].classCode, 10);
}

// A restriction share on the Quebec side only: the federal groups end
// without group 1001, the Quebec groups with it.
TEST_F(CcaPagesTest, ClassPageStarredOnTheQuebecSideOnly) {
  CcaClassEntry car = Ordinary(10, 2, "", 0, 10'000'00, 10'000'00);
  car.restrictionShare[1] = 100'00;
  Give({car});
  ctx_.quebecReturn = 1;
  outCcaClassRecords(&list_);
  EXPECT_EQ(writer_->Render(),
            "PN31/0/0 G1000 C100=14 C101=D7 K4=141:2 T2=10 A5=0 A6=1000000 T4=<7F> E1000 "
            "G1000 C100=34 C101=D7 T11=* K4=141:2 T2=10 A5=0 A6=1010000 T4=<7F> E1000 G1001 E1001");
}

TEST_F(CcaPagesTest, ClassPageWritesNothingWithoutOrdinaryClasses) {
  // Empty list.
  outCcaClassRecords(&list_);
  EXPECT_TRUE(writer_->log.empty());
  // pre-1972 farm property classes only, and an ordinary entry of class 0.
  CcaClassEntry building = Ordinary(1, 1, "Building", 80'000'00, 76'800'00, 76'800'00);
  building.partXVIIRate = 0.04;
  Give({building, Ordinary(0, 1, "None", 1'00, 1'00, 1'00)});
  outCcaClassRecords(&list_);
  EXPECT_TRUE(writer_->log.empty());
}

// A federal-only filer writes the federal groups only, and no group 1001
// without a starred row.
TEST_F(CcaPagesTest, ClassPageOfAFederalFiler) {
  CcaClassEntry van = Ordinary(8, 1, "", 5'000'00, 4'000'00, 4'500'00);
  van.quebecClass12 = 1;
  Give({van});
  outCcaClassRecords(&list_);
  EXPECT_EQ(writer_->Render(), "PN31/0/0 G1000 C100=14 C101=D7 K4=141:1 T2=8 A5=500000 A6=400000 T4=<7F> E1000");
}

// Asset records: date, description (the cost's companion text), business
// name, class label of the asset pages, cost.
class AssetPagesTest : public CcaPagesTest {
 protected:
  void LoadAssets(const std::vector<std::vector<std::pair<uint16_t, std::string>>>& assets) {
    testsupport::StreamBuilder b;
    b.Item(9998, "35").Item(12002, "1").Item(9999, "");  // a statement before them
    for (const auto& asset : assets) {
      b.Item(9998, "10");
      for (const auto& [code, text] : asset) b.Item(code, text);
      b.Item(9999, "");
    }
    stream_ = b.Bytes();
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_.document = doc_.get();
    list_.context = &ctx_;
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
  }
  void TearDown() override {
    ctx_.document = nullptr;
    CcaPagesTest::TearDown();
  }
  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
};

TEST_F(AssetPagesTest, OneRowPerAssetWithTheAssetPagesClassLabels) {
  LoadAssets({
      {{13773, "15-03-2005"}, {13772, "12000.00 Solar panels"}, {13774, "57"}, {13775, "Martin Renovations"}},
      {{13773, "01-06-2005"}, {13772, "0.00"}, {13775, "Martin Renovations"}},  // no class, no cost
      {{13772, "45000.00 Lot"}, {13774, "48"}},
      {{13772, "800.00"}, {13774, "8"}},
  });
  outCcaClassPages(&list_, 0);
  EXPECT_EQ(writer_->Render(),
            "PN60/0/0 G1000 "
            "T1=15-03-2005 T2=Solar panels T3=Martin Renovations T4=43.1 A5=1200000 "
            "T1=01-06-2005 T3=Martin Renovations "
            "T2=Lot T4=~DB4 A5=4500000 "
            "T4=8 A5=80000 "
            "E1000");
  // The statement the caller stood on is still the current section.
  EXPECT_EQ(doc_->SectionIntegers()[2], 1);
  writer_->log.clear();
  outCcaClassPages(&list_, 1);
  ASSERT_FALSE(writer_->log.empty());
  EXPECT_EQ(writer_->log[0].text, "N61");
}

TEST(CcaAssetLabels, TableAndDecimalCodes) {
  const struct {
    int32_t code;
    const char* label;  // null: written in decimal
  } rows[] = {{45, "10.1"}, {46, "15"}, {47, "12"}, {48, "~DB4"}, {49, "~DB5"}, {51, "~DB5"}, {50, "10"},
              {52, "45"},   {53, "46"}, {57, "43.1"}, {58, "43.2"}, {59, "47"}, {60, "48"}, {61, "49"},
              {10, nullptr}, {62, nullptr}};
  for (const auto& r : rows) {
    const char* got = CcaAssetClassLabel(r.code);
    if (r.label) {
      ASSERT_NE(got, nullptr) << r.code;
      EXPECT_STREQ(got, r.label) << r.code;
    } else {
      EXPECT_EQ(got, nullptr) << r.code;
    }
  }
}

}  // namespace
