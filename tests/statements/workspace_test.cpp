// The work space in the home of business statements (both views), of the
// employment expenses statement, and the farming program claim.  Every
// expectation is worked out by hand in the comments; amounts are cents and
// shares are rounded half away from zero.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "clientdata/statementdata.h"
#include "statements/workspace/emplworkspace.h"
#include "output/formwriter.h"
#include "statements/workspace/homeoffice.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;
using Items = std::vector<std::pair<uint16_t, std::string>>;

constexpr uint16_t kHomeOffExp = 13435;
constexpr uint16_t kHomeOwnUse = 13436;
constexpr uint16_t kHomeOffCf = 12294;
constexpr uint16_t kHomeHeatUse = 14322;
constexpr uint16_t kHomeSituation = 14721;
constexpr uint16_t kTouristPermit = 14493;
constexpr uint16_t kCcaClass = 13572;
constexpr uint16_t kCcaType = 13573;
constexpr uint16_t kHomeExpens = 14197;
constexpr uint16_t kHomeOwnUseEmpl = 14199;
constexpr uint16_t kHomeCfEmpl = 14200;
constexpr uint16_t kAllowance = 14372;

std::string Section(int section, const Items& items) {
  StreamBuilder b;
  b.Item(9998, std::to_string(section));
  for (const auto& [code, text] : items) b.Item(code, text);
  return b.Item(9999, "").Bytes();
}

// A writer that keeps the amounts and coded values written, in order.
class RecordingWriter : public cFormWriter {
 public:
  RecordingWriter() : cFormWriter(nullptr) {}
  std::vector<std::pair<uint16_t, int64_t>> log;

  void BeginGroup(uint32_t) override {}
  void EndGroup(uint32_t) override {}
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    log.emplace_back(field, amount);
    return amount;
  }
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t) override { return PutAmount(field, amount); }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    log.emplace_back(field, -1);
    return length ? length : static_cast<uint32_t>(std::string(text).size());
  }
  int32_t PutInt(uint16_t, int32_t value) override { return value; }
  void PutMark(uint16_t field) override { log.emplace_back(field, -2); }
  void PutCode(uint16_t field, const char*) override { log.emplace_back(field, -3); }
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override { log.emplace_back(field, list * 1000 + code); }
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override { PutCoded(field, list, code); }
  uintptr_t SetState(uintptr_t) override { return 0; }
  uintptr_t GetState() override { return 0; }
  int32_t WriteSegment(int32_t, const char* const*, uint32_t) override { return 0; }
  bool WriteTiaText(const char*, const char*, uint32_t) override { return true; }
  int64_t WriteTiaNumber(const char*, int64_t value, const char*) override { return value; }
  int64_t WriteTiaNonZero(const char*, int64_t value, const char*) override { return value; }
};

using Log = std::vector<std::pair<uint16_t, int64_t>>;

class WorkSpaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    SelectPerson(0);
    for (auto& t : tables_) t.fill(0);
  }

  void Load(const std::string& stream, int32_t section) {
    set_.reset();
    ctx_.reset();
    doc_.reset();
    stream_ = stream;
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    int32_t* const tables[kContextCounterTables] = {tables_[0].data(), tables_[1].data(), tables_[2].data(),
                                                    tables_[3].data(), tables_[4].data(), tables_[5].data(),
                                                    tables_[6].data()};
    ctx_->BindCounters(tables);
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
    writer_.log.clear();
    slot_ = &writer_;
    ctx_->writerSlot = &slot_;
    ASSERT_TRUE(doc_->FindSection(section, kFindSectionFirst));
  }

  EmplHomeBlock Business(bool federal, int64_t room, const CcaTotals* cca = nullptr, bool farming = false,
                         uint32_t flags = 0) {
    ctx_->SetQuebecMode(!federal);
    EmplHomeBlock block{};
    EmplWorkSpace(ctx_.get(), federal, farming, flags, 0, false, room, &block, cca, 0, 0, 0);
    return block;
  }

  EmplHomeBlock Employment(bool federal, int64_t room) {
    ctx_->SetQuebecMode(!federal);
    EmplHomeBlock block{};
    EmplWorkSpace(ctx_.get(), federal, false, 0, 0, true, room, &block, nullptr, 0, 0, 0);
    return block;
  }

  int32_t Notes() const { return tables_[kCounterNotes][kNoteAllowanceEmploymentExpensesClaimedExceeds]; }

  RecordingWriter writer_;
  cFormWriter* slot_ = nullptr;
  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  std::array<std::array<int32_t, 200>, kContextCounterTables> tables_{};
};

// Own use 40 %: heating 1,000.00 (37), insurance 500.00 (9), maintenance
// 200.00 (16); carry-forward 50.00; the home's CCA 100.00.
Items HomeStatement(Items more = {}) {
  Items items{{kHomeOwnUse, "40"},        {kHomeOffExp, "1000.00 37"}, {kHomeOffExp, "500.00 9"},
              {kHomeOffExp, "200.00 16"}, {kHomeOffCf, "50.00"}};
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

CcaTotals HomeCca() {
  CcaTotals t{};
  t.amount[kCcaClaimed] = 10000;
  return t;
}

TEST_F(WorkSpaceTest, BusinessFederalViewClaimsUpToTheLimitAndCarriesTheRestForward) {
  Load(Section(35, HomeStatement()), 35);
  const CcaTotals cca = HomeCca();
  const EmplHomeBlock b = Business(true, 80000, &cca);
  // HT = 1,700.00; P = 40 % = 680.00; base = 1,020.00;
  // T = C 100.00 + CF 50.00 + 1,020.00 = 1,170.00; limit 800.00.
  EXPECT_EQ(b.amount[0], 80000);
  EXPECT_EQ(b.amount[1], 37000);  // 1,170.00 - 800.00
  // F6 = 60 % of maintenance 200.00 (120.00) + 60 % of C (60.00).
  EXPECT_EQ(b.amount[5], 18000);
  EXPECT_EQ(b.amount[6], 100000);
  EXPECT_EQ(b.amount[7], 20000);
  EXPECT_EQ(b.amount[8], 50000);
  EXPECT_EQ(b.amount[10], 40000);  // 40 % of 1,000.00
  EXPECT_EQ(b.amount[11], 8000);
  EXPECT_EQ(b.amount[12], 20000);
  EXPECT_EQ(b.amount[14], 10000);
  EXPECT_EQ(b.amount[15], 4000);
  EXPECT_EQ(Notes(), 0);
}

TEST_F(WorkSpaceTest, BusinessQuebecViewHalvesTheNonHeatingPartAndUsesTheHeatingShare) {
  const CcaTotals cca = HomeCca();
  const struct {
    const char* name;
    Items more;
    bool farming;
    int64_t t;  // total before the limit
  } rows[] = {
      // NH = 700.00, P = 280.00, NB = 420.00, QL = 210.00; HH = 1,000.00,
      // HP = 40 % = 400.00, HB = 600.00; T = 100 + 210 + 50 + 600 = 960.00.
      {"halved", {}, false, 96000},
      // Heating share 10 %: HB = 900.00; T = 100 + 210 + 50 + 900 = 1,260.00.
      {"heating share", {{kHomeHeatUse, "10"}}, false, 126000},
      // Home-Situation 1: QL = NB = 420.00; T = 100 + 420 + 50 + 600.
      {"situation", {{kHomeSituation, "1"}}, false, 117000},
      // A tourist permit in the group after Home-Situation: QL = 420.00.
      {"tourist permit",
       {{kHomeSituation, "2"}, {9988, "114"}, {kTouristPermit, "1"}, {9989, ""}},
       false,
       117000},
      {"tourist permit 2", {{kHomeSituation, "2"}, {9988, "114"}, {kTouristPermit, "2"}, {9989, ""}}, false, 96000},
      // Farming: the federal formula, 1,170.00, heating share ignored.
      {"farming", {{kHomeHeatUse, "10"}}, true, 117000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Load(Section(35, HomeStatement(r.more)), 35);
    const EmplHomeBlock b = Business(false, 1000000, &cca, r.farming);
    EXPECT_EQ(b.amount[0], r.t);
    EXPECT_EQ(b.amount[1], 0);
  }
  // The heating share leaves the federal view alone (1,170.00 as above).
  Load(Section(35, HomeStatement({{kHomeHeatUse, "10"}})), 35);
  EXPECT_EQ(Business(true, 1000000, &cca).amount[0], 117000);
}

TEST_F(WorkSpaceTest, BusinessQuebecHalvingOfOneThousand) {
  // NB = 1,000.00 with no own use: QL = 500.00, or 1,000.00 when lifted.
  Load(Section(35, {{kHomeOffExp, "1000.00 9"}}), 35);
  EXPECT_EQ(Business(false, 1000000).amount[0], 50000);
  Load(Section(35, {{kHomeOffExp, "1000.00 9"}, {kHomeSituation, "1"}}), 35);
  EXPECT_EQ(Business(false, 1000000).amount[0], 100000);
}

TEST_F(WorkSpaceTest, BusinessLimitAndOwnUseBounds) {
  const struct {
    const char* name;
    Items items;
    int64_t room, claim, carried;
  } rows[] = {
      {"under the limit", {{kHomeOffExp, "300.00 9"}}, 50000, 30000, 0},
      {"over the limit", {{kHomeOffExp, "300.00 9"}}, 20000, 20000, 10000},
      {"negative limit counts as 0", {{kHomeOffExp, "300.00 9"}}, -5000, 0, 30000},
      // Own use over 100 %: taken as 100 %, nothing but the carry-forward.
      {"own use 150", {{kHomeOwnUse, "150"}, {kHomeOffExp, "300.00 9"}, {kHomeOffCf, "20.00"}}, 50000, 2000, 0},
      // A negative own use is taken as 0: 300.00, not 360.00.
      {"own use -20", {{kHomeOwnUse, "-20"}, {kHomeOffExp, "300.00 9"}}, 50000, 30000, 0},
      // Categories outside 0..69 are still costs of the home.
      {"odd categories", {{kHomeOffExp, "100.00 -1"}, {kHomeOffExp, "200.00 75"}}, 50000, 30000, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Load(Section(35, r.items), 35);
    const EmplHomeBlock b = Business(true, r.room);
    EXPECT_EQ(b.amount[0], r.claim);
    EXPECT_EQ(b.amount[1], r.carried);
  }
}

TEST_F(WorkSpaceTest, BusinessOwnUseOverAHundredKeepsPersonalPartsWithinTheCosts) {
  Load(Section(35, {{kHomeOwnUse, "150"}, {kHomeOffExp, "300.00 9"}}), 35);
  EXPECT_EQ(Business(true, 50000).amount[12], 30000);  // 100 %, not 450.00
}

// Employment: insurance 1,000.00 (9), maintenance 400.00 (6), own use
// 25 %, allowance code 4 of 500.00, carry-forward code 1 of 100.00.
Items EmploymentHome() {
  return {{kHomeOwnUseEmpl, "25"},
          {kHomeExpens, "1000.00 9"},
          {kHomeExpens, "400.00 6"},
          {kAllowance, "500.00 4"},
          {kHomeCfEmpl, "100.00 1"}};
}

TEST_F(WorkSpaceTest, EmploymentFederalPassSplitsTheCarryForward) {
  // HT 1,400.00, P = 350.00, base = 1,400 - 350 - 500 = 550.00,
  // T = CF 100.00 + 550.00 = 650.00.  K1 = max(75 % of 400 - 500, 0) + 100
  // = 100.00; amount 2 = max(K1 - room, 0); amount 3 = max(T - room, 0) -
  // amount 2.
  const struct {
    int64_t room, claim, cf1, cf2;
  } rows[] = {{70000, 65000, 0, 0}, {30000, 30000, 0, 35000}, {5000, 5000, 5000, 55000}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.room);
    Load(Section(141, EmploymentHome()), 141);
    for (auto& t : tables_) t.fill(0);
    const EmplHomeBlock b = Employment(true, r.room);
    EXPECT_EQ(b.amount[0], r.claim);
    EXPECT_EQ(b.amount[2], r.cf1);
    EXPECT_EQ(b.amount[3], r.cf2);
    EXPECT_EQ(b.amount[7], 0);       // allowance 4 over the 400.00 of 6 and 16
    EXPECT_EQ(b.amount[8], 100000);  // no code-5 allowance
    // A4 > H[6] + H[16], and 75 % of 400.00 less A4 below 0.
    EXPECT_EQ(Notes(), 2);
  }
}

TEST_F(WorkSpaceTest, EmploymentAllowanceShareWithNothingToShareIsZero) {
  // Only maintenance (6): S8 = 0.  The code-5 allowance share is then 0,
  // never a division by zero; amounts 6, 8 and 9 stay 0.
  for (const char* allowance : {"0.00 5", "50.00 5"}) {
    SCOPED_TRACE(allowance);
    Load(Section(141, {{kHomeExpens, "400.00 6"}, {kAllowance, allowance}}), 141);
    const EmplHomeBlock b = Employment(true, 1000000);
    EXPECT_EQ(b.amount[6], 0);
    EXPECT_EQ(b.amount[8], 0);
    EXPECT_EQ(b.amount[9], 0);
    EXPECT_EQ(b.amount[7], 40000);
  }
  // A5 of 50.00 against S8 of 200.00 (9): r5 = 0.25, amount 8 = 150.00.
  Load(Section(141, {{kHomeExpens, "200.00 9"}, {kAllowance, "50.00 5"}}), 141);
  EXPECT_EQ(Employment(true, 1000000).amount[8], 15000);
}

TEST_F(WorkSpaceTest, FarmingProgramClaim) {
  const struct {
    const char* name;
    Items items;
    int64_t limitBase, claim, sum;
  } rows[] = {
      {"nothing", {}, -100000, 0, 0},
      // Own use 100 %: only the carry-forward 50.00.
      {"all own use", {{kHomeOwnUse, "100"}, {kHomeOffExp, "300.00 9"}, {kHomeOffCf, "50.00"}}, -100000, 5000, 0},
      // 60 % of 1,000.01 = 600.006 -> 600.01.
      {"rounding", {{kHomeOwnUse, "40"}, {kHomeOffExp, "1000.01 9"}}, -100000, 60001, 60001},
      {"positive limit base", {{kHomeOffExp, "300.00 9"}}, 100, 0, 30000},
      // 500.00 + 200.00 over a limit of 500.00.
      {"over the limit", {{kHomeOffExp, "500.00 9"}, {kHomeOffCf, "200.00"}}, -50000, 50000, 50000},
      // Code 0 is in the claim, not in the sum.
      {"code 0", {{kHomeOffExp, "100.00 0"}, {kHomeOffExp, "100.00 9"}}, -100000, 20000, 10000},
      {"carry-forward alone", {{kHomeOffCf, "50.00"}}, -100000, 5000, 0},
      {"own use -20 is 0", {{kHomeOwnUse, "-20"}, {kHomeOffExp, "100.00 9"}}, -100000, 10000, 10000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Load(Section(35, r.items), 35);
    int64_t claim = -1;
    CalcHomeOfficeClaim(set_.get(), 0, r.limitBase, &claim, CcaTotals{});
    EXPECT_EQ(claim, r.claim);
    EXPECT_EQ(SumHomeOfficeExpenses(set_.get()), r.sum);
  }
}

TEST_F(WorkSpaceTest, BusinessFederalGroupRepeatsTheCalculation) {
  Load(Section(35, HomeStatement()), 35);
  const CcaTotals cca = HomeCca();
  const EmplHomeBlock computed = Business(true, 80000, &cca);
  const EmplHomeBlock written = Business(true, 80000, &cca, false, 0x02);
  for (int i = 0; i < kEmplHomeBlockAmounts; ++i) EXPECT_EQ(written.amount[i], computed.amount[i]) << i;
  // The figures of the federal case above, in the group's order.
  const Log expected{{840, 100000}, {843, 50000}, {842, 0 + 0}, {845, 20000}, {848, 68000}, {856, 170000},
                     {849, 102000}, {855, 10000},  {850, 5000},  {851, 117000}, {853, 80000},
                     {852, 80000},  {854, 37000}};
  Log want;
  for (const auto& e : expected)
    if (e.first != 842) want.push_back(e);  // no maintenance of category 6
  EXPECT_EQ(writer_.log, want);
}

TEST_F(WorkSpaceTest, FarmingProgramClaimGroup) {
  // Two work-space classes: the home's CCA (300.00 - recapture 50.00 =
  // 250.00) counts once.  Other costs of 50.00 and -50.00 cancel and are
  // not listed; telephone 20.00 (21); carry-forward 10.00.
  const Items cls{{kCcaClass, "1"}, {9988, "1"}, {kCcaType, "3"}, {9989, ""}};
  Items items{{kHomeOffExp, "50.00 26"}, {kHomeOffExp, "-50.00 26"}, {kHomeOffExp, "20.00 21"}, {kHomeOffCf, "10.00"}};
  items.insert(items.end(), cls.begin(), cls.end());
  items.insert(items.end(), cls.begin(), cls.end());
  Load(Section(35, items), 35);
  CcaTotals cca{};
  cca.amount[kCcaClaimed] = 30000;
  cca.amount[kCcaRecapture] = 5000;
  int64_t claim = 0;
  CalcHomeOfficeClaim(set_.get(), 0x02, -100000, &claim, cca);
  EXPECT_EQ(claim, 3000);  // 20.00 + 10.00; the CCA is not in the claim
  // T = 20.00 + 250.00 = 270.00; 851 = 10.00 + 270.00.
  const Log want{{856, 25000}, {846, 74021}, {847, 2000}, {848, 27000}, {850, 1000}, {851, 28000}};
  EXPECT_EQ(writer_.log, want);
}

}  // namespace
