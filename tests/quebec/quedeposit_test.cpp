// The Quebec direct-deposit request: page A87, the bank numbers on the
// Quebec cover page and the TIA items of the Quebec transmission.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "output/outputmode.h"
#include "person/personslots.h"
#include "quebec/pages/quedeposit.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

// A section-17 entry; address, when given, follows the bank name in its
// group (street, city, province code, postal code; empty ones left out).
std::string Entry(const char* kind, const char* branch, const char* institution, const char* account,
                  const char* bank = nullptr, Strings address = {}) {
  // The entry is a bracketed run of items: 9998 opens the section and 9999 closes it, so several
  // entries can be joined into one stream.
  std::string s = StreamItem(9998, "17") + StreamItem(12593, kind) + StreamItem(12572, branch) +
                  StreamItem(12571, institution) + StreamItem(12573, account);
  // Without a bank name the whole group is left out, and an address passed with it is ignored.
  if (bank) {
    s += StreamItem(14282, bank) + StreamItem(9988, "105");
    const uint16_t codes[] = {11029, 11030, 11031, 11032};
    // The position in the list picks the item code, so a missing part must be passed as an empty
    // string to hold its place: {"Rue A", "", "", "G1A 0A1"} yields only 11029 and 11032.
    for (size_t i = 0; i < address.size() && i < 4; ++i)
      if (!address[i].empty()) s += StreamItem(codes[i], address[i]);
    s += StreamItem(9989, "");
  }
  return s + StreamItem(9999, "");
}

class QueDepositTest : public efiletest::EfileTest {
 protected:
  // The count must equal the number of entries joined in the text, since it sets how many times
  // section 17 is listed for the loader. The identity texts are those the page prints in fields 20
  // to 22, 100 and 101.
  void Data(const std::string& entries, int count) {
    LoadClientData(StreamItem(100, "1") + entries, std::vector<int>(static_cast<size_t>(count), 17), 1009);
    PersonSlots[0].IdTexts[kIdTextLastName] = "Roy";
    PersonSlots[0].IdTexts[kIdTextFirstName] = "Ann";
    PersonSlots[0].IdTexts[kIdTextSin] = "123456789";
    PersonSlots[0].IdTexts[kIdTextPhone] = "5145550000";
    PersonSlots[0].IdTexts[kIdTextSignDate] = "2006-04-28";
    SelectPerson(0);
  }

  // The print records of outQueA87(flags) as "page X" and "field text"
  // lines.
  Strings Printed(uint32_t flags) {
    // The mode is set before the call because the same function writes page records in print mode
    // and segments in X12 mode.
    SetOutputMode(kModePrint);
    const std::string bytes = Written([flags] { outQueA87(flags); });
    std::string error;
    Strings out;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) out.push_back("page " + r.page);
      // Records other than page starts and texts are dropped, so the expected lists show only
      // these two kinds, in the order written.
      if (r.tag != kTagText) continue;
      out.push_back(std::to_string(r.field) + " " + r.text);
    }
    // A decoding error fails the test here, but the lines read so far are still returned and
    // compared.
    EXPECT_EQ(error, "");
    return out;
  }

  Strings Transmitted() {
    SetOutputMode(kModeX12);
    return SegmentsOf([] { outQueA87(8); });
  }
};

TEST_F(QueDepositTest, PrintedPageWithBankAddress) {
  // The branch is padded to five digits and the institution to three, while the account keeps its
  // own leading zero. Province code "1" is printed as "QC".
  Data(Entry("2", "123", "4", "0098765", "Caisse Centre", {"1 rue Principale", "Laval", "1", "H7N 1A1"}), 1);
  const Strings expected = {"page A87",  "20 Roy",           "21 Ann",        "22 123456789",
                            "515 00123", "516 004",          "517 0098765",   "30 Caisse Centre",
                            "31 1 rue Principale",           "32 Laval",      "33 QC",
                            "34 H7N 1A1", "100 2006-04-28",        "101 5145550000"};
  EXPECT_EQ(Printed(1), expected);
  EXPECT_EQ(PersonSlots[0].QueDirectDepositPageCount, 1u);
}

TEST_F(QueDepositTest, AddressItemsNotFoundAreNotWritten) {
  // No bank name: no 30 to 34 at all; a group without city and province.
  Data(Entry("6", "1", "2", "3") + Entry("6", "1", "2", "3", "Banque", {"Rue A", "", "", "G1A 0A1"}), 2);
  // Each entry gets a page of its own with the identity repeated. On the second, fields 32 and 33
  // are skipped rather than written blank, and the postal code stays in 34.
  const Strings expected = {"page A87", "20 Roy",     "21 Ann",   "22 123456789",   "515 00001", "516 002",
                            "517 3",    "100 2006-04-28",   "101 5145550000",
                            "page A87", "20 Roy",     "21 Ann",   "22 123456789",   "515 00001", "516 002",
                            "517 3",    "30 Banque",  "31 Rue A", "34 G1A 0A1",     "100 2006-04-28",  "101 5145550000"};
  EXPECT_EQ(Printed(1), expected);
  EXPECT_EQ(PersonSlots[0].QueDirectDepositPageCount, 2u);
}

TEST_F(QueDepositTest, OtherDepositKindsWriteNothing) {
  for (const char* kind : {"1", "3", "5", "0"}) {
    SCOPED_TRACE(kind);
    Data(Entry(kind, "123", "4", "99"), 1);
    // Both flags go into one call, so neither the page nor the cover numbers may appear for these
    // kinds.
    EXPECT_EQ(Printed(1 | 4), Strings{});
    EXPECT_EQ(Transmitted(), Strings{});
    EXPECT_EQ(PersonSlots[0].QueDirectDepositPageCount, 0u);
  }
  Data("", 0);
  EXPECT_EQ(Printed(1), Strings{});
}

TEST_F(QueDepositTest, CoverAndTransmissionTakeTheFirstQualifyingEntryOnly) {
  // A federal-only entry first, then two Quebec entries.
  const std::string entries = Entry("1", "55555", "555", "5") + Entry("6", "123", "4", "111") +
                              Entry("2", "777", "8", "222");
  // The kind 1 entry is passed over, and the search ends at the kind 6 entry: branch 123 is
  // written, 777 is not.
  Data(entries, 3);
  EXPECT_EQ(Printed(4), (Strings{"515 00123", "516 004", "517 111"}));
  // Writing the numbers on the cover leaves the count of A87 pages alone.
  EXPECT_EQ(PersonSlots[0].QueDirectDepositPageCount, 0u);
  EXPECT_EQ(Transmitted(), (Strings{"TIA*515**00123", "TIA*516**004", "TIA*517**111"}));
}

// Five and three digits are minimum widths: longer numbers come out whole, since cutting them
// would name another branch or institution.
TEST_F(QueDepositTest, WideNumbersKeepAllTheirDigits) {
  Data(Entry("2", "1234567", "12345", "42"), 1);
  EXPECT_EQ(Printed(4), (Strings{"515 1234567", "516 12345", "517 42"}));
  EXPECT_EQ(Transmitted(), (Strings{"TIA*515**1234567", "TIA*516**12345", "TIA*517**42"}));
}

// The asterisk separates the elements of a segment, so one inside the account would shift what
// follows. It and the colon each become a space, which keeps "12 34 5" a single element.
TEST_F(QueDepositTest, AccountTextCannotBreakTheSegment) {
  Data(Entry("2", "1", "2", "12*34:5"), 1);
  EXPECT_EQ(Transmitted(), (Strings{"TIA*515**00001", "TIA*516**002", "TIA*517**12 34 5"}));
}

}  // namespace
