/*
 * Exercises a masked edit control in which a mask assigns a role to every character position: an
 * input place that takes one class of character, or a literal that is only displayed. The table at
 * the top holds key scripts with their expected outcomes, and one loop plays each script on a
 * fresh control. The tests after it call the control directly for what scripts don't show well:
 * clipboard contents, locale separators, copying, use without a window, positions out of range,
 * very long texts and focus changes. Many expectations depend on the state left by the lines
 * before them, so the order inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "maskedit/charactermaskededit.h"
#include "tests/maskedit/keyscript.h"

namespace {

// Character positions run from 0 to 13. The input places are 1-3, 6-8 and 10-13, the literals
// stand at 0, 4, 5 and 9, and 14 is the end of the text. Carets and {SEL} positions in the scripts
// count literals too, so the fourth digit sits at 6, not 4.
constexpr const char* kPhone = "(###) ###-####";
// Prompt '_', caret on the first input place, ten digits typed.
#define PHONE_READY "{PROMPT _}{HOME}"
// These have to be macros that expand to string literals: the cases join them to the literal that
// follows at compile time, which a pointer such as kPhone can't do. PHONE_FULL leaves the places
// holding 1234567890 with the caret at 14.
#define PHONE_FULL PHONE_READY "1234567890"

// Adds nothing to MaskTest; the derived name gives these tests a suite of their own.
class CharacterEdit : public MaskTest {};

// The last string counts EN_UPDATE/EN_CHANGE after {MARK}; typing before it doesn't count. An
// inserted character costs 2/2, an overwritten one 1/1 and a wrong-class one 3/3, so \xE9~a into
// &&& gives 2+3+2 = 7. Insertion moves data from place to place: 9 typed at 2 into 1234567890
// gives 1923456789, and the 0 drops off. Pasting 99 at 1 before 123 leaves the caret at 8, behind
// the shifted 123 and not behind the 99. "\xE9" "a" stays split because a hex escape would swallow
// the a as another digit.
const KeyCase kKeyCases[] = {
    {"empty control", kPhone, PHONE_READY "{MARK}", "(___) ___-____", "", "__________", 1, 0, "0/0"},
    {"ten digits fill the mask, skipping literals", kPhone, PHONE_READY "{MARK}5551234567", "(555) 123-4567",
     "5551234567", "5551234567", 14, 0, "20/20"},
    {"an eleventh digit beeps", kPhone, PHONE_FULL "{MARK}8", "(123) 456-7890", "1234567890", nullptr, 14, 1, "0/0"},
    {"insert mid-mask shifts right across literals, the last digit drops", kPhone, PHONE_FULL "{SEL 2 2}{MARK}9",
     "(192) 345-6789", "1923456789", nullptr, 3, 0, "2/2"},
    {"overwrite replaces in place", kPhone, PHONE_FULL "{INS}{SEL 2 2}{MARK}9", "(193) 456-7890", "1934567890",
     nullptr, 3, 0, "1/1"},
    {"a letter into digits beeps and changes nothing", kPhone, PHONE_READY "5{MARK}a", "(5__) ___-____", "5",
     "5_________", 2, 1, "3/3"},
    {"an insertion pushing a letter onto a digit place beeps", "?#", "{PROMPT _}{HOME}a{HOME}{MARK}b", "a_", "a",
     "a_", 0, 1, "3/3"},
    {"typing on a literal beeps and moves to the next input place", kPhone, PHONE_READY "{SEL 4 4}{MARK}7",
     "(___) ___-____", "", nullptr, 6, 1, "0/0"},
    {"typing over a selection of literals only beeps", kPhone, PHONE_FULL "{SEL 4 6}{MARK}7", "(123) 456-7890",
     "1234567890", nullptr, 6, 1, "0/0"},
    {"typing over a selection replaces it", kPhone, PHONE_FULL "{SEL 1 3}{MARK}9", "(934) 567-890_", "934567890",
     "934567890_", 2, 0, "3/3"},
    {"DELETE on a literal deletes nothing", kPhone, PHONE_FULL "{SEL 0 0}{MARK}{DEL}", "(123) 456-7890",
     "1234567890", nullptr, 0, 0, "0/0"},
    {"DELETE at the caret closes the gap", kPhone, PHONE_FULL "{SEL 1 1}{MARK}{DEL}", "(234) 567-890_", "234567890",
     nullptr, 1, 0, "2/2"},
    {"DELETE at the end deletes nothing", kPhone, PHONE_FULL "{END}{MARK}{DEL}", "(123) 456-7890", "1234567890",
     nullptr, 14, 0, "0/0"},
    {"backspace after literals deletes the input place before them", kPhone, PHONE_FULL "{SEL 6 6}{MARK}{BS}",
     "(124) 567-890_", "124567890", nullptr, 3, 0, "2/2"},
    {"backspace before the first input place does nothing", kPhone, PHONE_FULL "{SEL 1 1}{MARK}{BS}",
     "(123) 456-7890", "1234567890", nullptr, 1, 0, "0/0"},
    {"backspace over a selection deletes its input places", kPhone, PHONE_FULL "{SEL 2 9}{MARK}{BS}",
     "(178) 90_-____", "17890", nullptr, 2, 0, "2/2"},
    {"INSERT toggles to overwrite and back", kPhone, PHONE_FULL "{INS}{INS}{SEL 1 1}{MARK}0", "(012) 345-6789",
     "0123456789", nullptr, 2, 0, "2/2"},
    {"HOME and RIGHT land on input places", kPhone, PHONE_FULL "{HOME}{RIGHT}{RIGHT}{RIGHT}{MARK}", "(123) 456-7890",
     nullptr, nullptr, 6, 0, "0/0"},
    {"LEFT from an input place skips back over literals", kPhone, PHONE_FULL "{SEL 6 6}{LEFT}{MARK}",
     "(123) 456-7890", nullptr, nullptr, 3, 0, "0/0"},
    {"a text set from outside with the literals fills the places, EN_UPDATE only", kPhone,
     "{PROMPT _}{MARK}{SETTEXT (555) 123-4567}", "(555) 123-4567", "5551234567", nullptr, -1, 0, "1/0"},
    {"a text set from outside without the literals", kPhone, "{PROMPT _}{MARK}{SETTEXT 5551234567}", "(555) 123-4567",
     "5551234567", nullptr, -1, 0, "1/0"},
    {"a short outside text fills from the first place", kPhone, "{PROMPT _}{MARK}{SETTEXT (55}", "(55_) ___-____",
     "55", nullptr, -1, 0, "1/0"},
    {"SetText sends EN_UPDATE and EN_CHANGE", kPhone, "{PROMPT _}{MARK}{TEXT 5551234567}", "(555) 123-4567",
     "5551234567", nullptr, -1, 0, "1/1"},
    {"paste at the first place", kPhone, PHONE_READY "{CLIP 5551234567}{MARK}{PASTE}", "(555) 123-4567",
     "5551234567", nullptr, 14, 0, "2/2"},
    {"CTRL+V pastes the displayed form over the whole text", kPhone,
     PHONE_FULL "{CLIP (555) 987-6543}{SEL 0 14}{MARK}{CTRL+V}", "(555) 987-6543", "5559876543", nullptr, 14, 0,
     "2/2"},
    {"paste in the middle keeps the data around it", kPhone, PHONE_READY "123{CLIP 99}{SEL 1 1}{MARK}{PASTE}",
     "(991) 23_-____", "99123", nullptr, 8, 0, "2/2"},
    {"pasted letters are skipped by digit places", kPhone, PHONE_READY "{CLIP 5a5b5}{MARK}{PASTE}",
     "(555) ___-____", "555", nullptr, 6, 0, "2/2"},
    {"paste does not read literals as data", "Code: ???", "{PROMPT _}{HOME}{CLIP ab}{MARK}{PASTE}", "Code: ab_", "ab",
     "ab_", 8, 0, "2/2"},
    {"cut deletes the input places of the selection", kPhone, PHONE_FULL "{SEL 1 4}{MARK}{CUT}", "(456) 789-0___",
     "4567890", nullptr, 1, 0, "2/2"},
    {"clear deletes like cut", kPhone, PHONE_FULL "{SEL 1 4}{MARK}{CLEAR}", "(456) 789-0___", "4567890", nullptr, 1,
     0, "2/2"},
    {"> places turn typed letters to upper case", ">>>", "{MARK}abc", "ABC", "ABC", nullptr, 3, 0, "6/6"},
    {"> places turn letters to upper case through SetText", ">>>", "{MARK}{TEXT abc}", "ABC", "ABC", nullptr, -1, 0,
     "1/1"},
    {"> places turn pasted letters to upper case", ">>>", "{CLIP xyz}{MARK}{PASTE}", "XYZ", "XYZ", nullptr, 3, 0,
     "2/2"},
    {"< places turn letters to lower case, ? keeps the case", "<?", "{MARK}AB", "aB", "aB", nullptr, 2, 0, "4/4"},
    {"a backslash escapes a mask letter", "\\##", "{PROMPT _}{HOME}{MARK}5", "#5", "5", nullptr, 2, 0, "2/2"},
    {"a backslash ending the mask is a literal backslash", "#\\", "{PROMPT _}{HOME}{MARK}7", "7\\", "7", nullptr, 2,
     0, "2/2"},
    {"& takes Latin-1 letters and refuses the tilde", "&&&", "{PROMPT _}{HOME}{MARK}\xE9~a", "\xE9" "a_",
     "\xE9" "a", nullptr, 2, 1, "7/7"},
    {"EmptyData(1) empties the input places", kPhone, PHONE_FULL "{MARK}{EMPTY 1}", "(___) ___-____", "", nullptr, 1,
     0, "1/1"},
    {"EmptyData(0) removes the mask; the empty text is the edit control's own", kPhone, PHONE_FULL "{MARK}{EMPTY 0}",
     "", "", "", 0, 0, "0/0"},
    {"a read-only control takes no typing, deleting or pasting", kPhone,
     PHONE_FULL "{READONLY}{CLIP 9}{SEL 1 1}{MARK}5{DEL}{BS}{PASTE}{CUT}", "(123) 456-7890", "1234567890", nullptr, 1,
     0, "0/0"},
    {"without a mask nothing can be typed", "", "{MARK}12", "", "", "", 0, 2, nullptr},
};

TEST_F(CharacterEdit, KeySequences) {
  for (const KeyCase& c : kKeyCases) {
    // A new control for each case keeps the mask, the prompt symbol, overwrite mode and the
    // read-only state of one script from reaching the next.
    ZkCharacterMaskedEdit edit;
    Place(edit, c.mask);
    Expect(c, Run(edit, c.script));
  }
}

TEST_F(CharacterEdit, CutPutsTheSelectedDisplayedTextOnTheClipboard) {
  ZkCharacterMaskedEdit edit;
  Place(edit, kPhone);
  // The clipboard gets the displayed text, literals included, so positions 0-5 give "(123) " with
  // its trailing space. Only the digits 123 leave the data; 4567890 moves up to the first place,
  // which is why the copy of positions 1-3 below finds 456.
  Run(edit, PHONE_FULL "{SEL 0 6}{CUT}");
  EXPECT_EQ(zkui::ClipboardText(), "(123) ");
  EXPECT_EQ(edit.GetInputData(false), "4567890");
  // The clipboard is a shared resource, so a cut has to close it again once the text is on it.
  EXPECT_FALSE(zkui::IsClipboardOpen());
  Run(edit, "{SEL 1 4}{COPY}");
  EXPECT_EQ(zkui::ClipboardText(), "456");
  Run(edit, "{SEL 1 4}{CLEAR}");
  EXPECT_EQ(zkui::ClipboardText(), "456") << "clear leaves the clipboard alone";
}

TEST_F(CharacterEdit, MaskLetterFormAndLocaleSeparators) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "##/##/#### ##:##.#,# \\A A?<>&$%x");
  EXPECT_EQ(edit.GetMask(), "##/##/#### ##:##.#,# \\A A?<>&$%x");
  // No prompt symbol is set here and empty places show as spaces. The escaped A, and $, % and x,
  // appear as themselves, so in this control they are literals, while A ? < > & without a
  // backslash are places.
  EXPECT_EQ(edit.ShowMask(), "  /  /       :  . ,  A      $%x");

  zkui::SetLocaleItem(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ",");
  zkui::SetLocaleItem(LOCALE_USER_DEFAULT, LOCALE_SDATE, "-");
  // The separators have to be reloaded after the locale items change and before the masks below
  // are set. The mask letters stay the same whatever the locale: "#.##" is displayed as "_,__" and
  // "##/##" as "__-__".
  LoadLocaleSeparators();
  ZkCharacterMaskedEdit comma;
  comma.SetMask("#.##");
  comma.SetPromptSymbol('_');
  EXPECT_EQ(comma.ShowMask(), "_,__");
  EXPECT_EQ(comma.GetMask(), "#.##") << "separator places write their letter";
  comma.SetMask("##/##");
  EXPECT_EQ(comma.ShowMask(), "__-__");
}

TEST_F(CharacterEdit, EmptyPhoneMaskData) {
  ZkCharacterMaskedEdit edit;
  Place(edit, kPhone);
  edit.SetPromptSymbol('_');
  EXPECT_EQ(edit.GetWindowText(), "(___) ___-____");
  EXPECT_EQ(edit.GetInputData(false), "");
  // With true, each empty place yields the prompt symbol, but literals are still left out: ten
  // places give ten underscores, not the fourteen characters of the window.
  EXPECT_EQ(edit.GetInputData(true), "__________");
  EXPECT_EQ(edit.IsInputEmpty(), 1);
  EXPECT_EQ(edit.GetPromptSymbol(), '_');
}

TEST_F(CharacterEdit, PromptSymbolRefusesZeroCrLfAndDelButRedisplays) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "##");
  edit.SetPromptSymbol('_');
  for (char c : {'\0', '\r', '\n', '\x7F'}) {
    // Cleared on each pass so that the two notifications counted below belong to this one call. A
    // refused symbol leaves the old prompt in force yet still causes a redisplay.
    dialog.ClearNotifications();
    edit.SetPromptSymbol(c);
    EXPECT_EQ(edit.GetPromptSymbol(), '_') << int(c);
    EXPECT_EQ(edit.GetWindowText(), "__");
    EXPECT_EQ(dialog.Notifications().size(), 2u) << "re-displayed";
  }
  edit.SetText("4");
  // A new prompt symbol may change only the empty places; the 4 already entered has to survive.
  edit.SetPromptSymbol('*');
  EXPECT_EQ(edit.GetWindowText(), "4*");
}

TEST_F(CharacterEdit, MaskSetBeforeTheWindowIsShownOnCreation) {
  ZkCharacterMaskedEdit edit;
  EXPECT_TRUE(edit.SetMask("##-##"));
  // There is no window yet, so the text can only go into the places. Create must then display what
  // they hold instead of starting with an empty window.
  edit.SetText("1234");
  EXPECT_EQ(edit.GetInputData(false), "1234") << "places hold data without a window";
  ASSERT_TRUE(edit.Create(kStyle, RECT{0, 0, 50, 20}, &dialog, kEditId));
  EXPECT_EQ(edit.GetWindowText(), "12-34");
}

TEST_F(CharacterEdit, CopyGetsItsOwnPlaces) {
  ZkCharacterMaskedEdit edit;
  Place(edit, kPhone);
  edit.SetPromptSymbol('_');
  edit.SetText("5551234567");
  ZkCharacterMaskedEdit copy(edit);
  EXPECT_EQ(copy.GetSafeHwnd(), nullptr) << "a copy has no window";
  EXPECT_EQ(copy.GetMask(), kPhone);
  EXPECT_EQ(copy.GetInputData(false), "5551234567");
  EXPECT_EQ(copy.GetPromptSymbol(), '_');
  // EmptyData(0) removes the original's mask along with its data. If the two objects shared their
  // places, the copy would lose its text here as well.
  edit.EmptyData(0);
  EXPECT_EQ(copy.ShowMask(), "(555) 123-4567");
}

// Positions past the places, a selection beyond the text and a mask ending
// in a backslash are refused or bounded, never read or written outside.
TEST_F(CharacterEdit, PositionsOutsideThePlacesAreRefused) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "##");
  edit.SetPromptSymbol('_');
  // Two places mean valid positions 0 and 1, so 2 is the first one past the end. The calls cover
  // that edge, negative values and values far outside; none of them may change the data, which is
  // checked to be empty afterwards.
  EXPECT_EQ(edit.SetAt(2, '1'), -1);
  EXPECT_EQ(edit.SetAt(-1, '1'), -1);
  EXPECT_EQ(edit.SetAt(99, '1'), -1);
  EXPECT_EQ(edit.InsertAt(2, '1'), -1);
  EXPECT_EQ(edit.InsertAt(0, '\0'), -1);
  EXPECT_EQ(edit.IsInputData(2), 0);
  EXPECT_EQ(edit.IsInputData(-5), 0);
  EXPECT_EQ(edit.DeleteRange(5, 9), 0);
  EXPECT_EQ(edit.DeleteRange(1, -3), 0);
  // A search position out of range is bounded, not refused: going forward from 1000 gives 2, the
  // end of the text, and going back gives 1, the last place.
  EXPECT_EQ(edit.GetNextInputLocation(1000), 2);
  EXPECT_EQ(edit.GetPreviousInputLocation(1000), 1);
  EXPECT_EQ(edit.GetPreviousInputLocation(-1000), 0);
  EXPECT_EQ(edit.GetInputData(false), "");

  // The selection is bounded to the end of the text. The single beep belongs to the 5, which finds
  // no place there; DELETE and backspace stay silent and the places remain empty.
  const Outcome o = Run(edit, "{SEL 100 200}{MARK}5{DEL}{BS}");
  EXPECT_EQ(o.shown, "__");
  EXPECT_EQ(o.beeps, 1);

  EXPECT_EQ(edit.GetInputData("", true), "");
  EXPECT_EQ(edit.GetInputData(nullptr, true), "");
  edit.SetMask("(##)");
  EXPECT_EQ(edit.GetInputData("(", true), "(") << "a run of literals is compared only before an input place";
  EXPECT_EQ(edit.GetInputData("(1", true), "1");
  // The opening parenthesis is dropped because an input place follows it in the mask. No place
  // follows the closing one, so it is returned with the digits.
  EXPECT_EQ(edit.GetInputData("(12)", true), "12)");
}

TEST_F(CharacterEdit, LongMasksAndLongPastes) {
  ZkCharacterMaskedEdit edit;
  Place(edit, nullptr);
  // The final backslash has nothing to escape and counts as a literal, which makes 5001 displayed
  // characters out of 5000 places. The paste of 20000 and the outside text of 40000 must both stop
  // at the last place and leave that literal alone.
  const std::string mask = std::string(5000, '#') + "\\";
  edit.SetMask(mask);
  EXPECT_EQ(edit.GetMask(), mask);
  EXPECT_EQ(edit.ShowMask().size(), 5001u);
  zkui::SetClipboardText(std::string(20000, '7'));
  edit.SetSel(0, 0);
  edit.SendMessage(WM_PASTE);
  EXPECT_EQ(edit.GetInputData(false), std::string(5000, '7'));
  EXPECT_EQ(edit.GetWindowText(), std::string(5000, '7') + "\\");
  edit.SetWindowText(std::string(40000, '3').c_str());
  EXPECT_EQ(edit.GetInputData(false), std::string(5000, '3'));
}

TEST_F(CharacterEdit, AutoTabMovesTheFocusAfterTheLastPlace) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "##-##");
  edit.SetAutoTab(true);
  // The third digit skips the hyphen but leaves the last place empty, so the focus stays. Only the
  // 4 that fills the place at position 4 moves it on.
  Run(edit, "{HOME}123");
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  Run(edit, "4");
  EXPECT_EQ(CWnd::GetFocus(), &next);
  zkui::TypeText("xy");
  EXPECT_EQ(next.GetWindowText(), "xy") << "typing goes on in the next control";

  // SetAutoTab is not called on this control, so it also checks that the setting is off by
  // default: the caret stops at 2, behind the last place.
  ZkCharacterMaskedEdit still;
  ASSERT_TRUE(still.Create(kStyle, RECT{0, 0, 50, 20}, &dialog, 102));
  still.SetMask("##");
  still.SetFocus();
  Run(still, "{HOME}12");
  EXPECT_EQ(CWnd::GetFocus(), &still) << "auto-tab off";
  int from = 0, to = 0;
  still.GetSel(from, to);
  EXPECT_EQ(from, 2);
}

}  // namespace
