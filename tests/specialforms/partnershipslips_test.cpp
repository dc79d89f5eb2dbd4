// The partnership and tax-shelter slip statement: the federal and Quebec
// rules with their caps, the tax-shelter loss entries and their placement,
// the decoded page, the calculation's total and the tax-shelter list the
// cover page prints.  Every expected amount is worked out by hand in the
// test from the slip's figures and the 2005 rates named there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/codelists.h"
#include "clientdata/personstate.h"
#include "person/resultlines.h"
#include "specialforms/partnershipslips.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"

namespace {

using testsupport::StreamItem;

// Section 92 fields.
constexpr uint16_t kSlipKind = 12461, kName = 12458, kPurchaseDate = 14559, kTaxShelter = 13254,
                   kExchange = 13227, kBusCode = 12483, kMemberCode = 12487, kNetIncome = 12488,
                   kBusInvLoss = 12498, kCarryCharge = 13186, kInvestFees = 13569, kCompPayments = 14588,
                   kResourceAdd = 12526, kResourceAss = 12537, kDonations = 13555, kPolitical = 13189;
// Section 184 and its entry groups.
constexpr uint16_t kPlacement = 14571, kLossName = 14572, kLossShelter = 14573, kLossDate = 14575,
                   kLossFed = 14576, kLossQue = 14577;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }
std::string WithQuebec(uint16_t code, const std::string& value, const std::string& quebec) {
  return StreamItem(code, value) + StreamItem(9951, quebec);
}
std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}
// A slip of kind with a tax-shelter identification (lower case: the
// statement shows it in upper case).
std::string Slip(int kind, const std::string& items, const std::string& shelter = "ts071234") {
  return Section(92, Item(kSlipKind, std::to_string(kind)) + Item(kName, "Maple Fund") +
                         Item(kPurchaseDate, "15-06-2005") + Item(kTaxShelter, shelter) + items);
}
// A partnership slip of a general member (Member-Code 1) in business (2).
std::string Partnership(const std::string& items, int busCode = 2, int member = 1) {
  return Slip(4, Item(kBusCode, std::to_string(busCode)) + Item(kMemberCode, std::to_string(member)) + items);
}
// Section 184 with its placement choice and entries (name, identification,
// federal amount and line, Quebec amount and line).
struct LossEntry {
  std::string name, shelter, fed, que;
};
std::string Losses(int placement, const std::vector<LossEntry>& entries) {
  std::string items = Item(kPlacement, std::to_string(placement));
  for (const LossEntry& e : entries)
    items += Item(kLossName, e.name) + StreamItem(9988, "1") + Item(kLossShelter, e.shelter) +
             Item(kLossDate, "01-02-2005") + Item(kLossFed, e.fed) + Item(kLossQue, e.que) + StreamItem(9989, "");
  return Section(184, items);
}

std::string Dollars(int64_t cents) {
  const char* sign = cents < 0 ? "-" : "";
  if (cents < 0) cents = -cents;
  std::string c = std::to_string(cents % 100);
  return sign + std::to_string(cents / 100) + "." + (c.size() == 1 ? "0" : "") + c;
}

class PartnershipStatement : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  // Gives the applicant the records and opens the print queue.
  // A resident of province: the second values of the items are the Quebec
  // ones for a resident of Quebec (1).
  void Load(const std::string& records, double usRate = 1.0, uint32_t province = 6) {
    SetApplicantStream(records);
    PersonRecord& p = PersonSlots[0];
    testsupport::GiveIdentification(p, province);
    p.UsConversionFactor = usRate;
    for (int section : {92, 184}) {
      const std::string start = StreamItem(9998, std::to_string(section));
      for (size_t at = 0; (at = records.find(start, at)) != std::string::npos; ++at) p.sectionCounts[section]++;
    }
    SelectPerson(0);
    ASSERT_GE(OpenQueue(), 0);
  }
  // The slot reset as between two persons, then linked again to the
  // applicant's client data and writers.
  static void ResetApplicant() {
    ClearOutputSlots();
    ResetPersonSlot(0);
    PersonSlots[0].clientNumber = outputtest::kClient;
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    MakePersonContexts(&PersonSlots[0]);
  }
  static int64_t* R() { return PersonSlots[0].results; }
  // Caps large enough to leave every row as computed.
  static void WideCaps() {
    for (int e : {kLine217BusinessInvestmentLoss, kLine221CarryingCharges, kLine224ResourceDeductions,
                  kLine349Donations, kExtPoliticalByJurisdiction, kQueLine234, kQueLine231,
                  kQueLine241ResourceDeductions, kQueLine250OtherDeductions, kQueLine287InvestmentExpense,
                  kQueLine389DonationCredit})
      R()[e] = 1'000'000'00;
    PersonSlots[0].PoliticalCredits[1] = 1'000'000'00;
  }
  // The rows of a statement as "line amount" and the total, from the
  // decoded records: "126 1000.00 | total 1000.00".
  static std::string Rows(const std::string& bytes) {
    std::string error, out, amount;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if ((r.tag == kTagAmount32 || r.tag == kTagAmount64) && r.field == 5) amount = Dollars(r.amount);
      if (r.tag == kTagText && r.field == 6) out += (out.empty() ? "" : " | ") + r.text + " " + amount;
      if ((r.tag == kTagAmount32 || r.tag == kTagAmount64) && r.field == 6765)
        out += (out.empty() ? "" : " | ") + std::string("total ") + Dollars(r.amount);
    }
    EXPECT_EQ(error, "");
    return out;
  }
  std::string Fed() {
    return Rows(Written([] { WritePartnershipSlipsFed(0); }));
  }
  std::string Que() {
    return Rows(Written([] { WritePartnershipSlipsQc(0); }));
  }
  std::string Shelters() {
    std::string error, out;
    for (const auto& r : testsupport::DecodeRecords(Written([] { WriteTaxShelterIds(0); }), &error)) {
      if (!out.empty()) out += " | ";
      out += r.line;
    }
    EXPECT_EQ(error, "");
    return out;
  }
};

// ---- The federal rules ----

struct RuleCase {
  const char* what;
  std::string records;
  double usRate;
  std::string rows;
};

TEST_F(PartnershipStatement, FederalRulesByCase) {
  const RuleCase cases[] = {
      // A general member's loss of 1,000.00 goes to the line of the business:
      // rental (Bus-Code 8) T1 line 126, farming (13) line 141, any other 122.
      {"rental loss", Partnership(Item(kNetIncome, "-600.00 1") + Item(kNetIncome, "-400.00 7"), 8), 1.0,
       "126 1000.00 | total 1000.00"},
      {"farming loss", Partnership(Item(kNetIncome, "-1000.00 13"), 13), 1.0, "141 1000.00 | total 1000.00"},
      {"member 4", Partnership(Item(kNetIncome, "-1000.00 1"), 2, 4), 1.0, "122 1000.00 | total 1000.00"},
      // Member-Code 2 lists no loss, and income is never a row.
      {"member 2", Partnership(Item(kNetIncome, "-1000.00 1"), 2, 2), 1.0, ""},
      {"income", Partnership(Item(kNetIncome, "1000.00 1")), 1.0, ""},
      // Kind 13 at the person's US rate: 1,000.00 x 1.2117 = 1,211.70.
      {"kind 13", Slip(13, Item(kBusCode, "2") + Item(kMemberCode, "1") + Item(kNetIncome, "-1000.00 1")), 1.2117,
       "122 1211.70 | total 1211.70"},
      // A kind-4 slip with Exchange.t 0 keeps rate 1.0; with 1.25 it
      // converts (800.00 x 1.25 = 1,000.00).
      {"rate 0", Partnership(Item(kExchange, "0") + Item(kNetIncome, "-800.00 1")), 1.2117,
       "122 800.00 | total 800.00"},
      {"rate 1.25", Partnership(Item(kExchange, "1.25") + Item(kNetIncome, "-800.00 1")), 1.0,
       "122 1000.00 | total 1000.00"},
      // Business investment loss: codes 1 to 4 summed (200.00 + 800.00;
      // code 5 ignored), half allowable: 500.00 to line 217.
      {"business investment loss",
       Partnership(Item(kBusInvLoss, "200.00 1") + Item(kBusInvLoss, "800.00 3") + Item(kBusInvLoss, "999.00 5")),
       1.0, "217 500.00 | total 500.00"},
      // Carrying charges: the first Carry-Charge of code 1 (100.00; the one
      // of code 2 and the second of code 1 are not taken), the first two
      // Invest-Fees (10.00 + 20.00, not 40.00), the first Comp-Payments
      // (5.00): 135.00 to line 221.
      {"carrying charges",
       Partnership(Item(kCarryCharge, "70.00 2") + Item(kCarryCharge, "100.00 1") + Item(kCarryCharge, "60.00 1") +
                   Item(kInvestFees, "10.00 1") + Item(kInvestFees, "20.00 1") + Item(kInvestFees, "40.00 1") +
                   Item(kCompPayments, "5.00")),
       1.0, "221 135.00 | total 135.00"},
      // Resources: + 1,000.00 (code 1) + 30 % of 1,000.00 (code 2) + 10 % of
      // 1,000.00 (code 3) - 30 % of 100.00 (code 16); Resource-Ass - 200.00
      // (code 1) + 30 % of 100.00 (code 18); code 10 counts nothing
      // federally: 1,000 + 300 + 100 - 30 - 200 + 30 = 1,200.00 to line 224.
      {"resources",
       Partnership(Item(kResourceAdd, "1000.00 1") + Item(kResourceAdd, "1000.00 2") + Item(kResourceAdd, "1000.00 3") +
                   Item(kResourceAdd, "100.00 16") + Item(kResourceAdd, "500.00 10") +
                   Item(kResourceAss, "200.00 1") + Item(kResourceAss, "100.00 18")),
       1.0, "224 1200.00 | total 1200.00"},
      // Donations of 150.00 on each of two slips: 15 % of 150.00 = 22.50;
      // then 50.00 at 15 % (7.50) and 100.00 at 29 % (29.00) = 36.50.
      {"donations", Partnership(Item(kDonations, "150.00 1")) + Partnership(Item(kDonations, "150.00 1")), 1.0,
       "349 22.50 | 349 36.50 | total 59.00"},
      // Political contributions: only the first value of jurisdiction 15.
      {"political",
       Partnership(Item(kPolitical, "300.00 6") + Item(kPolitical, "250.00 15") + Item(kPolitical, "90.00 15")),
       1.0, "409 250.00 | total 250.00"},
      // A slip of kind 1, or without 8 characters of identification, is
      // left out.
      {"other kind", Slip(1, Item(kBusCode, "2") + Item(kMemberCode, "1") + Item(kNetIncome, "-100.00 1")), 1.0, ""},
      {"short id", Slip(4, Item(kMemberCode, "1") + Item(kNetIncome, "-100.00 1"), "TS07123"), 1.0, ""},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetApplicant();
    Load(c.records, c.usRate);
    WideCaps();
    EXPECT_EQ(Fed(), c.rows);
  }
}

TEST_F(PartnershipStatement, CapsLimitTheRowsAndAreUsedUpAcrossSlips) {
  // Line 217 is 450.00: the 500.00 allowable (half of 1,000.00) shows
  // 450.00, and a second slip's 100.00 (half of 200.00) finds the cap used
  // up.  Line 349 is 50.00: the first donation credit 22.50 fits, the
  // second (36.50) is cut to the 27.50 left.  A cap of 0 (line 221) writes
  // nothing.
  Load(Partnership(Item(kBusInvLoss, "1000.00 2") + Item(kDonations, "150.00 1") + Item(kCarryCharge, "80.00 1")) +
       Partnership(Item(kBusInvLoss, "200.00 2") + Item(kDonations, "150.00 1")));
  R()[kLine217BusinessInvestmentLoss] = 450'00;
  R()[kLine349Donations] = 50'00;
  EXPECT_EQ(Fed(), "217 450.00 | 349 22.50 | 349 27.50 | total 500.00");
  // The caps are taken again from the results at every run.
  EXPECT_EQ(SumPartnershipSlipAmounts(), 500'00);
}

TEST_F(PartnershipStatement, DonationTiersPastTheThreshold) {
  // 250.00 then 100.00: 50.00 at 29 % + 200.00 at 15 % = 14.50 + 30.00 =
  // 44.50; then all of 100.00 at 29 % = 29.00 (used 250.00 is above 200.00).
  Load(Partnership(Item(kDonations, "250.00 1")) + Partnership(Item(kDonations, "100.00 1")));
  WideCaps();
  EXPECT_EQ(Fed(), "349 44.50 | 349 29.00 | total 73.50");
}

// ---- The Quebec rules ----

TEST_F(PartnershipStatement, QuebecRulesByCase) {
  const RuleCase cases[] = {
      // The Quebec amounts: a loss of 900.00 (federal 1,000.00) of a rental
      // partnership to TP-1 line 136; a farming one to line 29.
      {"rental loss", Partnership(WithQuebec(kNetIncome, "-1000.00 1", "-900.00"), 8), 1.0,
       "136 900.00 | total 900.00"},
      {"farming loss", Partnership(Item(kNetIncome, "-1000.00 1"), 13), 1.0, "29 1000.00 | total 1000.00"},
      // Business investment loss at its Quebec amount: half of 600.00.
      {"business investment loss", Partnership(WithQuebec(kBusInvLoss, "1000.00 3", "600.00")), 1.0,
       "234 300.00 | total 300.00"},
      // Carrying charges at their federal amounts: 100.00 to line 231.
      {"carrying charges", Partnership(WithQuebec(kCarryCharge, "100.00 1", "40.00")), 1.0,
       "231 100.00 | total 100.00"},
      // Resources: 1,000.00 (code 1) - 200.00 (code 10) - 100.00 (code 21)
      // = 700.00 to line 241; codes 10 and 21 also make line 287's 300.00.
      {"resources",
       Partnership(Item(kResourceAdd, "1000.00 1") + Item(kResourceAdd, "200.00 10") + Item(kResourceAdd, "100.00 21")),
       1.0, "241 700.00 | 287 300.00 | total 1000.00"},
      // Gifts of 1,500.00 on each of two slips: the first as given; the
      // second 1,000.00 above 2,000.00 x 1.2 + the 500.00 below = 1,700.00.
      {"gifts", Partnership(Item(kDonations, "1500.00 1")) + Partnership(Item(kDonations, "1500.00 1")), 1.0,
       "389 1500.00 | 389 1700.00 | total 3200.00"},
      // Political contributions of jurisdiction 1: 75 % of at most 400.00;
      // 600.00 gives 300.00, 200.00 gives 150.00.
      {"political 600", Partnership(Item(kPolitical, "600.00 1")), 1.0, "414 300.00 | total 300.00"},
      {"political 200", Partnership(Item(kPolitical, "200.00 1") + Item(kPolitical, "500.00 1")), 1.0,
       "414 150.00 | total 150.00"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetApplicant();
    Load(c.records, c.usRate, 1);
    WideCaps();
    EXPECT_EQ(Que(), c.rows);
  }
}

TEST_F(PartnershipStatement, QuebecLine250NeedsItsDeductionCode) {
  // Resource-Add of codes 10, 21, 24, 26 and a fifth of code 10: line 250
  // takes the first four of its codes (100 + 200 + 300 + 400 = 1,000.00),
  // line 287 those of codes 10 and 21 (100 + 200 + 500 = 800.00); codes 10
  // and 21 only reduce line 241 (-800.00: no row).
  const std::string slip =
      Partnership(Item(kResourceAdd, "100.00 10") + Item(kResourceAdd, "200.00 21") + Item(kResourceAdd, "300.00 24") +
                  Item(kResourceAdd, "400.00 26") + Item(kResourceAdd, "500.00 10"));
  Load(slip, 1.0, 1);
  WideCaps();
  EXPECT_EQ(Que(), "287 800.00 | total 800.00");

  // With code 9 on the list of TP-1 line 249/250, the rule applies; line
  // 250 of 700.00 caps it.
  AddCode(0, 3, 9);
  R()[kQueLine250OtherDeductions] = 700'00;
  EXPECT_EQ(Que(), "250 700.00 | 287 800.00 | total 1500.00");
}

// ---- The loss entries and their placement ----

TEST_F(PartnershipStatement, LossEntriesPlacedBeforeReplaceTheSlips) {
  // Choice 1: only the entries, federal and Quebec amounts with their
  // lines; the slip's 1,000.00 loss is not used.
  Load(Partnership(Item(kNetIncome, "-1000.00 1")) +
       Losses(1, {{"Film Fund", "tS0400001", "-2500.00 232", "-2400.00 276"},
                  {"Boat Fund", "TS0400002", "300.00 221", "250.00 231"}}));
  WideCaps();
  EXPECT_EQ(Fed(), "232 2500.00 | 221 300.00 | total 2800.00");
  EXPECT_EQ(Que(), "276 2400.00 | 231 250.00 | total 2650.00");
  EXPECT_EQ(SumPartnershipSlipAmounts(), 2800'00);
}

TEST_F(PartnershipStatement, LossEntriesPlacedAfterFollowTheSlips) {
  // Choice 2: the slip's row first, then the entry.
  Load(Partnership(Item(kNetIncome, "-1000.00 1")) + Losses(2, {{"Film Fund", "TS0400001", "-2500.00 232", "0 0"}}));
  WideCaps();
  EXPECT_EQ(Fed(), "122 1000.00 | 232 2500.00 | total 3500.00");
  EXPECT_EQ(SumPartnershipSlipAmounts(), 3500'00);
}

TEST_F(PartnershipStatement, LossEntriesAfterTheSlipsShowWithoutAnySlip) {
  // A person with entries placed after the slips and no slip: the page
  // shows what the total counts.
  Load(Losses(2, {{"Film Fund", "TS0400001", "-2500.00 232", "-2400.00 276"}}));
  EXPECT_EQ(SumPartnershipSlipAmounts(), 2500'00);
  EXPECT_EQ(Fed(), "232 2500.00 | total 2500.00");
  EXPECT_EQ(Que(), "276 2400.00 | total 2400.00");
}

TEST_F(PartnershipStatement, NoRowsNoPage) {
  Load(Partnership(Item(kNetIncome, "500.00 1")) + Losses(3, {{"Film Fund", "TS0400001", "-2500.00 232", "0 0"}}));
  WideCaps();
  EXPECT_EQ(Written([] { WritePartnershipSlipsFed(0); }), "");
  EXPECT_EQ(SumPartnershipSlipAmounts(), 0);
}

// ---- The page as written ----

TEST_F(PartnershipStatement, DecodedPage) {
  Load(Partnership(Item(kNetIncome, "-1000.00 1") + Item(kDonations, "100.00 1")));
  WideCaps();
  PersonSlots[0].IdTexts[kIdTextSin] = "999-999-999";
  std::string error, lines;
  for (const auto& r : testsupport::DecodeRecords(Written([] { WritePartnershipSlipsFed(0); }), &error))
    lines += r.line + "\n";
  EXPECT_EQ(error, "");
  // Donation credit: 15 % of 100.00 = 15.00.  The identification in upper
  // case; the social insurance number "999-999-999" as eleven blanks.
  EXPECT_EQ(lines,
            "page S97 0 0\n"
            "group 1000\n"
            "text 100 \"Tremblay, Marc\"\n"
            "text 101 \"125 Rideau St, Ottawa, ON, K1N 5X1\"\n"
            "text 102 \"           \"\n"
            "text 2 \"TS071234\"\n"
            "text 3 \"Maple Fund\"\n"
            "text 4 \"15-06-2005\"\n"
            "amount 5 1000.00\n"
            "text 6 \"122\"\n"
            "text 2 \"TS071234\"\n"
            "text 3 \"Maple Fund\"\n"
            "text 4 \"15-06-2005\"\n"
            "amount 5 15.00\n"
            "text 6 \"349\"\n"
            "amount 6765 1015.00\n"
            "group end\n");
}

// ---- The tax-shelter list ----

TEST_F(PartnershipStatement, SharedIdentificationReachesTheCoverPageOncePerStatement) {
  // A tax-shelter slip and a partnership slip with the same identification
  // (the partnership slip first: the order does not matter); another
  // tax-shelter slip with no partnership slip is not listed.  The Quebec
  // statement takes the Quebec identification.
  Load(Section(92, Item(kSlipKind, "4") + Item(kName, "Maple LP") + WithQuebec(kTaxShelter, "ts071234", "tq071234")) +
       Section(92, Item(kSlipKind, "15") + Item(kName, "Maple Fund") + WithQuebec(kTaxShelter, "TS071234", "TQ071234")) +
       Slip(15, "", "TS999999"), 1.0, 1);
  // The total alone gathers nothing.
  SumPartnershipSlipAmounts();
  EXPECT_EQ(PersonSlots[0].TaxShelterCount, 0u);
  WritePartnershipSlipsFed(0);
  WritePartnershipSlipsQc(0);
  EXPECT_EQ(PersonSlots[0].TaxShelterCount, 2u);
  // Newest first: the Quebec statement's node.
  EXPECT_EQ(Shelters(),
            "group 5004 | text 9512 \"TQ071234\" | text 9513 \"Maple Fund\" | group end | "
            "group 5003 | text 9532 \"TS071234\" | text 9533 \"Maple Fund\" | group end");
  // Printed once: the list is empty afterwards.
  EXPECT_EQ(Shelters(), "");
}

TEST_F(PartnershipStatement, PersonResetEmptiesTheShelterList) {
  const std::string records =
      Slip(15, "", "TS071234") + Section(92, Item(kSlipKind, "4") + Item(kTaxShelter, "TS071234"));
  Load(records);
  WritePartnershipSlipsFed(0);
  EXPECT_EQ(PersonSlots[0].TaxShelterCount, 1u);
  // The slot is reset before the cover page printed the list: the next
  // person of the slot starts with an empty list.
  ResetApplicant();
  Load(Partnership(""));
  EXPECT_EQ(Shelters(), "");
  // A list gathered after a reset holds only the new nodes.
  ResetApplicant();
  Load(records);
  WritePartnershipSlipsFed(0);
  EXPECT_EQ(Shelters(), "group 5003 | text 9532 \"TS071234\" | text 9533 \"Maple Fund\" | group end");
}

}  // namespace
