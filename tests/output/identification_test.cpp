// The identification output (address, telephone, page "TZZ") and the results
// lines page "T99".
#include <gtest/gtest.h>

#include "common/yearparams.h"

#include <cstring>
#include <string>

#include "clientdata/dictionary.h"
#include "common/settings.h"
#include "output/identification.h"
#include "output/idfields.h"
#include "output/linespage.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using outputtest::B;
using outputtest::kClient;

// Fills a person's identification texts, numbers and results by hand, runs the output functions
// and compares the decoded records as readable lines. Small pieces are checked from the bytes they
// add to the open queue; whole pages are also checked after the queue is closed and stored, which
// adds the page end and end-of-stream records. Inputs must be in place before the writer runs, and
// the queue must be closed with storing before it is decoded from the store. Settings that the
// shared fixture does not reset are put back by the tests that change them.
class IdentificationTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    slot_ = OpenQueue();
    ASSERT_EQ(slot_, 0);
  }
  // The texts the writers added to the current slot, in order.
  template <typename F>
  std::vector<std::string> Texts(F f) {
    // A decoding error fails the test but does not stop it: the lines decoded are still returned,
    // so the caller's comparison shows how far the stream was readable.
    std::string error;
    std::vector<std::string> out;
    for (const auto& r : testsupport::DecodeRecords(Written(f), &error)) out.push_back(r.line);
    EXPECT_EQ(error, "");
    return out;
  }
  PersonRecord& Person() { return PersonSlots[0]; }
  int32_t slot_ = -1;
};

TEST_F(IdentificationTest, TheFieldPositionsAreTheDictionarysSlots) {
  const struct {
    uint32_t code;
    int slot;
  } cases[] = {
      {kVarLastName, kIdTextLastName},       {kVarFirstName, kIdTextFirstName}, {kVarSin, kIdTextSin},
      {kVarBirthDate, kIdTextBirthDate},     {kVarStreet, kIdTextStreet},       {kVarCity, kIdTextCity},
      {kVarPlanTitle, kIdTextPlanTitle},     {kVarClientCode, kIdTextClientCode}, {kVarSignDate, kIdTextSignDate},
      {kVarApartment, kIdTextApartment},     {kVarPOBoxRR, kIdTextPoBox},     {kVarProvResidence, kIdValueProvResidence},
      {kVarLanguage, kIdValueLanguage},     {kVarBankruptcy, kIdValueBankruptcy},
  };
  cDictCache cache;
  // The writers index the person's arrays with these constants, while the dictionary assigns slots
  // by variable code. If the two drift apart, a page would silently print a different field.
  for (const auto& c : cases) EXPECT_EQ(cache.GetSlot(c.code), c.slot) << c.code;
}

TEST_F(IdentificationTest, AddressTexts) {
  const struct {
    const char* apartment;
    const char* street;
    const char* box;
    const char* city;
    // Code 6 ends the text with ON and 1 with QC. Codes 17 and 99 have no abbreviation, yet the
    // comma and blank before it are still written.
    uint32_t province;
    // Cuts the finished text, not its parts: 100 MAIN STREET at width 8 becomes 100 MAIN. Width 0
    // writes no record.
    uint32_t width;
    bool boxFlag;
    // Adds the city, if there is one, and then the province, each after a comma and a blank. The
    // first case builds 12, a dash, 100 MAIN ST, then OTTAWA and ON.
    bool cityFlag;
    const char* text;  // nullptr: nothing
  } cases[] = {
      {"12", "100 MAIN ST", "", "OTTAWA", 6, 80, true, true, "12-100 MAIN ST, OTTAWA, ON"},
      {"", "100 MAIN ST", "PO BOX 5", "", 1, 80, true, false, "100 MAIN ST PO BOX 5"},
      {"", "100 MAIN ST", "PO BOX 5", "", 1, 80, false, false, "100 MAIN ST"},
      // A box alone keeps the blank that separates it from the street: the
      // text starts with a blank, which counts in the width.
      {"", "", "RR 2", "", 1, 80, true, false, " RR 2"},
      {"", "", "RR 2", "MONTREAL", 1, 80, true, true, " RR 2, MONTREAL, QC"},
      {"", "", "RR 2", "", 1, 4, true, false, " RR "},
      {"", "", "RR 2", "", 1, 80, false, true, ", QC"},
      // The city flag without a city still ends with the province.
      {"", "1 RUE", "", "", 1, 80, false, true, "1 RUE, QC"},
      {"", "", "", "", 17, 80, false, true, ", "},
      {"", "", "", "", 99, 80, false, true, ", "},
      {"", "100 MAIN STREET", "", "", 6, 8, false, false, "100 MAIN"},
      {"", "", "", "", 6, 80, false, false, nullptr},
      {"", "100 MAIN ST", "", "", 6, 0, false, false, nullptr},
  };
  for (const auto& c : cases) {
    // Each case sets the five inputs again, empty ones included, so nothing carries over from the
    // case before.
    Person().IdTexts[kIdTextApartment] = c.apartment;
    Person().IdTexts[kIdTextStreet] = c.street;
    Person().IdTexts[kIdTextPoBox] = c.box;
    Person().IdTexts[kIdTextCity] = c.city;
    Person().IdNumbers[kIdValueProvResidence] = c.province;
    const auto texts = Texts([&] { PutAddressText(3, c.width, c.boxFlag, c.cityFlag); });
    if (c.text) {
      EXPECT_EQ(texts, std::vector<std::string>{"text 3 \"" + std::string(c.text) + "\""}) << c.street;
    } else {
      EXPECT_TRUE(texts.empty()) << c.street;
    }
  }
}

TEST_F(IdentificationTest, TelephoneNumbers) {
  const struct {
    const char* phone;
    // Receives the extension as a record of its own. With 0 the extension is dropped and the
    // number is still written.
    uint16_t extensionField;
    bool dashed;
    // Empty when the number is refused as a whole: a missing area code or a seven-digit extension
    // suppresses the telephone record too, not just the bad part. A leading 1 is accepted and left
    // out.
    std::vector<std::string> texts;
  } cases[] = {
      {"613 555-1234", 0, true, {"text 5 \"613-555-1234\""}},
      {"1 (613) 555-1234 ext 77", 6, false, {"text 5 \"(613) 555-1234\"", "text 6 \"77\""}},
      {"6135551234", 6, false, {"text 5 \"(613) 555-1234\""}},
      {"613 555-1234 x77", 0, true, {"text 5 \"613-555-1234\""}},
      {"555-1234", 6, true, {}},  // no area code
      {"613 555-1234 x1234567", 6, true, {}},
      {"", 6, true, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Texts([&] { PutPhoneNumber(5, c.phone, c.extensionField, c.dashed); }), c.texts) << c.phone;
}

TEST_F(IdentificationTest, TheIdentificationPage) {
  PersonRecord& p = Person();
  p.IdTexts[kIdTextFirstName] = "Jean";
  p.IdTexts[kIdTextLastName] = "Tremblay";
  std::strcpy(p.displayNames[0], "Tremblay, Jean");
  std::strcpy(p.displayNames[1], "Jean Tremblay");
  p.IdTexts[kIdTextSin] = "046-454-286";
  p.IdTexts[kIdTextBirthDate] = "12-05-1960";
  p.IdNumbers[kIdValueProvResidence] = 1;
  std::strcpy(QuebecCertification2005, "QC0000001");
  InitYearParameters(TaxYear);
  // Results are held in cents, so 4500000 prints as 45000.00, -123 as -1.23 and 5 as 0.05. Unlike
  // net income, the refund keeps its sign.
  p.results[kQueLine199TotalIncome] = 4500000;
  p.results[kQueLine275NetIncome] = -200;  // floored at zero: nothing
  p.results[kQueLine299TaxableIncome] = kNotComputed;
  p.results[kQueLine478Refund] = -123;
  p.results[kQueLine481AmountSent] = 5;
  p.sectionCounts[kSectionQuebecEstablishments] = 1;
  p.FirstYearItem = 1;  // stream item 10011 kept by the loading
  SetupOptions[5] = 3;  // the representative authorisation

  WriteIdentificationPage();
  // The page writer leaves its page open; closing the slot supplies the page end and the end of
  // stream seen in the expected lines.
  CloseOutputSlot(slot_, 1);
  QuebecCertification2005[0] = 0;
  SetupOptions[5] = 0;
  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  // Lines are compared in the order written, which is not strictly by field number: 19917 comes
  // before 19916. Results that are zero or not computed leave gaps in the numbering.
  EXPECT_EQ(q.Lines(), (std::vector<std::string>{
                           "page TZZ 0 0",
                           "text 19900 \"Jean\"",
                           "text 19901 \"Tremblay\"",
                           "text 19902 \"Jean Tremblay\"",
                           "text 19903 \"Tremblay, Jean\"",
                           "text 19904 \"046-454-286\"",
                           "text 19905 \"12-05-1960\"",
                           "text 19906 \"QC\"",
                           "text 19907 \"QC0000001\"",
                           "text 19908 \"45000.00\"",
                           "text 19912 \"-1.23\"",
                           "text 19914 \"0.05\"",
                           "text 19915 \"true\"",
                           "text 19917 \"true\"",
                           "text 19916 \"true\"",
                           "page end",
                           "end of stream",
                       }));
}

TEST_F(IdentificationTest, AuthorisationAndAmendedValueComeFromTheClientData) {
  // Two authorisation records of a representative: the last wins.  The
  // return is an amended one (Amended 1).
  PersDBRec entry{};
  // Items 9998 and 9999 bracket each record of section 176. The second record's 4 must replace the
  // first one's 2 to give "true" in field 19916. The third has 1 in item 7004, so it is not a
  // representative's record, and its 2 must not override the 4.
  testsupport::SetEntryStream(
      entry, testsupport::StreamBuilder()
                 .Item(100, "1")
                 .Item(14581, "1")
                 .Item(9998, "176").Item(7004, "3").Item(14530, "2").Item(9999, "")
                 .Item(9998, "176").Item(7004, "3").Item(14530, "4").Item(9999, "")
                 .Item(9998, "176").Item(7004, "1").Item(14530, "2").Item(9999, "")
                 .Bytes());
  PersonRecord& p = Person();
  p.pPersDBRec = &entry;
  // Set by hand to match the three records in the stream, since no loading runs here to count
  // them.
  p.sectionCounts[176] = 3;
  SetupOptions[5] = 2;  // the setup's default: not a listed value
  const auto texts = Texts([] { WriteIdentificationPage(); });
  SetupOptions[5] = 0;
  // The slot must let go of the local entry before its stream is freed and the entry goes out of
  // scope. The lines in texts are copies and stay valid.
  p.pPersDBRec = nullptr;
  std::free(entry.stream);
  EXPECT_EQ(texts, (std::vector<std::string>{"page TZZ 0 0", "text 19916 \"true\"", "text 19950 \"~E341/1\""}));
}

TEST_F(IdentificationTest, APersonWithoutDataOrIncomeGetsThePageAlone) {
  // With no certification number and an option that is not a listed value, nothing is left to
  // print but the page start.
  QuebecCertification2005[0] = 0;
  SetupOptions[5] = 2;  // the setup's default authorisation
  EXPECT_EQ(Texts([] { WriteIdentificationPage(); }), std::vector<std::string>{"page TZZ 0 0"});
  SetupOptions[5] = 0;
}

TEST_F(IdentificationTest, TheResultsLinesPage) {
  int64_t* r = PersonSlots[0].results;
  const int entries[] = {1, 5, 7, 80, 99, 150, 1949};
  // Amounts are in cents, so entry 80 holds 8000 and prints as 80.00, which makes each amount
  // readable as its own line number.
  for (int e : entries) r[e] = 100 * e;
  // These two markers leave their entries out completely: they get no line number and take up no
  // column.
  r[2] = kNotComputed;
  r[3] = kEmptyAmount;
  r[4] = -kNotComputed;  // counted, its amount never written
  WriteLinesPageT99();
  CloseOutputSlot(slot_, 1);
  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  std::vector<std::string> expected = {"page T99 0 0", "group 1"};
  const int written[] = {1, 4, 5, 7, 80, 99, 150, 1949};
  for (int i = 0; i < 8; ++i) {
    const int column = i % 6;
    expected.push_back("number " + std::to_string(1 + column) + " " + std::to_string(written[i]));
    if (written[i] != 4)
      expected.push_back("amount " + std::to_string(11 + column) + " " + std::to_string(written[i]) + ".00");
  }
  expected.insert(expected.end(), {"group end", "page end", "end of stream"});
  EXPECT_EQ(q.Lines(), expected);

  // Nothing to list: the group alone.
  std::memset(PersonSlots[0].results, 0, sizeof PersonSlots[0].results);
  // Closing the first queue left no current slot, and the helper returns no lines without one, so
  // a new queue is needed. It is read while still open, hence no page end in the expected lines.
  slot_ = OpenQueue();
  EXPECT_EQ(Texts([] { WriteLinesPageT99(); }),
            (std::vector<std::string>{"page T99 0 0", "group 1", "group end"}));
}

}  // namespace
