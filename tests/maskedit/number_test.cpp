/*
 * Drives the number control, which fills its integer part from the right, groups it in threes and
 * keeps two decimals. A table of key scripts goes through the fixture's Run and Expect; the other
 * tests call the control directly for locales, clipboard failures, positions out of range,
 * copying, the prompt and automatic tabbing. Two forms of the number run through them: the shown
 * text has the locale's separators, while the input data has a point and no thousands separators
 * in both locales.
 */
#include <gtest/gtest.h>

#include <string>

#include "maskedit/numbermaskededit.h"
#include "tests/maskedit/keyscript.h"

namespace {

class NumberEdit : public MaskTest {
 protected:
  // Places the control under the French (Canada) separators.
  void PlaceFrench(ZkNumberMaskedEdit& edit, const char* mask) {
    // The order matters. Place resets the system, so the French settings have to follow it, and
    // they must be loaded before the mask is set, or its places would be built with the English
    // separators. The null mask keeps Place from setting one too early.
    Place(edit, nullptr);
    zkui::UseFrenchLocale();
    LoadLocaleSeparators();
    edit.SetMask(mask);
  }
};

// Notes and beeps count from {MARK}. A digit typed in insert mode brings two updates and two
// changes, so the four keys of 12.5 make 8/8, while overwriting a digit makes 1/1. The caret is a
// position in the shown text, separators included: 9 after 1,234,567. A minus sign takes an
// integer place like a digit; with 123 filling the last group it lands beyond the separator, which
// shows as a blank because no digit stands to its left.
const KeyCase kKeyCases[] = {
    {"digits and the point fill from the right", "%", "{MARK}12.5", "12.5", "12.5", nullptr, 4, 0, "8/8"},
    {"groups of three with thousands separators", "%", "{MARK}1234567", "1,234,567", "1234567", nullptr, 9, 0,
     "14/14"},
    {"the tenth integer digit is refused in insert mode", "%", "{MARK}1234567890", "123,456,789", "123456789",
     nullptr, 11, 1, "18/18"},
    {"a third decimal is refused", "%", "12.34{MARK}5", "12.34", "12.34", nullptr, 5, 1, "1/1"},
    {"the keypad decimal key enters the point", "%", "{MARK}12{DEC}5", "12.5", "12.5", nullptr, 4, 0, "8/8"},
    {"a typed thousands separator is eaten", "%", "{MARK}1,2", "12", "12", nullptr, 2, 0, "4/4"},
    {"a letter beeps and changes nothing", "%", "12{MARK}a", "12", "12", nullptr, 2, 1, "3/3"},
    {"a second point is refused", "%", "12.5{SEL 1 1}{MARK}.", "12.5", "12.5", nullptr, 1, 1, "3/3"},
    {"a point typed into the integer part is refused", "%", "123{SEL 1 1}{MARK}.", "123", "123", nullptr, 1, 1,
     "3/3"},
    {"digits typed inside the integer part push left", "%", "12{SEL 1 1}{MARK}3", "132", "132", nullptr, 2, 0, "2/2"},
    {"a minus sign and a full group: a blank for the separator", "%", "{MARK}-123", "- 123", "-123", nullptr, 5, 0,
     "8/8"},
    {"deleting the point joins the decimals", "%", "12.5{SEL 2 2}{MARK}{DEL}", "125", "125", nullptr, 3, 0, "2/2"},
    {"DELETE at the end deletes nothing visible", "%", "12.5{MARK}{DEL}", "12.5", "12.5", nullptr, 4, 0, nullptr},
    {"backspace deletes to the left, then the point", "%", "12.5{MARK}{BS}{BS}", "12", "12", nullptr, 2, 0, "4/4"},
    {"backspace in the integer part keeps the right alignment", "%", "1234{MARK}{BS}", "123", "123", nullptr, 3, 0,
     "2/2"},
    {"backspace at the start does nothing", "%", "12{HOME}{MARK}{BS}", "12", "12", nullptr, 0, 0, "0/0"},
    {"double-click selects all, SPACE deletes the selection", "%", "1234.5{MARK}{DBLCLICK}{SPACE}", "", "", nullptr,
     0, 0, "2/2"},
    {"cut puts the selected text on the clipboard", "%", "1234.5{SEL 0 5}{MARK}{CUT}", ".5", ".5", nullptr, 0, 0,
     "2/2"},
    {"clear deletes the selection", "%", "1234.5{SEL 0 5}{MARK}{CLEAR}", ".5", ".5", nullptr, 0, 0, "2/2"},
    {"paste replaces the whole number, more decimals cut", "%", "77{CLIP 1,234,567.891}{MARK}{PASTE}",
     "1,234,567.89", "1234567.89", nullptr, 12, 0, "2/2"},
    {"a pasted number too large for the integer places is refused", "%", "77{CLIP 1234567890}{MARK}{PASTE}", "77",
     "77", nullptr, -1, 1, "1/1"},
    {"a text set from outside loads the number it shows, EN_UPDATE only", "%", "{MARK}{SETTEXT 1,234.5}", "1,234.5",
     "1234.5", nullptr, -1, 0, "1/0"},
    {"an empty text set from outside empties the number", "%", "12.5{MARK}{SETTEXT }", "", "", nullptr, -1, 0, "1/0"},
    {"SetText with a number text fills it", "%", "{MARK}{TEXT 12.5}", "12.5", "12.5", nullptr, -1, 0, "1/1"},
    {"EmptyData(1) leaves an empty text", "%", "12.5{MARK}{EMPTY 1}", "", "", nullptr, 0, 0, "1/1"},
    {"overwrite replaces a digit", "%", "123{INS}{HOME}{MARK}9", "923", "923", nullptr, 1, 0, "1/1"},
    {"overwrite on the point joins the parts", "%", "12.5{INS}{SEL 2 2}{MARK}7", "1,275", "1275", nullptr, 4, 0,
     "2/2"},
    {"overwrite past the last shown place is refused", "%", "12{INS}{MARK}3", "12", "12", nullptr, 2, 1, "1/1"},
    {"overwrite takes a digit into a full integer part", "%", "123456789{INS}{HOME}{MARK}5", "523,456,789",
     "523456789", nullptr, 1, 0, "1/1"},
    {"the money mask takes the same keys", "$", "{MARK}-1234.56", "-1,234.56", "-1234.56", nullptr, 9, 0, "16/16"},
    {"a read-only number takes no keys", "%", "12{READONLY}{CLIP 5}{MARK}3{BS}{DEL}{PASTE}", "12", "12", nullptr, -1,
     0, "0/0"},
};

TEST_F(NumberEdit, KeySequences) {
  for (const KeyCase& c : kKeyCases) {
    // Each row gets a new control, so insert mode, read-only and the number never reach the next
    // row.
    ZkNumberMaskedEdit edit;
    Place(edit, c.mask);
    Expect(c, Run(edit, c.script));
  }
}

TEST_F(NumberEdit, TypingShowsEachStep) {
  ZkNumberMaskedEdit edit;
  Place(edit, "%");
  const char* steps[][2] = {{"1", "1"}, {"2", "12"}, {".", "12."}, {"5", "12.5"}};
  // Run carries on with the control as the last call left it, so the keys add up to one number.
  for (const auto& step : steps) EXPECT_EQ(Run(edit, step[0]).shown, step[1]);
  EXPECT_EQ(edit.GetInputData(false), "12.5");
}

TEST_F(NumberEdit, FrenchSeparators) {
  // The literals are split after \xA0 because a hexadecimal escape swallows every hex digit that
  // follows, and the digits of the number would become part of it.
  struct Case {
    const char* script;
    const char* shown;
    const char* data;
  } cases[] = {
      {"12,5", "12,5", "12.5"},
      {"12.5", "125", "125"},  // '.' is not the decimal separator here
      {"12{DEC}5", "12,5", "12.5"},
      {"1234567", "1\xA0" "234\xA0" "567", "1234567"},
      {"1\xA0" "2", "12", "12"},  // the thousands separator is eaten
      {"{CLIP 1\xA0" "234,567}{PASTE}", "1\xA0" "234,56", "1234.56"},
      {"{SETTEXT 1\xA0" "234,5}", "1\xA0" "234,5", "1234.5"},
  };
  for (const auto& c : cases) {
    ZkNumberMaskedEdit edit;
    PlaceFrench(edit, "%");
    const Outcome o = Run(edit, c.script);
    EXPECT_EQ(o.shown, c.shown) << c.script;
    EXPECT_EQ(o.data, c.data) << c.script;
  }
}

// Numbers of integer and decimal places and amounts of money go in as input
// data and come out the same, shown with each locale's separators, and are
// read back the same from their displayed text.
TEST_F(NumberEdit, RoundTripsInBothLocales) {
  // A null shown text marks a number that must be refused: -999999999.99 needs ten integer places,
  // nine digits and the sign, and there are nine. With one digit less, -99999999.99 just fits.
  struct Case {
    const char* mask;
    const char* data;
    const char* english;
    const char* french;
    double value;
  } cases[] = {
      {"%", "0", "0", "0", 0.0},
      {"%", "5", "5", "5", 5.0},
      {"%", "12.5", "12.5", "12,5", 12.5},
      {"%", "1234.56", "1,234.56", "1\xA0" "234,56", 1234.56},
      {"%", "123456789.12", "123,456,789.12", "123\xA0" "456\xA0" "789,12", 123456789.12},
      {"%", "-1234.5", "-1,234.5", "-1\xA0" "234,5", -1234.5},
      {"%", ".05", ".05", ",05", 0.05},
      {"%", "7.", "7.", "7,", 7.0},
      {"$", "1000000", "1,000,000", "1\xA0" "000\xA0" "000", 1000000.0},
      {"$", "19.99", "19.99", "19,99", 19.99},
      {"$", "-99999999.99", "-99,999,999.99", "-99\xA0" "999\xA0" "999,99", -99999999.99},
      {"$", "-999999999.99", nullptr, nullptr, 0},  // the sign takes an integer place
  };
  for (bool french : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.data) + (french ? " fr" : " en"));
      const char* shown = french ? c.french : c.english;
      ZkNumberMaskedEdit edit;
      if (french)
        PlaceFrench(edit, c.mask);
      else
        Place(edit, c.mask);
      if (!shown) {
        EXPECT_EQ(edit.SetText(c.data), 0) << "too large: refused";
        // A refused text leaves no partial number behind.
        EXPECT_EQ(edit.GetInputData(false), "");
        continue;
      }
      EXPECT_EQ(edit.SetText(c.data), 1);
      EXPECT_EQ(edit.GetWindowText(), shown);
      EXPECT_EQ(edit.GetInputData(false), c.data);
      // No row has the value -1, so a result that was never written shows up.
      double value = -1;
      EXPECT_TRUE(edit.GetDataNumValue(value));
      EXPECT_DOUBLE_EQ(value, c.value);
      // Emptied before each way back in, so the data compared next cannot be left over from the
      // step before.
      edit.EmptyData(1);
      edit.SetWindowText(shown);
      EXPECT_EQ(edit.GetInputData(false), c.data) << "from the displayed text";
      edit.EmptyData(1);
      zkui::SetClipboardText(shown);
      edit.SendMessage(WM_PASTE);
      EXPECT_EQ(edit.GetInputData(false), c.data) << "pasted";
    }
  }
}

TEST_F(NumberEdit, PlacesOfTheDefaultMask) {
  ZkNumberMaskedEdit edit;
  // The 11 integer positions are nine digits and two thousands separators. The point therefore
  // sits at index 11 and the two decimals at 12 and 13.
  EXPECT_EQ(edit.GetMaxIntPos(), 11);
  EXPECT_EQ(edit.GetMaxDecimalPos(), 2);
  // A refused mask still deletes the places that were there, so the control has none until a valid
  // mask is set.
  EXPECT_FALSE(edit.SetMask("#"));
  EXPECT_FALSE(edit.SetMask(""));
  EXPECT_EQ(edit.GetMask(), "");
  EXPECT_TRUE(edit.SetMask("%"));
  EXPECT_EQ(edit.GetMask(), "   ,   ,   .  ");
  // With no digits in it, the number starts at the last integer place, index 10, just before the
  // point.
  EXPECT_EQ(edit.GetFirstShownPlace(), 10);
  edit.SetText("12.5");
  // A number place is written as the character it holds, so the mask text changes with the number.
  // The raw data below leaves out the thousands separators, which makes 12 characters of the 14
  // places.
  EXPECT_EQ(edit.GetMask(), "   ,   , 12.5 ");
  EXPECT_EQ(edit.GetInputData(true), "       12.5 ");
  EXPECT_FALSE(edit.SetMask("x")) << "any other first letter";
  EXPECT_EQ(edit.GetMask(), "") << "the places stay deleted";
}

// Cutting may delete the selection only once the clipboard has the text; otherwise a failed
// allocation or a clipboard that will not open would lose the number.
TEST_F(NumberEdit, CutKeepsTheNumberWhenTheClipboardFails) {
  ZkNumberMaskedEdit edit;
  Place(edit, "%");
  Run(edit, "1234.5");
  zkui::SetClipboardText("before");
  zkui::FailGlobalAllocs(1);
  Run(edit, "{SEL 0 5}{CUT}");
  EXPECT_EQ(edit.GetWindowText(), "1,234.5") << "nothing deleted";
  EXPECT_EQ(zkui::ClipboardText(), "before") << "the clipboard kept";
  // Left open after a failure, the clipboard would be blocked for everyone else.
  EXPECT_FALSE(zkui::IsClipboardOpen());
  zkui::FailClipboardOpens(1);
  Run(edit, "{SEL 0 5}{CUT}");
  EXPECT_EQ(edit.GetWindowText(), "1,234.5");
  // With no failure pending, the first five characters, 1,234, move to the clipboard and .5 stays.
  Run(edit, "{SEL 0 5}{CUT}");
  EXPECT_EQ(edit.GetWindowText(), ".5");
  EXPECT_EQ(zkui::ClipboardText(), "1,234");
  EXPECT_FALSE(zkui::IsClipboardOpen());
}

TEST_F(NumberEdit, PasteIsBoundedByTheClipboardBlock) {
  ZkNumberMaskedEdit edit;
  Place(edit, "%");
  // The reader has to stop at the size of the block, since there is no zero to stop at.
  zkui::SetClipboardBytes("42");  // no terminating zero
  Run(edit, "{PASTE}");
  EXPECT_EQ(edit.GetInputData(false), "42");
  // Too many integer digits refuse the whole paste with a single beep, and 42 stays. Surplus
  // decimals, tried next, are cut and not rounded: 1.999... becomes 1.99.
  zkui::SetClipboardText(std::string(100000, '9') + ".5");
  const Outcome o = Run(edit, "{MARK}{PASTE}");
  EXPECT_EQ(o.data, "42") << "too large";
  EXPECT_EQ(o.beeps, 1);
  zkui::SetClipboardText("1." + std::string(100000, '9'));
  Run(edit, "{PASTE}");
  EXPECT_EQ(edit.GetInputData(false), "1.99");
  zkui::FailClipboardOpens(1);
  Run(edit, "{PASTE}");
  EXPECT_EQ(edit.GetInputData(false), "1.99");
  EXPECT_FALSE(zkui::IsClipboardOpen());
}

// Positions from the application are bounded by the places.
TEST_F(NumberEdit, PositionsOutsideThePlaces) {
  ZkNumberMaskedEdit edit;
  Place(edit, "%");
  edit.SetText("12.5");
  // 5 is an existing place left of the shown number, 14 the first index past the last place, and
  // adding to or subtracting from the extremes could overflow an int. The searches must still
  // answer with a position that is not negative.
  for (int pos : {-100, -1, 5, 14, 1000, 2147483647, -2147483647}) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(edit.SetAt(pos, '1'), -1);
    EXPECT_GE(edit.GetNextInputLocation(pos), 0);
    EXPECT_GE(edit.GetPreviousInputLocation(pos), 0);
    EXPECT_GE(edit.GetEmptyInputLocation(pos), 0);
    EXPECT_EQ(edit.DeleteRange(pos, pos), 0);
  }
  EXPECT_EQ(edit.InsertAt(1000, '1'), -1);
  EXPECT_EQ(edit.InsertAt(-1000, '1'), -1);
  EXPECT_EQ(edit.IsInputData(-1), 0);
  // Nine integer places, two decimals and the point make 12. Empty places count too, since 12.5
  // fills only four of them, but the thousands separators do not.
  EXPECT_EQ(edit.DeleteRange(-2147483647, 2147483647), 12) << "every number place and the point";
  EXPECT_EQ(edit.GetInputData(false), "");
  EXPECT_EQ(edit.SetAt(0, '.'), -1) << "only the point place holds the point";

  edit.SetText("123456789.12");
  // Index 11 is the point and 12 the first decimal. Without them the 2 would join the integer part
  // as a tenth digit, so nothing is deleted at all.
  EXPECT_EQ(edit.DeleteRange(11, 12), -1) << "joining the decimals would overflow";
  EXPECT_EQ(edit.GetInputData(false), "123456789.12");
  // All 14 places are shown here, so caret 12 is right after the point. Backspace would join both
  // decimals to nine digits and is refused in the same way.
  const Outcome o = Run(edit, "{SEL 12 12}{MARK}{BS}");
  EXPECT_EQ(o.data, "123456789.12");
  EXPECT_EQ(o.beeps, 1);
}

TEST_F(NumberEdit, CopyKeepsTheNumberAndItsSeparators) {
  ZkNumberMaskedEdit edit;
  PlaceFrench(edit, "$");
  edit.SetText("1234.5");
  edit.SetInsertMode(false);
  ZkNumberMaskedEdit copy(edit);
  EXPECT_EQ(copy.GetInputData(false), "1234.5");
  // The copy has no window, so its text comes from ShowMask.
  EXPECT_EQ(copy.ShowMask(), "1\xA0" "234,5");
  EXPECT_EQ(copy.GetDecimalSeparator(), ',');
  EXPECT_FALSE(copy.GetInsertMode());
  EXPECT_EQ(copy.GetFirstShownPlace(), edit.GetFirstShownPlace());
}

// The prompt is never shown, but it marks empty places: a digit, a sign or
// the point as prompt would make those characters vanish from the number
// (12.5 would read as 125).
TEST_F(NumberEdit, PromptSymbolThatMeansSomethingInANumberIsRefused) {
  ZkNumberMaskedEdit edit;
  PlaceFrench(edit, "%");
  edit.SetText("12.5");
  // The comma is in the list because it is the decimal separator here; control characters are
  // refused as well. After a refusal the prompt is still the blank.
  for (char c : {'.', ',', '5', '0', '-', '+', '\0', '\r', '\n', '\x7F'}) {
    edit.SetPromptSymbol(c);
    EXPECT_EQ(edit.GetPromptSymbol(), ' ') << c;
  }
  edit.SetPromptSymbol('_');
  EXPECT_EQ(edit.GetPromptSymbol(), '_');
  EXPECT_EQ(edit.GetInputData(false), "12.5");
  // Only the raw data shows the prompt, in the seven unused integer places and the free decimal.
  EXPECT_EQ(edit.GetInputData(true), "_______12.5_");
  EXPECT_EQ(edit.GetWindowText(), "12,5");
  // The backspaces remove the 5 and then the point, and the 3 goes in after 12: empty places are
  // still recognised with the new prompt.
  const Outcome o = Run(edit, "{END}{BS}{BS}3");
  EXPECT_EQ(o.data, "123");
}

TEST_F(NumberEdit, AutoTabWhenEveryPlaceIsShown) {
  ZkNumberMaskedEdit edit;
  Place(edit, "%");
  edit.SetAutoTab(true);
  // Eleven characters leave one decimal place free, so the focus stays. The 2 fills the last place
  // and sends it on to the plain edit.
  Run(edit, "123456789.1");
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  Run(edit, "2");
  EXPECT_EQ(CWnd::GetFocus(), &next);
}

}  // namespace
