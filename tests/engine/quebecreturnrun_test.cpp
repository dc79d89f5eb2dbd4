// The TP-1 return through the real engine: the printed pages Q01 to Q04,
// the return in summary form on the cover page K01, page E12, the Quebec
// transmission's items, and a gift claimed on the Quebec return.  The
// employees are those of tests/fixtures/quebecalone (single, living alone
// in Montreal, one T4 with its RL-1 amounts, QPP and EI withheld at the
// 2005 rates).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"

namespace {

using Lines = std::vector<std::string>;

class QuebecReturnRunTest : public testmoderun::TestModeRun {
 protected:
  // The records of member's pages of code, as decoder lines, each page
  // opened by "page X".
  Lines Pages(uint32_t member, const std::vector<std::string>& codes) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    Lines out;
    bool in = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) {
        in = false;
        for (const auto& c : codes) in = in || r.page == c;
        if (in) out.push_back("page " + r.page);
      } else if (in && r.field != 0) {
        out.push_back(r.line);
      }
    }
    return out;
  }

  // The TIA items of member's Quebec transmission: code and value.
  std::map<std::string, std::string> QuebecItems(uint32_t member) {
    std::map<std::string, std::string> items;
    const std::string record = Stored(kFileQuebecEfile, member);
    EXPECT_GT(record.size(), testmoderun::kHeaderSize) << "the Quebec e-file record is stored";
    if (record.size() <= testmoderun::kHeaderSize) return items;
    const size_t start = record.rfind("ISA*", 0) == 0 || record.rfind("ST*", 0) == 0 ? 0 : testmoderun::kHeaderSize;
    const x12check::Interchange x = x12check::ReadSegments(record.substr(start));
    EXPECT_TRUE(x.ok()) << x.error;
    for (const auto& s : x.segments) {
      if (s[0] != "TIA") continue;
      const std::string value = x12check::Element(s, 2).empty() ? x12check::Element(s, 3) : x12check::Element(s, 2);
      items.emplace(x12check::Element(s, 1), value);
    }
    return items;
  }
};

// Member 2: 48,000.00 of employment income (T4 box 14 and RL-1 box A), QPP
// 1,861.20 and EI 760.50 withheld (at their 2005 maxima), Quebec income tax
// withheld (RL-1 box E) 7,500.00.  The 2005 Quebec figures:
//   line 101 = 48,000.00; no deduction: lines 199, 256, 275, 279 and 299 =
//     48,000.00 (256 and the first 275 close page Q02, page Q03 opens with
//     275 again);
//   line 98 = the QPP on the slip, (41,100 - 3,500) x 4.95% = 1,861.20;
//   line 350 = basic amount 6,365.00; 351 = 1,861.20; 352 = 39,000 x 1.95%
//     = 760.50; 355 = 351 + 352 = 2,621.70; 356 = the greater of 355 and
//     2,965.00 = 2,965.00; 357 = 2,965.00 + 6,365.00 = 9,330.00 = 359 = 395
//     (written twice in print); 399 = 20% x 9,330.00 = 1,866.00;
//   line 401 = 4,484.80 (16% of 28,030) + 20% x (48,000 - 28,030) =
//     4,484.80 + 3,994.00 = 8,478.80; 406 = line 399 = 1,866.00 (twice:
//     no tax adjustment, no foreign tax credit); 413 = 401 - 406 =
//     6,612.80; no other tax or credit: 430 = 432 = 6,612.80;
//   line 447, the drug insurance premium of a person without group cover:
//     the yearly maximum of the parameter set, 507.50 (the official 2005
//     maximum was 538.00); 450 = 6,612.80 + 507.50 = 7,120.30;
//   line 451 = 7,500.00 withheld = 465 (and its copy 2465); 470 = 450 - 465
//     = -379.70; refund 474 = 478 = 379.70.
// The Language answer 1 gives mark 904 (C: 503 = 2), Sex 1 mark 1008 (C:
// 1008 = 1), a single person mark 1010 (C: 1010 = 1).
TEST_F(QuebecReturnRunTest, PrintedReturnAndCoverOfA48000Employee) {
  WriteSetup();
  LoadMembers("quebecalone", 2);
  ASSERT_EQ(Run({"2"}), 0);
  const Lines identification = {
      "text 1 \"Lavoie\"",    "text 2 \"Denis\"",       "text 7 \"193 456 787\"", "text 9 \"03-11-1968\"",
      "text 3 \"1800\"",      "text 1003 \"avenue Papineau\"", "text 4 \"Montreal\"", "text 1005 \"QC\"",
      "text 5 \"H2K 4J1\""};
  EXPECT_EQ(Pages(2, {"Q01", "Q02", "Q03", "Q04"}),
            (Lines{"page Q01", "mark 904", identification[0], identification[1], identification[2], "mark 1008",
                   "mark 1010", identification[3], identification[4], identification[5], identification[6],
                   identification[7], identification[8],
                   "page Q02", "amount 98 1861.20", "amount 101 48000.00", "amount 199 48000.00",
                   "amount 256 48000.00", "amount 275 48000.00",
                   "page Q03", "amount 275 48000.00", "amount 279 48000.00", "amount 2279 48000.00",
                   "amount 299 48000.00", "amount 350 6365.00", "amount 351 1861.20", "amount 352 760.50",
                   "amount 356 2965.00", "amount 355 2621.70", "amount 357 9330.00", "amount 359 9330.00",
                   "amount 395 9330.00", "amount 395 9330.00", "amount 399 1866.00",
                   "page Q04", "amount 401 8478.80", "amount 406 1866.00", "amount 406 1866.00",
                   "amount 413 6612.80", "amount 430 6612.80", "amount 432 6612.80", "amount 447 507.50",
                   "amount 450 7120.30", "amount 451 7500.00", "amount 465 7500.00", "amount 2465 7500.00",
                   "amount 470 -379.70", "amount 474 379.70", "amount 478 379.70", "text 45 \"i2005.1\""}));

  // The cover carries the same return in summary form: small numbers for
  // the language, sex and status, no line of the print pages only (350,
  // 395, 406, 413, 430, 432, 465), and the setup's number ("00123") in
  // field 471.
  const Lines cover = Pages(2, {"K01"});
  const Lines expected = {"page K01", "number 503 2", identification[0], identification[1], identification[2],
                          "text 1939 \"1\"", "number 1008 1", "number 1010 1", identification[3],
                          identification[4], identification[5], identification[6], identification[7],
                          identification[8], "amount 98 1861.20", "amount 101 48000.00", "amount 199 48000.00",
                          "amount 275 48000.00", "amount 299 48000.00", "amount 351 1861.20", "amount 352 760.50",
                          "amount 356 2965.00", "amount 355 2621.70", "amount 357 9330.00", "amount 359 9330.00",
                          "amount 399 1866.00", "amount 401 8478.80", "amount 447 507.50", "amount 450 7120.30",
                          "amount 451 7500.00", "amount 470 -379.70", "amount 474 379.70", "text 471 \"00123\"",
                          "amount 478 379.70", "text 45 \"i2005.1\""};
  ASSERT_GE(cover.size(), expected.size());
  EXPECT_EQ(Lines(cover.begin(), cover.begin() + static_cast<long>(expected.size())), expected);

  // Page E12 after the cover: the tax year twice, then the lines of the
  // web letter.
  const Lines e12 = Pages(2, {"E12"});
  ASSERT_GE(e12.size(), 5u);
  EXPECT_EQ(Lines(e12.begin(), e12.begin() + 5),
            (Lines{"page E12", "number 1 2005", "number 3 2005", "amount 101 48000.00", "amount 199 48000.00"}));
  const std::map<uint16_t, int64_t> e12Amounts = PageAmounts(2, "E12");
  const std::map<uint16_t, int64_t> expectedE12 = {{299, 48'000'00}, {356, 2'965'00}, {399, 1'866'00},
                                                   {401, 8'478'80}, {413, 6'612'80}, {432, 6'612'80},
                                                   {447, 507'50}, {478, 379'70}};
  for (const auto& [field, amount] : expectedE12) EXPECT_EQ(e12Amounts.count(field) ? e12Amounts.at(field) : 0, amount) << field;
}

// Member 1: 20,000.00 of employment income, QPP (20,000 - 3,500) x 4.95% =
// 816.75, Quebec income tax withheld 2,500.00.  Line 401 = 16% x 20,000 =
// 3,200.00; line 395 = 9,330.00 + line 361 (living alone, family income
// under 28,030: 1,130.00) = 10,460.00; 399 = 2,092.00; 413 = 3,200.00 -
// 2,092.00 = 1,108.00.  The transmission carries the slip as 101A (the RL-1
// amount), its QPP as 98A and its tax as 451A, in cents; the QPP earnings
// equal the slip amount, so no 981A.  Lines 199, 299 and 395 go out under
// the prefix T.
TEST_F(QuebecReturnRunTest, TransmissionOfA20000Employee) {
  plan_ = 1;
  WriteQuebecSetup();
  LoadMembers("quebecalone", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto items = QuebecItems(1);
  testmoderun::ExpectLines(items,
                           {{"101A", "2000000"}, {"98A", "81675"}, {"451A", "250000"}, {"101", "2000000"},
                            {"T199", "2000000"}, {"T299", "2000000"}, {"T395", "1046000"}, {"401", "320000"}, {"413", "110800"},
                            {"432", "110800"}, {"981A", ""}, {"981E", ""}},
                           "the 20,000.00 employee");
}

// Member 1 of tests/fixtures/quebecreturn: the 48,000.00 employee gives
// 3,000.00 to a registered charity.  The 2005 Quebec gift amount: the first
// 2,000.00, and 1.2 times the rest (the 24% credit on gifts above 2,000.00
// taken at the 20% rate): 2,000.00 + 1.2 x 1,000.00 = 3,200.00 on line 395
// with the other amounts; credit 20% x 3,200.00 = 640.00 (= 20% x 2,000 +
// 24% x 1,000).  Line 395 = 9,330.00 + 3,200.00 = 12,530.00; line 399 = 20%
// = 2,506.00; line 413 = 8,478.80 - 2,506.00 = 5,972.80.
TEST_F(QuebecReturnRunTest, GiftOfA48000Employee) {
  WriteSetup();
  LoadMembers("quebecreturn", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::map<uint16_t, int64_t> q03 = PageAmounts(1, "Q03");
  const std::map<uint16_t, int64_t> q04 = PageAmounts(1, "Q04");
  auto at = [](const std::map<uint16_t, int64_t>& m, uint16_t f) { return m.count(f) ? m.at(f) : 0; };
  EXPECT_EQ(at(q03, 389), 3'200'00);
  EXPECT_EQ(at(q03, 395), 12'530'00);
  EXPECT_EQ(at(q03, 399), 2'506'00);
  EXPECT_EQ(at(q04, 413), 5'972'80);
}

}  // namespace
