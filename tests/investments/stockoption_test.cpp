// The deferred stock-option benefit: the balance carried from year to year,
// the taxable part on disposal and the next-year history record.
#include <gtest/gtest.h>

#include <string>

#include "clientdata/lineoverride.h"
#include "common/memfile.h"
#include "investments/history.h"
#include "investments/stockoption.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

// A T4 slip with employment income and footnote entries.
std::string T4(const std::string& footnotes) {
  return SectionInstance(1, StreamItem(15079, "45000.00 Employer Ltd") + footnotes);
}
std::string Footnote(const char* amount, int code) {
  return StreamItem(12512, std::string(amount) + " " + std::to_string(code));
}
// Section 154: the balance brought forward and the disposal of the year.
std::string Deferral(const std::string& items) { return SectionInstance(154, items); }
// A user's override of a line of form 19000 (key 19000 + line % 1000);
// additive ones carry a negative key.
std::string Override(const char* amount, int key) {
  return StreamItem(14208, std::string(amount) + " " + std::to_string(key));
}

class StockOption : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    testsupport::ReleaseSectionLoad();
  }
  // A resident of province (6 Ontario, 1 Quebec) whose client data holds
  // items; the slips' own line 101 amounts are cleared so that only the
  // deferral shows there.
  void Load(const std::string& items, const char* province = "6") {
    testsupport::LoadApplicantSections(StreamItem(703, province) + items);
    SelectPerson(0);
    SetupLineOV(0, 1);
    CurResults[kLine101EmploymentIncome] = 0;
  }
  int64_t R(int entry) const { return CurResults[entry]; }
  std::string History() const {
    SelectHistBuffer(0);
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
  // The history item that carries a balance of text forward.
  static std::string Carried(const char* text) { return StreamItem(14311, std::string(text) + "^"); }
};

struct DeferralCase {
  const char* name;
  std::string data;
  int64_t line101, disposalFed, disposalQue;
  std::string history;  // the balance carried forward, "" for none
  const char* province = "6";
};

TEST_F(StockOption, BalanceDisposalAndHistory) {
  const DeferralCase cases[] = {
      // B 10,000 + Y 4,000 - D 3,000 = R 11,000; D is taxable now.
      {"balance", T4(Footnote("4000.00", 28)) + Deferral(StreamItem(14311, "10000.00") +
                                                             StreamItem(14312, "3000.00")),
       3'000'00, 3'000'00, 3'000'00, "11000.00"},
      // D 20,000 above B + Y 12,000: nothing is carried, D still taxable.
      {"disposal above balance",
       T4(Footnote("2000.00", 28)) + Deferral(StreamItem(14311, "10000.00") + StreamItem(14312, "20000.00")),
       20'000'00, 20'000'00, 20'000'00, ""},
      // Footnote 28 of two slips add up (1,500 + 2,500 = 4,000); other
      // footnote codes do not count.
      {"two slips", T4(Footnote("1500.00", 28) + Footnote("900.00", 10)) + T4(Footnote("2500.00", 28)), 0, 0, 0,
       "4000.00"},
      // The Quebec amount of the disposal is its second value (a Quebec
      // resident).
      {"quebec value", Deferral(StreamItem(14311, "8000.00") + ItemWithQuebec(14312, "5000.00", "4000.00")),
       5'000'00, 5'000'00, 4'000'00, "3000.00", "1"},
      // Only the first section-154 record is read.
      {"second record ignored",
       Deferral(StreamItem(14311, "1000.00")) + Deferral(StreamItem(14311, "7000.00") + StreamItem(14312, "500.00")),
       0, 0, 0, "1000.00"},
      // Nothing at all: the disposal entries are still cleared.
      {"nothing", T4(""), 0, 0, 0, ""},
      // Override of line 6522 replaces R, also in the history.
      {"balance override",
       Deferral(StreamItem(14311, "10000.00") + StreamItem(14312, "3000.00")) + Override("6500.00", 19522),
       3'000'00, 3'000'00, 3'000'00, "6500.00"},
      // An addition to line 6521 (D 3,000 + 1,000) reaches line 101 and R.
      {"disposal addition",
       Deferral(StreamItem(14311, "10000.00") + StreamItem(14312, "3000.00")) + Override("1000.00", -19521),
       4'000'00, 4'000'00, 3'000'00, "6000.00"},
      // An addition to line 6520 counts as a deferral of the year.
      {"year addition", Deferral(StreamItem(14311, "10000.00")) + Override("500.00", -19520), 0, 0, 0,
       "10500.00"},
  };
  for (const DeferralCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.data, c.province);
    CurResults[kResStockOptionDisposalFed] = 99;
    CurResults[kResStockOptionDisposalQue] = 99;
    CalcStockOptionDeferral(0);
    EXPECT_EQ(R(kLine101EmploymentIncome), c.line101);
    EXPECT_EQ(R(kResStockOptionDisposalFed), c.disposalFed);
    EXPECT_EQ(R(kResStockOptionDisposalQue), c.disposalQue);
    EXPECT_EQ(History(), c.history.empty() ? std::string() : Carried(c.history.c_str()));
    SetupLineOV(0, 0);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
  }
}

TEST_F(StockOption, OutputCallsChangeNoResultAndWriteNoHistory) {
  Load(T4(Footnote("4000.00", 28)) + Deferral(StreamItem(14311, "10000.00") + StreamItem(14312, "3000.00")));
  CalcStockOptionDeferral(1);
  CalcStockOptionDeferral(4);
  EXPECT_EQ(R(kLine101EmploymentIncome), 0);
  EXPECT_EQ(History(), "");
}

}  // namespace
