// Carry-forwards through the real engine: a test-mode run computes the
// return of an employee who brings a non-capital loss larger than his
// income, and the next-year record stored after the output phase carries
// the rest of the loss under its year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "clientdata/recitem.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/history_decoder.h"

namespace {

class CarryForwardRunTest : public testmoderun::TestModeRun {};

// The entries of the stored record between the start of a section and its
// end, as "code:text|", for every instance of the section.
std::string SectionEntries(const std::string& bytes, const std::string& section) {
  std::string out;
  bool inside = false;
  for (size_t i = 0; i + 2 < bytes.size();) {
    const uint16_t code = ReadU16(reinterpret_cast<const unsigned char*>(bytes.data() + i));
    const size_t nul = bytes.find('\0', i + 2);
    if (nul == std::string::npos) break;
    const std::string text = bytes.substr(i + 2, nul - i - 2);
    i = nul + 1;
    if (code == kItemSectionStart) {
      inside = text == section;
      continue;
    }
    if (code == kItemSectionEnd) {
      inside = false;
      continue;
    }
    if (inside) out += std::to_string(code) + ":" + text + "|";
  }
  return out;
}

// Every entry of the stored record as "code:text|" (0x7F shown as <end>).
std::string AllEntries(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i + 2 < bytes.size();) {
    const uint16_t code = ReadU16(reinterpret_cast<const unsigned char*>(bytes.data() + i));
    const size_t nul = bytes.find('\0', i + 2);
    if (nul == std::string::npos) return out + "<cut>";
    std::string text = bytes.substr(i + 2, nul - i - 2);
    if (text == "\x7F") text = "<end>";
    out += std::to_string(code) + ":" + text + "|";
    i = nul + 1;
  }
  return out;
}

// An Ontario employee, born 1968, single: one T4 of 45,000.00 with CPP
// 1,861.20 and EI 760.50 at their 2005 maxima and 6,000.00 of tax
// deducted; a non-capital loss of 60,000.00 from 2004 carried forward.  By
// hand:
//   line 150 = line 236 = 45,000.00 (no deductions from total income);
//   line 252 = the smaller of the 60,000.00 loss and the income left for
//     the deductions, 45,000.00 = 45,000.00;
//   line 260 = 45,000.00 - 45,000.00 = 0.00, so no federal tax;
//   the loss left for later years = 60,000.00 - 45,000.00 = 15,000.00, of
//     2004 (age 1 of 7): stored as section 46, kind 1, "15000.00^ 2004".
TEST_F(CarryForwardRunTest, LossAboveIncomeCarriesTheRestUnderItsYear) {
  WriteSetup();
  LoadMembers("noncaploss", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  const auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kLine150TotalIncome), 45'000'00);
  EXPECT_EQ(at(kLine252NonCapLosses), 45'000'00);
  EXPECT_EQ(at(kLine260TaxableIncome), 0);
  const std::string stored = Stored(kFileHistory, 1);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(SectionEntries(stored, "46"), "13995:1|13996:15000.00^ 2004|");
  // The whole record, byte for byte through its entries: the income
  // history of the instalments (year 2005, net income 45,000.00, 6,000.00
  // of tax deducted, Ontario), written in the round; the province of
  // residence (6) and the status (1); the loss; the RRSP limit of next year
  // that the RRSP output adds after the builder (18 % of the 45,000.00
  // earned = 8,100.00 of new room).
  EXPECT_EQ(AllEntries(stored),
            "9998:49|12074:2005|12075:45000.00^|12930:6000.00^|14570:6|9999:<end>|"
            "703:6|701:1|9998:46|13995:1|13996:15000.00^ 2004|9999:<end>|"
            "9998:107|13404:5|13351:8100.00^ 8|9999:<end>|");
}

// A Quebec employee, born 1968, single: one T4 of 48,000.00 and a
// non-capital loss of 60,000.00 from 2004.  The loss takes the whole of
// TP-1 line 289 (48,000.00 of net income, no other deduction), and the
// Quebec transmission names 2004 as the year of the loss used.
TEST_F(CarryForwardRunTest, QuebecTransmissionNamesTheYearOfTheLossUsed) {
  WriteSetup();
  LoadMembers("quebecloss", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  const auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kQueLine289), 48'000'00);
  const std::string efile = Stored(kFileQuebecEfile, 1);
  EXPECT_NE(efile.find("TIA*289*4800000\rTIA*2891**2004"), std::string::npos) << efile;
}

// An Ontario employee, born 1970, single: one T4 of 30,000.00 with CPP
// 1,311.75 ((30,000.00 - 3,500.00) x 4.95 %) and EI 585.00 (1.95 %), and
// Ontario employee ownership credits brought forward in section 76: 800.00
// of 2002, 600.00 of 2004 and 300.00 of 1999.  By hand, with the 2005
// Ontario figures:
//   taxable income 30,000.00; Ontario tax 6.05 % = 1,815.00;
//   credits 6.05 % x (8,196.00 + 1,311.75 + 585.00) = 610.61;
//   tax 1,204.39, below the surtax threshold (3,929.00); the reduction
//     2 x 190.00 - 1,204.39 is below 0, so J = 1,204.39;
//   the credit brought forward counts the five years 2000 to 2004:
//     800.00 + 600.00 = 1,400.00 (1999's 300.00 has expired);
//   used = the smaller of 1,400.00 and 1,204.39 = 1,204.39, taken from 2002
//     first (800.00), then 404.39 of 2004;
//   left for next year: 195.61 of 2004, stored as section 76 of province 6.
TEST_F(CarryForwardRunTest, ProvincialCreditBroughtForwardIsCarriedLessWhatWasUsed) {
  WriteSetup();
  LoadMembers("ontemployeecf", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto p28 = PageAmounts(1, "P28");
  EXPECT_EQ(p28.count(53) ? p28.at(53) : 0, 1'204'39);    // J
  EXPECT_EQ(p28.count(65) ? p28.at(65) : 0, 1'400'00);    // brought forward
  EXPECT_EQ(p28.count(66) ? p28.at(66) : 0, 1'204'39);    // used
  const std::string stored = Stored(kFileHistory, 1);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(testsupport::HistorySections(stored, 76), std::vector<std::string>{"14284:6|14269:195.61^ 2004|"});
}

// A Quebec employee, born 1975, single, whose return is the one before a
// bankruptcy of 30 September 2005 (the setup takes bankruptcies in): one T4
// of 20,000.00 (both returns) and 2,000.00 of medical expenses.  By hand:
//   federal net income 20,000.00; medical threshold the smaller of 3 % of
//     it (600.00) and 1,844.00 for the part of the year (273 days:
//     1,379.20), so T1 line 332 = 2,000.00 - 600.00 = 1,400.00;
//   earned income of the medical expense supplement = the employment
//     income, 20,000.00;
//   Quebec own medical expenses 2,000.00; Quebec work income of the
//     refundable medical credit = TP-1 line 101, 20,000.00.
// The stored record holds section 15 for the return after the bankruptcy,
// with information 15 (lines 85 and 95) and 16 (lines 85 and 95).
TEST_F(CarryForwardRunTest, PreBankruptcyReturnStoresItsFourRecords) {
  setupblock::Builder b = testsupport::ServerSetup(dir_.path());
  constexpr const char* kFlagsWithBankruptcies = "65";  // 0x01 and 0x40
  testmoderun::SetFederalEfiling(b, kFlagsWithBankruptcies, 1);
  ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  LoadMembers("prebankruptqc", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::string stored = Stored(kFileHistory, 1);
  const auto sections = testsupport::HistorySections(stored, 15);
  ASSERT_EQ(sections.size(), 1u) << AllEntries(stored);
  EXPECT_EQ(sections[0].rfind("12574:2|", 0), 0u) << sections[0];
  EXPECT_NE(sections[0].find("13999:15|9988:50|13997:1400.00^ 85|13997:20000.00^ 95|9989:<end>|"
                             "13999:16|9988:50|13997:2000.00^ 85|13997:20000.00^ 95|9989:<end>|"),
            std::string::npos)
      << sections[0];
  // The section closes and names the plan of the return after.
  EXPECT_NE(AllEntries(stored).find("9989:<end>|9999:<end>|12212:Post-bankruptcy return|"), std::string::npos);
}

}  // namespace
