// The foreign business tax carried by country (table, next-year history and
// its group of the listing) and the page listing foreign income by country.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/codelists.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/memfile.h"
#include "investments/history.h"
#include "person/resultlines.h"
#include "specialforms/foreignincome.h"
#include "specialforms/foreignlisting.h"
#include "tests/output/output_fixture.h"

namespace {

using testsupport::StreamItem;

// Section 26 fields.
constexpr uint16_t kCountry = 12459, kKind = 17010, kIncome = 12010, kTaxPaid = 13843, kTreaty = 13848,
                   kExchange = 13845, kPensionType = 12009, kFica = 14831, kCarry = 13844, kEmployExp = 12218,
                   kTransfer = 14028, kDescription = 11027;
// Section 92 and 134 fields.
constexpr uint16_t kSlipKind = 12461, kSlipName = 12458, kSlipCountry = 12457, kOwnShare = 12462,
                   kSpouseShare = 14583, kForeignInc = 13905, kForeignTax = 13907, kForTreaty = 13920,
                   kBusCountry = 14146, kBusFed = 14147, kBusQue = 14149;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }
std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}

class ForeignListing : public outputtest::OutputTest {
 protected:
  // Gives the applicant the records (sections 26, 92 and 134), reads the
  // foreign income entries and the business tax of earlier years into the
  // blocks as the section dispatch does, and opens the print queue.
  void Load(const std::string& records, double usRate = 1.0) {
    SetApplicantStream(records);
    PersonRecord& p = PersonSlots[0];
    p.UsConversionFactor = usRate;
    for (int section : {26, 92, 134}) {
      const std::string start = StreamItem(9998, std::to_string(section));
      for (size_t at = 0; (at = records.find(start, at)) != std::string::npos; ++at) p.sectionCounts[section]++;
    }
    SelectPerson(0);
    for (int32_t mode = kSectionFirst; GetSection(0, 26, mode); mode = kSectionNext) CalcForeignIncome();
    for (int32_t mode = kSectionFirst; GetSection(0, 134, mode); mode = kSectionNext) LoadForeignBusCreditCF();
    ASSERT_GE(OpenQueue(), 0);
  }
  static ForeignCountryBlock* Block(int index) { return ForeignBlockOf(0, index); }
  static ForeignCountryBlock* MakeBlock(int country, const char* text = "") {
    int32_t index = -1;
    GetForeignCountryBlock(&index, country, text);
    return ForeignBlockOf(0, index);
  }
  // The records written, one description each, joined by " | ".
  static std::string Lines(const std::string& bytes) {
    std::string error, out;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (!out.empty()) out += " | ";
      out += r.line;
    }
    EXPECT_EQ(error, "");
    return out;
  }
  // The history buffer 0 of the applicant, as "code:text" entries.
  static std::string History() {
    SelectHistBuffer(0);
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    std::string out;
    for (size_t i = 0; i + 2 < bytes.size();) {
      const uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
      const size_t nul = bytes.find('\0', i + 2);
      if (nul == std::string::npos) break;
      out += std::to_string(code) + ":" + bytes.substr(i + 2, nul - i - 2) + "|";
      i = nul + 1;
    }
    return out;
  }
};

// ---- The business tax carried by country ----

TEST_F(ForeignListing, UnusedTaxIsTheNewestAndTheCreditsUseTheOldest) {
  // 100.00 carried from each of 2002, 2003 and 2004 (300.00 in all); this
  // year's business tax 100.00 (credit 250.00 + unused 150.00 - the 300.00
  // carried).  The 150.00 unused is the newest tax: 100.00 of 2005 and
  // 50.00 of 2004 stay, 2003 and 2002 are used up.
  Load(Section(134, Item(kBusCountry, "3 Chile") + Item(kBusFed, "100.00 2002") + Item(kBusFed, "100.00 2003") +
                        Item(kBusFed, "100.00 2004")));
  ForeignCountryBlock& b = *Block(2);
  ASSERT_EQ(b.BusCarryForwardFed, 300'00);
  b.BusCreditFed = 250'00;
  b.BusUnusedFed = 150'00;
  ForeignBusCarryTable t;
  ASSERT_TRUE(BuildForeignBusCarryTable(2, &t));
  const int64_t available[8] = {100'00, 100'00, 100'00, 100'00, 0, 0, 0, 0};
  const int64_t remaining[8] = {100'00, 50'00, 0, 0, 0, 0, 0, 0};
  for (int a = 0; a < 8; ++a) {
    EXPECT_EQ(t.availableFed[a], available[a]) << a;
    EXPECT_EQ(t.remainingFed[a], remaining[a]) << a;
    EXPECT_EQ(t.availableQue[a], 0) << a;
  }

  // The history: one section-134 instance, oldest year first, no Quebec
  // amount where there is none.
  CarryForeignBusCredit(2, 0, 0, 1);
  EXPECT_EQ(History(), "9998:134|14146:3 Chile|14147:50.00^ 2004|14147:100.00^ 2005|9999:\x7F|");

  // The group of the federal listing: ages 3, 2, 1, 0 (2002 to 2005) as
  // available, used and remaining, then the totals 400.00 / 250.00 /
  // 150.00; the Quebec column has nothing to show.
  EXPECT_EQ(Lines(Written([] { CarryForeignBusCredit(2, 0, 1, 0); })),
            "group 1003 | text 55 \"Chile\" | amount 63 100.00 | amount 73 100.00 | amount 62 100.00 | "
            "amount 72 100.00 | amount 61 100.00 | amount 71 50.00 | amount 81 50.00 | amount 60 100.00 | "
            "amount 80 100.00 | amount 68 400.00 | amount 78 250.00 | amount 88 150.00 | group end");
  EXPECT_EQ(Written([] { CarryForeignBusCredit(2, 1, 1, 0); }), "");
}

TEST_F(ForeignListing, AgesOfTheHistoryThatCount) {
  // Ages 1 to 7 count; 2005 (age 0) and 1997 (age 8) are ignored; a later
  // entry of the same age replaces an earlier one.  Nothing is unused this
  // year, so the credits used everything.  The amount of 1998 (age 7) is
  // printed as available and used, and never written to the history.
  Load(Section(134, Item(kBusCountry, "5") + Item(kBusFed, "40.00 2005") + Item(kBusFed, "70.00 1997") +
                        Item(kBusFed, "10.00 2004") + Item(kBusFed, "25.00 2004") + Item(kBusFed, "60.00 1998") +
                        Item(kBusQue, "30.00 2003")));
  ForeignCountryBlock& b = *Block(4);
  b.BusUnusedQue = 30'00;
  ForeignBusCarryTable t;
  ASSERT_TRUE(BuildForeignBusCarryTable(4, &t));
  EXPECT_EQ(t.availableFed[0], 0);
  EXPECT_EQ(t.availableFed[1], 25'00);
  EXPECT_EQ(t.availableFed[7], 60'00);
  EXPECT_EQ(t.remainingFed[7], 0);
  EXPECT_EQ(t.remainingFed[1], 0);
  EXPECT_EQ(t.remainingQue[2], 30'00);
  CarryForeignBusCredit(4, 0, 0, 1);
  EXPECT_EQ(History(), "9998:134|14146:5 #5|14149:30.00^ 2003|9999:\x7F|");
  EXPECT_EQ(Lines(Written([] { CarryForeignBusCredit(4, 0, 1, 0); })),
            "group 1003 | text 55 \"#5\" | amount 67 60.00 | amount 77 60.00 | amount 61 25.00 | "
            "amount 71 25.00 | amount 68 85.00 | amount 78 85.00 | amount 88 0.00 | group end");

  // A block that does not exist carries nothing.
  EXPECT_FALSE(BuildForeignBusCarryTable(9, &t));
  EXPECT_EQ(Written([] { CarryForeignBusCredit(9, 0, 1, 1); }), "");
}

TEST_F(ForeignListing, CountryWithoutLabelComesBackToItsBlock) {
  // Country 13 has no label: its history still names the country, so next
  // year's input puts the amounts back into block 12, not into the first.
  Load(Section(134, Item(kBusCountry, "13") + Item(kBusFed, "80.00 2004")));
  ForeignCountryBlock& b = *Block(12);
  b.BusCreditFed = 20'00;
  b.BusUnusedFed = 260'00;  // this year's tax 200.00 and 60.00 of 2004
  CarryForeignBusCredit(12, 0, 0, 1);
  const std::string history = History();
  EXPECT_EQ(history, "9998:134|14146:13|14147:60.00^ 2004|14147:200.00^ 2005|9999:\x7F|");

  // Read back as input.
  SelectHistBuffer(0);
  cMemFile* f = HistBuffer(0, false);
  std::string bytes(f->Size(), '\0');
  f->Read(bytes.data(), 0, f->Size(), f->Size());
  ClearOutputSlots();
  ResetPersonSlot(0);
  PersonSlots[0].clientNumber = outputtest::kClient;
  Load(bytes);
  EXPECT_EQ(Block(0), nullptr);
  ASSERT_NE(Block(12), nullptr);
  EXPECT_EQ(Block(12)->BusCarryForwardFed, 260'00);
}

// ---- The listing ----

TEST_F(ForeignListing, SectionEntriesSlipsAndTotals) {
  // Country 3: an investment entry at 1.5 with a treaty amount (code DA),
  // an employment entry with union dues (DC), a pension transfer (GW);
  // a T5 of the country with 200.00 of income, 30.00 of tax and 50.00
  // treaty-exempt.  No country: a type-1 pension at the US rate 1.25 whose
  // 15% is exempt (DB).  Field 15 adds each country's deductions.
  Load(Section(26, Item(kCountry, "3 Chile") + Item(kKind, "2") + Item(kIncome, "1000.00") +
                       Item(kTaxPaid, "150.00") + Item(kTreaty, "100.00") + Item(kCarry, "20.00") +
                       Item(kExchange, "1.5") + Item(kDescription, "Bonds")) +
           Section(26, Item(kCountry, "3") + Item(kKind, "4") + Item(kIncome, "2000.00") +
                       Item(kEmployExp, "300.00 3")) +
           Section(26, Item(kCountry, "3") + Item(kKind, "3") + Item(kPensionType, "2") + Item(kIncome, "400.00") +
                       Item(kTransfer, "100.00 1")) +
           Section(26, Item(kKind, "3") + Item(kPensionType, "1") + Item(kIncome, "1000.00")) +
           Section(92, Item(kSlipKind, "3") + Item(kSlipName, "Banco") + Item(kSlipCountry, "3") +
                       Item(kForeignInc, "200.00 2") + Item(kForeignTax, "30.00 2") + Item(kForTreaty, "50.00 2")),
       1.25);
  ASSERT_NE(Block(0), nullptr);
  ASSERT_NE(Block(2), nullptr);
  CurResults[kResForeignCreditLine405] = 0;
  CurResults[kResForeignExcessTaxTotal] = 12'00;
  CurResults[kResOverseasCreditLine426] = 34'00;
  const std::string page = Lines(Written([] { WriteForeignIncomeByCountry(0); }));
  EXPECT_EQ(page,
            // Block 0: 1,000.00 x 1.25 = 1,250.00, 15% = 187.50 exempt.
            "page S30 0 0 | code 1 14 | group 1000 | text 4 \"~DKH\" | coded 10 list 24 code 3 | "
            "amount 11 1250.00 | text 14 \"1.250\" | code 21 DB | amount 15 187.50 | group end | "
            // Block 2: 1,500.00, tax 225.00, charges 30.00, treaty 150.00.
            "group 1000 | text 4 \"Chile\" | text 9 \"Bonds\" | coded 10 list 24 code 2 | amount 11 1500.00 | "
            "amount 12 225.00 | amount 13 30.00 | text 14 \"1.50\" | code 21 DA | "
            "coded 10 list 24 code 4 | amount 11 2000.00 | text 14 \"1.0\" | code 21 DC | "
            "coded 10 list 24 code 3 | amount 11 400.00 | text 14 \"1.0\" | code 21 GW | "
            "coded 9 list 339 code 3 | text 9 \"Banco\" | coded 10 list 24 code 2 | amount 11 200.00 | "
            "amount 12 30.00 | text 14 \"1.0\" | code 21 DA | "
            // 150.00 + 300.00 + 100.00 + 50.00.
            "amount 15 600.00 | group end | "
            "group 1001 | code 40 F2 | amount 42 0.00 | code 40 F5 | amount 42 12.00 | code 40 F7 | "
            "amount 42 34.00 | group end");
  EXPECT_EQ(PersonSlots[0].ForeignListingPageCount, 1u);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(ForeignListing, QuebecPageCarryForwardAndSocialSecurity) {
  // The Quebec page leaves the US social security contributions out of the
  // tax (300.00 - 76.50) and shows the Quebec business tax carried (P3),
  // then that carry-forward's group.
  Load(Section(26, Item(kCountry, "2") + Item(kKind, "4") + Item(kIncome, "1000.00") + Item(kTaxPaid, "300.00") +
                       Item(kFica, "76.50")) +
       Section(134, Item(kBusCountry, "2") + Item(kBusQue, "45.00 2004")));
  Block(1)->BusCreditQue = 45'00;
  const std::string page = Lines(Written([] { WriteForeignIncomeByCountry(1); }));
  EXPECT_EQ(page,
            "page A38 0 0 | code 1 34 | group 1000 | text 4 \"#2\" | coded 10 list 24 code 4 | "
            "amount 11 1000.00 | amount 12 223.50 | text 14 \"1.0\" | code 10 P3 | amount 12 45.00 | group end | "
            "group 1001 | code 40 F2 | amount 42 0.00 | group end | "
            "group 1003 | text 55 \"#2\" | amount 61 45.00 | amount 71 45.00 | amount 68 45.00 | "
            "amount 78 45.00 | amount 88 0.00 | group end");
  EXPECT_EQ(PersonSlots[0].ForeignListingPageCount, 0u);
  EXPECT_EQ(ReturnJurisdiction, 1);
  ReturnJurisdiction = 0;
}

TEST_F(ForeignListing, SlipShares) {
  // Slips only: field 15 is the slips' treaty amounts.  A share of 150% is
  // held at 100%; a spouse's slip counts only when the applicant holds the
  // rest (Spouse-Share 1), at 1 - the spouse's share; a share of 0 is
  // skipped.
  const struct {
    const char* name;
    std::string ownShare;  // the applicant's slip
    std::string spouseSlip;
    std::string rows;
  } cases[] = {
      {"150%", Item(kOwnShare, "150"), "",
       "coded 9 list 339 code 3 | coded 10 list 24 code 2 | amount 11 100.00 | amount 12 0.00 | "
       "text 14 \"1.0\" | code 21 DA | amount 15 40.00"},
      {"spouse holds 25%", Item(kOwnShare, "0"), Item(kOwnShare, "25") + Item(kSpouseShare, "1"),
       "coded 9 list 339 code 3 | coded 10 list 24 code 2 | amount 11 75.00 | amount 12 0.00 | "
       "text 14 \"1.0\" | code 21 DA | amount 15 30.00"},
      {"spouse keeps the slip", Item(kOwnShare, "0"), Item(kOwnShare, "25"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string slip = Item(kSlipKind, "3") + Item(kSlipCountry, "4") + Item(kForeignInc, "100.00 2") +
                             Item(kForTreaty, "40.00 2");
    Load(Section(92, slip + c.ownShare));
    if (!c.spouseSlip.empty()) {
      FamilyTable[1].stream = nullptr;  // the fixture's placeholder is not to be freed
      testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "8") + Section(92, slip + c.spouseSlip));
      PersonSlots[1].pPersDBRec = &FamilyTable[1];
      PersonSlots[1].sectionCounts[92] = 1;
      CoupleFlag = 1;
      SelectPerson(0);
    }
    MakeBlock(4);
    std::string page = Lines(Written([] { WriteForeignIncomeByCountry(0); }));
    const std::string head = "page S30 0 0 | code 1 14 | ";
    const std::string group = c.rows.empty() ? "" : "group 1000 | text 4 \"#4\" | " + c.rows + " | group end | ";
    EXPECT_EQ(page, head + group + "group 1001 | code 40 F2 | amount 42 0.00 | group end");
    if (!c.spouseSlip.empty()) {
      std::free(FamilyTable[1].stream);
      FamilyTable[1].stream = stream_;
      FamilyTable[1].streamSize = sizeof stream_;
      PersonSlots[1].sectionCounts[92] = 0;
      CoupleFlag = 0;
    }
    ClearOutputSlots();
    ResetPersonSlot(0);
    PersonSlots[0].clientNumber = outputtest::kClient;
  }
}

TEST_F(ForeignListing, CountryOutsideTheListIsListedWhereItsAmountsWent) {
  // Country 14 is no country of the list: its amounts went to the first
  // block, so the listing shows them there (at the US dollar rate 1.25),
  // under the label the entry's text gave that block.
  Load(Section(26, Item(kCountry, "14 Nowhere") + Item(kKind, "7") + Item(kIncome, "10.00")), 1.25);
  ASSERT_NE(Block(0), nullptr);
  EXPECT_EQ(Lines(Written([] { WriteForeignIncomeByCountry(0); })),
            "page S30 0 0 | code 1 14 | group 1000 | text 4 \"Nowhere\" | coded 10 list 24 code 7 | "
            "amount 11 12.50 | text 14 \"1.250\" | group end | "
            "group 1001 | code 40 F2 | amount 42 0.00 | group end");
}

// ---- The block totals ----

TEST_F(ForeignListing, BlockTotalsTakeTheSettledDeductions) {
  // Block 8 (country 9): kind 2, 1,000.00 with 250.00 of tax: 100.00 above
  // the 15% treaty rate is deducted.  The non-business deduction of a block
  // is the one settled in the previous round, unless the user fixed it.
  Load(Section(26, Item(kCountry, "9") + Item(kKind, "2") + Item(kIncome, "1000.00") + Item(kTaxPaid, "250.00")) +
       Section(26, Item(kCountry, "5") + Item(kKind, "2") + Item(kIncome, "100.00") +
                   StreamItem(14137, "40.00 6")) +
       Section(26, Item(kCountry, "3") + Item(kKind, "4") + Item(kIncome, "500.00") +
                   Item(kEmployExp, "120.00 3")));
  RoundCarryTable[0][8][kCarryPrevious] = 35'00;
  RoundCarryTable[0][8][kCarryCurrent] = 99'00;
  RoundCarryTable[0][4][kCarryPrevious] = 77'00;  // fixed at 40.00 instead
  SumForeignCountryBlocks();
  EXPECT_EQ(CurResults[kResForeignExcessTaxTotal], 100'00);
  EXPECT_EQ(CurResults[kResForeignNonBusDeductionTotal], 35'00 + 40'00);
  EXPECT_EQ(Block(8)->NonBusDeduction, 35'00);
  EXPECT_EQ(Block(4)->NonBusDeduction, 40'00);
  EXPECT_EQ(GetCodeSummary(0, 3), 13);
  // The union dues of a country's employment (TP-1 line 373).
  EXPECT_EQ(ForeignCountryBlockDues(0, 2), 120'00);
  EXPECT_EQ(ForeignCountryBlockDues(0, 8), 0);
  EXPECT_EQ(ForeignCountryBlockDues(0, 6), 0);  // no block
  std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);

  // Without blocks: both totals 0, no code.
  ResetPersonSlot(0);
  SelectPerson(0);
  CurResults[kResForeignExcessTaxTotal] = 5'00;
  SumForeignCountryBlocks();
  EXPECT_EQ(CurResults[kResForeignExcessTaxTotal], 0);
  EXPECT_EQ(GetCodeSummary(0, 3), 0);
}

}  // namespace
