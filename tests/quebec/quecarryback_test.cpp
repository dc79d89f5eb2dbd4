// The Quebec loss carry-back: the losses of the year spread over the three
// preceding years, oldest first (pages A50 and A51), and the request for the
// kinds 6 to 11 (page A72).  Tax year 2005: the years asked for are 2002,
// 2003 and 2004.
#include <gtest/gtest.h>

#include <string>

#include "calc/rounds.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "quebec/schedules/quecarryback.h"
#include "tests/provincial/provincial_fixture.h"
#include "tests/support/section_load.h"

namespace {

using provtest::Section;
using testsupport::StreamItem;

// A section-66 entry of kind with its "Amounts.cb" values ("amount year").
std::string CarryBack(int kind, std::initializer_list<const char*> values) {
  std::string items = StreamItem(12330, std::to_string(kind));
  for (const char* v : values) items += StreamItem(14646, v);
  return Section(66, items);
}
std::string CarryBackAmount(int kind, const char* amount) {
  return Section(66, StreamItem(12330, std::to_string(kind)) + StreamItem(12332, amount));
}

class QueCarryBack : public provtest::ProvincialTest {
 protected:
  void TearDown() override {
    LastPass = 0;
    ReturnJurisdiction = 0;
    ProvincialTest::TearDown();
  }
  int64_t& R(int entry) { return CurResults[entry]; }
  // The person with entries of section 66 (count instances).
  void Data(const std::string& entries, int count) {
    Give(0, entries, {{66, count}});
    ReturnJurisdiction = 1;
  }
};

TEST_F(QueCarryBack, LossOfTheYearIsSpreadOldestFirst) {
  // Employment loss of 10,000.00 (line 207 above line 101): L = 10,000.00,
  // all of kind 3.  Requests 3,000 (2002), 5,000 (2003), 4,000 (2004):
  // 3,000 + 5,000 + 2,000 = 10,000, nothing left.  A request for 2001 and
  // a first 2002 value that a later one replaces are ignored.
  Data(CarryBack(3, {"9000.00 2002", "4000.00 2004", "7000.00 2001"}) +
           CarryBack(3, {"3000.00 2002", "5000.00 2003"}),
       2);
  R(kQueLine207EmploymentDeductions) = 10'000'00;
  LastPass = 1;
  const auto pages = PagesOf([] { outQueA50A51(); });
  EXPECT_EQ(ReturnJurisdiction, 1);
  EXPECT_EQ(R(kResKind3LossYear), 10'000'00);
  EXPECT_EQ(R(kResKind3LossLeftAfter), 0);
  const auto& a50 = pages.at("A50").amounts;
  EXPECT_EQ(a50.at(30), 10'000'00);
  EXPECT_EQ(a50.at(38), 3'000'00);
  EXPECT_EQ(a50.at(39), 5'000'00);
  EXPECT_EQ(a50.at(40), 2'000'00);
  EXPECT_EQ(a50.at(41), 10'000'00);
  EXPECT_EQ(a50.count(43), 0u);
  EXPECT_EQ(pages.at("A51").amounts.at(93), 0);  // kind 4 loss, written when 0
  EXPECT_EQ(CurrentRecord().SituationFlags[kCountPageA51], 1);
}

TEST_F(QueCarryBack, KindsOfLoss) {
  struct Case {
    const char* what;
    int64_t line24, income, capitalLine, lppLine18, lppLeft;
    int64_t loss565, left2, left5, lppBack;
  } cases[] = {
      // Form 32000 line 24 loss 15,000.00 against 5,000.00 of employment
      // income: L = 10,000.00, the line-24 part FL = L, kind 3 nothing.
      {"line 24 larger than L", -15'000'00, 5'000'00, 0, 0, 0, 0, 10'000'00, 0, 0},
      // A net capital loss alone: kind 5 keeps it, L = 0.
      {"capital loss alone", 0, 0, -700'00, 0, 0, 0, 0, 700'00, 0},
      // The listed-personal-property loss of 2,000.00 (the capital gains
      // form leaves 2,000.00 of it available) counts once: the 2,500.00
      // asked for 2003 takes 2,000.00 of it.
      {"listed personal property", 0, 0, 0, -2'000'00, 2'000'00, 0, 0, 0, 2'000'00},
      // Only what the form left available is carried back.
      {"listed personal property partly used", 0, 0, 0, -2'000'00, 1'200'00, 0, 0, 0, 1'200'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data(CarryBack(4, {"2500.00 2003"}), 1);
    R(kQueForm32000Line24BusinessIncome) = c.line24;
    R(kQueLine101EmploymentIncome) = c.income;
    R(kQueForm27000Line98) = c.capitalLine;
    CurrentRecord().QueCapGainLines[18] = c.lppLine18;
    CurrentRecord().LppLossLeft = c.lppLeft;
    outQueA50A51();
    EXPECT_EQ(R(kResKind3LossYear), c.loss565);
    EXPECT_EQ(R(kResKind2LossLeftAfter), c.left2);
    EXPECT_EQ(R(kResKind5LossLeftAfter), c.left5);
    EXPECT_EQ(CurrentRecord().LppLossCarriedBack, c.lppBack);
  }
}

TEST_F(QueCarryBack, PagesOnlyInTheFinalPassAndWhenDue) {
  // Not the final pass: nothing written, the results stored.
  Data(CarryBack(3, {"100.00 2004"}), 1);
  R(kResCountLossCarryBackRequests) = 256;
  R(kQueLine207EmploymentDeductions) = 1'000'00;
  EXPECT_TRUE(PagesOf([] { outQueA50A51(); }).empty());
  EXPECT_EQ(R(kResKind3LossLeftAfter), 900'00);
  // Final pass, a capital loss alone and no section 66: no page.
  LastPass = 1;
  Give(0, "", {});
  CurrentRecord().sectionCounts[66] = 0;
  R(kResCountLossCarryBackRequests) = 0;
  R(kQueLine207EmploymentDeductions) = 0;
  R(kQueForm27000Line98) = -700'00;
  EXPECT_TRUE(PagesOf([] { outQueA50A51(); }).empty());
  EXPECT_EQ(R(kResKind5LossLeftAfter), 700'00);
  // Only requests of kind 6 and more (low byte of 722), L = 0: no page.
  Data(CarryBackAmount(6, "100.00"), 1);
  R(kResCountLossCarryBackRequests) = 1;
  EXPECT_TRUE(PagesOf([] { outQueA50A51(); }).empty());
  // A request of a lower kind with L = 0: both pages.
  R(kResCountLossCarryBackRequests) = 256 + 1;
  const auto pages = PagesOf([] { outQueA50A51(); });
  EXPECT_EQ(pages.count("A50"), 1u);
  EXPECT_EQ(pages.count("A51"), 1u);
}

TEST_F(QueCarryBack, RequestOfKinds6To11) {
  // Kind 8: 600, 500, 400 for 2002, 2003, 2004 against 1,000.00 of room
  // (line 260 700.00 + line 64 300.00): 600, 400, 0; S8 = 1,000.00.
  // Kind 6: a first entry of 0 leaves the second one's 200.00; kind 7:
  // the first non-zero value (100.00) is kept.  Kind 9: 2001 is ignored.
  Data(CarryBack(8, {"600.00 2002", "500.00 2003", "400.00 2004"}) + CarryBackAmount(6, "0.00") +
           CarryBackAmount(6, "200.00") + CarryBackAmount(7, "100.00") + CarryBackAmount(7, "250.00") +
           CarryBack(9, {"300.00 2001", "50.00 2004"}),
       7);
  R(kQueLine260) = 700'00;
  R(kQueForm34000Line64InvestExpenseAdjustment) = 300'00;
  EXPECT_TRUE(PagesOf([] { outQueA72(); }).empty()) << "only in the final pass";
  LastPass = 1;
  const auto pages = PagesOf([] { outQueA72(); });
  const auto& a = pages.at("A72").amounts;
  EXPECT_EQ(a.at(232), 1'000'00);
  EXPECT_EQ(a.at(233), 600'00);
  EXPECT_EQ(a.at(234), 400'00);
  EXPECT_EQ(a.count(235), 0u);
  EXPECT_EQ(a.at(212), 200'00);
  EXPECT_EQ(a.at(222), 100'00);
  EXPECT_EQ(a.at(242), 50'00);
  EXPECT_EQ(a.count(243), 0u);
  EXPECT_EQ(a.count(245), 1u);

  // No room: no kind-8 block.
  R(kQueLine260) = R(kQueForm34000Line64InvestExpenseAdjustment) = 0;
  const auto none = PagesOf([] { outQueA72(); });
  EXPECT_EQ(none.at("A72").amounts.count(232), 0u);
  EXPECT_EQ(none.at("A72").amounts.count(233), 0u);
}

// The loader counts requests of kinds 6 and more in the low byte of result
// 722 and the others from 256 up: 300 requests of kind 6 stop at 255 and
// never read as a request of a lower kind.
TEST(QueCarryBackCount, LowByteStopsAt255) {
  testsupport::ResetForSectionLoad();
  std::string items = StreamItem(703, "1");
  for (int i = 0; i < 300; ++i) items += CarryBackAmount(6, "1.00");
  items += CarryBackAmount(3, "1.00");
  PersonRecord& p = testsupport::LoadApplicantSections(items);
  EXPECT_EQ(p.results[kResCountLossCarryBackRequests], 256 + 255);
  testsupport::ReleaseSectionLoad();
}

}  // namespace
