// Federal tuition and education amounts.  Expected amounts are computed by
// hand from the 2005 figures: education amount 400.00 a full-time month and
// 120.00 a part-time month, at most 5,000.00 of the year's amounts
// transferred; a receipt counts only above 100.00.
#include <gtest/gtest.h>

#include <string>

#include "common/money.h"
#include "common/yearparams.h"
#include "federal/tuition.h"
#include "person/diagcounters.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/federal/federal_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint32_t kOntario = 6;

class Tuition : public FederalPersonTest {
 protected:
  Tuition() : FederalPersonTest(kOntario) {}
  int32_t Warnings(int row) { return PersonSlots[0].WarningCounters[row]; }
  // The client data with its section-11 instances counted, as the loading
  // counts them.
  void GiveSchool(const std::string& data) {
    GiveData(data);
    PersonSlots[0].sectionCounts[11] = 1;
  }
};

std::string School(const std::string& items) { return StreamItem(9998, "11") + items + StreamItem(9999, ""); }
std::string Fees(const char* amount) { return StreamItem(13103, amount); }
std::string CarryForward(const char* amount) { return StreamItem(13979, amount); }
// months, blank, 1 full-time or 3 part-time
std::string Months(const char* text) { return StreamItem(16001, text); }

TEST_F(Tuition, MonthsAreCappedAtTwelveFullTimeFirst) {
  // 8 full-time + 6 part-time = 14 > 12: warning 37, part-time cut to 4.
  // 8 x 400.00 = 3,200.00; 4 x 120.00 = 480.00; result 445 = 3,680.00.
  GiveSchool(School(Months("8 1") + Months("6 3")));
  CalcTuitionAmounts(1, 0);
  EXPECT_EQ(R(kLine321EducationAmounts), 3'680'00);
  EXPECT_EQ(Warnings(kWarnTotalNumberMonthsAttendanceSchool), 1);

  // Months of two instances add up; negative months count as none:
  // 3 + 2 full-time = 5 x 400.00 = 2,000.00; no warning.
  Clear();
  SetUp();
  GiveSchool(School(Months("3 1") + Months("-4 3")) + School(Months("2 1")));
  CalcTuitionAmounts(1, 0);
  EXPECT_EQ(R(kLine321EducationAmounts), 2'000'00);
  EXPECT_EQ(Warnings(kWarnTotalNumberMonthsAttendanceSchool), 0);
}

TEST_F(Tuition, FeesCountOnlyAboveOneHundredDollars) {
  const struct {
    const char* what;
    std::string data;
    int64_t fees;
  } cases[] = {
      {"one receipt of 100.00", School(Fees("100.00")), 0},
      {"two receipts of 150.00", School(Fees("150.00") + Fees("150.00")), 300'00},
      // Each receipt is at most 100.00: none counts.
      {"receipts of 60.00 and 90.00", School(Fees("60.00") + Fees("90.00")), 0},
      {"a negative receipt", School(Fees("-500.00") + Fees("250.00")), 250'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveSchool(c.data);
    CalcTuitionAmounts(1, 0);
    EXPECT_EQ(R(kLine320TuitionFees), c.fees);
    EXPECT_EQ(R(kResCopyTuitionFees), c.fees);
  }
}

TEST_F(Tuition, ClaimTransferAndCarryForward) {
  // Taxable income 10,000.00, basic personal amount 8,648.00: room 1,352.00.
  // Fees 6,000.00, no months, no carry-forward: line 323 = 1,352.00;
  // transferable = min(6,000.00, 5,000.00) - 1,352.00 = 3,648.00.  The
  // spouse may take 2,000.00 (result 1334): the transfer is 2,000.00 and
  // 6,000.00 - 1,352.00 - 2,000.00 = 2,648.00 is carried forward.
  GiveSchool(School(Fees("6000.00")));
  R(kLine400) = 10'000'00;
  R(kLine300BasicPersonal) = 8'648'00;
  PersonSlots[1].results[kResSpouseTransferLimitTuition] = 2'000'00;
  R(kResTuitionEducationAmountCarriedForward) = 123'00;  // from an earlier pass

  CalcTuitionAmounts(1, 0);
  EXPECT_EQ(R(kLine323TuitionEducationAmounts), 1'352'00);
  EXPECT_EQ(R(kResTransferableTuitionAmountTransferSteps), 3'648'00);
  EXPECT_EQ(R(kResTuitionEducationAmountCarriedForward), 123'00) << "mode 1 leaves the carry-forward";

  CalcTuitionAmounts(2, 0);
  EXPECT_EQ(R(kLine323TuitionEducationAmounts), 1'352'00);
  EXPECT_EQ(R(kResTuitionEducationAmountCarriedForward), 2'648'00);
  EXPECT_EQ(R(kResDependantTuitionTransfer), 0) << "only a dependant keeps its transfer";
}

TEST_F(Tuition, TheCarryForwardIsUsedFirst) {
  // Room 1,352.00 as above; carry-forward 1,000.00 used whole, 352.00 of the
  // fees 6,000.00: line 323 = 1,352.00; transferable = 5,000.00 - 352.00 =
  // 4,648.00.  No spouse: nothing transferred, 7,000.00 - 1,352.00 =
  // 5,648.00 carried forward.  A negative carry-forward counts as none.
  const struct {
    const char* what;
    const char* carried;
    int64_t transferable, carriedForward;
  } cases[] = {
      {"carry-forward 1,000.00", "1000.00", 4'648'00, 5'648'00},
      // Only the fees: 5,000.00 - 1,352.00; 6,000.00 - 1,352.00.
      {"negative carry-forward", "-1000.00", 3'648'00, 4'648'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveSchool(School(Fees("6000.00") + CarryForward(c.carried)));
    R(kLine400) = 10'000'00;
    R(kLine300BasicPersonal) = 8'648'00;
    CalcTuitionAmounts(2, 0);
    EXPECT_EQ(R(kLine323TuitionEducationAmounts), 1'352'00);
    EXPECT_EQ(R(kResTransferableTuitionAmountTransferSteps), c.transferable);
    EXPECT_EQ(R(kResTuitionEducationAmountCarriedForward), c.carriedForward);
  }
}

TEST_F(Tuition, TransferToADesignatedParent) {
  // Transferable 3,648.00 as above.  A parent who may take 1,000.00
  // (result 443) takes that much; a limit of 5,000.00 left unused by a
  // transfer of 3,648.00 counts warning 57.
  const struct {
    const char* what;
    int64_t limit;
    int64_t kept, carriedForward;
    int32_t warning;
  } cases[] = {
      // 6,000.00 - 1,352.00 - 1,000.00 = 3,648.00 carried forward.
      {"limit 1,000.00", 1'000'00, 1'000'00, 3'648'00, 0},
      // 6,000.00 - 1,352.00 - 3,648.00 = 1,000.00.
      {"limit 5,000.00", 5'000'00, 3'648'00, 1'000'00, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveSchool(School(Fees("6000.00")));
    PersonSlots[0].WarningCounters[kWarnAmountTransferTuitionEducationExpenses] = 0;
    PersonSlots[0].TuitionTransferChoice = 4;
    R(kLine400) = 10'000'00;
    R(kLine300BasicPersonal) = 8'648'00;
    R(kResFedTuitionTransferLimit) = c.limit;
    CalcTuitionAmounts(2, 0);
    EXPECT_EQ(R(kResTransferableTuitionAmountTransferSteps), c.kept);
    EXPECT_EQ(R(kResTuitionEducationAmountCarriedForward), c.carriedForward);
    EXPECT_EQ(Warnings(kWarnAmountTransferTuitionEducationExpenses), c.warning);
  }
}

TEST_F(Tuition, ADependantTransfersOnlyWhenItsRelationAllows) {
  // A child (relation 3) with no income: room 0, line 323 = 0; 8 full-time
  // months = 3,200.00 + fees 5,000.00 = 8,200.00; transferable 5,000.00;
  // the parent may take 5,000.00: transfer 5,000.00 (result 521), 3,200.00
  // carried forward.  With the choice 2 (no transfer) or a relation that
  // may not transfer, all 8,200.00 is carried forward.
  const struct {
    const char* what;
    uint32_t relation;
    int32_t choice;
    int64_t transfer, carriedForward;
  } cases[] = {
      {"child", 3, 0, 5'000'00, 3'200'00},
      {"child, no transfer", 3, 2, 0, 8'200'00},
      {"other relation", 8, 0, 0, 8'200'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveSchool(School(Fees("5000.00") + Months("8 1")));
    PersonSlots[0].personType = kPersonFamilyMember;
    PersonSlots[0].IdNumbers[kIdValueRelation] = c.relation;
    PersonSlots[0].TuitionTransferChoice = c.choice;
    R(kResFedTuitionTransferLimit) = 5'000'00;
    R(kResDependantTuitionTransfer) = 0;
    CalcTuitionAmounts(2, 0);
    EXPECT_EQ(R(kLine323TuitionEducationAmounts), 0);
    EXPECT_EQ(R(kResDependantTuitionTransfer), c.transfer);
    EXPECT_EQ(R(kResTuitionEducationAmountCarriedForward), c.carriedForward);
  }
}

// The same child computed again after the couple's rounds: its member block
// now holds what the parents' transfer took of its amount, and that is the
// transfer.  Of 8,200.00, 5,000.00 was transferable; a parent who could use
// only 1,000.00 leaves 8,200.00 - 1,000.00 = 7,200.00 carried forward; one
// who could use none leaves 8,200.00.  On the first computation the block
// is fresh (no member recorded yet) and the transfer is min(X, 443) =
// 5,000.00.  Page S20 counts in the form statistics when it is printed.
TEST_F(Tuition, ADependantComputedAgainTransfersWhatItsBlockDesignates) {
  const struct {
    const char* what;
    uint32_t recorded;  // the block's member id (0: fresh)
    int64_t allocated;
    int64_t transfer, carriedForward;
  } cases[] = {
      {"first computation", 0, 0, 5'000'00, 3'200'00},
      {"computed again, 1,000.00 used", 77, 1'000'00, 1'000'00, 7'200'00},
      {"computed again, nothing used", 77, 0, 0, 8'200'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    SetUp();
    MemberBlock block{};
    block.memberId = c.recorded;
    block.TuitionAllocated[0] = c.allocated;
    GiveSchool(School(Fees("5000.00") + Months("8 1")));
    PersonRecord& p = PersonSlots[0];
    p.personType = kPersonFamilyMember;
    p.clientNumber = 77;
    p.memberBlock = &block;
    p.IdNumbers[kIdValueRelation] = 3;
    R(kResFedTuitionTransferLimit) = 5'000'00;
    CalcTuitionAmounts(2, 0);
    EXPECT_EQ(R(kResDependantTuitionTransfer), c.transfer);
    EXPECT_EQ(R(kResTuitionEducationAmountCarriedForward), c.carriedForward);
    EXPECT_EQ(p.TuitionPageCount, 0u);
    CalcTuitionAmounts(2, 1);
    EXPECT_EQ(p.TuitionPageCount, 1u);
    p.memberBlock = nullptr;
  }
}

TEST_F(Tuition, ANonResidentHasNoEducationAmount) {
  GiveSchool(School(Fees("1000.00") + Months("8 1")));
  PersonSlots[0].ResidencyFlags = 0x01;
  CalcTuitionAmounts(1, 0);
  EXPECT_EQ(R(kLine321EducationAmounts), 0);
  EXPECT_EQ(R(kLine320TuitionFees), 1'000'00);
}

TEST_F(Tuition, RatesAndLimitsComeFromTheYearsParameters) {
  // With 500.00 / 150.00 a month and a transfer limit of 4,000.00: 2
  // full-time and 3 part-time months = 1,000.00 + 450.00; fees 6,000.00;
  // room 1,352.00: transferable 4,000.00 - 1,352.00 = 2,648.00.
  YearParameters& y = const_cast<YearParameters&>(YearParams);
  y.EducationAmountFullTime = 500'00;
  y.EducationAmountPartTime = 150'00;
  y.TuitionTransferMax = 4'000'00;
  GiveSchool(School(Fees("6000.00") + Months("2 1") + Months("3 3")));
  R(kLine400) = 10'000'00;
  R(kLine300BasicPersonal) = 8'648'00;
  CalcTuitionAmounts(1, 0);
  InitYearParameters(2005);
  EXPECT_EQ(R(kLine321EducationAmounts), 1'450'00);
  EXPECT_EQ(R(kResTransferableTuitionAmountTransferSteps), 2'648'00);
}

}  // namespace
