// Page AA9 (Quebec business registration): the registration fee, the print
// page and its history record, the e-file form group with its limits, and
// hostile client texts in the transmission.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/personkey.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "investments/history.h"
#include "outputphase/efile/eligibility.h"
#include "outputphase/efile/fedtransmission.h"
#include "outputphase/efile/quetransmission.h"
#include "outputphase/efile/transmissions.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "quebec/pages/quebecaa9.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;
using testsupport::StreamItem;

constexpr int kQuebecEfile = 1009;

// Section 196 and its groups.
struct Info {
  int kind;
  std::vector<std::pair<uint16_t, std::string>> fields;
};

std::string Section196(const std::vector<std::pair<uint16_t, std::string>>& top, const std::vector<Info>& groups) {
  StreamBuilder b;
  b.Item(9998, "196");
  for (const auto& [code, text] : top) b.Item(code, text);
  for (const Info& g : groups) {
    b.Item(14737, std::to_string(g.kind)).Item(9988, "197");
    for (const auto& [code, text] : g.fields) b.Item(code, text);
    b.Item(9989, "\x7F");
  }
  b.Item(9999, "\x7F");
  return b.Bytes();
}

const std::vector<std::pair<uint16_t, std::string>> kTop = {
    {14734, "1143567890"}, {14735, "01-06-1999"}, {14736, "123456789"}};

// A registration with one group of every kind, two establishments and three
// other names.
std::vector<Info> EveryKind() {
  return {
      {1, {{14739, "Gagnon"}, {14740, "Luc"}, {14741, "5 rue Ste-Anne"}, {14742, "Qu\xE9" "bec"}, {14743, "1"},
           {14744, "G1R 4P5"}}},
      {2, {{14738, "1"}, {14745, "Comptable Inc."}, {14741, "10 boul. Laurier"}, {14742, "Sillery"},
           {14743, "17\xF1  Ailleurs"}, {14744, "G1S 1A1"}}},
      {3, {{14746, "Services de plomberie"}, {14746, "Vente de pi\xE8" "ces"}, {14748, "31-12-2005"}, {14747, "1"}}},
      {4, {{14738, "2"}, {14750, "1"}, {14749, "Plomberie Gagnon"}, {14741, "5 rue Ste-Anne"},
           {14742, "Qu\xE9" "bec"}, {14744, "G1R 4P5"}, {14746, "Plomberie"}}},
      {7, {{14738, "1"}, {14753, "Marie Roy"}, {14741, "1 rue A"}, {14742, "Laval"}, {14744, "h7a 1a1"}}},
      {8, {{14754, "8\xF1  Associ\xE9" "e"}, {14753, "Paul Roy"}, {14743, "6"}, {14744, "K1A 0B1"}}},
      {5, {{14751, "1"}, {14738, "1"}, {14750, "1"}, {14749, "Atelier"}}},
      {5, {{14738, "2"}, {14750, "1"}, {14749, "Comptoir"}}},
      {6, {{14751, "3"}, {14752, "Gagnon Plomberie"}}},
      {6, {{14738, "1"}, {14752, "Luc Plombier"}}},
      {6, {{14751, "7"}, {14752, "Troisi\xE8me nom"}}},
      {9, {{14753, "Luc Gagnon"}, {14741, "5 rue Ste-Anne"}, {14742, "Qu\xE9" "bec"}, {14743, "1"},
           {14744, "G1R 4P5"}}},
  };
}

// count groups of kind, each with a name.
std::vector<Info> Many(int kind, int count) {
  std::vector<Info> out;
  const uint16_t nameCode = kind == 5 ? 14749 : 14752;
  for (int i = 1; i <= count; ++i) out.push_back({kind, {{14751, std::to_string(i)}, {nameCode, "N" + std::to_string(i)}}});
  return out;
}

class QuebecAA9Test : public efiletest::EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    SelectHistBuffer(0);
  }

  // The applicant with section 196, the Quebec e-file slot open.
  void Load(const std::string& stream) {
    // The texts the page keeps point into the client data it replaces: a
    // person loaded again starts without them, as a new request does.
    PersonSlots[0].QueNeqText = nullptr;
    PersonSlots[0].QueRegistrationDateText = nullptr;
    LoadClientData(stream, {196}, kQuebecEfile);
    PersonRecord& p = PersonSlots[0];
    p.IdTexts[kIdTextLastName] = "Tremblay";
    p.IdTexts[kIdTextFirstName] = "Marc";
    p.IdTexts[kIdTextSignDate] = "30-04-2006";
    std::memset(p.EfileReasons, 0, sizeof p.EfileReasons);
    std::memset(p.EfileState, 0, sizeof p.EfileState);
    ReturnJurisdiction = 1;
  }

  std::vector<std::string> Efile() {
    return SegmentsOf([] { WriteQuebecAA9(kAA9Efile); });
  }

  std::vector<std::string> Print() {
    SetOutputMode(kModePrint);
    WriteQuebecAA9(kAA9Print);
    return Listing();
  }

  static int32_t Reason162() { return PersonSlots[0].EfileReasons[kEfileQuebec][kReasonMadeMore9PartD]; }

  static std::string History() {
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
};

// The fee of the calculation: the year's figure (32.00 for 2004 and 2005, 0
// from 2006), 0 when the business was registered in the tax year; no
// section 196 leaves the amount alone.
TEST_F(QuebecAA9Test, RegistrationFee) {
  const struct {
    const char* what;
    int32_t year;
    const char* date;  // null: no RegistrationDate
    bool section;
    int64_t fee;
  } cases[] = {
      {"registered years ago", 2005, "01-06-1999", true, 32'00},
      {"registered in the tax year", 2005, "15-03-2005", true, 0},
      {"registered the year before", 2005, "31-12-2004", true, 32'00},
      {"no date", 2005, nullptr, true, 32'00},
      {"2004", 2004, "01-06-1999", true, 32'00},
      {"registered in 2004 for 2004", 2004, "10-10-2004", true, 0},
      {"a year without the fee", 2006, "01-06-1999", true, 0},
      {"no section 196", 2005, "01-06-1999", false, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<uint16_t, std::string>> top = {{14734, "1143567890"}};
    if (c.date) top.push_back({14735, c.date});
    Load(c.section ? Section196(top, EveryKind()) : StreamItem(9998, "3") + StreamItem(9999, "\x7F"));
    TaxYear = c.year;
    InitYearParameters(c.year);
    CurResults[kResQueRegistrationFee] = -5;
    const std::string written = Written([] { WriteQuebecAA9(0); });
    EXPECT_EQ(CurResults[kResQueRegistrationFee], c.fee);
    EXPECT_EQ(written, "") << "the calculation writes nothing";
    EXPECT_EQ(Transmission(), "");
    EXPECT_EQ(Reason162(), 0);
    if (c.section) {
      ASSERT_NE(PersonSlots[0].QueNeqText, nullptr);
      EXPECT_EQ(std::string(PersonSlots[0].QueNeqText), "1143567890");
      EXPECT_EQ(PersonSlots[0].QueRegistrationDateText != nullptr, c.date != nullptr);
    }
    TaxYear = 2005;
    InitYearParameters(2005);
  }
}

// Without section 196 neither the page nor the form group is written.
TEST_F(QuebecAA9Test, NoSectionWritesNothing) {
  Load(StreamItem(9998, "3") + StreamItem(9999, "\x7F"));
  EXPECT_TRUE(Efile().empty());
  EXPECT_TRUE(Print().empty());
  EXPECT_EQ(History(), "");
  EXPECT_EQ(PersonSlots[0].QueNoReferenceNumber, 0);
}

// The whole form group, item by item: TIA*O<n>**<text> under the prefix O,
// TFS and FGS without it; postal codes without their blanks; O15 and O21
// (the province) and O54 (the establishment number) even when empty; one
// employee range gives the letter O; the cessation date as yyyymmdd; the
// tobacco items by removal and number; an other name without number has no
// O64 but its FGS*NOM.
TEST_F(QuebecAA9Test, EfileFormGroup) {
  Load(Section196(kTop, EveryKind()));
  const std::vector<std::string> expected = {
      "TFS*ABQ*REQ",
      "TIA*O1**1143567890",
      "TIA*O2**123456",  // the reference cut to 6
      "TIA*O4**Tremblay",
      "TIA*O5**Marc",
      "TIA*O10**Gagnon",
      "TIA*O11**Luc",
      "TIA*O13**5 rue Ste-Anne",
      "TIA*O14**Qu\xE9" "bec",
      "TIA*O16**G1R4P5",
      "TIA*O15**QC",
      "TIA*O18**1",
      "TIA*O17**Comptable Inc.",
      "TIA*O19**10 boul. Laurier",
      "TIA*O20**Sillery",
      "TIA*O22**G1S1A1",
      "TIA*O21",  // code 17 has no abbreviation
      "TIA*O41**Services de plomberie",
      "TIA*O42**Vente de pi\xE8" "ces",
      "TIA*O44**20051231",
      "TIA*O43**O",
      "TIA*O531**1",  // tobacco, not removed
      "TIA*O45**Plomberie Gagnon",
      "TIA*O49**5 rue Ste-Anne",
      "TIA*O50**Qu\xE9" "bec",
      "TIA*O51**G1R4P5",
      "TIA*O52**Plomberie",
      "TIA*O94**1",
      "TIA*O93**Marie Roy",
      "TIA*O95**1 rue A",
      "TIA*O96**Laval",
      "TIA*O97**h7a1a1",
      "TIA*O105**8",
      "TIA*O106**Associ\xE9" "e",
      "TIA*O107**Paul Roy",
      "TIA*O112**K1A0B1",
      "TIA*O111**ON",
      "FGS*ETA",
      "TIA*O54**1",
      "TIA*O56**1",
      "TIA*O631**2",  // removed
      "TIA*O55**Atelier",
      "FGS*ETA",
      "TIA*O54",
      "TIA*O631**1",  // kept, no number
      "TIA*O55**Comptoir",
      "FGS*NOM",
      "TIA*O64**3",
      "TIA*O65**Gagnon Plomberie",
      "FGS*NOM",
      "TIA*O66**1",
      "TIA*O65**Luc Plombier",
      "FGS*NOM",
      "TIA*O64**7",
      "TIA*O65**Troisi\xE8me nom",
  };
  EXPECT_EQ(Efile(), expected);
  EXPECT_EQ(PersonSlots[0].QueNoReferenceNumber, 0);
  EXPECT_EQ(History(), "") << "the history record comes with the print page only";
  EXPECT_TRUE(x12check::ReadSegments(Transmission()).ok()) << x12check::ReadSegments(Transmission()).error;
}

// Employee ranges by letter, invalid cessation dates left out, a missing
// reference number (and its flag).
TEST_F(QuebecAA9Test, EfileEmployeesDatesAndReference) {
  const struct {
    const char* employees;
    const char* date;
    std::vector<std::string> expected;
  } cases[] = {
      {"0", "31-02-2005", {"TIA*O43**O"}},
      {"2", "2005-12-31", {"TIA*O43**A"}},
      {"5", "01-01-2005", {"TIA*O44**20050101", "TIA*O43**D"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.employees);
    Load(Section196({{14734, "1"}}, {{3, {{14748, c.date}, {14747, c.employees}}}}));
    std::vector<std::string> expected = {"TFS*ABQ*REQ", "TIA*O1**1", "TIA*O4**Tremblay", "TIA*O5**Marc"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Efile(), expected);
    EXPECT_EQ(PersonSlots[0].QueNoReferenceNumber, 1);
  }
}

// Establishments and other names beyond 9 (e-file) or 40 (print): left out,
// each counted once under Quebec reason 162.
TEST_F(QuebecAA9Test, Limits) {
  auto count = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  };
  const struct {
    const char* what;
    int establishments, otherNames;
    bool efile;
    long groups;  // FGS*ETA, or print groups 2000
    long names;   // FGS*NOM, or print groups 2301 (other names from the third, two a group)
    int32_t reason;
  } cases[] = {
      {"nine of each, e-file", 9, 9, true, 9, 9, 0},
      {"ten establishments, e-file", 10, 0, true, 9, 0, 1},
      {"ten of each, e-file", 10, 10, true, 9, 9, 2},
      {"ten establishments, print", 10, 0, false, 5, 0, 0},
      {"41 of each, print", 41, 41, false, 20, 19, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Info> groups = Many(5, c.establishments);
    const std::vector<Info> names = Many(6, c.otherNames);
    groups.insert(groups.end(), names.begin(), names.end());
    Load(Section196(kTop, groups));
    if (c.efile) {
      const auto segments = Efile();
      EXPECT_EQ(count(segments, "FGS*ETA"), c.groups);
      EXPECT_EQ(count(segments, "FGS*NOM"), c.names);
      const std::string lastEstablishment = "TIA*O55**N" + std::to_string(std::min(c.establishments, 9));
      if (c.establishments > 0) {
        EXPECT_EQ(count(segments, lastEstablishment), 1);
      }
      EXPECT_EQ(count(segments, "TIA*O55**N10"), 0);
    } else {
      const auto lines = Print();
      EXPECT_EQ(count(lines, "group 2000"), c.groups);
      EXPECT_EQ(count(lines, "group 2301"), c.names);
      // The tenth establishment (odd index) prints 1000 fields further.
      EXPECT_EQ(count(lines, "text 2551 \"N10\""), 1);
      EXPECT_EQ(count(lines, "text 1551 \"N41\""), 0);
    }
    EXPECT_EQ(Reason162(), c.reason);
  }
}

// Reason 162 counted while the Quebec body is written refuses the return
// through the driver; nine entries leave it written.
TEST_F(QuebecAA9Test, ReasonCountedWhileWritingRefusesTheReturn) {
  for (const int establishments : {9, 10}) {
    SCOPED_TRACE(establishments);
    Load(Section196(kTop, Many(5, establishments)));
    EfileChannel = 1;
    QuebecEfileMode = 1;
    LayoutCode = 4;
    TestTransmission = 0;
    SetupFlags = 0x0081;  // electronic filing offered, Quebec filing too
    FederalEfileSetUp = QuebecEfileSetUp = 1;
    DefaultFederalFiling = DefaultQuebecFiling = 0;
    int32_t* services = const_cast<YearParameters&>(YearParams).FilingServiceStatus;
    services[kFederalService] = services[kQuebecService] = kServiceOpen;
    PersonRecord& p = PersonSlots[0];
    p.QuebecReturn = 1;
    p.IdTexts[kIdTextSin] = "130 692 544";
    p.IdTexts[kIdTextStreet] = "12 rue Principale";
    p.IdTexts[kIdTextCity] = "Laval";
    p.IdTexts[kIdTextPostCode] = "H7A 1A1";
    p.IdNumbers[kIdValueProvince] = p.IdNumbers[kIdValueProvResidence] = 1;
    p.IdNumbers[kIdValueEfileQuebec] = 1;
    p.results[kLine150TotalIncome] = p.results[kQueLine199TotalIncome] = 40'000'00;
    ClearOutputSlots();
    OpenQueue();
    uint8_t federal = 0, quebec = 1;
    WriteTransmissions(&federal, &quebec);
    EXPECT_EQ(Reason162(), establishments > 9 ? 1 : 0);
    EXPECT_EQ(p.EfileState[kEfileQuebec], establishments > 9 ? kEfileStateRefused : kEfileStateWritten);
  }
}

// The print page: its groups 1100 to 2300 in order, texts as entered (the
// postal codes with their blanks), the odd establishment 1000 fields
// further, the person groups before the third other name, the closing name
// and address of kind 9 and the date.  Then the next-year history record.
TEST_F(QuebecAA9Test, PrintPageAndHistory) {
  Load(Section196(kTop, EveryKind()));
  const std::vector<std::string> expected = {
      "page AA9 0 0",
      "text 1 \"1143567890\"",
      "text 2 \"123456789\"",
      "group 1100",
      "text 101 \"1143567890\"",
      "text 102 \"123456\"",
      "text 104 \"Tremblay\"",
      "text 105 \"Marc\"",
      "group end",
      "group 1200",
      "text 110 \"Gagnon\"",
      "text 111 \"Luc\"",
      "text 113 \"5 rue Ste-Anne\"",
      "text 114 \"Qu\\xE9bec\"",
      "text 116 \"G1R 4P5\"",
      "text 115 \"QC\"",
      "mark 118",
      "text 117 \"Comptable Inc.\"",
      "text 119 \"10 boul. Laurier\"",
      "text 120 \"Sillery\"",
      "text 122 \"G1S 1A1\"",
      "group end",
      "group 1300",
      "text 1411 \"Services de plomberie\"",
      "text 1421 \"Vente de pi\\xE8ces\"",
      "text 144 \"31-12-2005\"",
      "mark 1431",
      "group end",
      "group 1400",
      "mark 1534",
      "text 145 \"Plomberie Gagnon\"",
      "text 149 \"5 rue Ste-Anne\"",
      "text 150 \"Qu\\xE9bec\"",
      "text 151 \"G1R 4P5\"",
      "text 1521 \"Plomberie\"",
      "group end",
      "group 2000",
      "text 1541 \"1\"",
      "mark 1561",
      "mark 1642",
      "text 1551 \"Atelier\"",
      "mark 2641",
      "text 2551 \"Comptoir\"",
      "group end",
      "group 2100",
      "text 1641 \"3\"",
      "text 1651 \"Gagnon Plomberie\"",
      "mark 2661",
      "text 2651 \"Luc Plombier\"",
      "mark 294",
      "text 293 \"Marie Roy\"",
      "text 295 \"1 rue A\"",
      "text 296 \"Laval\"",
      "text 297 \"h7a 1a1\"",
      "mark 1058",
      "text 2106 \"Associ\\xE9e\"",
      "text 2107 \"Paul Roy\"",
      "text 2112 \"K1A 0B1\"",
      "text 2111 \"ON\"",
      "group end",
      "group 2300",
      "group end",
      "group 2301",
      "text 2302 \"7\"",
      "text 2304 \"Troisi\\xE8me nom\"",
      "group end",
      "group 2200",
      "text 2201 \"Luc Gagnon\"",
      "text 2202 \"5 rue Ste-Anne, Qu\\xE9bec, QC, G1R 4P5\"",
      "text 2204 \"30-04-2006\"",
      "group end",
  };
  EXPECT_EQ(Print(), expected);
  EXPECT_EQ(KeyWord(PersonSlots[0].keyArea, kKeyAA9PageCount), 1);
  EXPECT_EQ(Transmission(), "");
  EXPECT_EQ(History(), StreamItem(9998, "196") + StreamItem(14734, "1143567890") + StreamItem(14735, "01-06-1999") +
                           StreamItem(9999, "\x7F"));
}

// Without kind 9 the closing block names the person and the person's own
// address; with fewer than three other names the person groups follow the
// last one; no other names and no establishments still give groups 2000
// and 2100.
TEST_F(QuebecAA9Test, PrintClosingWithThePersonsOwnAddress) {
  Load(Section196({{14734, "1"}}, {{7, {{14753, "Marie Roy"}}}}));
  PersonRecord& p = PersonSlots[0];
  std::snprintf(p.displayNames[kDisplayNameFirstLast], kDisplayNameSize, "%s", "Marc Tremblay");
  p.IdTexts[kIdTextStreet] = "12 rue Principale";
  p.IdTexts[kIdTextCity] = "Laval";
  p.IdTexts[kIdTextPostCode] = "H7A 1A1";
  p.IdNumbers[kIdValueProvince] = 1;
  const std::vector<std::string> expected = {
      "page AA9 0 0",      "text 1 \"1\"",  "group 1100",  "text 101 \"1\"", "text 104 \"Tremblay\"",
      "text 105 \"Marc\"", "group end",     "group 1200",  "group end",      "group 1300",
      "group end",         "group 1400",    "group end",   "group 2000",     "group end",
      "group 2100",        "text 293 \"Marie Roy\"",       "group end",      "group 2200",
      "text 2201 \"Marc Tremblay\"",        "text 2202 \"12 rue Principale, Laval, QC, H7A 1A1\"",
      "text 2204 \"30-04-2006\"",           "group end",
  };
  EXPECT_EQ(Print(), expected);
  EXPECT_EQ(History(), StreamItem(9998, "196") + StreamItem(14734, "1") + StreamItem(9999, "\x7F"));
}

// Client texts with "*", ":", CR and LF: in every element they become
// blanks, so the transmission stays one segment per item.  The
// establishment's name, sent unfiltered, relies on the element guard alone.
TEST_F(QuebecAA9Test, HostileTextsLeaveNoDelimiterInsideAnElement) {
  const std::string hostile = "A*B:C\rTIA*X\nD";
  Load(Section196({{14734, "11*22"}, {14736, "1:\r\n"}},
                  {{1, {{14739, hostile}, {14741, hostile}, {14744, "G1R\r*4P5"}}},
                   {4, {{14749, hostile}, {14746, hostile}}},
                   {5, {{14751, "9*\r"}, {14749, hostile}, {14742, hostile}}},
                   {6, {{14751, ":"}, {14752, hostile}}},
                   {8, {{14754, "8\xF1  T*\r:"}, {14743, "17\xF1  X*Y\n"}}}}));
  const auto segments = Efile();
  const x12check::Interchange read = x12check::ReadSegments(Transmission());
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.segments.size(), segments.size());
  for (const auto& s : read.segments) {
    ASSERT_FALSE(s.empty());
    EXPECT_TRUE(s[0] == "TIA" || s[0] == "TFS" || s[0] == "FGS") << s[0];
    EXPECT_LE(s.size(), 4u);
  }
  const auto has = [&](const std::string& segment) {
    return std::find(segments.begin(), segments.end(), segment) != segments.end();
  };
  // Filtered texts lose "*" to the filter and ":" and the control bytes to
  // the guard; the establishment's name only to the guard.
  EXPECT_TRUE(has("TIA*O55**A B C TIA X D")) << ::testing::PrintToString(segments);
  EXPECT_TRUE(has("TIA*O10**A B C TIA X D"));
  EXPECT_TRUE(has("TIA*O16**G1R4P5"));
  EXPECT_TRUE(has("TIA*O1**11 22"));
  EXPECT_TRUE(has("TIA*O2**1   ")) << "the reference keeps its length";
  EXPECT_TRUE(has("TIA*O54**9  "));
  EXPECT_TRUE(has("TIA*O111**X Y "));
  EXPECT_TRUE(has("TIA*O106**T   "));
}

}  // namespace
