/*
 * Checks what the character, field and number controls have in common: runtime classes, painting
 * colours, ownership of brushes and validators, copying, reading data as a number, the caret on
 * gaining focus, and notifying the parent. Most tests call Place, which creates the control in the
 * fixture's dialog and gives it mask and focus, then change it through setters or window messages
 * and read the result from the control or the dialog. Place also resets the simulated system and
 * recreates the plain edit, so a test prepares those after it. A few tests use controls that have
 * no window.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "maskedit/charactermaskededit.h"
#include "maskedit/fieldmaskededit.h"
#include "maskedit/numbermaskededit.h"
#include "maskedit/validator.h"
#include "tests/maskedit/keyscript.h"

namespace {

class BaseControl : public MaskTest {};

// Checks Canadian postal codes against the template letter, digit, letter,
// blank, digit, letter, digit, and writes them in that form.
class PostalCodeValidator : public ZkValidator {
 public:
  // Counts the validators in existence, so a test can tell who deletes what. The tests here share
  // it, so the one that reads it sets it to zero first.
  static int live;
  explicit PostalCodeValidator(ZkMaskedEdit* edit) : ZkValidator(edit) { ++live; }
  // An implicit copy constructor would skip the count, and live would then drop one too far when a
  // clone is deleted.
  PostalCodeValidator(const PostalCodeValidator& other) : ZkValidator(other) { ++live; }
  ~PostalCodeValidator() override { --live; }
  // Zero means a match. data is a reference, so a match can be rewritten in place: k1a0b1 comes
  // back as K1A 0B1.
  int Validate(std::string& data) override {
    const int r = IsErrMatchTemplate(data, "A9A 9A9");
    SetErrorString(r ? "not a postal code" : "");
    return r;
  }
  ZkValidator* Clone() override { return new PostalCodeValidator(*this); }
  ZkMaskedEdit* Edit() { return GetMaskedEdit(); }
};
int PostalCodeValidator::live = 0;

TEST_F(BaseControl, RuntimeClasses) {
  ZkCharacterMaskedEdit character;
  ZkFieldMaskedEdit field;
  ZkNumberMaskedEdit number;
  struct {
    const CObject* object;
    const char* name;
  } cases[] = {{&character, "ZkCharacterMaskedEdit"}, {&field, "ZkFieldMaskedEdit"}, {&number, "ZkNumberMaskedEdit"}};
  for (const auto& c : cases) {
    const CRuntimeClass* cls = c.object->GetRuntimeClass();
    EXPECT_STREQ(cls->m_lpszClassName, c.name);
    // 0xFFFF is the schema MFC gives a dynamic class that has no serialization.
    EXPECT_EQ(cls->m_wSchema, 0xFFFFu);
    EXPECT_EQ(cls->m_pBaseClass, &ZkMaskedEdit::classZkMaskedEdit);
    EXPECT_TRUE(c.object->IsKindOf(&ZkMaskedEdit::classZkMaskedEdit));
    EXPECT_TRUE(c.object->IsKindOf(&CEdit::classCEdit));
  }
  EXPECT_STREQ(ZkMaskedEdit::classZkMaskedEdit.m_lpszClassName, "ZkMaskedEdit");
  EXPECT_EQ(ZkMaskedEdit::classZkMaskedEdit.m_pBaseClass, &CEdit::classCEdit);
  EXPECT_FALSE(character.IsKindOf(&ZkNumberMaskedEdit::classZkNumberMaskedEdit));
}

TEST_F(BaseControl, NewControlColours) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "##");
  // Place leaves the focus in the control; it has to go elsewhere for the normal colours to show
  // instead of the focus ones.
  next.SetFocus();
  const CDialog::Paint p = dialog.PaintControl(&edit);
  COLORREF brush = 0;
  ASSERT_TRUE(zkui::BrushColor(p.brush, &brush));
  EXPECT_EQ(brush, RGB(240, 0, 0));
  EXPECT_EQ(p.background, RGB(240, 0, 0));
  EXPECT_EQ(p.text, RGB(0, 0, 0));
  EXPECT_EQ(p.fill, RGB(240, 0, 0));
}

// Which colours the control paints in, by state, override and focus; the
// background erase follows the state alone.
TEST_F(BaseControl, ColoursByStateOverrideAndFocus) {
  const COLORREF normal = RGB(1, 1, 1), focus = RGB(2, 2, 2), warning = RGB(3, 3, 3), error = RGB(4, 4, 4);
  const COLORREF normalText = RGB(11, 0, 0), focusText = RGB(12, 0, 0), warningText = RGB(13, 0, 0),
                 errorText = RGB(14, 0, 0);
  // state is a set of bits: 4 and 16 paint as error, 2 and 8 as warning. The override replaces
  // that choice for brush and text: 1 gives error, 2 normal or focus, 3 warning, 0 leaves the
  // state in charge, and the other values tried, 4 and -1, set no colours. fill ignores the
  // override: state 16 with override 2 and the focus writes in the focus colours but erases in the
  // error colour.
  struct Case {
    int state;
    int override_;
    bool focused;
    bool brush;
    COLORREF back, text, fill;
  } cases[] = {
      {0, 0, false, true, normal, normalText, normal},
      {0, 0, true, true, focus, focusText, focus},
      {4, 0, false, true, error, errorText, error},
      {16, 0, true, true, error, errorText, error},
      {2, 0, false, true, warning, warningText, warning},
      {8, 0, true, true, warning, warningText, warning},
      {6, 0, false, true, error, errorText, error},  // error wins over warning
      {4, 2, false, true, normal, normalText, error},
      {16, 2, true, true, focus, focusText, error},
      {0, 1, false, true, error, errorText, normal},
      {0, 3, false, true, warning, warningText, normal},
      {0, 3, true, true, warning, warningText, focus},
      {4, 4, false, false, 0, 0, error},
      {0, -1, false, false, 0, 0, normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " override " << c.override_ << " focus " << c.focused);
    ZkCharacterMaskedEdit edit;
    Place(edit, "##");
    edit.SetBackgroundColor(normal);
    edit.SetBackgroundColorFocus(focus);
    edit.SetBackgroundColorWarning(warning);
    edit.SetBackgroundColorError(error);
    edit.SetTextColor(normalText);
    edit.SetTextColorFocus(focusText);
    edit.SetTextColorWarning(warningText);
    edit.SetTextColorError(errorText);
    edit.SetState(c.state);
    edit.SetErrorOverride(c.override_);
    if (!c.focused) next.SetFocus();
    const CDialog::Paint p = dialog.PaintControl(&edit);
    EXPECT_EQ(p.brush != nullptr, c.brush);
    if (c.brush) {
      COLORREF brush = 0;
      ASSERT_TRUE(zkui::BrushColor(p.brush, &brush));
      EXPECT_EQ(brush, c.back);
      EXPECT_EQ(p.background, c.back);
      EXPECT_EQ(p.text, c.text);
    } else {
      // back and text mean nothing in a row without a brush; fill is still checked below, as the
      // erase does not depend on the override.
      EXPECT_FALSE(p.textSet);
      EXPECT_FALSE(p.backgroundSet);
    }
    EXPECT_TRUE(p.erased);
    EXPECT_EQ(p.fill, c.fill);
  }
}

// The error state is set to show that it gives way: a disabled or read-only control supplies no
// brush, and even its erase is the default one.
TEST_F(BaseControl, DisabledOrReadOnlyGetsTheSystemColours) {
  for (bool readOnly : {false, true}) {
    ZkCharacterMaskedEdit edit;
    Place(edit, "##");
    edit.SetState(4);
    if (readOnly)
      edit.SetReadOnly(TRUE);
    else
      edit.EnableWindow(FALSE);
    const CDialog::Paint p = dialog.PaintControl(&edit);
    EXPECT_EQ(p.brush, nullptr);
    EXPECT_FALSE(p.textSet);
    EXPECT_EQ(p.fill, kSysFaceColor) << "default erase";
  }
}

// The setters return whether something changed, and a change costs one invalidation: state 4 and
// override 3 make before + 2, the repeated state adds nothing, and the text colour makes before +
// 3.
TEST_F(BaseControl, SameStateOrOverrideDoesNotRepaint) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "##");
  const int before = edit.InvalidationCount();
  EXPECT_FALSE(edit.SetState(0));
  EXPECT_FALSE(edit.SetErrorOverride(0));
  EXPECT_EQ(edit.InvalidationCount(), before);
  EXPECT_TRUE(edit.SetState(4));
  EXPECT_EQ(edit.GetState(), 4);
  EXPECT_TRUE(edit.SetErrorOverride(3));
  EXPECT_EQ(edit.InvalidationCount(), before + 2);
  // The erase colour depends on the state, so a repaint that kept the old background would leave
  // the former colour behind the text.
  EXPECT_TRUE(edit.LastInvalidationErased());
  EXPECT_FALSE(edit.SetState(4));
  EXPECT_TRUE(edit.SetTextColor(RGB(1, 2, 3)));
  EXPECT_EQ(edit.InvalidationCount(), before + 3);

  ZkCharacterMaskedEdit windowless;
  EXPECT_TRUE(windowless.SetBackgroundColor(RGB(9, 9, 9))) << "stored without a window";
  EXPECT_TRUE(windowless.SetState(2));
}

// A control holds one brush for each of its four background colours. A setter has to delete the
// brush it replaces, or the count would climb during the loop.
TEST_F(BaseControl, BrushesFollowTheColoursAndDieWithTheControl) {
  const int before = zkui::LiveBrushCount();
  {
    ZkNumberMaskedEdit edit;
    EXPECT_EQ(zkui::LiveBrushCount(), before + 4);
    for (int i = 0; i < 3; ++i) {
      edit.SetBackgroundColor(RGB(i, 0, 0));
      edit.SetBackgroundColorError(RGB(i, 1, 0));
      edit.SetBackgroundColorWarning(RGB(i, 2, 0));
      edit.SetBackgroundColorFocus(RGB(i, 3, 0));
    }
    EXPECT_EQ(zkui::LiveBrushCount(), before + 4);
    // The copy needs four brushes of its own; with shared handles, both destructors would delete
    // the same ones.
    ZkNumberMaskedEdit copy(edit);
    EXPECT_EQ(zkui::LiveBrushCount(), before + 8);
  }
  EXPECT_EQ(zkui::LiveBrushCount(), before);
}

// State 8 makes the copy paint in the warning colours, which proves both state and colours copied.
// Had override 1 come along, the copy would paint in the error colours instead.
TEST_F(BaseControl, CopyTakesFlagsStateAndColoursButNotTheWindowState) {
  ZkFieldMaskedEdit edit;
  Place(edit, ">");
  edit.SetAutoTab(true);
  edit.SetInsertMode(false);
  edit.SetState(8);
  edit.SetErrorOverride(1);
  edit.SetBackgroundColorWarning(RGB(7, 8, 9));
  edit.SetTextColorWarning(RGB(1, 2, 3));
  ZkFieldMaskedEdit copy(edit);
  EXPECT_TRUE(copy.GetAutoTab());
  EXPECT_FALSE(copy.GetInsertMode());
  EXPECT_EQ(copy.GetState(), 8);
  EXPECT_EQ(copy.GetErrorOverride(), 0) << "the override starts afresh";
  EXPECT_EQ(copy.GetMask(), ">");
  ASSERT_TRUE(copy.Create(kStyle, RECT{0, 0, 50, 20}, &dialog, 102));
  next.SetFocus();
  const CDialog::Paint p = dialog.PaintControl(&copy);
  COLORREF brush = 0;
  ASSERT_TRUE(zkui::BrushColor(p.brush, &brush));
  EXPECT_EQ(brush, RGB(7, 8, 9));
  EXPECT_EQ(p.text, RGB(1, 2, 3));
}

// The count follows the ownership: kept and owned make 2, the clone made for the copy 3, the end
// of the copy brings it back to 2, and the end of edit, which deletes owned, to 1. What is left is
// kept, which the control let go of when owned replaced it, so the test deletes it.
TEST_F(BaseControl, ValidatorOwnershipAndClones) {
  PostalCodeValidator::live = 0;
  auto* kept = new PostalCodeValidator(nullptr);
  {
    ZkCharacterMaskedEdit edit;
    auto* owned = new PostalCodeValidator(&edit);
    EXPECT_TRUE(edit.SetValidator(kept));
    EXPECT_TRUE(edit.SetValidator(owned));
    EXPECT_EQ(PostalCodeValidator::live, 2) << "the replaced validator stays the caller's";
    {
      ZkCharacterMaskedEdit copy(edit);
      EXPECT_EQ(PostalCodeValidator::live, 3);
      auto* clone = static_cast<PostalCodeValidator*>(copy.GetValidator());
      ASSERT_NE(clone, nullptr);
      EXPECT_NE(clone, owned);
      EXPECT_EQ(clone->Edit(), &copy) << "the clone serves the copy";
      EXPECT_EQ(owned->Edit(), &edit);
    }
    EXPECT_EQ(PostalCodeValidator::live, 2);
  }
  EXPECT_EQ(PostalCodeValidator::live, 1) << "the control deletes the validator it holds";
  delete kept;
}

TEST_F(BaseControl, OnValidateRewritesTheDataAndPassesTheResultOn) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "&&&&&&&");
  // A prompt other than the blank, so the blank in K1A 0B1 cannot be taken for an empty place.
  edit.SetPromptSymbol('_');
  EXPECT_EQ(edit.OnValidate(), 0) << "no validator";
  edit.SetValidator(new PostalCodeValidator(&edit));
  // Six characters go into seven places; the spare one makes room for the blank that validation
  // inserts.
  edit.SetText("k1a0b1");
  const int before = edit.InvalidationCount();
  EXPECT_EQ(edit.OnValidate(), 0);
  EXPECT_EQ(edit.GetInputData(false), "K1A 0B1");
  EXPECT_GT(edit.InvalidationCount(), before);
  EXPECT_EQ(edit.GetValidator()->GetErrorString(), "");
  edit.SetText("k1a0bb");
  // The sixth character, b, stands where the template wants a digit. On an error the data stays as
  // entered, lower case included.
  EXPECT_EQ(edit.OnValidate(), 6);
  EXPECT_EQ(edit.GetInputData(false), "k1a0bb");
  EXPECT_EQ(edit.GetValidator()->GetErrorString(), "not a postal code");
}

// The input data read as a number, as the C library's atof would, but
// without its "nan", "inf" and hexadecimal forms.
TEST_F(BaseControl, DataNumValue) {
  // The longest numeric beginning counts: +.5x reads as 0.5, and 1e as 1 because its exponent has
  // no digits. Text without a number gives 0, and values beyond the double range stop at DBL_MAX
  // with their sign.
  struct Case {
    const char* data;
    double value;
  } cases[] = {
      {"12.5", 12.5},     {"  -3", -3.0},   {"+.5x", 0.5},     {"1e3", 1000.0},  {"2.5E-2", 0.025},
      {"1e", 1.0},        {"abc", 0.0},     {"", 0.0},         {"nan", 0.0},     {"inf", 0.0},
      {"-infinity", 0.0}, {"0x1A", 0.0},    {".", 0.0},        {"1e999", DBL_MAX}, {"-1e999", -DBL_MAX},
      {"1e-999", 0.0},    {"00000.0001", 0.0001},
  };
  for (const Case& c : cases) {
    ZkFieldMaskedEdit edit;
    Place(edit, "&");
    edit.SetText(c.data);
    // No row expects -7, so a call that leaves value untouched is caught. The call returns true
    // even for empty or non-numeric data.
    double value = -7;
    EXPECT_TRUE(edit.GetDataNumValue(value));
    EXPECT_DOUBLE_EQ(value, c.value) << c.data;
  }
  ZkFieldMaskedEdit edit;
  Place(edit, "#");
  // DBL_MAX has 309 digits before the point, so this overflows without an exponent.
  edit.SetText(std::string(400, '9'));
  double value = 0;
  edit.GetDataNumValue(value);
  EXPECT_DOUBLE_EQ(value, DBL_MAX) << "400 digits: beyond the double range";
}

// Place 0 of this mask is the literal parenthesis, so the first input place is 1. The plain edit
// takes the focus before each step, because the caret is placed when the control gains it.
TEST_F(BaseControl, TabbingInOrClickingPutsTheCaretOnTheFirstInputPlace) {
  ZkCharacterMaskedEdit edit;
  Place(edit, "(###)");
  edit.SetText("12");
  next.SetFocus();
  dialog.Tab();
  ASSERT_EQ(CWnd::GetFocus(), &edit);
  int from = -1, to = -1;
  edit.GetSel(from, to);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 1);

  edit.EmptyData(1);
  next.SetFocus();
  edit.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(4, 3));
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  edit.GetSel(from, to);
  EXPECT_EQ(from, 1) << "a click into an empty control";

  edit.SetText("123");
  next.SetFocus();
  edit.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
  edit.GetSel(from, to);
  EXPECT_EQ(from, 3) << "a click into a filled control places the caret where it lands";
}

// Without a window or without a parent there is nobody to tell, and the result is 0. Place clears
// the notifications that setting the mask may cause, so just the one sent here is counted.
TEST_F(BaseControl, NotifyParentWithoutParent) {
  ZkCharacterMaskedEdit edit;
  EXPECT_EQ(edit.NotifyParent(EN_CHANGE), 0);
  CEdit lone;
  ZkFieldMaskedEdit topLevel;
  ASSERT_TRUE(topLevel.Create(kStyle, RECT{0, 0, 10, 10}, nullptr, 5));
  EXPECT_EQ(topLevel.NotifyParent(EN_CHANGE), 0);
  ZkFieldMaskedEdit child;
  Place(child, "#");
  EXPECT_EQ(child.NotifyParent(EN_UPDATE), 1);
  ASSERT_EQ(dialog.Notifications().size(), 1u);
  EXPECT_EQ(dialog.Notifications()[0].id, static_cast<int>(kEditId));
  EXPECT_EQ(dialog.Notifications()[0].code, EN_UPDATE);
  EXPECT_EQ(dialog.Notifications()[0].from, child.GetSafeHwnd());
}

// Controls that find themselves at their end as soon as they have the focus
// (masks without input places) do not pass the focus around for ever.
TEST_F(BaseControl, AutoTabBetweenControlsWithoutInputPlacesStops) {
  ZkCharacterMaskedEdit a, b;
  Place(a, "");
  ASSERT_TRUE(b.Create(kStyle, RECT{0, 0, 10, 10}, &dialog, 103));
  a.SetAutoTab(true);
  b.SetAutoTab(true);
  // With the plain edit disabled, a and b are the only tab stops left and can hand the focus to
  // each other. The main check is that Tab returns at all.
  next.EnableWindow(FALSE);
  b.SetFocus();
  dialog.Tab();
  EXPECT_NE(CWnd::GetFocus(), nullptr);
}

TEST_F(BaseControl, WindowlessControlsKeepTheirData) {
  ZkCharacterMaskedEdit edit;
  EXPECT_TRUE(edit.SetMask("##"));
  EXPECT_EQ(edit.SetText("42"), 1);
  EXPECT_EQ(edit.GetInputData(false), "42");
  // Both places are full, so the insertion moves 4 to the second place and pushes 2 off the end.
  EXPECT_EQ(edit.InsertAt(0, '1'), 0);
  EXPECT_EQ(edit.GetInputData(false), "14");
  // This removes the places along with the data, which is why the mask reads back empty.
  edit.DeleteContents();
  EXPECT_EQ(edit.GetMask(), "");
}

}  // namespace
