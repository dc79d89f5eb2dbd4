// Declarations of conditions of employment: the federal T2200 (pages S96
// and SB5) and the Quebec TP-64.3 (pages A96 and A97, or the TIA segments
// of the Quebec electronic return), read from section-94 records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "person/personslots.h"
#include "specialforms/employconditions.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

using testsupport::StreamItem;

std::string Group(const std::string& number, const std::string& items) {
  return StreamItem(9988, number) + items + StreamItem(9989, "");
}
// An Employ-ID value with its address group.
std::string EmployId(const std::string& id, const std::string& address = "") {
  return StreamItem(13423, id) + Group("105", address);
}
// A federal or Quebec condition with its detail group (none when empty).
std::string Fed(const std::string& value, const std::string& details = "") {
  return StreamItem(14625, value) + (details.empty() ? "" : Group("189", details));
}
std::string Que(const std::string& value, const std::string& details = "") {
  return StreamItem(14626, value) + (details.empty() ? "" : Group("190", details));
}
std::string Record(const std::string& name, const std::string& items) {
  return StreamItem(9998, "94") + StreamItem(13272, name) + items + StreamItem(9999, "");
}
// Employment expenses that leave a claim in both returns: supplies of
// 500.00 of a general employee.
std::string Supplies() {
  return StreamItem(9998, "141") + StreamItem(14187, "2") + StreamItem(14191, "500.00 32") + StreamItem(9999, "");
}

struct Page {
  std::string code;
  uint8_t number = 0;
  std::vector<uint16_t> marks;
  std::vector<std::pair<uint16_t, std::string>> texts;
  bool Marked(uint16_t f) const {
    for (uint16_t m : marks)
      if (m == f) return true;
    return false;
  }
  std::string TextOf(uint16_t f) const {
    for (const auto& [field, text] : texts)
      if (field == f) return text;
    return "";
  }
};

class EmployConditions : public efiletest::EfileTest {
 protected:
  void Load(const std::string& records, bool quebec = false) {
    std::string stream = StreamItem(100, "7") + records;
    std::vector<int> sections;
    for (size_t at = stream.find(StreamItem(9998, "94")); at != std::string::npos;
         at = stream.find(StreamItem(9998, "94"), at + 1))
      sections.push_back(94);
    if (stream.find(StreamItem(9998, "141")) != std::string::npos) sections.push_back(141);
    LoadClientData(stream, sections);
    PersonSlots[0].QuebecReturn = quebec ? 1 : 0;
  }

  template <typename F>
  std::vector<Page> Printed(F f) {
    SetOutputMode(kModePrint);
    SelectOutputSlot(queue_);
    const std::string bytes = Written(f);
    std::string error;
    std::vector<Page> pages;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) pages.push_back({r.page, r.instance1, {}, {}});
      if (pages.empty()) continue;
      if (r.tag == kTagMark) pages.back().marks.push_back(r.field);
      if (r.tag == kTagText) pages.back().texts.push_back({r.field, r.text});
    }
    EXPECT_EQ(error, "");
    return pages;
  }

  std::vector<std::string> Filed() {
    SetOutputMode(kModeX12);
    SelectOutputSlot(EfileOutputSlot);
    ReturnJurisdiction = 1;
    auto segs = SegmentsOf([] { WriteTP643(kConditionsFile); });
    ReturnJurisdiction = 0;
    return segs;
  }

  static bool Has(const std::vector<std::string>& segs, const std::string& s) {
    for (const auto& x : segs)
      if (x == s) return true;
    return false;
  }
};

TEST_F(EmployConditions, T2200PrintedPerDeclaringEmployerAndNumberedOverThem) {
  // Employ-ID 3 is not a declaring employer: it is skipped and takes no
  // number; a record without conditions is skipped as well.
  Load(Record("Transport Nord", EmployId("3") + Fed("1")) + Record("No conditions", EmployId("9")) +
       Record("Alpha Freight", EmployId("9") + Fed("1")) + Record("Beta Lines", Fed("2")));
  const auto pages = Printed([] { WriteT2200(kConditionsPrint); });
  ASSERT_EQ(pages.size(), 4u);
  const char* codes[] = {"S96", "SB5", "S96", "SB5"};
  const uint8_t numbers[] = {0, 0, 1, 1};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].code, codes[i]) << i;
    EXPECT_EQ(pages[i].number, numbers[i]) << i;
  }
  EXPECT_EQ(pages[0].TextOf(65001), "T2200 - Alpha Freight");
  EXPECT_EQ(pages[2].TextOf(65001), "T2200 - Beta Lines");

  // Without the print flag nothing is written.
  EXPECT_TRUE(Printed([] { WriteT2200(0); }).empty());
}

TEST_F(EmployConditions, T2200MarksOfTheConditions) {
  struct Case {
    const char* name;
    std::string conditions;
    std::vector<uint16_t> marked, notMarked;
  };
  const Case cases[] = {
      // Condition 4 without the vehicle answer: 400 and the "no" of 406.
      {"vehicle not answered", Fed("4"), {400, 407, 900}, {401, 406, 901}},
      {"vehicle given", Fed("4", StreamItem(14722, "1")), {400, 406}, {407}},
      // Condition 9 runs the other way: 901 when set, 900 when not.
      {"condition 9", Fed("9"), {901, 401, 407}, {900}},
      // Values outside 1 to 20 set nothing.
      {"out of range", Fed("25") + Fed("0"), {101, 201, 401, 407, 900, 1211}, {100, 901}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Record("Gamma", EmployId("10") + c.conditions));
    const auto pages = Printed([] { WriteT2200(kConditionsPrint); });
    ASSERT_EQ(pages.size(), 2u);
    std::vector<uint16_t> marks = pages[0].marks;
    marks.insert(marks.end(), pages[1].marks.begin(), pages[1].marks.end());
    Page all{"", 0, marks, {}};
    for (uint16_t m : c.marked) EXPECT_TRUE(all.Marked(m)) << "mark " << m;
    for (uint16_t m : c.notMarked) EXPECT_FALSE(all.Marked(m)) << "mark " << m;
    EXPECT_EQ(marks.size(), 20u);  // one mark per question
  }
}

TEST_F(EmployConditions, T2200EmployerAddressAndTitle) {
  Load(Record("Delta", EmployId("12", StreamItem(11029, "5 Rue Principale") + StreamItem(11030, "Laval") +
                                          StreamItem(11031, "6") + StreamItem(11032, "H7N 1A1") +
                                          StreamItem(13664, "(450) 555-0199 ext 12")) +
                           StreamItem(13935, "Driver") + StreamItem(13936, "Deliveries") + Fed("1")));
  const auto pages = Printed([] { WriteT2200(kConditionsPrint); });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].TextOf(20), "5 Rue Principale, Laval(ON), H7N 1A1");
  EXPECT_EQ(pages[0].TextOf(30), "Driver, Deliveries");
  EXPECT_EQ(pages[1].TextOf(1102), "(450) 555-0199");  // cut to 14 characters
}

TEST_F(EmployConditions, Tp643RatesAndConditionBits) {
  EXPECT_EQ(Tp643RateValue(0.125), 1250);
  EXPECT_EQ(Tp643RateText(0.125), "12.50");
  // 0.57 x 10000 is 5699.999... in binary: rounded, not truncated.
  EXPECT_EQ(Tp643RateValue(0.57), 5700);
  EXPECT_EQ(Tp643RateValue(0.29), 2900);
  EXPECT_EQ(Tp643RateValue(std::nan("")), -1);
  EXPECT_EQ(Tp643RateValue(std::numeric_limits<double>::infinity()), -1);
  EXPECT_EQ(Tp643RateValue(-0.1), -1);
  EXPECT_EQ(Tp643RateText(std::nan("")), "");
  const struct {
    int32_t value;
    int bit;
  } bits[] = {{1, 0}, {12, 11}, {13, 11}, {17, 15}, {18, 16}, {19, 19}, {20, 17}, {21, 18}, {0, -1}, {22, -1},
              {-5, -1}};
  for (const auto& b : bits) EXPECT_EQ(Tp643ConditionBit(b.value), b.bit) << b.value;
}

TEST_F(EmployConditions, Tp643FilesTwoFormsOfThoseProduced) {
  // The first record has no Quebec condition: no form, no number.  The next
  // three make forms 1, 2 and 3: the first two are filed, then "TP643" "1".
  const std::string records = Record("Sans conditions", EmployId("9")) + Record("Un", EmployId("9") + Que("1")) +
                              Record("Deux", EmployId("11") + Que("5", StreamItem(14638, "57 17"))) +
                              Record("Trois", EmployId("12") + Que("2"));
  Load(records + Supplies(), true);
  const auto segs = Filed();
  EXPECT_TRUE(Has(segs, "TIA*R11*1")) << "form 1, question 1";
  EXPECT_TRUE(Has(segs, "TIA*R52*1")) << "form 2, question 5";
  EXPECT_TRUE(Has(segs, "TIA*R5A2*5700")) << "57 % as 5700";
  EXPECT_TRUE(Has(segs, "TIA*TP643*1"));
  EXPECT_FALSE(Has(segs, "TIA*R23*1")) << "the third form is not filed";
  EXPECT_EQ(segs.back(), "TIA*TP643*1");

  // In print all three are printed, numbered 0, 1 and 2.
  ReturnJurisdiction = 1;
  const auto pages = Printed([] { WriteTP643(kConditionsPrint); });
  ReturnJurisdiction = 0;
  ASSERT_EQ(pages.size(), 6u);
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].code, i % 2 == 0 ? "A96" : "A97") << i;
    EXPECT_EQ(pages[i].number, i / 2) << i;
  }
  EXPECT_EQ(pages[2].TextOf(2134), "57.00");
}

TEST_F(EmployConditions, Tp643NeedsQuebecEmploymentExpenses) {
  // No employment expenses: no form at all.
  Load(Record("Un", EmployId("9") + Que("1")), true);
  EXPECT_TRUE(Filed().empty());
  // Duties 9 with Employment-Exp 6: no form for anyone.
  Load(Record("Un", EmployId("9") + Que("1")) + StreamItem(9998, "141") + StreamItem(14187, "6") +
           StreamItem(14190, "9") + StreamItem(14191, "500.00 32") + StreamItem(9999, ""),
       true);
  EXPECT_TRUE(Filed().empty());
}

TEST_F(EmployConditions, Tp643TextsCannotBreakTheSegment) {
  Load(Record("Nord*Sud:Est", EmployId("11", StreamItem(13664, "555-01")) + Que("1")) + Supplies(), true);
  const auto segs = Filed();
  // The name goes into TIA03 with the separators blanked.
  bool found = false;
  for (const auto& s : segs) {
    if (s.rfind("TIA*RE1*", 0) != 0) continue;
    found = true;
    EXPECT_EQ(s.find(':'), std::string::npos) << s;
    EXPECT_EQ(std::count(s.begin(), s.end(), '*'), 3) << s;
  }
  EXPECT_TRUE(found);
  // A telephone number that cannot give ten digits is not filed.
  for (const auto& s : segs) EXPECT_NE(s.rfind("TIA*RF1", 0), 0u) << s;
  // Without an Officer, the employer's name signs.
  bool signer = false;
  for (const auto& s : segs) signer = signer || s.rfind("TIA*RI1*", 0) == 0;
  EXPECT_TRUE(signer);
}

}  // namespace
