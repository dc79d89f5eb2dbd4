// Requests to adjust a return (pages S69 and A69), income averaging (page
// A48) and the non-resident trust forms T1141 (S73) and T1142 (S60), read
// back from the print records they write.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/adjustments.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

// Wraps items between a 9988 item carrying the section number and an empty 9989 item. The tests
// place such a group right after the item it details, for instance a Change after its line number.
std::string Group(int section, const std::string& items) {
  return StreamItem(9988, std::to_string(section)) + items + StreamItem(9989, "");
}

// A written record as a row of its page: the group it is in and the value.
struct Row {
  // Number of the group start most recently read, or 0 for a row outside a group. Start and end
  // rows carry their own group's number.
  uint16_t group;
  uint8_t tag;
  uint16_t field;
  // Cents for the two amount tags. For small numbers and coded rows, Decode stores the record's
  // number or code here instead, so one field serves each numeric tag.
  int64_t amount;
  std::string text;
};
// Rows stay flat in the order written; Groups and Values pick out what a test needs. Decode fills
// this aggregate by position, so the order of code, instance and rows matters.
struct Page {
  std::string code;
  int instance;
  std::vector<Row> rows;
  // The values of field, in order (amounts as cents, texts and marks as
  // texts: a mark is "x").
  std::vector<std::string> Values(uint16_t field) const {
    // The search ignores groups, so a field that repeats in several groups gives one value for
    // each occurrence.
    std::vector<std::string> out;
    for (const Row& r : rows) {
      if (r.field != field) continue;
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) out.push_back(std::to_string(r.amount));
      else if (r.tag == kTagMark) out.push_back("x");
      else if (r.tag == kTagSmallNumber || r.tag == kTagCoded) out.push_back(std::to_string(r.amount));
      else out.push_back(r.text);
    }
    return out;
  }
  // Gives the first occurrence, and "" when the field is absent. A missing field and an empty text
  // therefore look alike; where a test must prove absence it checks Values(field).empty().
  std::string Value(uint16_t field) const {
    const auto v = Values(field);
    return v.empty() ? "" : v.front();
  }
  // The rows of each instance of group.
  std::vector<std::vector<Row>> Groups(uint16_t group) const {
    // A start row opens a new inner vector and is not copied into it. The rows that follow are
    // appended, including the end row, because Decode still gives that one the group's number.
    std::vector<std::vector<Row>> out;
    // Used only to tell that a start row has been seen. Without that check, out.back() could be
    // called on an empty vector, for example when asking for group 0.
    int last = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].group != group) continue;
      if (rows[i].tag == kTagGroupStart) {
        out.emplace_back();
        last = static_cast<int>(i);
      } else if (last >= 0) {
        out.back().push_back(rows[i]);
      }
    }
    return out;
  }
};

std::vector<Page> Decode(const std::string& bytes) {
  std::string error;
  const auto records = testsupport::DecodeRecords(bytes, &error);
  // EXPECT rather than ASSERT, because this function returns a value: a decoding error fails the
  // test, but the records read so far are still turned into pages.
  EXPECT_TRUE(error.empty()) << error;
  std::vector<Page> pages;
  uint16_t group = 0;
  for (const auto& r : records) {
    if (r.tag == kTagPageStart) {
      pages.push_back({r.page, r.instance1, {}});
      // A new page starts outside any group, even if the previous page left one open.
      group = 0;
      continue;
    }
    // Records ahead of the first page start belong to no page and are dropped.
    if (pages.empty()) continue;
    // Set before the row is built, so that the start row already carries the new group's number.
    if (r.tag == kTagGroupStart) group = r.number;
    Row row{group, r.tag, r.field, r.amount, r.text};
    if (r.tag == kTagSmallNumber) row.amount = r.number;
    if (r.tag == kTagCoded) row.amount = r.code;
    pages.back().rows.push_back(row);
    // Reset only after the row is stored, so the end row still counts as part of the group. Only
    // one level is tracked: after an end, rows fall back to group 0, not to an enclosing group.
    if (r.tag == kTagGroupEnd) group = 0;
  }
  return pages;
}

// One field of a group's rows as text.
std::string In(const std::vector<Row>& rows, uint16_t field) {
  // The first matching row wins. Unlike Page::Values, a coded row gives its text here and not its
  // code. Amounts are in cents, so 10.00 reads as "1000".
  for (const Row& r : rows) {
    if (r.field != field || r.tag == kTagGroupStart) continue;
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64 || r.tag == kTagSmallNumber) return std::to_string(r.amount);
    if (r.tag == kTagMark) return "x";
    return r.text;
  }
  return "";
}

// Holds one applicant in slot 0. A test calls Give to load the input and open the print queue,
// then Pages to run a writer and decode what it wrote, and may then look at the counters left in
// PersonSlots[0].
class Forms : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    // The applicant stream is set outside the fixture object, so it has to be released here or it
    // would outlast the test.
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  void Give(int section, const std::string& instances) {
    SetApplicantStream(instances);
    // The count is 1 even when the stream holds several instances. The tests with three instances
    // still get pages from the later ones.
    PersonSlots[0].sectionCounts[section] = 1;
    PersonRecord& p = PersonSlots[0];
    p.IdTexts[kIdTextFirstName] = "Marc";
    p.IdTexts[kIdTextLastName] = "Tremblay";
    p.IdTexts[kIdTextSin] = "130 692 544";
    p.IdTexts[kIdTextPhone] = "613-555-0101";
    p.IdTexts[kIdTextStreet] = "125 Rideau St";
    p.IdTexts[kIdTextCity] = "Ottawa";
    p.IdTexts[kIdTextPostCode] = "K1N 5X1";
    p.IdTexts[7] = "613-555-0199";  // office
    p.IdNumbers[kIdValueProvince] = 6;
    SelectPerson(0);
    // Give may run several times in one test, as in the loop over adjustment cases, but the queue
    // is opened only once. A failed ASSERT leaves Give alone; the calling test carries on.
    if (!opened_) {
      ASSERT_GE(OpenQueue(), 0);
      opened_ = true;
    }
  }
  bool opened_ = false;
  // Accepts a writer function or a lambda. Give has to come first, since it loads the stream and
  // opens the queue.
  template <typename F>
  std::vector<Page> Pages(F f) {
    return Decode(Written(f));
  }
};

// ---- Adjustment requests ----

constexpr uint16_t kT1Adjust = 11028, kYearT1a = 13637, kOtherLineNo = 13381, kLineNumber = 14586,
                   kLineNumberQ = 14587, kOld = 13382, kNew = 13383, kPhone = 13943, kAddressAdj = 14295,
                   kStreetM = 11029, kProvinceM = 11031, kInfo = 13376, kDetails = 13380;

// Kind "5" gives a federal page S69 and "6" a Quebec page A69; "3" gives no page. The year is
// fixed at 2004, before the tax year, which is why the current-year counter stays at 0.
std::string Request(const char* kind, const std::string& items) {
  return SectionInstance(103, StreamItem(kT1Adjust, kind) + StreamItem(kYearT1a, "2004") + items);
}
std::string Change(const char* oldAmount, const char* newAmount) {
  return Group(97, StreamItem(kOld, oldAmount) + StreamItem(kNew, newAmount));
}

// The two pages show a decrease differently. From 1,000.00 to 800.00, S69 prints "-" in field 25
// and a positive 20000 in field 23, while A69 prints "+" and -20000. Equal amounts take "+" with
// 0.
TEST_F(Forms, AdjustmentRequestChanges) {
  struct Case {
    const char* name;
    const char* kind;
    const char* oldAmount;
    const char* newAmount;
    const char* page;
    const char* sign;
    int64_t change;
  } cases[] = {
      {"federal decrease", "5", "1000.00", "800.00", "S69", "-", 200'00},
      {"Quebec decrease shows a negative change", "6", "1000.00", "800.00", "A69", "+", -200'00},
      {"equal amounts", "5", "500.00", "500.00", "S69", "+", 0},
      {"federal increase", "5", "800.00", "1000.00", "S69", "+", 200'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text of an "other line" item is split at its number: "121 Interest income" gives "121"
    // in field 20 and the rest in field 21.
    Give(103, Request(c.kind, StreamItem(kOtherLineNo, "121 Interest income") + Change(c.oldAmount, c.newAmount)));
    const auto pages = Pages(WriteAdjustmentRequest);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].code, c.page);
    const auto lines = pages[0].Groups(1100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(In(lines[0], 20), "121");
    EXPECT_EQ(In(lines[0], 21), "Interest income");
    EXPECT_EQ(In(lines[0], 25), c.sign);
    EXPECT_EQ(In(lines[0], 23), std::to_string(c.change));
    EXPECT_EQ(pages[0].Value(1), "2004");
    // Releases this case's stream before the next Give sets another one.
    FreeApplicantStream();
  }
}

// Three instances, the second no request: pages numbered 0 and 2 by
// their instance; the listed lines come after those given by number; the
// counts grow by one a page.
TEST_F(Forms, AdjustmentRequestPagesAndFields) {
  Give(103,
       Request("5", StreamItem(kLineNumber, "7") + Change("10.00", "20.00") + StreamItem(kOtherLineNo, "130 Other") +
                        Change("0.00", "5.00") + StreamItem(kAddressAdj, "9") +
                        Group(105, StreamItem(kStreetM, "1 Bank St") + StreamItem(kProvinceM, "6")) +
                        StreamItem(kInfo, "1") + StreamItem(kPhone, "1") + StreamItem(kDetails, "Missed a slip")) +
           Request("3", "") +
           Request("6", StreamItem(kLineNumberQ, "4") + Change("30.00", "10.00") + StreamItem(kAddressAdj, "1") +
                            StreamItem(kInfo, "1") + StreamItem(kPhone, "2")));
  const auto pages = Pages(WriteAdjustmentRequest);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].code, "S69");
  EXPECT_EQ(pages[0].instance, 0);
  EXPECT_EQ(pages[1].code, "A69");
  EXPECT_EQ(pages[1].instance, 2);

  const Page& federal = pages[0];
  const auto fedLines = federal.Groups(1100);
  ASSERT_EQ(fedLines.size(), 2u);
  EXPECT_EQ(In(fedLines[0], 20), "130");
  EXPECT_EQ(In(fedLines[1], 20), "7");
  // 20.00 - 10.00 = 10.00, in cents.
  EXPECT_EQ(In(fedLines[1], 23), "1000");
  EXPECT_EQ(federal.Value(51), "x");  // a new address
  EXPECT_EQ(federal.Value(5), "1 Bank St");
  // Province code 6 is printed as its letters.
  EXPECT_EQ(federal.Value(7), "ON");
  EXPECT_EQ(federal.Value(60), "x");
  EXPECT_EQ(federal.Groups(1200).size(), 1u);
  EXPECT_EQ(federal.Value(41), "613-555-0199");
  EXPECT_EQ(federal.Value(42), "613-555-0101");
  EXPECT_EQ(federal.Value(4), "130 692 544");

  const Page& quebec = pages[1];
  EXPECT_EQ(quebec.Value(5), "125 Rideau St");  // the person's own address
  EXPECT_TRUE(quebec.Values(50).empty());
  EXPECT_EQ(quebec.Value(61), "x");  // Info 1 on a Quebec request
  EXPECT_TRUE(quebec.Values(41).empty());
  EXPECT_TRUE(quebec.Values(42).empty());
  EXPECT_EQ(quebec.Groups(1400).size(), 1u);
  EXPECT_EQ(quebec.Groups(1200).size(), 0u);

  const PersonRecord& p = PersonSlots[0];
  // Two, not three: the instance of kind 3 takes up position 1 in the page numbering but is not
  // counted.
  EXPECT_EQ(p.results[kResAdjustmentRequestCount], 2);
  EXPECT_EQ(p.AdjustmentPageCount[0], 1u);
  EXPECT_EQ(p.AdjustmentPageCount[1], 1u);
  EXPECT_EQ(p.AdjustmentCurrentYearCount[0], 0u);  // requests for 2004
}

// ---- Income averaging ----

TEST(AveragingTable, EntriesFindTheirSlots) {
  // The year slot is the year less 1978, so 1979 gives 1, 2000 gives 22 and 2004 gives 26, the
  // last slot. The kind slot is the kind less 1, held at 9, so kinds 10 and 14 share it. The tax
  // year itself is refused, yet a later year is moved to slot 26.
  struct Case {
    const char* name;
    int32_t year, kind;
    bool payments;
    bool added;
    int yearSlot, kindSlot;
    uint8_t marks;
  } cases[] = {
      {"2004 has the last slot", 2004, 1, false, true, 26, 0, kAveragingMarkA},
      {"1979 has the first printed slot", 1979, 3, false, true, 1, 2, kAveragingMarkA},
      {"the tax year is left out", 2005, 1, false, false, 0, 0, 0},
      {"a later year shares the last slot", 2007, 1, false, true, 26, 0, kAveragingMarkA},
      {"a year before 1979 is left out", 1970, 1, false, false, 0, 0, 0},
      {"kind 0 is left out", 2000, 0, false, false, 0, 0, 0},
      {"kind 7 marks B", 2000, 7, false, true, 22, 6, kAveragingMarkB},
      {"kind 10 marks C", 2000, 10, true, true, 22, 9, kAveragingMarkC},
      {"kinds above 10 share the last slot", 2000, 14, false, true, 22, 9, kAveragingMarkA},
      {"a payment of another kind has no mark", 2000, 2, true, true, 22, 1, 0},
  };
  // This is a plain TEST without the Forms fixture, so it sets the year itself; the cases for
  // 2004, 2005 and 2007 depend on it.
  TaxYear = 2005;
  InitYearParameters(2005);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AveragingTable t{};
    EXPECT_EQ(AddAveragingEntry(t, c.year, c.kind, 100'00, 5'00, c.payments), c.added);
    // Summing the whole table shows that a refused entry changed no cell, and that an accepted one
    // put its 100.00 + 5.00 in once and nowhere else.
    int64_t total = 0;
    for (auto& row : t)
      for (auto& cell : row) total += cell.principal + cell.interest;
    EXPECT_EQ(total, c.added ? 105'00 : 0);
    if (c.added) {
      EXPECT_EQ(t[c.yearSlot][c.kindSlot].principal, 100'00);
      EXPECT_EQ(t[c.yearSlot][c.kindSlot].marks, c.marks);
    }
  }
}

constexpr uint16_t kAveraging = 13564, kReceipt = 13565, kPayment = 13566, kPrincipal = 14432, kInterest = 14433;

// The year code is the year less 1900: "104" stands for 2004. A null principal or interest leaves
// the item out altogether, which differs from giving it as zero.
std::string Entry(uint16_t code, const char* yearCode, const char* principal, const char* interest) {
  std::string group;
  if (principal) group += StreamItem(kPrincipal, principal);
  if (interest) group += StreamItem(kInterest, interest);
  return StreamItem(code, yearCode) + Group(166, group);
}

// Receipts of 2005 (left out), 2004, 2003 of two kinds and one of a year
// code out of range; payments: 2004 with principal, 2003 with interest
// only (not listed).
TEST_F(Forms, AveragingPageListsByYear) {
  // The first instance is of kind 7 and the second of kind 2, so the order of the stream is the
  // reverse of the order expected within each year.
  Give(111, SectionInstance(111, StreamItem(kAveraging, "7") + Entry(kReceipt, "105", "900.00", nullptr) +
                                     Entry(kReceipt, "104", "1000.00", "50.00") +
                                     Entry(kReceipt, "103", "100.00", nullptr) +
                                     Entry(kPayment, "104", "300.00", "10.00") +
                                     Entry(kPayment, "103", nullptr, "20.00")) +
                SectionInstance(111, StreamItem(kAveraging, "2") + Entry(kReceipt, "103", "200.00", nullptr) +
                                         Entry(kReceipt, "2147483647", "1.00", nullptr)));
  // Set to 1 beforehand so that the 0 checked after the run shows a real change.
  ReturnJurisdiction = 1;
  const auto pages = Pages(WriteIncomeAveraging);
  EXPECT_EQ(ReturnJurisdiction, 0);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].code, "A48");
  const auto receipts = pages[0].Groups(1001);
  // Five receipts go in and four come out: the 900.00 of 2005 is the one missing.
  ASSERT_EQ(receipts.size(), 4u);
  // Within a year the kinds come in order: kind 2 before kind 7.
  EXPECT_EQ(In(receipts[0], 10), "2003");
  EXPECT_EQ(In(receipts[0], 11), "20000");
  EXPECT_EQ(In(receipts[0], 13), "x");
  EXPECT_EQ(In(receipts[1], 10), "2003");
  EXPECT_EQ(In(receipts[1], 11), "10000");
  EXPECT_EQ(In(receipts[1], 14), "x");
  // A year code beyond any year shares the last year's slot.
  EXPECT_EQ(In(receipts[2], 10), "2004");
  // The 1.00 with year code 2147483647. It is of kind 2, so it comes before the 1,000.00 of kind 7
  // in the same year.
  EXPECT_EQ(In(receipts[2], 11), "100");
  EXPECT_EQ(In(receipts[3], 10), "2004");
  EXPECT_EQ(In(receipts[3], 11), "100000");
  EXPECT_EQ(In(receipts[3], 12), "5000");
  const auto payments = pages[0].Groups(1002);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(In(payments[0], 20), "2004");
  EXPECT_EQ(In(payments[0], 21), "30000");
  EXPECT_EQ(In(payments[0], 22), "1000");
  EXPECT_EQ(In(payments[0], 23), "x");
}

// ---- Non-resident trusts ----

constexpr uint16_t kForeignInfo = 13552, kNonResTrust = 14027, kTrustee = 14021, kStreetNt = 14023,
                   kDistrib = 13874, kAmountNt = 14014, kReceiptNt = 14017, kDebt = 13875, kUnpaid = 14019,
                   kIntRate = 14020, kTrustParty = 14106, kNameTr = 14107, kTrustTrans = 14114, kNameTu = 14115,
                   kAmountTu = 14122, kTrustReturn = 14100;

// Kind "4" is used for the T1142 pages and "3" for T1141. A null name leaves the name item out.
std::string Trust(const char* kind, const char* name, const std::string& items = "") {
  std::string s = StreamItem(kForeignInfo, kind);
  if (name) s += StreamItem(kNonResTrust, name);
  return SectionInstance(125, s + items);
}

TEST_F(Forms, T1142PagesOfEachTrust) {
  const std::string longName = "Trust of the Long Name Beyond Thirty Chars";  // 42 characters
  Give(125, Trust("4", "Cayman Trust",
                  StreamItem(kTrustee, "Island Trustees") + Group(120, StreamItem(kStreetNt, "1 Bay St")) +
                      StreamItem(kDistrib, "1") +
                      Group(123, StreamItem(kAmountNt, "2500.00") + StreamItem(kReceiptNt, "1")) +
                      StreamItem(kDebt, "10000.00") +
                      Group(124, StreamItem(kUnpaid, "400.00 1") + StreamItem(kUnpaid, "100.00 1") +
                                     StreamItem(kUnpaid, "50.00 2") + StreamItem(kIntRate, "5"))) +
                Trust("3", nullptr) + Trust("4", longName.c_str()));
  const auto pages = Pages(WriteT1142);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].code, "S60");
  EXPECT_EQ(pages[0].instance, 0);
  // The second page is numbered 1 although its trust is the third instance. Pages are numbered as
  // they are written here, whereas adjustment requests keep the position of their instance.
  EXPECT_EQ(pages[1].instance, 1);
  EXPECT_EQ(pages[0].Value(65001), "T1142 - Cayman Trust");
  // The title keeps only the first 30 characters of the name after the form number.
  EXPECT_EQ(pages[1].Value(65001), "T1142 - " + longName.substr(0, 30));
  const Page& s60 = pages[0];
  EXPECT_EQ(s60.Value(1), "Cayman Trust");
  EXPECT_EQ(s60.Value(2), "Island Trustees");
  EXPECT_EQ(s60.Value(3), "1 Bay St");
  EXPECT_EQ(s60.Value(300), "250000");
  EXPECT_EQ(s60.Value(304), "x");
  EXPECT_EQ(s60.Value(402), "1000000");
  EXPECT_EQ(s60.Value(403), "50000");  // 400.00 + 100.00 of code 1
  // The unpaid item of code 2 is kept apart from the total of code 1.
  EXPECT_EQ(s60.Value(404), "5000");
  EXPECT_EQ(s60.Value(405), "5.00%");
  EXPECT_EQ(s60.Value(500), "Marc Tremblay");
  EXPECT_EQ(PersonSlots[0].T1142PageCount, 2u);
}

// An instance without a trust name gives no page; parties and transfers
// land under the fields of their kind.
TEST_F(Forms, T1141PartiesAndTransfers) {
  // The unnamed trust comes first, so instance 0 on the page shows that it used up no number.
  // Transfer kinds 2 and 4 land in fields 200 and 400, with the amount seven fields further on, as
  // in 207.
  Give(125, Trust("3", nullptr) +
                Trust("3", "Nassau Trust",
                      StreamItem(kTrustReturn, "1") + StreamItem(kTrustParty, "3") +
                          Group(126, StreamItem(kNameTr, "Beneficiary Co")) + StreamItem(kTrustTrans, "2") +
                          Group(121, StreamItem(kNameTu, "Loan one") + StreamItem(kAmountTu, "7000.00")) +
                          StreamItem(kTrustTrans, "4") + Group(121, StreamItem(kNameTu, "Nothing owed"))));
  const auto pages = Pages(WriteT1141);
  ASSERT_EQ(pages.size(), 1u);
  const Page& s73 = pages[0];
  EXPECT_EQ(s73.code, "S73");
  EXPECT_EQ(s73.instance, 0);
  EXPECT_EQ(s73.Value(65001), "T1141 - Nassau Trust");
  EXPECT_EQ(s73.Value(140), "x");
  EXPECT_EQ(s73.Value(80), "Beneficiary Co");
  EXPECT_EQ(s73.Value(200), "Loan one");
  EXPECT_EQ(s73.Value(207), "700000");
  EXPECT_EQ(s73.Value(400), "Nothing owed");
  // The transfer of kind 4 was given no amount, and its field is left out instead of being printed
  // as zero.
  EXPECT_TRUE(s73.Values(407).empty());
  EXPECT_EQ(s73.Value(102), "Tremblay");
  EXPECT_EQ(PersonSlots[0].results[kResT1141PageCount], 1);
}

}  // namespace
