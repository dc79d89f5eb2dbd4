// A dialog with one masked edit (id 100) and a plain edit after it in tab
// order (id 101), and a small script of keys and messages to drive the
// masked edit: plain characters are typed (WM_CHAR through the pump), and
// braces name the rest:
//   {DEL} {BS} {LEFT} {RIGHT} {UP} {DOWN} {HOME} {END} {INS} {SPACE} {DEC}
//                      keys (DEC: the keypad decimal key)
//   {SHIFT} {UNSHIFT}  SHIFT down or up
//   {SEL a b}          EM_SETSEL(a, b)
//   {CLIP text}        the clipboard holds text, as another program left it
//   {PASTE} {CUT} {COPY} {CLEAR} {CTRL+V} {CTRL+X}
//   {SETTEXT text}     SetWindowText from outside
//   {TEXT text}        the control's SetText
//   {PROMPT c} {LIMIT n} {AUTOTAB} {READONLY} {EMPTY n} {CLICK x} {DBLCLICK} {TAB}
//   {MARK}             what came before is setting up: beeps and
//                      notifications are counted from here
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "maskedit/charactermaskededit.h"
#include "maskedit/fieldmaskededit.h"
#include "maskedit/maskededit.h"
#include "maskedit/numbermaskededit.h"
#include "platform/ui/window.h"

// What a script left: display, input data, caret, beeps, notifications.
struct Outcome {
  std::string shown;
  std::string data;
  std::string raw;
  int caret = 0;
  int beeps = 0;
  std::string notes;  // "updates/changes" sent to the parent
  bool focusLeft = false;
};

class MaskTest : public ::testing::Test {
 protected:
  static constexpr UINT kEditId = 100;
  static constexpr UINT kNextId = 101;
  static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;

  void SetUp() override {
    zkui::ResetSystem();
    LoadLocaleSeparators();
    ASSERT_TRUE(dialog.Create(RECT{0, 0, 400, 300}));
  }

  void TearDown() override { zkui::ResetSystem(); }

  // Creates the control in the dialog, with a fresh plain edit after it,
  // gives it the mask and the focus; the system starts afresh (each row of a
  // table places its own control).
  template <class Control>
  void Place(Control& edit, const char* mask) {
    next.DestroyWindow();
    zkui::ResetSystem();
    LoadLocaleSeparators();
    ASSERT_TRUE(edit.Create(kStyle, RECT{10, 10, 210, 30}, &dialog, kEditId));
    ASSERT_TRUE(next.Create(kStyle, RECT{10, 40, 210, 60}, &dialog, kNextId));
    if (mask) edit.SetMask(mask);
    edit.SetFocus();
    dialog.ClearNotifications();
  }

  static std::string Arg(const std::string& token) {
    const size_t space = token.find(' ');
    return space == std::string::npos ? std::string() : token.substr(space + 1);
  }

  void Command(ZkMaskedEdit& edit, const std::string& token) {
    const std::string name = token.substr(0, token.find(' '));
    const std::string arg = Arg(token);
    if (name == "DEL") zkui::PressKey(VK_DELETE);
    else if (name == "BS") zkui::PressKey(VK_BACK);
    else if (name == "LEFT") zkui::PressKey(VK_LEFT);
    else if (name == "RIGHT") zkui::PressKey(VK_RIGHT);
    else if (name == "UP") zkui::PressKey(VK_UP);
    else if (name == "DOWN") zkui::PressKey(VK_DOWN);
    else if (name == "HOME") zkui::PressKey(VK_HOME);
    else if (name == "END") zkui::PressKey(VK_END);
    else if (name == "INS") zkui::PressKey(VK_INSERT);
    else if (name == "SPACE") zkui::PressKey(VK_SPACE);
    else if (name == "DEC") zkui::PressKey(VK_DECIMAL);
    else if (name == "SHIFT") zkui::SetKeyDown(VK_SHIFT, true);
    else if (name == "UNSHIFT") zkui::SetKeyDown(VK_SHIFT, false);
    else if (name == "SEL") {
      const int a = std::atoi(arg.c_str());
      const int b = std::atoi(arg.substr(arg.find(' ') + 1).c_str());
      edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(a), b);
    } else if (name == "CLIP") zkui::SetClipboardText(arg);
    else if (name == "PASTE") edit.SendMessage(WM_PASTE);
    else if (name == "CUT") edit.SendMessage(WM_CUT);
    else if (name == "COPY") edit.SendMessage(WM_COPY);
    else if (name == "CLEAR") edit.SendMessage(WM_CLEAR);
    else if (name == "CTRL+V" || name == "CTRL+X") {
      zkui::SetKeyDown(VK_CONTROL, true);
      zkui::PressKey(name == "CTRL+V" ? 'V' : 'X');
      zkui::SetKeyDown(VK_CONTROL, false);
    } else if (name == "SETTEXT") edit.SetWindowText(arg.c_str());
    else if (name == "TEXT") edit.SetText(arg);
    else if (name == "PROMPT") SetPrompt(edit, arg.empty() ? ' ' : arg[0]);
    else if (name == "LIMIT") edit.SetLimitText(static_cast<UINT>(std::atoi(arg.c_str())));
    else if (name == "AUTOTAB") edit.SetAutoTab(true);
    else if (name == "READONLY") edit.SetReadOnly(TRUE);
    else if (name == "EMPTY") edit.EmptyData(std::atoi(arg.c_str()));
    else if (name == "CLICK") edit.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<unsigned>(std::atoi(arg.c_str())), 5));
    else if (name == "DBLCLICK") edit.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(0, 5));
    else if (name == "TAB") dialog.Tab();
    else if (name == "MARK") {
      beepsAtMark = zkui::BeepCount();
      dialog.ClearNotifications();
    } else ADD_FAILURE() << "unknown script token {" << token << "}";
  }

  static void SetPrompt(ZkMaskedEdit& edit, char c) {
    if (auto* e = dynamic_cast<ZkCharacterMaskedEdit*>(&edit)) e->SetPromptSymbol(c);
    if (auto* e = dynamic_cast<ZkNumberMaskedEdit*>(&edit)) e->SetPromptSymbol(c);
  }

  Outcome Run(ZkMaskedEdit& edit, const std::string& script) {
    beepsAtMark = zkui::BeepCount();
    for (size_t i = 0; i < script.size(); ++i) {
      if (script[i] == '{') {
        const size_t close = script.find('}', i);
        Command(edit, script.substr(i + 1, close - i - 1));
        i = close;
      } else {
        zkui::TypeChar(static_cast<unsigned char>(script[i]));
      }
    }
    Outcome o;
    o.shown = edit.GetWindowText();
    o.data = edit.GetInputData(false);
    o.raw = edit.GetInputData(true);
    int from = 0, to = 0;
    edit.GetSel(from, to);
    o.caret = from;
    o.beeps = zkui::BeepCount() - beepsAtMark;
    int updates = 0, changes = 0;
    for (const auto& n : dialog.Notifications()) {
      if (n.id != static_cast<int>(kEditId)) continue;
      if (n.code == EN_UPDATE) ++updates;
      if (n.code == EN_CHANGE) ++changes;
    }
    o.notes = std::to_string(updates) + "/" + std::to_string(changes);
    o.focusLeft = CWnd::GetFocus() != &edit;
    // The window always shows what the control holds.
    EXPECT_EQ(o.shown, edit.ShowMask()) << script;
    return o;
  }

  CDialog dialog;
  CEdit next;
  int beepsAtMark = 0;
};

// One row of a table of key sequences; a null expectation is not checked.
struct KeyCase {
  const char* name;
  const char* mask;
  const char* script;
  const char* shown;
  const char* data;
  const char* raw;
  int caret;  // -1: not checked
  int beeps;
  const char* notes;
};

inline void Expect(const KeyCase& c, const Outcome& o) {
  SCOPED_TRACE(c.name);
  if (c.shown) {
    EXPECT_EQ(o.shown, c.shown);
  }
  if (c.data) {
    EXPECT_EQ(o.data, c.data);
  }
  if (c.raw) {
    EXPECT_EQ(o.raw, c.raw);
  }
  if (c.caret >= 0) {
    EXPECT_EQ(o.caret, c.caret);
  }
  EXPECT_EQ(o.beeps, c.beeps);
  if (c.notes) {
    EXPECT_EQ(o.notes, c.notes);
  }
}
