// The texts of business statements through the real engine in test mode,
// read back from the stored print queue and transmissions.  The members of
// tests/fixtures/statementtexts give their descriptions as the web input
// gives them: "amount code", the description mark and the text.
//   1. A Quebec sole proprietor: sales 50,000.00 and 1,000.00 of other
//      income "Scrap metal" (code 4); cost of sales 2,000.00 "Subcontracts"
//      (code 6); expenses 17,500.00 and 500.00 of "Office supplies" (code
//      26); an adjustment of 250.00, "Prior year correction"; a car bought
//      on 15 March 2005 (class 10) with 3,000.00 of fuel and 400.00 of
//      other expenses, "Parking downtown" (kind 9).  No lease.
//   2. The same proprietor whose office supplies and car expense carry one
//      description of 109 characters holding & < > " * : and ^.
//   3. An Ontario non-resident filing the rental undertaking, with two
//      rentals (45 Elm St, Ottawa K1P 5G4: 12,000.00 of rents, 4,000.00 of
//      expenses; 12 Queen St, Toronto M5H 2N2: 9,000.00 and 3,000.00) and
//      then a business in Hamilton (1 King St, L8P 1A1).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "output/pagewriter.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/printrecord_decoder.h"

namespace {

// Member 2's description.
const std::string kLongDescription =
    "Ink & toner <HP> \"laser\"*colour:cartridges^black, bought for the office printers and copiers of the back "
    "room";

class StatementTextsRunTest : public testmoderun::TestModeRun {
 protected:
  // The records of page code in member's stored print queue.
  std::vector<testsupport::DecodedRecord> Page(uint32_t member, const std::string& code) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::vector<testsupport::DecodedRecord> out;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == code;
      else if (inPage && r.line != "page end") out.push_back(r);
    }
    return out;
  }
  static std::vector<std::string> Lines(const std::vector<testsupport::DecodedRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.line);
    return out;
  }
  // The texts of field on the page, in order, as the record holds them.
  static std::vector<std::string> Texts(const std::vector<testsupport::DecodedRecord>& records, uint16_t field) {
    std::vector<std::string> out;
    for (const auto& r : records)
      if (r.tag == kTagText && r.field == field) out.push_back(r.text);
    return out;
  }
  // The line after the first line equal to line; "" when none.
  static std::string After(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == line) return lines[i + 1];
    return "";
  }

  // The text elements (TIA with an empty second element) of member's
  // Quebec transmission, by code, read by the X12 reader.
  std::map<std::string, std::string> QuebecTexts(uint32_t member) {
    std::map<std::string, std::string> texts;
    const std::string stored = Stored(kFileQuebecEfile, member);
    EXPECT_GT(stored.size(), testmoderun::kHeaderSize) << "the Quebec e-file record is stored";
    if (stored.size() <= testmoderun::kHeaderSize) return texts;
    const x12check::Interchange x = x12check::CheckBare(stored.substr(testmoderun::kHeaderSize));
    EXPECT_TRUE(x.ok()) << x.error;
    for (const auto& s : x.segments) {
      if (s[0] != "TIA" || !x12check::Element(s, 2).empty()) continue;
      EXPECT_EQ(s.size(), 4u) << "a text element is code, empty, text";
      texts[x12check::Element(s, 1)] = x12check::Element(s, 3);
    }
    return texts;
  }
};

TEST_F(StatementTextsRunTest, DescribedLinesPrintAndFileTheirTexts) {
  WriteSetup();
  LoadMembers("statementtexts", 1);
  ASSERT_EQ(Run({"1"}), 0);

  // T2124: other income (205), cost of sales (215), the other expense on
  // 800 with its amount, the adjustment (830); no "98" in their place.
  const auto s26 = Lines(Page(1, "S26"));
  EXPECT_EQ(Texts(Page(1, "S26"), 205), std::vector<std::string>{"Scrap metal"}) << ::testing::PrintToString(s26);
  EXPECT_EQ(Texts(Page(1, "S26"), 215), std::vector<std::string>{"Subcontracts"});
  EXPECT_EQ(Texts(Page(1, "S26"), 800), std::vector<std::string>{"Office supplies"});
  EXPECT_EQ(After(s26, "text 800 \"Office supplies\""), "amount 9270 500.00");
  EXPECT_EQ(Texts(Page(1, "S26"), 830), std::vector<std::string>{"Prior year correction"});
  for (const char* code : {"code 205 98", "code 215 98", "code 800 98"})
    EXPECT_EQ(std::count(s26.begin(), s26.end(), code), 0) << code;

  // The vehicle chart: the kind-9 expense with its description.
  EXPECT_EQ(Texts(Page(1, "SB3"), 1412), std::vector<std::string>{"Parking downtown"});

  // TP-80 (field base 2000): other income 1281, cost of sales 2141, the
  // other expense 2247.
  const auto a95 = Page(1, "A95");
  EXPECT_EQ(Texts(a95, 1281), std::vector<std::string>{"Scrap metal"}) << ::testing::PrintToString(Lines(a95));
  EXPECT_EQ(Texts(a95, 2141), std::vector<std::string>{"Subcontracts"});
  EXPECT_EQ(Texts(a95, 2247), std::vector<std::string>{"Office supplies"});

  // The Quebec transmission describes the income, the cost of sales and
  // the other expenses of the TP-80 (prefix U); the federal one files the
  // other expenses as the amount 9270 alone, in dollars.
  const auto texts = QuebecTexts(1);
  EXPECT_EQ(texts.count("U12A") ? texts.at("U12A") : "", "Scrap metal");
  EXPECT_EQ(texts.count("U14A") ? texts.at("U14A") : "", "Subcontracts");
  EXPECT_EQ(texts.count("U24A") ? texts.at("U24A") : "", "Office supplies");
  const auto federal = TransmittedLines(1, false);
  EXPECT_EQ(federal.count("9270") ? federal.at("9270") : "", "500");
}

// A description longer than its field, holding markup and delimiter
// characters: the pages keep it byte for byte (the vehicle chart cuts it
// at its 80 characters); the Quebec element "24A" takes its first 69
// characters with "*", ":" and "^" blanked, and the segment still reads as
// one code, an empty element and the text.
TEST_F(StatementTextsRunTest, ALongDescriptionWithDelimitersIsCutAndGuarded) {
  WriteSetup();
  LoadMembers("statementtexts", 2);
  ASSERT_EQ(Run({"2"}), 0);
  EXPECT_EQ(Texts(Page(2, "S26"), 800), std::vector<std::string>{kLongDescription});
  EXPECT_EQ(Texts(Page(2, "A95"), 2247), std::vector<std::string>{kLongDescription});
  EXPECT_EQ(Texts(Page(2, "SB3"), 1412), std::vector<std::string>{kLongDescription.substr(0, 80)});
  const auto texts = QuebecTexts(2);
  EXPECT_EQ(texts.count("U24A") ? texts.at("U24A") : "",
            "Ink & toner <HP> \"laser\" colour cartridges black, bought for the offi");
}

// Each rental keeps its own address on the non-resident page, though the
// business statement was read after both.
TEST_F(StatementTextsRunTest, EachRentalKeepsItsOwnAddressOnTheNonResidentPage) {
  WriteSetup();
  LoadMembers("statementtexts", 3);
  ASSERT_EQ(Run({"3"}), 0);
  const auto s95 = Page(3, "S95");
  EXPECT_EQ(Texts(s95, 200), (std::vector<std::string>{"45 Elm St", "12 Queen St"}))
      << ::testing::PrintToString(Lines(s95));
  EXPECT_EQ(Texts(s95, 201), (std::vector<std::string>{"Ottawa", "Toronto"}));
  EXPECT_EQ(Texts(s95, 203), (std::vector<std::string>{"K1P 5G4", "M5H 2N2"}));
  // Gross rents and the net of each property (rents less expenses).
  const auto lines = Lines(s95);
  EXPECT_EQ(After(lines, "text 203 \"K1P 5G4\""), "amount 205 12000.00");
  EXPECT_EQ(After(lines, "text 203 \"M5H 2N2\""), "amount 205 9000.00");
}

// A bought car has no lease: its leasing chart shows no lease days, and
// two runs on different days store the same statement pages.
TEST_F(StatementTextsRunTest, ABoughtCarPrintsNoLeaseDaysWhateverTheDay) {
  WriteSetup();
  LoadMembers("statementtexts", 1);
  std::map<std::string, std::vector<std::string>> first;
  for (const char* now : {"2006-03-01T10:00:07", "2006-04-20T09:00:00"}) {
    SCOPED_TRACE(now);
    ASSERT_EQ(Run({"1"}, now), 0);
    for (const char* code : {"S26", "SB3", "A95"}) {
      const auto lines = Lines(Page(1, code));
      EXPECT_FALSE(lines.empty()) << code;
      if (first.count(code) == 0) first[code] = lines;
      else EXPECT_EQ(lines, first[code]) << code;
    }
    EXPECT_EQ(After(Lines(Page(1, "SB3")), "group 3000"), "group end");
  }
}

}  // namespace
