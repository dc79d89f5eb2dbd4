// The dependant's member block: its claim records (who claims which share or
// amount), student terms and eligibility flags, identity texts, and the
// medical file written byte for byte.  The dependant's client data goes
// through the real loading into slot 0, as the request loop loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "calc/memberrecord.h"
#include "clientdata/family.h"
#include "common/memfile.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/engine_harness.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr int kDependantEntry = 2;  // family entries 0 and 1: applicant and spouse

// A claim record of section 148: its kind, Claim-By (empty: absent), items
// before the Claim item, and the items of the group after it.
std::string ClaimRecord(int kind, const std::string& by, const std::string& before = "",
                        const std::string& group = "") {
  std::string items = StreamItem(14262, std::to_string(kind));
  if (!by.empty()) items += StreamItem(14263, by);
  items += before + StreamItem(14264, "3");
  if (!group.empty()) items += StreamItem(9988, "147") + group + StreamItem(9989, "");
  return SectionInstance(148, items);
}
std::string ClaimPercent(const std::string& v) { return StreamItem(14265, v); }
std::string AmountTr(const std::string& v) { return StreamItem(14266, v); }
std::string ShareClaim(const std::string& v) { return StreamItem(14267, v); }
std::string FamilyHead(const std::string& v) { return StreamItem(14331, v); }
std::string SpouseShare(const std::string& v) { return StreamItem(14332, v); }

class MemberRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    std::memset(blocks_, 0, sizeof blocks_);
    MemberBlocks = blocks_;
    DependantCount = 1;
    MemberCount = 0;
  }
  void TearDown() override {
    SetMemFileLimitForTesting(0);
    for (MemberBlock& b : blocks_) {
      delete b.MemberMedicalFile;
      b.MemberMedicalFile = nullptr;
    }
    MemberBlocks = nullptr;
    testsupport::ReleaseSectionLoad();
    DependantCount = 0;
  }
  // Loads the dependant's items (after its identification) into slot 0 and
  // leaves it selected.
  PersonRecord& Load(const std::string& items, const std::string& birth = "15-03-1995") {
    testsupport::SetFamilyEntryStream(kDependantEntry, StreamItem(103, "Ann") + StreamItem(102, "Lee") +
                                                           StreamItem(108, birth) + StreamItem(705, "3") + items);
    PersonRecord& p = testsupport::LoadSlotFromEntry(0, kDependantEntry, kPersonFamilyMember);
    p.memberBlock = &blocks_[0];
    p.ProrationFactor1 = p.ProrationFactor2 = 1.0;
    return p;
  }
  MemberBlock& Record() {
    RecordDependantMember(0);
    return blocks_[0];
  }
  MemberBlock blocks_[2];
};

TEST_F(MemberRecordTest, ADependantWithoutClaimRecordsKeepsTheResetValues) {
  Load("");
  const MemberBlock& b = Record();
  for (const double* pair : {b.SharePair1, b.SharePair2, b.SharePair3, b.SharePair4}) {
    EXPECT_EQ(pair[0], -1.0);
    EXPECT_EQ(pair[1], -1.0);
  }
  for (const int64_t* pair : {b.AmountPair1, b.AmountPair2, b.AmountPair3}) {
    EXPECT_EQ(pair[0], -1);
    EXPECT_EQ(pair[1], -1);
  }
  EXPECT_EQ(b.EligibleDependantChoice, 0);
  EXPECT_EQ(b.SingleParentMark, 1);
  EXPECT_EQ(b.ClaimKind1Seen, 0);
  EXPECT_EQ(b.SportRecreationRest, -1);
  EXPECT_EQ(b.memberId, 3u);
  EXPECT_EQ(b.MemberMedicalFile, nullptr) << "no medical expenses: no file";
}

// Shares of the Quebec dependant and person amounts (pairs 1 and 2) and the
// amounts given with them; w85 is the count of mended share pairs.
struct ShareCase {
  const char* name;
  std::string records;
  double pair1[2];
  double pair2[2];
  int64_t amounts1[2];
  int32_t w85;
};

TEST_F(MemberRecordTest, ClaimRecordsShareTheQuebecAmounts) {
  const ShareCase cases[] = {
      // Family-Head% alone: the spouse gets the rest.
      {"head alone", ClaimRecord(2, "", FamilyHead("70")), {0.7, 0.3}, {0.7, 0.3}, {-1, -1}, 0},
      // Both given, 0.7 + 0.6 > 1: the applicant keeps 0.7, the spouse 0.3,
      // once per pair.
      {"head and spouse", ClaimRecord(2, "", FamilyHead("70") + SpouseShare("60")), {0.7, 0.3}, {0.7, 0.3},
       {-1, -1}, 2},
      // Spouse% alone.
      {"spouse alone", ClaimRecord(5, "", SpouseShare("25")), {0.75, 0.25}, {0.75, 0.25}, {-1, -1}, 0},
      // A negative share counts as 0.
      {"negative head", ClaimRecord(2, "", FamilyHead("-30")), {0.0, 1.0}, {0.0, 1.0}, {-1, -1}, 0},
      // A share that is not a number is not given: the record names nobody.
      {"head not a number", ClaimRecord(2, "", FamilyHead("nan")), {-1.0, -1.0}, {-1.0, -1.0}, {-1, -1}, 0},
      // Claim-% above 100 counts as the whole, below 0 as nothing.
      {"claim 140", ClaimRecord(2, "3", "", ClaimPercent("140")), {1.0, 0.0}, {-1.0, -1.0}, {-1, -1}, 0},
      {"claim -20", ClaimRecord(2, "4", "", ClaimPercent("-20")), {0.0, 0.0}, {-1.0, -1.0}, {-1, -1}, 0},
      // A Claim-% that is not a number is not given: the whole share.
      {"claim not a number", ClaimRecord(2, "3", "", ClaimPercent("inf")), {1.0, 0.0}, {-1.0, -1.0}, {-1, -1}, 0},
      // Half: both pairs halved.
      {"half", ClaimRecord(1, "12"), {0.5, 0.5}, {0.5, 0.5}, {-1, -1}, 0},
      {"spouse half", ClaimRecord(7, "14"), {0.0, 0.5}, {0.0, 0.5}, {-1, -1}, 0},
      // "No" with kind 2: nobody claims.
      {"no", ClaimRecord(2, "7"), {0.0, 0.0}, {0.0, 0.0}, {-1, -1}, 0},
      // An amount given: the shares stay, the other side gets 0 ...
      {"amount", ClaimRecord(2, "3", "", AmountTr("500.00")), {-1.0, -1.0}, {-1.0, -1.0}, {500'00, 0}, 0},
      // ... or keeps what it had (-1) when the rest goes to it.
      {"amount rest", ClaimRecord(2, "3", "", AmountTr("500.00") + ShareClaim("10")), {-1.0, -1.0}, {-1.0, -1.0},
       {500'00, -1}, 0},
      // A negative amount given counts as 0.
      {"negative amount", ClaimRecord(2, "4", "", AmountTr("-5.00")), {-1.0, -1.0}, {-1.0, -1.0}, {0, 0}, 0},
      // Kind 7 with a side sets nothing more.
      {"kind 7", ClaimRecord(7, "3"), {-1.0, -1.0}, {-1.0, -1.0}, {-1, -1}, 0},
      // Kind 10: the person amounts only, share with its rest.
      {"kind 10", ClaimRecord(10, "4", "", ClaimPercent("40") + ShareClaim("10")), {-1.0, -1.0}, {0.6, 0.4},
       {-1, -1}, 0},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PersonRecord& p = Load(c.records);
    const MemberBlock& b = Record();
    EXPECT_DOUBLE_EQ(b.SharePair1[0], c.pair1[0]);
    EXPECT_DOUBLE_EQ(b.SharePair1[1], c.pair1[1]);
    EXPECT_DOUBLE_EQ(b.SharePair2[0], c.pair2[0]);
    EXPECT_DOUBLE_EQ(b.SharePair2[1], c.pair2[1]);
    EXPECT_EQ(b.AmountPair1[0], c.amounts1[0]);
    EXPECT_EQ(b.AmountPair1[1], c.amounts1[1]);
    EXPECT_EQ(p.WarningCounters[kWarnOverriddenAllocationDependantBetweenFamily], c.w85);
    EXPECT_EQ(b.WarningCounters[kWarnOverriddenAllocationDependantBetweenFamily], c.w85)
        << "the block copies the counters after the mending";
    TearDown();
  }
}

TEST_F(MemberRecordTest, OtherClaimKinds) {
  // Kind 1 without Claim-By is a yes: it is seen, and Singleparent. 2 clears
  // the single-parent mark.  Kind 8 no excludes the member from the
  // eligible-dependant amount; kinds 12 and 17 set their shares; 20 and 21
  // set the refusal bits; 3 and 11 the medical designations.
  Load(ClaimRecord(1, "", StreamItem(14477, "2")) + ClaimRecord(8, "7") + ClaimRecord(12, "13") +
       ClaimRecord(17, "4", "", ClaimPercent("30")) + ClaimRecord(20, "6") + ClaimRecord(21, "9") +
       ClaimRecord(3, "7") + ClaimRecord(11, "6"));
  const MemberBlock& b = Record();
  EXPECT_EQ(b.ClaimKind1Seen, 1);
  EXPECT_EQ(b.SingleParentMark, 0);
  EXPECT_EQ(b.SharePair1[0], -1.0);
  EXPECT_EQ(b.EligibleDependantChoice, 0xFF);
  EXPECT_EQ(b.SharePair3[0], 0.5);
  EXPECT_EQ(b.SharePair3[1], 0.0);
  EXPECT_DOUBLE_EQ(b.SharePair4[1], 0.3);
  EXPECT_EQ(b.SharePair4[0], 0.0);
  EXPECT_EQ(b.TransferRefusalBits, 3);
  EXPECT_EQ(b.FedMedicalDesignation, -1);
  EXPECT_EQ(b.QueMedicalDesignation, 1);
}

TEST_F(MemberRecordTest, TwoInfirmDependantAmountsNeverExceedTheLine306Amount) {
  // The applicant gives 3,000.00; the spouse then 2,000.00 with the rest to
  // the other: together 5,000.00 would pass the 2005 line-306 amount of one
  // dependant (3,848.00), so the applicant's keeps 3,848.00 - 2,000.00.
  Load(ClaimRecord(19, "3", "", AmountTr("3000.00")) +
       ClaimRecord(19, "4", "", AmountTr("2000.00") + ShareClaim("10")));
  const MemberBlock& b = Record();
  EXPECT_EQ(b.AmountPair2[1], 2'000'00);
  EXPECT_EQ(b.AmountPair2[0], 1'848'00);
}

TEST_F(MemberRecordTest, SportAndRecreation) {
  // 100.00 + 80.00 capped at the 2005 limit of 150.00; kind 22 without an
  // amount changes nothing; with 90.00 and Share-Claim 10 the other spouse
  // is left 150.00 - 90.00.
  const std::string sport = StreamItem(14720, "100.00") + StreamItem(14720, "80.00");
  Load(sport + ClaimRecord(22, "3"));
  EXPECT_EQ(Record().SportRecreationAmount, 150'00);
  TearDown();
  SetUp();
  Load(sport + SectionInstance(148, StreamItem(14262, "22") + StreamItem(14264, "4") + StreamItem(9988, "147") +
                                        AmountTr("90.00") + ShareClaim("10") + StreamItem(9989, "")));
  const MemberBlock& b = Record();
  EXPECT_EQ(b.SportRecreationAmount, 90'00);
  EXPECT_EQ(b.SportRecreationRest, 60'00);
}

TEST_F(MemberRecordTest, StudentTermsAndTheQuebecStudentAmount) {
  // Two instances of 4 full-time months: 1 term, then 8 months so far give
  // 2 more: 3, capped at 2.  2005: (6,365.00 - 2,805.00) / 2 = 1,780.00 a
  // term.
  PersonRecord& p = Load(SectionInstance(11, StreamItem(16001, "4")) + SectionInstance(11, StreamItem(16001, "4")));
  p.sameAddress = 1;
  const MemberBlock& b = Record();
  EXPECT_EQ(b.StudentTerms, 2);
  EXPECT_EQ(b.StudentFlag, 1);
  EXPECT_EQ(b.QueStudentAmount, 2 * 1'780'00);
  EXPECT_EQ(b.QueStudentTransferFlag, 1) << "a child (relationship 3) at the family address";
  EXPECT_EQ(b.QueAdultTransferFlag, 0) << "aged 10";
  EXPECT_EQ(b.ChildFlag, 1);
  EXPECT_EQ(b.QueMinorFlag, 1);
  EXPECT_EQ(b.QueDependantFlag, 1);
}

TEST_F(MemberRecordTest, ABabyBornInDecemberIsNotAQuebecMinor) {
  struct Case {
    const char* birth;
    uint8_t minor;
    int32_t ageMonths;
  } cases[] = {{"15-12-2005", 0, 0}, {"15-11-2005", 1, 1}, {"15-12-2004", 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth);
    SetUp();
    Load("", c.birth);
    const MemberBlock& b = Record();
    EXPECT_EQ(b.QueMinorFlag, c.minor);
    EXPECT_EQ(b.AgeMonths, c.ageMonths) << "(age + 1) x 12 - birth month";
    TearDown();
  }
}

TEST_F(MemberRecordTest, TextsAreCutToTheirFieldsAndEnded) {
  const std::string longName(40, 'N');
  PersonRecord& p = Load(StreamItem(1016, std::string(30, 'S')) +
                         SectionInstance(3, StreamItem(12508, "5") + StreamItem(1028, "123-456-789") +
                                                StreamItem(12557, std::string(25, 'L')) +
                                                StreamItem(12509, std::string(25, 'F'))));
  p.IdTexts[kIdTextLastName] = longName.c_str();
  p.idTextLengths[kIdTextLastName] = static_cast<uint32_t>(longName.size());
  p.InfirmityMarker = 1;
  std::memset(p.InfirmityText, 'I', sizeof p.InfirmityText - 1);
  const MemberBlock& b = Record();
  EXPECT_EQ(std::string(b.lastName), std::string(30, 'N'));
  EXPECT_EQ(std::string(b.firstName), "Ann");
  EXPECT_EQ(std::string(b.birthDate), "15-03-1995");
  EXPECT_EQ(std::string(b.InfirmityText), std::string(20, 'I'));
  EXPECT_EQ(std::string(b.RelatedPartySin), "123-456-789");
  EXPECT_EQ(std::string(b.RelatedPartyLastName), std::string(17, 'L'));
  EXPECT_EQ(std::string(b.RelatedPartyFirstName), std::string(12, 'F'));
  EXPECT_EQ(b.FedInfirmityFlag, 1);
  EXPECT_EQ(b.infirmity, 1);
  EXPECT_EQ(b.age, 10);
  EXPECT_EQ(b.relation, 3);
}

TEST_F(MemberRecordTest, EligibilityFlags) {
  struct Case {
    const char* name;
    std::string items;  // after the identification (relationship 3 unless changed)
    const char* birth;
    uint8_t infirm, sameAddress;
    uint8_t infirmAdult, child, student, queStudentTransfer, queAdultTransfer;
  } cases[] = {
      // A child of 10: a child, no transfer without studies.
      {"child", "", "15-03-1995", 0, 1, 0, 1, 0, 0, 0},
      // Aged 25 with the federal infirmity flag: an infirm adult, not a child.
      {"infirm adult", "", "15-03-1980", 1, 1, 1, 0, 0, 0, 1},
      // A nephew (7) of 25 without residency flags is a child at any age.
      {"nephew", "", "15-03-1980", 0, 0, 0, 1, 0, 0, 0},
      // A student of 20 at the family address: the Quebec student transfer,
      // so not the adult one.
      {"student", SectionInstance(11, StreamItem(16001, "8")), "15-03-1985", 0, 1, 0, 0, 1, 1, 0},
      // Part-time months only: no student, but the adult transfer.
      {"part time", SectionInstance(11, StreamItem(16001, "8 3")), "15-03-1985", 0, 0, 0, 0, 0, 0, 1},
      // Terms given: a student with 1 term.
      {"terms given", SectionInstance(11, StreamItem(4015, "1")), "15-03-1985", 0, 1, 0, 0, 1, 1, 0},
      // A kind-13 refusal clears both transfers.
      {"refused", SectionInstance(11, StreamItem(16001, "8")) + ClaimRecord(13, "7"), "15-03-1985", 0, 1, 0, 0, 1,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PersonRecord& p = Load(c.items, c.birth);
    if (std::string(c.name) == "nephew") p.IdNumbers[kIdValueRelation] = 7;
    p.InfirmityMarker = c.infirm;
    p.sameAddress = c.sameAddress;
    const MemberBlock& b = Record();
    EXPECT_EQ(b.InfirmAdultFlag, c.infirmAdult);
    EXPECT_EQ(b.ChildFlag, c.child);
    EXPECT_EQ(b.StudentFlag, c.student);
    EXPECT_EQ(b.QueStudentTransferFlag, c.queStudentTransfer);
    EXPECT_EQ(b.QueAdultTransferFlag, c.queAdultTransfer);
    TearDown();
  }
}

// A student of 20 with a kind-1 claim record keeps the Quebec student
// transfer while its student amount is not used up by its own income, and
// moves to the adult transfer when it is.  Two terms: 2 x 1,780.00; the
// amount is 2,585.00 + 3,560.00 = 6,145.00 less the member's Quebec income
// (its own form 21000 lines 17 and 19 and line-22 amount are 0).
TEST_F(MemberRecordTest, AKindOneClaimKeepsTheStudentTransferWhileAnAmountIsLeft) {
  const struct {
    const char* name;
    int64_t income;  // TP-1 line 275
    uint8_t studentTransfer, dependant, adultTransfer;
  } cases[] = {
      {"no income: 6,145.00 left", 0, 1, 1, 0},
      {"6,000.00 of income: 145.00 left", 6'000'00, 1, 1, 0},
      {"6,145.00 of income: nothing left", 6'145'00, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PersonRecord& p = Load(SectionInstance(11, StreamItem(16001, "8")) + ClaimRecord(1, ""), "15-03-1985");
    p.sameAddress = 1;
    p.results[kQueLine275NetIncome] = c.income;
    const MemberBlock& b = Record();
    EXPECT_EQ(b.ClaimKind1Seen, 1);
    EXPECT_EQ(b.QueStudentAmount, 2 * 1'780'00);
    EXPECT_EQ(b.QueStudentTransferFlag, c.studentTransfer);
    EXPECT_EQ(b.QueDependantFlag, c.dependant);
    EXPECT_EQ(b.QueAdultTransferFlag, c.adultTransfer);
    EXPECT_EQ(MemberCount, 0) << "the block is counted by the request loop, not here";
    TearDown();
  }
}

TEST_F(MemberRecordTest, TheDependantsFigures) {
  struct Case {
    const char* name;
    const char* province;
    uint8_t residency;
    int64_t worldNet;  // T1 line 169
    int64_t net, queNet;
  } cases[] = {
      // Ontario: line 236 floored, and the same for the Quebec figure.
      {"resident", "6", 0, kEmptyAmount, 4'000'00, 4'000'00},
      // Quebec: TP-1 line 275.
      {"Quebec", "1", 0, kEmptyAmount, 4'000'00, 3'500'00},
      // A non-resident (province 13): the net world income, for both.
      {"non-resident", "13", 0, 9'000'00, 9'000'00, 9'000'00},
      // Residency flags without a world income: line 236.
      {"flags, no world income", "1", 0x04, kEmptyAmount, 4'000'00, 3'500'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PersonRecord& p = Load(StreamItem(703, c.province));
    p.ResidencyFlags = c.residency;
    int64_t* r = p.results;
    r[kResNetIncomeFloored0] = 4'000'00;
    r[kQueLine275NetIncome] = 3'500'00;
    r[kLine169NetWorldIncome] = c.worldNet;
    r[kLine167WorldIncome] = kEmptyAmount;
    r[kLine300BasicPersonal] = 8'648'00;
    r[kLine315Caregiver] = 1'00;
    r[kLine485BalanceOwing] = 10'00;
    r[kLine484Refund] = 25'00;
    const MemberBlock& b = Record();
    EXPECT_EQ(b.NetIncome, c.net);
    EXPECT_EQ(b.QueNetIncome, c.queNet);
    EXPECT_EQ(b.WorldIncome, c.net) << "no line 167: the net income";
    EXPECT_EQ(b.OwnFedCreditAmounts, 8'649'00);
    EXPECT_EQ(b.FedBalance, -15'00);
    EXPECT_EQ(b.balances[0], -15'00);
    TearDown();
  }
}

// The expected bytes of a text field and of an i64.
std::string Text61(const std::string& text) {
  std::string field(kMedicalRecordTextSize, '\0');
  field.replace(0, text.size(), text);
  return field;
}
std::string I64(int64_t value) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
  return bytes;
}
std::string FileBytes(cMemFile* file) {
  std::string bytes(file ? file->Size() : 0, '\0');
  if (file && !bytes.empty()) file->Read(bytes.data(), 0, file->Size(), file->Size());
  return bytes;
}

class MedicalRecordTest : public MemberRecordTest {
 protected:
  // Expenses the dependant does not claim (net income 0: every total
  // counts): federal slips 300.00, Quebec totals 1.00 + 0.20 + 0.03.
  void SetExpenses(PersonRecord& p) {
    int64_t* r = p.results;
    r[kResFedMedicalExpenseAmountSlips] = 300'00;
    r[kResQueMedicalTotal1815] = 1'00;
    r[kResQueMedicalTotal1207] = 20;
    r[kResQueMedicalTotal] = 3;
    r[kResFedSpecificMedicalExpensesMed989] = 40'00;
    r[kResQueSpecificMedicalExpensesMed993] = 30'00;
  }
};

TEST_F(MedicalRecordTest, TheRecordsAreWrittenByteForByte) {
  // A Quebec resident: the 9951 sub-values are its Quebec amounts.
  PersonRecord& p = Load(StreamItem(703, "1") + SectionInstance(145, ItemWithQuebec(15053, "120.00 01-06-2005", "110.00") +
                                                  StreamItem(12153, "50.00 Clinic") +
                                                  StreamItem(14569, "80.00 2") + StreamItem(14569, "7.00 1") +
                                                  StreamItem(14377, "40.00 5")));
  SetExpenses(p);
  const MemberBlock& b = Record();
  // Federal: 300.00 + 40.00 (Med-Specific kind 5) + 50.00 (Medical-OutQ,
  // which the loading keeps as the federal medical identification amount)
  // + 120.00 (the Medical.m item: no period end date, so it counts);
  // Quebec: 1.23 + 30.00 + 110.00.
  EXPECT_EQ(b.MedicalTransferPair[0], 510'00);
  EXPECT_EQ(b.MedicalTransferPair[1], 141'23);
  ASSERT_NE(b.MemberMedicalFile, nullptr);
  const std::string expected = Text61("Ann Lee") + I64(300'00) + I64(1'23) +  // name; slips, Quebec totals
                               Text61("01-06-2005") + I64(120'00) + I64(110'00) +    // Medical.m
                               Text61("Clinic") + I64(50'00) + I64(50'00) +          // Medical-OutQ
                               Text61("$GH") + I64(80'00) + I64(80'00) +             // drug insurance, code 2
                               Text61("$GH") + I64(7'00) + I64(0) +                  // code 1
                               Text61("~E287/5") + I64(40'00) + I64(30'00);          // Med-Specific kind 5
  EXPECT_EQ(FileBytes(b.MemberMedicalFile), expected);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(MedicalRecordTest, EntriesOutsideTheMedicalPeriodAreLeftOut) {
  PersonRecord& p = Load(SectionInstance(145, StreamItem(15053, "120.00 01-06-2004") +
                                                  StreamItem(15053, "9.00 no date")));
  SetExpenses(p);
  std::strcpy(p.MedicalPeriodDates[0], "31-12-2005");
  const MemberBlock& b = Record();
  const std::string expected = Text61("Ann Lee") + I64(300'00) + I64(1'23) + Text61("no date") + I64(9'00) + I64(9'00);
  EXPECT_EQ(FileBytes(b.MemberMedicalFile), expected);
}

TEST_F(MedicalRecordTest, ADesignationDecidesWhetherTheExpensesGoToTheParents) {
  // Net income 9,000.00 against the 2005 basic amount of 8,648.00: a limit
  // of 352.00, above the federal total of 300.00.  Quebec: net income
  // 6,000.00 under 6,365.00, limit 0.
  struct Case {
    const char* name;
    std::string records;
    int64_t fed;
    int64_t que;
  } cases[] = {
      {"worth it", "", 0, 1'23},
      {"always", ClaimRecord(3, "7"), 300'00, 1'23},
      {"never", ClaimRecord(3, "6") + ClaimRecord(11, "8"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PersonRecord& p = Load(c.records);
    SetExpenses(p);
    p.results[kResFedSpecificMedicalExpensesMed989] = 0;
    p.results[kResQueSpecificMedicalExpensesMed993] = 0;
    p.results[kResNetIncomeFloored0] = 9'000'00;
    p.results[kResQueNetIncomeFloored0] = 6'000'00;
    const MemberBlock& b = Record();
    EXPECT_EQ(b.MedicalTransferPair[0], c.fed);
    EXPECT_EQ(b.MedicalTransferPair[1], c.que);
    EXPECT_EQ(b.MemberMedicalFile != nullptr, c.fed != 0 || c.que != 0);
    TearDown();
  }
}

TEST_F(MedicalRecordTest, AShortWriteStopsTheRecordsAndIsLogged) {
  testsupport::EventLogSandbox sandbox;
  // 30 entries of 77 bytes after the name and the totals (77 bytes): a file
  // held to 2,048 bytes takes 25 of them.
  std::string entries;
  for (int i = 0; i < 30; ++i) entries += StreamItem(12153, "1.00 x");
  PersonRecord& p = Load(SectionInstance(145, entries));
  SetExpenses(p);
  SetMemFileLimitForTesting(kMemberMedicalFileSize);
  const MemberBlock& b = Record();
  ASSERT_NE(b.MemberMedicalFile, nullptr);
  EXPECT_EQ(b.MemberMedicalFile->Size(), 77u + 25u * 77u) << "whole records only";
  const std::vector<std::string> messages = sandbox.Messages();
  // The memory file logs its refused growth; the writing logs once and stops.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "trouble writing dependents medical info");
  EXPECT_EQ(std::count(messages.begin(), messages.end(), messages.back()), 1);
}

}  // namespace
