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

}  // namespace
