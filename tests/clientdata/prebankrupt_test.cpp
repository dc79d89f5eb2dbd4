/*
 * Exercises PreBankruptAmount on both sides of a bankruptcy, chosen by the slot's
 * kIdValueBankruptcy. With 1, calls build a record in history buffer 2, and a call with
 * information -1 closes it; with 2, calls look up amounts in the loaded stream and apply them to
 * the caller's amount. Tests load a stream into FamilyTable[0], adjust slot 0 and compare either
 * the amount or the buffer, which History turns into a line of text. FamilyTable, the slots and
 * the buffers are global, so the order of loading, selecting and clearing matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "clientdata/recitem.h"
#include "common/memfile.h"
#include "common/money.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class PreBankrupt : public ::testing::Test {
 protected:
  void Load(const std::string& stream, uint32_t bankruptcy, uint32_t language = 1) {
    // The slot may still point at FamilyTable[0] from an earlier Load, so it is reset before the
    // stream is freed. The fields below are set after the reset, which would otherwise undo them.
    ResetPersonSlot(0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], stream);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueBankruptcy] = bankruptcy;
    p.IdNumbers[kIdValueLanguage] = language;
    // Section 15 is the number the 9998 items carry. The count is set even for streams without
    // such an item.
    p.sectionCounts[15] = 1;
    SelectPerson(0);
  }
  void TearDown() override {
    ResetPersonSlot(0);
    std::free(FamilyTable[0].stream);
    // Leaves a null stream pointer behind, so the free in the next Load has nothing to release
    // twice.
    FamilyTable[0] = PersDBRec{};
  }
  // The items of history buffer index as "code:text" joined by '|'.
  std::string History(int32_t index) {
    // The selection is global: the wanted buffer is selected just long enough to fetch its file,
    // then buffer 0 is put back, which the tests also check.
    SelectHistBuffer(index);
    cMemFile* f = HistBuffer(0, false);
    SelectHistBuffer(0);
    // A buffer that was never created reads as empty text, which is how tests check that nothing
    // was written.
    if (!f) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    std::string out;
    for (size_t i = 0; i + 2 <= bytes.size();) {
      // Codes are stored low byte first: 0x0E 0x27 gives 0x270E, or 9998. The casts keep bytes
      // above 0x7F, such as the 0xDF of 9951, from turning negative.
      uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
      i += 2;
      size_t nul = bytes.find('\0', i);
      std::string text = bytes.substr(i, nul - i);
      // A text of the single byte 0x7F is shown as a readable word in the expected strings.
      if (text == "\x7F") text = "<end>";
      if (!out.empty()) out += "|";
      out += std::to_string(code) + ":" + text;
      i = nul + 1;
    }
    return out;
  }
};

}  // namespace

TEST_F(PreBankrupt, ReturnBeforeBankruptcyWritesTheAmountsForTheReturnAfter) {
  Load(StreamItem(100, "1") + StreamItem(9998, "15") + StreamItem(14435, "01-05-2005") + StreamItem(13401, "1200.00 1") +
           StreamItem(9999, ""),
       1);
  // The date the person setup kept (here a proposal's: there is no
  // BankruptDate), and the estimate it took from choice 1: the item's
  // amount, which is its Quebec amount too.
  std::strcpy(PersonSlots[0].bankruptDateText, "15-06-2005");
  // With 1 the date item ends in " 4"; with 0 it ends in " 5", as the next test shows.
  PersonSlots[0].bankruptDateCode4 = 1;
  // Amounts are in cents, with the separators set to show it: 1'200'00 is 1200.00.
  PersonSlots[0].results[kResPreBankruptcyNetIncome] = 1'200'00;
  PersonSlots[0].results[kResBankruptcySplitFirstSecond] = 1'200'00;
  PersonSlots[0].IdTexts[4] = "T-77";  // Trustee-Num
  int64_t a = 50000;
  EXPECT_EQ(PreBankruptAmount(0, 1, 13, 18, &a, 1), 50000);
  a = 2500;
  PreBankruptAmount(0, 1, 13, 20, &a, 1);
  a = 0;
  PreBankruptAmount(0, 1, 14, 21, &a, 1);  // nothing for a zero amount
  a = 700;
  PreBankruptAmount(0, 1, 14, 21, &a, 0);  // nothing when write is 0
  a = 900;
  // A new information number closes group 13 with a 9989 item and opens group 16. Group 14 never
  // appears, because neither of its calls wrote anything.
  PreBankruptAmount(0, 1, 16, 3, &a, 1);
  // Information -1 ends the record: the 9999 item and the title 12212 follow the last group.
  EXPECT_EQ(PreBankruptAmount(0, 0, -1, 0, &a, 1), 0);
  // Amounts carry the "^" mark of a carried value.
  EXPECT_EQ(History(2),
            "9998:15|12574:2|12506:15-06-2005 4|12949:T-77|14435:01-05-2005|13401:1200.00^ 1|"
            "13999:13|9988:50|13997:500.00^ 18|13997:25.00^ 20|9989:<end>|"
            "13999:16|9988:50|13997:9.00^ 3|9989:<end>|9999:<end>|12212:Post-bankruptcy return");
  EXPECT_EQ(History(0), "") << "the other buffers are untouched";
  EXPECT_EQ(SelectedHistBuffer, 0);
}

TEST_F(PreBankrupt, TheHeaderTakesTheDateThePersonRecordKept) {
  // The stream's BankruptDate is not read again: the record's date and its
  // code count, and a record without a date writes none.
  const std::string stream = StreamItem(100, "1") + StreamItem(12506, "2005 4") + StreamItem(9998, "15") +
                             StreamItem(14435, "01-05-2005") + StreamItem(9999, "");
  struct Case {
    const char* date;
    uint8_t code4;
    const char* header;
  } cases[] = {
      {"01-05-2005", 0, "9998:15|12574:2|12506:01-05-2005 5|14435:01-05-2005|"},
      {"31-12-2005", 1, "9998:15|12574:2|12506:31-12-2005 4|14435:01-05-2005|"},
      {"", 1, "9998:15|12574:2|14435:01-05-2005|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    // Reloading for each case gives an empty buffer 2, so the comparison sees one record and not
    // the sum of several.
    Load(stream, 1);
    std::strcpy(PersonSlots[0].bankruptDateText, c.date);
    PersonSlots[0].bankruptDateCode4 = c.code4;
    int64_t a = 0;
    PreBankruptAmount(0, 0, -1, 0, &a, 1);
    EXPECT_EQ(History(2), std::string(c.header) + "9999:<end>|12212:Post-bankruptcy return");
  }
}

TEST_F(PreBankrupt, TheEstimatesAreTheAmountsThePersonSetupKept) {
  // Choice 1 still empty (nothing written for it), choice 2 with its Quebec
  // amount; the stream's own estimate is not read again.
  Load(StreamItem(100, "1") + StreamItem(9998, "15") + StreamItem(13401, "9.00 1") + StreamItem(9999, ""), 1);
  PersonRecord& p = PersonSlots[0];
  p.QuebecReturn = 1;
  // The empty marker leaves out choice 1 entirely, so the 9.00 in the stream must not appear in
  // any form.
  p.results[kResPreBankruptcyNetIncome] = kEmptyAmount;
  p.results[kResBankruptcySplitFirstSecond] = kEmptyAmount;
  p.results[kResBankruptcySplitSecondFirst] = 40'000'00;
  // The Quebec amount follows its estimate as a 9951 item, 38000.00 after 40000.00.
  p.results[kResBankruptcySplitSecondSecond] = 38'000'00;
  int64_t a = 0;
  PreBankruptAmount(0, 0, -1, 0, &a, 1);
  EXPECT_EQ(History(2), "9998:15|12574:2|13401:40000.00^ 2|9951:38000.00^|9999:<end>|12212:Post-bankruptcy return");
}

TEST_F(PreBankrupt, ClosingWithoutAmountsStillWritesTheRecord) {
  Load(StreamItem(100, "1"), 1, 2);
  int64_t a = 0;
  PreBankruptAmount(0, 0, -1, 0, &a, 1);
  // Language 2 gives the French title. The literal is split after \xE9 because the c that follows
  // is a hex digit and would be read as part of the escape.
  EXPECT_EQ(History(2), "9998:15|12574:2|9999:<end>|12212:D\xE9" "claration post-faillite");
}

TEST_F(PreBankrupt, ReturnAfterBankruptcyAppliesTheKeptAmount) {
  Load(StreamItem(100, "1") + StreamItem(9998, "15") + StreamItem(12574, "2") + StreamItem(13999, "12") + StreamItem(9988, "50") +
           StreamItem(13997, "7.00 18") + StreamItem(9989, "") + StreamItem(13999, "13") + StreamItem(9988, "50") + StreamItem(13997, "1.00 17") +
           StreamItem(13997, "500.00 18") + StreamItem(9989, "") + StreamItem(9999, ""),
       2);
  struct Case {
    int32_t operation, information, line;
    int64_t start, result;
  } cases[] = {
      {1, 13, 18, 1000, 51000}, {2, 13, 18, 1000, -49000}, {3, 13, 18, 1000, 0}, {4, 13, 18, 1000, 50000},
      {1, 13, 19, 1000, 1000},  {1, 12, 18, 1000, 1700},  {1, 99, 18, 1000, 1000},
  };
  for (const auto& c : cases) {
    int64_t a = c.start;
    EXPECT_EQ(PreBankruptAmount(0, c.operation, c.information, c.line, &a, 0), c.result)
        << c.operation << " " << c.information << " " << c.line;
    // The result is both returned and stored through the pointer.
    EXPECT_EQ(a, c.result);
  }
  int64_t a = 1000;
  EXPECT_EQ(PreBankruptAmount(1, 1, 13, 18, &a, 0), 1000) << "mode 1 leaves the amount";
  EXPECT_EQ(PreBankruptAmount(2, 1, 13, 18, &a, 0), 1000) << "only mode 0 reads the kept amounts";
  // Without a bankruptcy neither side acts: operation 4 would replace the amount and write is 1,
  // yet the amount stays 1000 and buffer 2 stays empty.
  Load(StreamItem(100, "1"), 0);
  EXPECT_EQ(PreBankruptAmount(0, 4, 13, 18, &a, 1), 1000) << "no bankruptcy";
  EXPECT_EQ(History(2), "");
}
