/*
 * Drives the edit control, its dialog and the system calls around them the way a user or a program
 * would, and checks the text, selection, focus and clipboard that result. Keyboard, focus and
 * clipboard are state shared by all windows, so the fixture resets them before and after each
 * test. Typed keys name no window and reach whichever one has the focus. Within a test the steps
 * build on one another, so moving or removing one changes what the later ones expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/window.h"

namespace {

// Gives each test a dialog with one focused edit control, whose id is 1. A fatal failure in SetUp
// keeps the test body from running on windows that were not created.
class StandInEdit : public ::testing::Test {
 protected:
  static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  void SetUp() override {
    zkui::ResetSystem();
    ASSERT_TRUE(dialog.Create(RECT{0, 0, 300, 200}));
    ASSERT_TRUE(edit.Create(kStyle, RECT{0, 0, 100, 20}, &dialog, 1));
    edit.SetFocus();
  }
  // Runs before the members are destroyed, so the destructors of edit and dialog come after the
  // reset.
  void TearDown() override { zkui::ResetSystem(); }

  // Gives the selection as "start,end", the end exclusive; equal numbers mean a bare caret.
  std::string Sel() {
    int a = 0, b = 0;
    edit.GetSel(a, b);
    return std::to_string(a) + "," + std::to_string(b);
  }

  CDialog dialog;
  CEdit edit;
};

TEST_F(StandInEdit, TextSelectionAndKeys) {
  // Each row acts on the text and selection the row before it left: "abcdef" with 2 to 6 selected
  // becomes "abX" when X is typed. The lambdas capture nothing, as a plain function pointer
  // requires, so the control is passed in.
  struct Step {
    const char* what;
    void (*act)(CEdit&);
    const char* text;
    const char* sel;
  } steps[] = {
      {"typed", [](CEdit&) { zkui::TypeText("hello"); }, "hello", "5,5"},
      {"set text resets the selection", [](CEdit& e) { e.SetWindowText("abcdef"); }, "abcdef", "0,0"},
      {"selection past the text ends there", [](CEdit& e) { e.SetSel(4, 99); }, "abcdef", "4,6"},
      {"start -1 removes the selection", [](CEdit& e) { e.SetSel(-1, 0); }, "abcdef", "6,6"},
      {"end -1 is the end", [](CEdit& e) { e.SetSel(2, -1); }, "abcdef", "2,6"},
      {"a typed character replaces the selection", [](CEdit&) { zkui::TypeChar('X'); }, "abX", "3,3"},
      {"HOME", [](CEdit&) { zkui::PressKey(VK_HOME); }, "abX", "0,0"},
      {"SHIFT+RIGHT extends",
       [](CEdit&) {
         // SHIFT stays down over both presses, taking the selection from 0,0 to 0,2, and is
         // released so that the later keys are plain ones.
         zkui::SetKeyDown(VK_SHIFT, true);
         zkui::PressKey(VK_RIGHT);
         zkui::PressKey(VK_RIGHT);
         zkui::SetKeyDown(VK_SHIFT, false);
       },
       "abX", "0,2"},
      {"DELETE deletes the selection", [](CEdit&) { zkui::PressKey(VK_DELETE); }, "X", "0,0"},
      {"DELETE at the end does nothing", [](CEdit&) { zkui::PressKey(VK_END); zkui::PressKey(VK_DELETE); }, "X", "1,1"},
      {"backspace", [](CEdit&) { zkui::PressKey(VK_BACK); }, "", "0,0"},
      {"backspace at the start does nothing", [](CEdit&) { zkui::PressKey(VK_BACK); }, "", "0,0"},
      {"the limit stops typing",
       [](CEdit& e) {
         // The text is empty here, so three of the five characters fit. The limit is not lifted
         // afterwards, which is what the next row relies on.
         e.SetLimitText(3);
         zkui::TypeText("12345");
       },
       "123", "3,3"},
      {"the limit does not stop a set text", [](CEdit& e) { e.SetWindowText("123456"); }, "123456", "0,0"},
      {"a click places the caret", [](CEdit& e) { e.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 1)); }, "123456",
       "2,2"},
      {"a double click selects a word",
       [](CEdit& e) {
         e.SetWindowText("ab cd");
         // The x coordinate counts one unit per character, as in the click row; 4 falls inside
         // "cd", which spans 3 to 5.
         e.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(4, 1));
       },
       "ab cd", "3,5"},
      {"characters beyond a byte are no characters", [](CEdit& e) { e.SendMessage(WM_CHAR, 0x263A); }, "ab cd",
       "3,5"},
  };
  for (const Step& s : steps) {
    s.act(edit);
    EXPECT_EQ(edit.GetWindowText(), s.text) << s.what;
    EXPECT_EQ(Sel(), s.sel) << s.what;
  }
  // Refused input, such as typing past the limit or DELETE at the end, must stay silent too.
  EXPECT_EQ(zkui::BeepCount(), 0);
}

TEST_F(StandInEdit, ClipboardMessages) {
  edit.SetWindowText("abcdef");
  edit.SetSel(1, 3);
  edit.SendMessage(WM_COPY);
  EXPECT_EQ(zkui::ClipboardText(), "bc");
  // Copying left 1 to 3 selected, so the cut removes the same "bc".
  edit.SendMessage(WM_CUT);
  EXPECT_EQ(edit.GetWindowText(), "adef");
  edit.SetSel(4, 4);
  // Pastes through the keyboard rather than by message; the caret at 4 is the end of "adef", so
  // "bc" is appended.
  zkui::SetKeyDown(VK_CONTROL, true);
  zkui::PressKey('V');
  zkui::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(edit.GetWindowText(), "adefbc");
  zkui::SetClipboardText("line one\r\nline two");
  edit.SetSel(0, -1);
  edit.SendMessage(WM_PASTE);
  EXPECT_EQ(edit.GetWindowText(), "line one") << "one line";
  // With no terminating zero, the paste has to take its length from the block's size.
  zkui::SetClipboardBytes("xyz");
  edit.SetSel(0, -1);
  edit.SendMessage(WM_PASTE);
  EXPECT_EQ(edit.GetWindowText(), "xyz") << "a block without its zero byte";
  edit.SetSel(0, 1);
  edit.SendMessage(WM_CLEAR);
  EXPECT_EQ(edit.GetWindowText(), "yz");
  EXPECT_EQ(zkui::ClipboardText(), "xyz") << "clear leaves the clipboard";

  // A cut that cannot open the clipboard must keep the text, or the selected "y" would be lost.
  zkui::FailClipboardOpens(1);
  edit.SetSel(0, 1);
  edit.SendMessage(WM_CUT);
  EXPECT_EQ(edit.GetWindowText(), "yz") << "no clipboard, no cut";
  // Now the copy's memory allocation fails instead. The old contents must survive and the
  // clipboard must be closed again, since a second open is refused while it is open.
  zkui::FailGlobalAllocs(1);
  edit.SendMessage(WM_COPY);
  EXPECT_EQ(zkui::ClipboardText(), "xyz");
  EXPECT_FALSE(zkui::IsClipboardOpen());

  edit.SetReadOnly(TRUE);
  edit.SetSel(0, -1);
  edit.SendMessage(WM_CUT);
  edit.SendMessage(WM_PASTE);
  zkui::TypeChar('q');
  zkui::PressKey(VK_DELETE);
  EXPECT_EQ(edit.GetWindowText(), "yz");
  edit.SendMessage(WM_COPY);
  EXPECT_EQ(zkui::ClipboardText(), "yz") << "a read-only control still copies";
}

TEST_F(StandInEdit, GlobalMemoryAndClipboard) {
  const int before = zkui::LiveGlobalBlocks();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 4u);
  // A refused call leaves the block with the caller, so the same block can be handed over below.
  EXPECT_FALSE(SetClipboardData(CF_TEXT, block)) << "the clipboard is not open";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
  // From here the clipboard owns the block; the test must not free it, and EmptyClipboard does.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(zkui::LiveGlobalBlocks(), before) << "emptying frees the block";
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
}

TEST_F(StandInEdit, FocusTabOrderAndNotifications) {
  // Tab order follows creation order: edit, second, third and back to edit. The control without
  // WS_TABSTOP and the disabled one are passed over.
  CEdit second, skipped, disabled, third;
  ASSERT_TRUE(second.Create(kStyle, RECT{}, &dialog, 2));
  ASSERT_TRUE(skipped.Create(WS_CHILD | WS_VISIBLE, RECT{}, &dialog, 3));
  ASSERT_TRUE(disabled.Create(kStyle | WS_DISABLED, RECT{}, &dialog, 4));
  ASSERT_TRUE(third.Create(kStyle, RECT{}, &dialog, 5));
  EXPECT_EQ(dialog.GetNextDlgTabItem(&edit), &second);
  EXPECT_EQ(dialog.GetNextDlgTabItem(&second), &third);
  EXPECT_EQ(dialog.GetNextDlgTabItem(&third), &edit) << "wraps";
  EXPECT_EQ(dialog.GetNextDlgTabItem(&edit, TRUE), &third);
  EXPECT_EQ(disabled.SetFocus(), nullptr) << "a disabled window takes no focus";

  second.SetWindowText("abc");
  // The refused SetFocus moved nothing, so edit still has the focus and Tab goes on to second.
  dialog.Tab();
  EXPECT_EQ(CWnd::GetFocus(), &second);
  int a = 0, b = 0;
  second.GetSel(a, b);
  EXPECT_EQ(b - a, 3) << "tabbing in selects the whole text";

  // The low word carries the control id and the high word the notification code. Only the window
  // the message is sent to handles it, so the dialog records nothing yet.
  second.SendMessage(WM_COMMAND, MAKEWPARAM(2, EN_CHANGE), reinterpret_cast<LPARAM>(second.GetSafeHwnd()));
  EXPECT_TRUE(dialog.Notifications().empty()) << "a message to the edit is not the parent's";
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(2, EN_CHANGE), reinterpret_cast<LPARAM>(second.GetSafeHwnd()));
  ASSERT_EQ(dialog.Notifications().size(), 1u);
  EXPECT_EQ(dialog.Notifications()[0].id, 2);
  EXPECT_EQ(dialog.Notifications()[0].code, EN_CHANGE);

  // Tabbing in selected all of "abc", so the single z replaces it.
  zkui::TypeText("z");
  EXPECT_EQ(second.GetWindowText(), "z") << "keys go to the focus window";
  EXPECT_TRUE(dialog.Notifications().size() == 1u) << "the edit's own processing notifies nothing";

  // Destroying the focus window leaves no focus, so the typed y has no window to reach, and second
  // drops out of the tab order.
  second.DestroyWindow();
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
  zkui::TypeText("y");
  EXPECT_EQ(dialog.GetNextDlgTabItem(&edit), &third);
}

TEST_F(StandInEdit, WindowsComeAndGo) {
  const int before = zkui::LiveWindowCount();
  // Declared outside the block so that it can be tested after the destructor of temp has destroyed
  // the window.
  HWND handle;
  {
    CEdit temp;
    EXPECT_EQ(temp.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0) << "no window";
    ASSERT_TRUE(temp.Create(kStyle, RECT{0, 0, 30, 10}, &dialog, 9));
    EXPECT_FALSE(temp.Create(kStyle, RECT{}, &dialog, 9)) << "one window per object";
    handle = temp.GetSafeHwnd();
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(CWnd::FromHandle(handle), &temp);
    EXPECT_EQ(temp.GetDlgCtrlID(), 9);
    EXPECT_EQ(temp.GetParent(), &dialog);
    RECT r;
    temp.GetClientRect(&r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 10);
  }
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(zkui::LiveWindowCount(), before);
}

TEST(StandInSystem, KeyboardLayoutAndLocales) {
  zkui::ResetSystem();
  EXPECT_EQ(VkKeyScan('7'), '7');
  EXPECT_EQ(VkKeyScan('a'), 'A');
  // The low byte is the key and 0x100 means SHIFT, so both cases of a letter share one key; -1
  // means that no key gives the character.
  EXPECT_EQ(VkKeyScan('A'), 0x100 | 'A');
  EXPECT_EQ(VkKeyScan(','), static_cast<short>(VK_OEM_COMMA));
  EXPECT_EQ(VkKeyScan('.'), static_cast<short>(VK_OEM_PERIOD));
  EXPECT_EQ(VkKeyScan('\xA0'), -1);

  // A size of 0 asks for the length needed, counting the terminating zero: "." needs 2, so a
  // buffer of 1 fails.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0), 2);
  char buf[4] = {};
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 4), 2);
  EXPECT_STREQ(buf, ".");
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 1), 0) << "too small";
  EXPECT_EQ(GetLocaleInfo(0x1234, LOCALE_SDECIMAL, buf, 4), 0) << "unknown locale";
  zkui::SetLocaleItem(LOCALE_SYSTEM_DEFAULT, LOCALE_STIME, nullptr);
  EXPECT_EQ(GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_STIME, nullptr, 0), 0);

  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  EXPECT_EQ(zkui::BeepCount(), 1);
  EXPECT_EQ(zkui::LastBeepType(), MB_ICONEXCLAMATION);
  zkui::ResetSystem();
  EXPECT_EQ(zkui::BeepCount(), 0);
}

TEST(StandInSystem, Brushes) {
  // Nothing is reset here, so the counts are compared with this starting value.
  const int before = zkui::LiveBrushCount();
  COLORREF color = 0;
  {
    CBrush brush;
    EXPECT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_FALSE(brush.CreateSolidBrush(RGB(1, 2, 3))) << "one brush per object";
    EXPECT_TRUE(zkui::BrushColor(brush, &color));
    EXPECT_EQ(color, RGB(1, 2, 3));
    // One more than before shows that the refused second call created no extra brush.
    EXPECT_EQ(zkui::LiveBrushCount(), before + 1);
  }
  EXPECT_EQ(zkui::LiveBrushCount(), before);
  EXPECT_FALSE(zkui::BrushColor(nullptr, &color));
}

}  // namespace
