// The section routines of the family status, related parties and claim
// controls, fed through the real input loading: status changes, infirmity,
// claim controls, optimiser choices, tuition transferred by dependants,
// world income, the first-year items, and the spouse and ex-spouse records
// with the support paid and received between them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "common/money.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

// Client-data variables.
constexpr uint16_t kProvResidence = 703;
constexpr uint16_t kSinVar = 107;
constexpr uint16_t kStatusChange = 12100, kChangeDate = 12101, kReturnType = 14551;
constexpr uint16_t kOptionalReturn = 14713, kOptionalNI = 14714;
constexpr uint16_t kInfirmity = 6001, kDisability = 7007, kDisabilityQ = 7040, kCaregiver = 14321;
constexpr uint16_t kClaimBy = 14263, kTransferOV = 14262;
constexpr uint16_t kOptimize = 14259, kControl = 14260;
constexpr uint16_t kTuitionDep = 14363, kProvTuitionDep = 14774, kTuitionChoice = 14361;
constexpr uint16_t kTransfLimit = 14362, kProvTrLimit = 14773;
constexpr uint16_t kNonResident = 12174, kWorldInc = 13945, kAmountNr = 13849;
constexpr uint16_t kFirstYear = 11015, kFirstYearItem = 10011;
constexpr uint16_t kRelatedParty = 12508, kFirstNameR = 12509, kLastNameR = 12557, kSinR = 1028;
constexpr uint16_t kBirthDateR = 12410, kAlimonyPaid = 14220, kAlimonyRec = 14221;
constexpr uint16_t kSpouseSelfEmpl = 14761;
constexpr uint16_t kNiBefChange = 12655, kNetIncomeR = 13301, kTransfAge = 14604, kForeclosure = 14760;

class SectionFamily : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    testsupport::ReleaseSectionLoad();
    CoupleFlag = 0;
  }
  // A fresh single applicant of province_ (tax year given) loading items.
  PersonRecord& Load(const std::string& items, int32_t year = 2005) {
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    TaxYear = year;
    InitYearParameters(year);
    return testsupport::LoadApplicantSections(StreamItem(kProvResidence, province_) + items);
  }
  // Ontario; Quebec where an item's second value (its 9951 sub-value) is
  // the Quebec figure.
  std::string province_ = "6";
};

std::string StatusChange(const char* kind, const char* date) {
  return SectionInstance(51, StreamItem(kStatusChange, kind) + StreamItem(kChangeDate, date));
}

TEST_F(SectionFamily, StatusChangeTimingDatesAndTheNinetyDayMark) {
  struct Case {
    const char* what;
    std::string items;
    int32_t year;
    uint32_t timing, otherTiming;
    const char* date;       // status-change date text
    const char* otherDate;  // the other slot's
    const char* changeDate;  // the other change date text
    uint8_t ninety, kind412, kind6;
  } cases[] = {
      // 1 October to 31 December is 91 days; 2 October, 90.
      {"separation 1 October", StatusChange("3", "01-10-2005"), 2005, 0, 0, "", "", "", 1, 0, 0},
      {"separation 2 October", StatusChange("3", "02-10-2005"), 2005, 0, 0, "", "", "", 0, 0, 0},
      {"kind 2 counts as 3", StatusChange("2", "01-10-2005"), 2005, 0, 0, "", "", "", 1, 0, 0},
      {"kind 13 counts as 3", StatusChange("13", "30-09-2005"), 2005, 0, 0, "", "", "", 1, 0, 0},
      // The end of the tax year, not of 2005: 2 October 2004 is 90 days
      // before 31 December 2004.
      {"2004 run, 2 October", StatusChange("3", "02-10-2004"), 2004, 0, 0, "", "", "", 0, 0, 0},
      {"2004 run, 1 October", StatusChange("3", "01-10-2004"), 2004, 0, 0, "", "", "", 1, 0, 0},
      {"death in the year", StatusChange("4", "15-06-2005"), 2005, 2, 0, "15-06-2005", "", "", 0, 1, 0},
      {"kind 12 the year before", StatusChange("12", "15-06-2004"), 2005, 1, 0, "15-06-2004", "", "", 0, 1, 0},
      {"kind 4 next year keeps its date", StatusChange("4", "10-01-2006"), 2005, 0, 0, "10-01-2006", "", "", 0, 1, 0},
      {"kind 4 two years on", StatusChange("4", "10-01-2007"), 2005, 0, 0, "", "", "", 0, 1, 0},
      {"kind 6", StatusChange("6", "10-01-2005"), 2005, 0, 0, "", "", "", 0, 0, 1},
      {"kind 9 in the year", StatusChange("9", "03-03-2005"), 2005, 0, 2, "", "03-03-2005", "", 0, 0, 0},
      {"kind 9 before the year", StatusChange("9", "03-03-2003"), 2005, 0, 1, "", "", "", 0, 0, 0},
      {"marriage", StatusChange("8", "03-03-2005"), 2005, 0, 0, "", "", "03-03-2005", 0, 0, 0},
      {"no date", StatusChange("3", ""), 2005, 0, 0, "", "", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PersonRecord& p = Load(c.items, c.year);
    EXPECT_EQ(p.status, c.timing);
    EXPECT_EQ(PersonSlots[1].status, c.otherTiming);
    EXPECT_STREQ(p.statusChangeDateText, c.date);
    EXPECT_STREQ(PersonSlots[1].statusChangeDateText, c.otherDate);
    EXPECT_STREQ(p.otherChangeDateText, c.changeDate);
    EXPECT_EQ(p.StatusChange90DayMark, c.ninety);
    EXPECT_EQ(p.StatusChangeKind412Mark, c.kind412);
    EXPECT_EQ(p.StatusChangeKind6Mark, c.kind6);
    EXPECT_EQ(p.StatusChangeFlag, 1) << "a change of status is entered";
  }
}

TEST_F(SectionFamily, OptionalReturnTakesItsNetIncomeOnlyAfterAChange) {
  const std::string optional = StreamItem(kReturnType, "1") + StreamItem(kOptionalReturn, "1") +
                               StreamItem(kOptionalNI, "12345.67");
  PersonRecord& died = Load(SectionInstance(51, StreamItem(kStatusChange, "4") +
                                                    StreamItem(kChangeDate, "15-06-2005") + optional));
  EXPECT_EQ(died.StatusChangeReturnKind, 1);
  EXPECT_EQ(died.results[kResOptionalReturnNetIncome], 12'345'67);
  PersonRecord& none = Load(SectionInstance(51, optional));
  EXPECT_EQ(none.results[kResOptionalReturnNetIncome], 0);
}

TEST_F(SectionFamily, InfirmityYearDescriptionMarksAndEligibility) {
  const std::string longWord(100, 'x');
  struct Case {
    const char* what;
    std::string items;
    int32_t fedYear, queYear;
    std::string description;
    uint8_t fedMark, queMark, fedEligible, queEligible;
    int32_t firstYearCount;
  } cases[] = {
      {"3 and a word", StreamItem(kInfirmity, "3 Blind") + StreamItem(kDisability, "1"), 2003, 2003, "Blind", 1, 1,
       1, 1, 0},
      {"85 alone", StreamItem(kInfirmity, "85") + StreamItem(kDisability, "1"), 1985, 1985, "*", 1, 1, 1, 1, 0},
      {"four-digit year", StreamItem(kInfirmity, "1999 Deaf") + StreamItem(kDisability, "5"), 1999, 1999, "Deaf", 1,
       1, 1, 1, 0},
      {"no number", StreamItem(kInfirmity, "Paraplegia"), 0, 0, "Paraplegia", 1, 1, 1, 1, 0},
      {"code 2 refuses", StreamItem(kInfirmity, "Paraplegia") + StreamItem(kDisability, "2"), 0, 0, "Paraplegia", 1,
       1, 0, 0, 0},
      // Code 4 clears the mark: eligibility then needs code 1 or 3.
      {"code 4 with a text", StreamItem(kInfirmity, "3 Blind") + StreamItem(kDisability, "4"), 2003, 2003, "Blind", 0,
       0, 0, 0, 0},
      {"code 4 federal, 3 Quebec", StreamItem(kInfirmity, "3 Blind") + StreamItem(kDisability, "4") +
       StreamItem(kDisabilityQ, "3"), 2003, 2005, "Blind", 0, 1, 0, 1, 0},
      {"no text, code 1", StreamItem(kDisability, "1"), 0, 0, "", 0, 0, 1, 1, 0},
      {"no text, code 5", StreamItem(kDisability, "5"), 0, 0, "", 0, 0, 0, 0, 0},
      {"code 3 starts this year", StreamItem(kDisability, "3"), 2005, 2005, "", 0, 0, 1, 1, 1},
      {"a long number is bounded", StreamItem(kInfirmity, "99999999999999999999 Deaf"), 999999999, 999999999, "Deaf",
       1, 1, 1, 1, 0},
      {"a long description is cut", StreamItem(kInfirmity, "7 " + longWord), 2007, 2007,
       longWord.substr(0, kInfirmityTextSize - 1), 1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InfirmityFamilyFlag = 0;
    PersonRecord& p = Load(SectionInstance(14, c.items));
    // The family byte: an infirmity text entered for a member.
    EXPECT_EQ(InfirmityFamilyFlag, std::string(c.description).empty() ? 0 : 1);
    EXPECT_EQ(p.FedInfirmityYear, c.fedYear);
    EXPECT_EQ(p.QueInfirmityYear, c.queYear);
    EXPECT_EQ(std::string(p.InfirmityText), c.description);
    EXPECT_EQ(p.InfirmityMarker, c.fedMark);
    EXPECT_EQ(p.QueInfirmityMarker, c.queMark);
    EXPECT_EQ(p.FedDisability, c.fedEligible);
    EXPECT_EQ(p.QueDisability, c.queEligible);
    EXPECT_EQ(p.SituationFlags[kCountInfirmityYear], c.firstYearCount);
    EXPECT_EQ(p.results[kResCaregiver], 0);
  }
  EXPECT_EQ(Load(SectionInstance(14, StreamItem(kCaregiver, "1"))).results[kResCaregiver], 1);
}

TEST_F(SectionFamily, ClaimControlsByWhoClaims) {
  struct Case {
    const char* overrideCode;
    const char* claimBy;
    int64_t first, second;
    uint8_t byteA, byteB;
  } cases[] = {
      {"3", "6", kNotComputed, 0, 0, 0}, {"3", "9", 0, 0, 0, 0},         {"11", "8", 0, kNotComputed, 0, 0},
      {"6", "7", 0, 0, 2, 0},            {"6", "8", 0, 0, 1, 0},         {"6", "1", 0, 0, 0, 0},
      {"15", "9", 0, 0, 0, 2},           {"15", "6", 0, 0, 0, 1},        {"15", "1", 0, 0, 0, 1},
      {"4", "6", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.overrideCode) + " by " + c.claimBy);
    PersonRecord& p =
        Load(SectionInstance(148, StreamItem(kTransferOV, c.overrideCode) + StreamItem(kClaimBy, c.claimBy)));
    EXPECT_EQ(p.results[kResClaimTransferFirst], c.first);
    EXPECT_EQ(p.results[kResClaimTransferSecond], c.second);
    EXPECT_EQ(p.TransferOverrideA, c.byteA);
    EXPECT_EQ(p.TransferOverrideB, c.byteB);
  }
}

std::string Optimise(const char* item, const char* control) {
  return SectionInstance(149, StreamItem(kOptimize, item) + StreamItem(kControl, control));
}

// The spouse's own optimiser controls are ignored; the applicant's set the
// choice words of both slots, and without a spouse the absent one's is 2.
TEST_F(SectionFamily, OptimiserChoicesComeFromTheApplicantOnly) {
  testsupport::SetFamilyEntryStream(1, Optimise("23", "47") + Optimise("24", "44"));
  testsupport::LoadSlotFromEntry(1, 1, kPersonSpouse);
  EXPECT_EQ(PersonSlots[1].OptimiserChoiceWords[0], 0);
  EXPECT_EQ(PersonSlots[1].OptimiserChoiceWords[1], 0);
  EXPECT_EQ(PersonSlots[0].OptimiserChoiceWords[0], 0);

  testsupport::SetFamilyEntryStream(0, Optimise("23", "47") + Optimise("24", "45") + Optimise("5", "44"));
  testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant);
  EXPECT_EQ(PersonSlots[0].OptimiserChoiceWords[0], 2);
  EXPECT_EQ(PersonSlots[1].OptimiserChoiceWords[0], 1);
  EXPECT_EQ(PersonSlots[0].OptimiserChoiceWords[1], 2);
  EXPECT_EQ(PersonSlots[1].OptimiserChoiceWords[1], 2);

  PersonRecord& single = Load(Optimise("23", "47"));
  EXPECT_EQ(single.OptimiserChoiceWords[0], 2);
  EXPECT_EQ(PersonSlots[1].OptimiserChoiceWords[0], 2) << "no spouse: the other slot's word is 2";
}

// Item 26 answers the GST/HST credit question of the person whose record
// it is, the spouse's included: 44 applies (1), 45 and 48 do not (2); a
// later record wins and another control leaves the answer.
TEST_F(SectionFamily, TheGstCreditAnswerOfEachPerson) {
  const struct {
    const char* name;
    std::string records;
    uint32_t choice;
  } cases[] = {
      {"applies", Optimise("26", "44"), 1},
      {"declines", Optimise("26", "45"), 2},
      {"declines by 48", Optimise("26", "48"), 2},
      {"another control", Optimise("26", "47"), 0},
      {"another control after an answer", Optimise("26", "44") + Optimise("26", "47"), 1},
      {"a later answer", Optimise("26", "45") + Optimise("26", "44"), 1},
      {"another item", Optimise("32", "44"), 0},
      {"no record", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.records).GstCreditChoice, c.choice);
    EXPECT_EQ(PersonSlots[1].GstCreditChoice, 0u);
  }
  testsupport::ResetForSectionLoad();
  testsupport::SetFamilyEntryStream(1, Optimise("26", "45"));
  testsupport::LoadSlotFromEntry(1, 1, kPersonSpouse);
  EXPECT_EQ(PersonSlots[1].GstCreditChoice, 2u);
  EXPECT_EQ(PersonSlots[0].GstCreditChoice, 0u);
}

TEST_F(SectionFamily, FirstYearItemsAreKept) {
  PersonRecord& p = Load(StreamItem(kFirstYear, "1") + StreamItem(kFirstYearItem, "1"));
  EXPECT_EQ(p.FirstYearFlags[0], 1u);
  EXPECT_EQ(p.FirstYearItem, 1u);
  PersonRecord& q = Load(StreamItem(kFirstYear, "2") + StreamItem(kFirstYearItem, "0"));
  EXPECT_EQ(q.FirstYearFlags[0], 2u);
  EXPECT_EQ(q.FirstYearFlags[1], 2u) << "no Quebec value: the federal one";
  EXPECT_EQ(q.FirstYearItem, 0u);
  // A Quebec value of its own gives the Quebec first-return indicator.
  province_ = "1";
  PersonRecord& r = Load(ItemWithQuebec(kFirstYear, "2", "1"));
  EXPECT_EQ(r.FirstYearFlags[0], 2u);
  EXPECT_EQ(r.FirstYearFlags[1], 1u);
}

TEST_F(SectionFamily, TuitionTransferredByDependants) {
  struct Case {
    const char* what;
    const char* province;
    std::string items;
    int64_t fedReceived, provReceived, fedLimit, provLimit;
    int32_t choice, e43, e44, w62, f127, f128, f129;
  } cases[] = {
      {"6,000 is cut to 5,000", "9", StreamItem(kTuitionDep, "6000.00"), 5'000'00, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {"two items", "9", StreamItem(kTuitionDep, "3000.00") + StreamItem(kTuitionDep, "5000.00"), 8'000'00, 0, 0, 0,
       0, 0, 0, 0, 0, 0, 0},
      {"Ontario provincial cap", "6",
       StreamItem(kTuitionDep, "1000.00") + StreamItem(kProvTuitionDep, "6000.00"), 1'000'00, 5'667'00, 0, 0, 0, 1,
       0, 0, 0, 0, 0},
      {"provincial cap elsewhere", "9",
       StreamItem(kTuitionDep, "1000.00") + StreamItem(kProvTuitionDep, "5500.00"), 1'000'00, 5'000'00, 0, 0, 0, 1,
       0, 0, 0, 0, 0},
      {"provincial without federal", "9", StreamItem(kProvTuitionDep, "100.00"), 0, 100'00, 0, 0, 0, 0, 0, 0, 0, 0,
       1},
      {"limits under choice 4", "9",
       StreamItem(kTuitionChoice, "4") + StreamItem(kTransfLimit, "2000.00") + StreamItem(kProvTrLimit, "1500.00"), 0,
       0, 2'000'00, 1'500'00, 4, 0, 0, 0, 0, 0, 0},
      {"limits above the caps", "6",
       StreamItem(kTuitionChoice, "3") + StreamItem(kTransfLimit, "5000.01") + StreamItem(kProvTrLimit, "5667.01"), 0,
       0, 5'000'01, 5'667'01, 3, 0, 2, 0, 0, 0, 0},
      {"limit under choice 1", "9", StreamItem(kTuitionChoice, "1") + StreamItem(kTransfLimit, "2000.00"), 0, 0, 0, 0,
       1, 0, 0, 1, 0, 0, 0},
      {"limit without a choice", "9", StreamItem(kProvTrLimit, "2000.00"), 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"choice 5 without a spouse is 2", "9", StreamItem(kTuitionChoice, "5"), 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
      {"choice 8 is no choice", "9", StreamItem(kTuitionChoice, "8"), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"provincial limit alone, choice 6", "9",
       StreamItem(kTuitionChoice, "6") + StreamItem(kProvTrLimit, "700.00"), 0, 0, 0, 700'00, 6, 0, 0, 0, 1, 0, 0},
      {"provincial limit alone, choice 4", "9",
       StreamItem(kTuitionChoice, "4") + StreamItem(kProvTrLimit, "700.00"), 0, 0, 0, 700'00, 4, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    PersonRecord& p =
        testsupport::LoadApplicantSections(StreamItem(kProvResidence, c.province) + SectionInstance(11, c.items));
    EXPECT_EQ(p.results[kResFedTuitionReceivedTransfer], c.fedReceived);
    EXPECT_EQ(p.results[kResProvTuitionReceivedTransfer], c.provReceived);
    EXPECT_EQ(p.results[kResFedTuitionTransferLimit], c.fedLimit);
    EXPECT_EQ(p.results[kResProvTuitionTransferLimit], c.provLimit);
    EXPECT_EQ(p.TuitionTransferChoice, c.choice);
    EXPECT_EQ(p.ErrorCounters[kErrAmountTransferTuitionEducationExpenses], c.e43);
    EXPECT_EQ(p.ErrorCounters[kErrAmountTransferTuitionEducationExpenses44], c.e44);
    EXPECT_EQ(p.WarningCounters[kWarnIgnoredAmountsPortionUnusedTuition], c.w62);
    EXPECT_EQ(p.EfileReasons[kEfileFederal][kReasonProvincialTuitionTransferAmountWithout127], c.f127);
    EXPECT_EQ(p.EfileReasons[kEfileFederal][kReasonProvincialTuitionTransferAmountWithout128], c.f128);
    EXPECT_EQ(p.EfileReasons[kEfileFederal][kReasonProvincialTuitionTransferAmountWithout129], c.f129);
  }
}

// World income of a non-resident: the amounts of each group of a World-Inc
// item of 2, by their code; nothing for a resident.
TEST_F(SectionFamily, WorldIncomeOfANonResident) {
  const std::string group = StreamItem(9988, "112") + StreamItem(kAmountNr, "1000.00 3") +
                            StreamItem(kAmountNr, "200.00 7") + StreamItem(kAmountNr, "30.00 13") +
                            StreamItem(kAmountNr, "5.00 5") + StreamItem(9989, "");
  const std::string other = StreamItem(9988, "112") + StreamItem(kAmountNr, "400.00 12") + StreamItem(9989, "");
  const std::string section = SectionInstance(
      79, StreamItem(kWorldInc, "2") + group + StreamItem(kWorldInc, "1") + other + StreamItem(kWorldInc, "2") +
              StreamItem(9988, "112") + StreamItem(kAmountNr, "60.00 4") + StreamItem(9989, ""));
  // A later section's amounts are not the instance's.
  const std::string after = SectionInstance(79, StreamItem(kWorldInc, "1"));
  PersonRecord& p = Load(StreamItem(kNonResident, "2") + section + after);
  const int64_t* r = p.results;
  EXPECT_EQ(r[kResWorldIncomeMark], 1);
  EXPECT_EQ(r[kResWorldIncomeCode3], 1'000'00);
  EXPECT_EQ(r[kResEntry763], 230'00);
  EXPECT_EQ(r[kResWorldIncomeCode4], 60'00);
  EXPECT_EQ(r[kResWorldIncomeCode12], 0) << "the group of a World-Inc of 1";
  EXPECT_EQ(r[kResWorldIncomeTotal], 1'290'00);

  PersonRecord& resident = Load(StreamItem(kNonResident, "1") + section);
  EXPECT_EQ(resident.results[kResWorldIncomeMark], 0);
  EXPECT_EQ(resident.results[kResWorldIncomeTotal], 0);
}

// ---- Related parties (section 3), run as the round preparation runs it ----

class RelatedParty : public SectionFamily {
 protected:
  // Loads a single applicant and runs the related-party routine.
  PersonRecord& Run(const std::string& items, int32_t couple = 0) {
    PersonRecord& p = Load(StreamItem(kSinVar, "130692544") + items);
    CoupleFlag = couple;
    p.results[kResSpouseNetIncomeEntered] = kEmptyAmount;
    p.results[kResSpouseNetIncomeBeforeChange] = kEmptyAmount;
    p.results[kResQueSpouseNetIncomeBeforeChange] = kEmptyAmount;
    SelectPerson(0);
    LoadRelatedPartySect();
    return p;
  }
  static std::string Party(const char* kind, const std::string& items) {
    return SectionInstance(3, StreamItem(kRelatedParty, kind) + items);
  }
};

// Support paid to a former spouse is deducted on line 220.  Only when the
// same person appears again under another record (the spouse before the
// separation) does that record's support wait for the test against the
// spouse amount.
TEST_F(RelatedParty, SupportPaidToTheExSpouseGoesToLine220) {
  PersonRecord& p = Run(Party("2", StreamItem(kSinR, "046454286") + StreamItem(kAlimonyPaid, "12000.00 4")));
  EXPECT_EQ(p.results[kLine220SupportPaymentsDeducted], 12'000'00);
  EXPECT_EQ(p.results[kResSupportPaidSpouse], 0);
  EXPECT_EQ(p.results[kLine230SupportPaymentsMade], 12'000'00);
  EXPECT_EQ(p.ExSpouseMark, 1);
  EXPECT_EQ(p.SupportPaidInstances, 1u);

  PersonRecord& again =
      Run(Party("2", StreamItem(kSinR, "046454286") + StreamItem(kAlimonyPaid, "12000.00 4")) +
          Party("1", StreamItem(kSinR, "046454286") + StreamItem(kAlimonyPaid, "1000.00 4")) +
          Party("1", StreamItem(kSinR, "193456787") + StreamItem(kAlimonyPaid, "50.00 4")));
  EXPECT_EQ(again.results[kLine220SupportPaymentsDeducted], 12'050'00);
  EXPECT_EQ(again.results[kResSupportPaidSpouse], 1'000'00);
  EXPECT_EQ(again.results[kLine230SupportPaymentsMade], 13'050'00);
}

TEST_F(RelatedParty, NetIncomeBeforeTheChangeSendsTheSupportToTheSpouseEntry) {
  province_ = "1";
  PersonRecord& p = Run(Party("1", ItemWithQuebec(kNiBefChange, "8000.00", "8100.00") +
                                       StreamItem(kAlimonyPaid, "3000.00 4")));
  EXPECT_EQ(p.results[kLine220SupportPaymentsDeducted], 0);
  EXPECT_EQ(p.results[kResSupportPaidSpouse], 3'000'00);
  EXPECT_EQ(p.results[kResSpouseNetIncomeBeforeChange], 8'000'00);
  EXPECT_EQ(p.results[kResQueSpouseNetIncomeBeforeChange], 8'100'00);
  EXPECT_EQ(p.SpouseEnteredMark, 1);
}

// A spouse entered as a related party sets the dependant marker of the
// child-care notes; a self-employed one the flag of the transmissions
// too.  An ex-spouse sets neither.
TEST_F(RelatedParty, TheSpouseRecordSetsTheMarkerAndTheSelfEmploymentFlag) {
  PersonRecord& p = Run(Party("1", StreamItem(kSpouseSelfEmpl, "1")));
  EXPECT_EQ(p.DependantMarker, 1);
  EXPECT_EQ(p.SelfEmploymentFlag, 1);
  EXPECT_EQ(p.SpouseSelfEmployedMark, 1);
  PersonRecord& q = Run(Party("1", StreamItem(kSpouseSelfEmpl, "2")));
  EXPECT_EQ(q.DependantMarker, 1);
  EXPECT_EQ(q.SelfEmploymentFlag, 0);
  PersonRecord& x = Run(Party("2", StreamItem(kSpouseSelfEmpl, "1")));
  EXPECT_EQ(x.DependantMarker, 0);
  EXPECT_EQ(x.SelfEmploymentFlag, 0);
}

TEST_F(RelatedParty, SupportSumsByCode) {
  struct Case {
    const char* what;
    std::string items;
    int64_t line220, line230, quebecDeductible, large;
    int64_t line128, line156, quebecReceived;
  } cases[] = {
      {"code 7, 300.00 is a large payment", ItemWithQuebec(kAlimonyPaid, "300.00 7", "300.00"), 300'00, 300'00,
       300'00, 300'00, 0, 0, 0},
      {"code 7, 299.99 is not", ItemWithQuebec(kAlimonyPaid, "299.99 7", "299.99"), 299'99, 299'99, 299'99, 0, 0, 0,
       0},
      {"code 4 is never large", ItemWithQuebec(kAlimonyPaid, "500.00 4", "500.00"), 500'00, 500'00, 500'00, 0, 0, 0,
       0},
      {"code 10 reduces the deductible", ItemWithQuebec(kAlimonyPaid, "1000.00 4", "900.00") +
       ItemWithQuebec(kAlimonyPaid, "400.00 10", "100.00"), 600'00, 1'000'00, 800'00, 0, 0, 0, 0},
      {"only code 11: floored, gross is the deductible", StreamItem(kAlimonyPaid, "400.00 11"), 0, 0, 0, 0, 0, 0, 0},
      {"received code 6 less code 8", ItemWithQuebec(kAlimonyRec, "2000.00 6", "1800.00") +
       StreamItem(kAlimonyRec, "500.00 8"), 0, 0, 0, 0, 1'500'00, 2'000'00, 1'300'00},
      {"received code 9 alone", StreamItem(kAlimonyRec, "500.00 9"), 0, 0, 0, 0, 0, 0, 0},
      {"other codes ignored", StreamItem(kAlimonyRec, "500.00 3") + StreamItem(kAlimonyPaid, "500.00 3"), 0, 0, 0, 0,
       0, 0, 0},
  };
  province_ = "1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PersonRecord& p = Run(Party("2", c.items));
    const int64_t* r = p.results;
    EXPECT_EQ(r[kLine220SupportPaymentsDeducted], c.line220);
    EXPECT_EQ(r[kLine230SupportPaymentsMade], c.line230);
    EXPECT_EQ(r[kQueLine225SupportPaymentsDeductible], c.quebecDeductible);
    EXPECT_EQ(r[kQueLine277LargeSupportPayment], c.large);
    EXPECT_EQ(r[kLine128SupportPaymentsReceived], c.line128);
    EXPECT_EQ(r[kLine156SupportPaymentsReceived], c.line156);
    EXPECT_EQ(r[kQueLine142SupportPaymentsReceived], c.quebecReceived);
  }
}

// A single person's spouse record gives the other slot its identity where
// the slot has none, and the spouse's net income.
TEST_F(RelatedParty, ASpouseRecordFillsTheOtherSlot) {
  const std::string longName(200, 'N');
  PersonRecord& p = Run(Party("1", StreamItem(kFirstNameR, "Julie") + StreamItem(kLastNameR, "Roy") +
                                       StreamItem(kSinR, "193456787") + StreamItem(kBirthDateR, "02-05-1970") +
                                       StreamItem(kNetIncomeR, "23000.00") + StreamItem(kForeclosure, "150.00")));
  const PersonRecord& other = PersonSlots[1];
  EXPECT_STREQ(other.IdTexts[kIdTextFirstName], "Julie");
  EXPECT_STREQ(other.IdTexts[kIdTextSin], "193456787");
  EXPECT_EQ(other.age, 35);
  EXPECT_STREQ(other.displayNames[kDisplayNameLastFirst], "Roy, Julie");
  EXPECT_STREQ(other.displayNames[kDisplayNameFirstLast], "Julie Roy");
  EXPECT_EQ(other.IdNumbers[kIdValueProvResidence], 6u);
  EXPECT_EQ(other.results[kResCapGainsLimitedInclusion], 150'00);
  EXPECT_EQ(p.results[kResSpouseNetIncomeEntered], 23'000'00);
  EXPECT_EQ(p.EfileReasons[kEfileFederal][kReasonSameSinSocialInsuranceNumber163], 0);
  EXPECT_EQ(p.ErrorCounters[kErrDeletePageSpouseSchedule2], 0);

  // Names too long for a display name are cut there, ending with a NUL.
  Run(Party("1", StreamItem(kFirstNameR, longName) + StreamItem(kLastNameR, longName)));
  EXPECT_EQ(std::strlen(PersonSlots[1].displayNames[kDisplayNameLastFirst]),
            static_cast<size_t>(kDisplayNameSize - 1));
}

TEST_F(RelatedParty, CountersOfTheSpouseRecord) {
  // The spouse's SIN is the person's own.
  PersonRecord& same = Run(Party("1", StreamItem(kSinR, "130692544")));
  EXPECT_EQ(same.EfileReasons[kEfileFederal][kReasonSameSinSocialInsuranceNumber163], 1);
  // Transfers entered with no spouse net income anywhere.
  PersonRecord& transfers = Run(Party("1", StreamItem(kTransfAge, "1000.00")));
  EXPECT_EQ(transfers.SpouseTransfersMark, 1);
  EXPECT_EQ(transfers.ErrorCounters[kErrDeletePageSpouseSchedule2], 1);
  // A spouse record while the spouse is computed in full.
  PersonRecord& couple = Run(Party("1", ""), 1);
  EXPECT_EQ(couple.ErrorCounters[kErrExSpouseCurrentSpouseDelete], 1);
  PersonRecord& other = Run(Party("3", StreamItem(kNetIncomeR, "9000.00")), 1);
  EXPECT_EQ(other.ErrorCounters[kErrExSpouseCurrentSpouseDelete], 0);
  EXPECT_EQ(other.results[kResRelatedPartyNetIncomeEntered], 9'000'00);
}

}  // namespace
