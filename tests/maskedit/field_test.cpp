/*
 * Exercises a masked edit control in which a single mask letter sets the character class for the
 * whole text, with no literals and no fixed places, so the length is bounded by the text limit
 * alone. A table of key scripts is played on fresh controls, and direct calls then cover mask
 * parsing, focus, the clipboard and positions out of range. The control's stored value, read
 * through ShowMask, can differ from the window text after an outside change until the next edit
 * brings the two together, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "maskedit/fieldmaskededit.h"
#include "tests/maskedit/keyscript.h"

namespace {

// Adds nothing to MaskTest; it only names the suite.
class FieldEdit : public MaskTest {};

// Typing costs the same notifications as in a character mask, 2/2 for an insertion and 3/3 for a
// wrong-class key, but a paste, cut or clear costs 1/1 here. A paste drops wrong-class characters
// without a beep: a1b2c3 gives 123 under #. Text from {SETTEXT} is filtered only when the next
// edit takes it in: 9a87 becomes 987, and overwriting its first character with 1 gives 187.
const KeyCase kKeyCases[] = {
    {"> turns typed letters to upper case", ">", "{MARK}abc", "ABC", "ABC", "ABC", 3, 0, "6/6"},
    {"> refuses digits", ">", "{MARK}a1", "A", "A", nullptr, 1, 1, "5/5"},
    {"> turns overwritten letters to upper case", ">", "abc{INS}{HOME}{MARK}x", "XBC", "XBC", nullptr, 1, 0, "1/1"},
    {"> turns pasted letters to upper case", ">", "{CLIP hello}{MARK}{PASTE}", "HELLO", "HELLO", nullptr, 5, 0,
     "1/1"},
    {"# keeps the digits of a pasted text, in order", "#", "{CLIP a1b2c3}{MARK}{PASTE}", "123", "123", nullptr, 3, 0,
     "1/1"},
    {"paste into the middle", "#", "1234{CLIP 99}{SEL 2 2}{MARK}{CTRL+V}", "129934", "129934", nullptr, 6, 0, "1/1"},
    {"a sixth character beyond a limit of 5 beeps", "#", "{LIMIT 5}12345{MARK}6", "12345", "12345", nullptr, 5, 1,
     "1/1"},
    {"overwriting at the end of a full field beeps", "#", "{LIMIT 3}123{INS}{MARK}4", "123", "123", nullptr, 3, 1,
     "1/1"},
    {"overwriting at the end of a field with room appends", "#", "12{INS}{MARK}3", "123", "123", nullptr, 3, 0,
     "1/1"},
    {"a mask that is no mask letter accepts nothing", "x", "{MARK}1a", "", "", nullptr, 0, 2, nullptr},
    {"backspace at position 0 does nothing", "#", "12{HOME}{MARK}{BS}", "12", "12", nullptr, 0, 0, "0/0"},
    {"backspace deletes the character before the caret", "#", "123{MARK}{BS}", "12", "12", nullptr, 2, 0, "2/2"},
    {"DELETE at the end deletes nothing", "#", "12{MARK}{DEL}", "12", "12", nullptr, 2, 0, "0/0"},
    {"DELETE in the middle", "#", "123{SEL 1 1}{MARK}{DEL}", "13", "13", nullptr, 1, 0, "2/2"},
    {"typing over a selection", "#", "12345{SEL 1 4}{MARK}9", "195", "195", nullptr, 2, 0, "3/3"},
    {"cut takes the selection out", "#", "12345{SEL 1 3}{MARK}{CUT}", "145", "145", nullptr, 1, 0, "1/1"},
    {"clear takes the selection out", "#", "12345{SEL 1 3}{MARK}{CLEAR}", "145", "145", nullptr, 1, 0, "1/1"},
    {"an outside text enters the value at the next overwrite, in its class", "#", "{SETTEXT 9a87}{INS}{HOME}{MARK}1",
     "187", "187", nullptr, 1, 0, "1/1"},
    {"an outside text enters the value at the next insertion", "#", "{SETTEXT 987}{END}{MARK}6", "9876", "9876",
     nullptr, 4, 0, "2/2"},
    {"SetText filters and notifies", ">", "{MARK}{TEXT ab1c}", "ABC", "ABC", nullptr, -1, 0, "1/1"},
    {"EmptyData empties the field for good", "#", "123{MARK}{EMPTY 1}", "", "", nullptr, 0, 0, "1/1"},
    {"& takes Latin-1 letters and refuses the tilde", "&", "{MARK}\xE9~\xFF", "\xE9\xFF", "\xE9\xFF", nullptr, 2, 1,
     nullptr},
    {"a read-only field takes no keys", "#", "12{READONLY}{CLIP 3}{SEL 0 1}{MARK}5{DEL}{BS}{PASTE}{CUT}{CLEAR}", "12",
     "12", nullptr, -1, 0, "0/0"},
};

TEST_F(FieldEdit, KeySequences) {
  for (const KeyCase& c : kKeyCases) {
    // A new control for each case, so that a limit, overwrite mode or read-only state set by one
    // script ends with it.
    ZkFieldMaskedEdit edit;
    Place(edit, c.mask);
    Expect(c, Run(edit, c.script));
  }
}

// A text set from outside takes the edit control's own processing: the
// window shows it as it came, wrong-class characters too, and the parent
// hears nothing; the value takes it at the next edit, in the field's class.
TEST_F(FieldEdit, AnOutsideTextIsTakenAsItComes) {
  ZkFieldMaskedEdit edit;
  Place(edit, "#");
  Run(edit, "12");
  dialog.ClearNotifications();
  edit.SetWindowText("12ab34");
  EXPECT_EQ(edit.GetWindowText(), "12ab34");
  // GetInputData follows the window while ShowMask still gives the stored value, so the two
  // disagree at this point.
  EXPECT_EQ(edit.GetInputData(false), "12ab34");
  EXPECT_EQ(edit.ShowMask(), "12");
  EXPECT_TRUE(dialog.Notifications().empty());
  // Overwriting the first character brings the outside text in.
  EXPECT_EQ(edit.SetAt(0, '9'), 0);
  // The outside text 12ab34 loses its letters on the way in and becomes 1234; the 9 then replaces
  // the first digit.
  EXPECT_EQ(edit.ShowMask(), "9234");
}

TEST_F(FieldEdit, MaskLetters) {
  ZkFieldMaskedEdit edit;
  const char* letters[] = {"#", "$", "%", "&", ",", ".", "/", ":", "<", ">", "?", "A"};
  for (const char* letter : letters) {
    // Only the first character of the mask counts; the rest is dropped, as GetMask shows.
    EXPECT_TRUE(edit.SetMask(std::string(letter) + "ignored"));
    EXPECT_EQ(edit.GetMask(), letter);
  }
  edit.SetMask("x#");
  EXPECT_EQ(edit.GetMask(), "x");
  // A character that is no mask letter is kept as a literal, and a field of that kind accepts no
  // typing. An empty mask gives the same kind with a zero character.
  EXPECT_EQ(edit.GetFieldKind().kind, maskkind::kLiteral);
  edit.SetMask("");
  EXPECT_EQ(edit.GetFieldKind().kind, maskkind::kLiteral);
  EXPECT_EQ(edit.GetFieldKind().character, '\0');
}

TEST_F(FieldEdit, NewMaskEmptiesTheField) {
  ZkFieldMaskedEdit edit;
  Place(edit, ">");
  Run(edit, "abc");
  // The letters typed under > don't belong to the class of #, so keeping them would leave a value
  // the new mask forbids.
  edit.SetMask("#");
  EXPECT_EQ(edit.GetWindowText(), "");
  EXPECT_EQ(edit.GetInputData(false), "");
  Run(edit, "12");
  EXPECT_EQ(edit.ShowMask(), "12");
}

TEST_F(FieldEdit, AutoTabOnTheLastCharacterBeforeTheLimit) {
  ZkFieldMaskedEdit edit;
  Place(edit, "#");
  // With no last place to fill, the limit decides when the field is complete: four digits keep the
  // focus and the fifth moves it.
  edit.SetLimitText(5);
  edit.SetAutoTab(true);
  Run(edit, "1234");
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  Run(edit, "5");
  EXPECT_EQ(CWnd::GetFocus(), &next);
  EXPECT_EQ(edit.GetInputData(false), "12345");
}

TEST_F(FieldEdit, CutReachesTheClipboard) {
  ZkFieldMaskedEdit edit;
  Place(edit, "A");
  // The selection covers positions 1 and 2, so b1 goes to the clipboard and the a and 2 on either
  // side close up. The mask letter A takes letters and digits alike.
  Run(edit, "ab12{SEL 1 3}{CUT}");
  EXPECT_EQ(zkui::ClipboardText(), "b1");
  EXPECT_EQ(edit.ShowMask(), "a2");
  EXPECT_FALSE(zkui::IsClipboardOpen());
}

TEST_F(FieldEdit, PositionsOutsideTheText) {
  ZkFieldMaskedEdit edit;
  Place(edit, "#");
  Run(edit, "12");
  // These four calls work on the same text in turn. The first starts at the end of 12 and removes
  // nothing; the second has its start bounded to 0 and removes one character. The third then
  // starts at the end of what is left, and the fourth removes the last character. The difference
  // between the fourth call's bounds doesn't fit in an int, so the bounds must be limited before
  // any subtraction.
  EXPECT_EQ(edit.DeleteRange(2, 3), 0);
  EXPECT_EQ(edit.DeleteRange(-5, 1), 1);
  EXPECT_EQ(edit.DeleteRange(1, 2147483647), 0);
  EXPECT_EQ(edit.DeleteRange(-2147483647, 2147483647), 1);
  EXPECT_EQ(edit.InsertAt(5, '1'), -1);
  EXPECT_EQ(edit.InsertAt(-1, '1'), -1);
  EXPECT_EQ(edit.InsertAt(0, '\0'), -1);
  EXPECT_LT(edit.SetAt(-1, '1'), 0);
  EXPECT_EQ(edit.GetInputData(false), "");
  // A negative position gives the text limit when searching forward and 0 when searching back.
  EXPECT_EQ(edit.GetNextInputLocation(-3), edit.GetLimitText());
  EXPECT_EQ(edit.GetPreviousInputLocation(-3), 0);

  ZkFieldMaskedEdit windowless;
  windowless.SetMask("#");
  EXPECT_EQ(windowless.InsertAt(0, '1'), -1) << "no window, no text limit";
  EXPECT_EQ(windowless.GetInputData(false), "");
}

}  // namespace
