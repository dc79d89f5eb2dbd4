// Shows the masked edit controls at work: one control of each kind, placed
// in a dialog of the headless edit-control stand-in, takes a scripted
// sequence of keys, pastes and texts; after each step the demo prints what
// the control displays, its input data, and whether it beeped.
//
//   maskdemo        (no arguments)
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "maskedit/charactermaskededit.h"
#include "maskedit/fieldmaskededit.h"
#include "maskedit/numbermaskededit.h"
#include "maskedit/validator.h"
#include "platform/ui/window.h"

namespace {

// Latin-1 to UTF-8 for the terminal; the no-break space as a middle dot so
// that it shows.
std::string Show(const std::string& text) {
  std::string out;
  // Read as unsigned char, since a signed char would make the bytes from 0x80 up negative and send
  // them down the ASCII branch.
  for (unsigned char c : text) {
    if (c == 0xA0) {
      out += "\xC2\xB7";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // The lead byte takes the top two bits and the next byte the low six: 0xE9 becomes 0xC3
      // 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class PostalCode : public ZkValidator {
 public:
  explicit PostalCode(ZkMaskedEdit* edit) : ZkValidator(edit) {}
  int Validate(std::string& data) override { return IsErrMatchTemplate(data, "A9A 9A9"); }
  ZkValidator* Clone() override { return new PostalCode(*this); }
};

struct Step {
  std::string label;
  std::function<void()> act;
};

void Key(UINT vk) { zkui::PressKey(vk); }

// Gives every character its own step, so Play prints one row per key. The lambda copies c because
// it runs after this loop has ended.
std::vector<Step> Typing(const std::string& keys) {
  std::vector<Step> steps;
  for (char c : keys) steps.push_back({std::string("type ") + Show(std::string(1, c)), [c] { zkui::TypeChar(static_cast<unsigned char>(c)); }});
  return steps;
}

// Prints the starting state, then runs the steps in order with a row after each. The key helpers
// take no control argument, so main gives the edit the focus before calling this.
void Play(const char* title, ZkMaskedEdit& edit, const std::vector<Step>& steps) {
  std::printf("\n%s\n", title);
  std::printf("  %-26s %-18s %s\n", "step", "display", "input data");
  auto line = [&](const std::string& label, int beeps) {
    std::string shown = "[" + Show(edit.GetWindowText()) + "]";
    // Padding with %-18s would count bytes, so it is done by hand, skipping UTF-8 continuation
    // bytes. [1·234] is 7 characters in 8 bytes and gets 11 spaces; text of 18 or more is left
    // uncut.
    size_t width = 0;  // characters, not bytes
    for (unsigned char c : shown) width += (c & 0xC0) != 0x80;
    if (width < 18) shown.append(18 - width, ' ');
    std::printf("  %-26s %s %s%s\n", label.c_str(), shown.c_str(), Show(edit.GetInputData(false)).c_str(),
                beeps ? "   (beep)" : "");
  };
  line("start", 0);
  for (const Step& s : steps) {
    const int before = zkui::BeepCount();
    s.act();
    line(s.label, zkui::BeepCount() - before);
  }
}

}  // namespace

int main() {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
  CDialog dialog;
  dialog.Create(RECT{0, 0, 400, 300});

  {
    ZkCharacterMaskedEdit phone;
    phone.Create(style, RECT{10, 10, 200, 30}, &dialog, 100);
    phone.SetMask("(###) ###-####");
    phone.SetPromptSymbol('_');
    phone.SetFocus();
    Key(VK_HOME);
    // The mask has ten # places and ten digits come first, so the x arrives as one key too many.
    std::vector<Step> steps = Typing("6135551234x");
    steps.push_back({"HOME, DELETE", [] { Key(VK_HOME); Key(VK_DELETE); }});
    steps.push_back({"type 8 (inserts)", [] { zkui::TypeChar('8'); }});
    steps.push_back({"paste (819) 555-0199", [&] {
                       zkui::SetClipboardText("(819) 555-0199");
                       // The range 0, -1 selects the whole text, so that the paste replaces it
                       // instead of going in at the caret.
                       phone.SetSel(0, -1);
                       phone.SendMessage(WM_PASTE);
                     }});
    Play("Character edit, mask (###) ###-####, prompt _", phone, steps);
  }
  {
    ZkFieldMaskedEdit code;
    code.Create(style, RECT{10, 40, 200, 60}, &dialog, 101);
    code.SetMask("&");
    code.SetLimitText(7);
    code.SetValidator(new PostalCode(&code));
    code.SetFocus();
    // Six typed characters are one short of the limit of 7, the length of the template with its
    // space. The validation step therefore has to stay ahead of the last key, which is meant to
    // meet a full field.
    std::vector<Step> steps = Typing("k1a0b1");
    steps.push_back({"validate A9A 9A9", [&] { code.OnValidate(); }});
    steps.push_back({"type 2 (field full)", [] { zkui::TypeChar('2'); }});
    Play("Field edit, mask & (any character), limit 7, postal code validator", code, steps);
  }
  {
    ZkFieldMaskedEdit province;
    province.Create(style, RECT{10, 70, 200, 90}, &dialog, 102);
    province.SetMask(">");
    province.SetFocus();
    Play("Field edit, mask > (letters in capitals)", province, Typing("qc1b"));
  }
  {
    ZkNumberMaskedEdit amount;
    amount.Create(style, RECT{10, 100, 200, 120}, &dialog, 103);
    amount.SetMask("$");
    amount.SetFocus();
    std::vector<Step> steps = Typing("1234567.891");
    steps.push_back({"backspace", [] { Key(VK_BACK); }});
    steps.push_back({"SetText -42.5", [&] { amount.SetText("-42.5"); }});
    Play("Number edit, mask $, English (Canada) separators", amount, steps);
  }
  {
    // The locale changes before the separators are loaded, and both come before this control is
    // made. Nothing switches back, so a block for English separators belongs above this one.
    zkui::UseFrenchLocale();
    LoadLocaleSeparators();
    ZkNumberMaskedEdit montant;
    montant.Create(style, RECT{10, 130, 200, 150}, &dialog, 104);
    montant.SetMask("%");
    montant.SetFocus();
    std::vector<Step> steps = Typing("98765.");
    steps.push_back({"keypad decimal key", [] { Key(VK_DECIMAL); }});
    for (const Step& s : Typing("43")) steps.push_back(s);
    steps.push_back({"paste 1 234,5", [&] {
                       // The literal is split because a hex escape takes in every hex digit that
                       // follows: unsplit, \xA0234 would be read as one character code.
                       zkui::SetClipboardText("1\xA0" "234,5");
                       montant.SendMessage(WM_PASTE);
                     }});
    Play("Number edit, mask %, French (Canada) separators (\xC2\xB7 is the no-break space)", montant, steps);
  }
  return 0;
}
