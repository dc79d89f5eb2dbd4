// The amount enclosed with the return (T1 line 486, TP-1 line 481) from the
// answer of section 131 and the balance owing.
#include <gtest/gtest.h>

#include <string>

#include "calc/amountenclosed.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "federal/fedpayable.h"
#include "person/resultlines.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// A section 131 instance with the answer and the items.
std::string Enclosed(const char* answer, const std::string& items = "") {
  return StreamItem(9998, "131") + StreamItem(14102, answer) + items + StreamItem(9999, "");
}
std::string Amount(const char* a) { return StreamItem(14130, a); }
std::string AmountQue(const char* a) { return StreamItem(14131, a); }

class AmountEnclosed : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    SelectPerson(0);
  }
};

TEST_F(AmountEnclosed, Cases) {
  struct Case {
    const char* name;
    std::string data;
    int32_t side;
    int64_t balance, enclosed;
  } cases[] = {
      {"no section", "", kEnclosedSideFederal, 500'00, 0},
      {"balance of 1.99", Enclosed("1"), kEnclosedSideFederal, 1'99, 0},
      {"balance of 2.00", Enclosed("1"), kEnclosedSideFederal, 2'00, 2'00},
      {"Quebec balance", Enclosed("1"), kEnclosedSideQuebec, 120'00, 120'00},
      {"nothing enclosed", Enclosed("2", Amount("300.00")), kEnclosedSideFederal, 500'00, 0},
      // The stated amount is taken as stated, even above the balance.
      {"stated above the balance", Enclosed("3", Amount("750.00")), kEnclosedSideFederal, 500'00, 750'00},
      {"first stated amount", Enclosed("3", Amount("100.00") + Amount("200.00")), kEnclosedSideFederal, 500'00,
       100'00},
      {"stated Quebec amount", Enclosed("3", Amount("100.00") + AmountQue("250.00")), kEnclosedSideQuebec, 500'00,
       250'00},
      {"Quebec side without its amount", Enclosed("3", Amount("100.00")), kEnclosedSideQuebec, 500'00, 0},
      // A negative stated amount is no payment.
      {"negative stated amount", Enclosed("3", Amount("-50.00")), kEnclosedSideFederal, 500'00, 0},
      {"other answer", Enclosed("4", Amount("100.00")), kEnclosedSideFederal, 500'00, 0},
      // Only the first instance counts.
      {"second instance", Enclosed("2") + Enclosed("1"), kEnclosedSideFederal, 500'00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPersonSlot(0);
    // The input loading counts the instances.
    PersonSlots[0].sectionCounts[131] = c.data.empty() ? 0 : 1;
    testsupport::GivePersonData(0, c.data);
    EXPECT_EQ(GetAmountEnclosed(c.side, c.balance), c.enclosed);
    // A payment is counted once, on its own side.
    const int32_t* counts = PersonSlots[0].SituationFlags;
    const int32_t paid = c.enclosed > 0 ? 1 : 0;
    EXPECT_EQ(counts[kCountFederalPayment], c.side == kEnclosedSideFederal ? paid : 0);
    EXPECT_EQ(counts[kCountQuebecPayment], c.side == kEnclosedSideQuebec ? paid : 0);
  }
}

// The balance owing of the federal return lands on T1 line 486 as the
// answer says; a negative stated amount does not reach the line.
TEST_F(AmountEnclosed, Line486OfTheBalanceOwing) {
  struct Case {
    const char* name;
    std::string data;
    int64_t line486;
  } cases[] = {
      // 1,200.00 payable, 1,000.00 deducted: 200.00 owing, all enclosed.
      {"balance enclosed", Enclosed("1"), 200'00},
      {"negative stated amount", Enclosed("3", Amount("-50.00")), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPersonSlot(0);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 7;
    PersonSlots[0].sectionCounts[131] = 1;
    testsupport::GivePersonData(0, c.data);
    CurResults[kLine435TotalPayable] = 1'200'00;
    CurResults[kLine437TotalIncomeTax] = 1'000'00;
    CalcFedRefundOrBalance();
    EXPECT_EQ(CurResults[kLine485BalanceOwing], 200'00);
    EXPECT_EQ(CurResults[kLine486AmountEnclosed], c.line486);
  }
}

}  // namespace
