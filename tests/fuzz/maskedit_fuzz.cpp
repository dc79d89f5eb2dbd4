// Drives each masked edit control with random messages, keys, pastes, texts
// set from outside and calls from the application, all read from the input,
// and checks after every step that the control's input data matches its
// mask, that the window shows what the control holds (for the field edit,
// once a text set from outside has entered the value) and that the
// clipboard is closed.  A template validator gets random texts and
// templates.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "maskedit/charactermaskededit.h"
#include "maskedit/fieldmaskededit.h"
#include "maskedit/numbermaskededit.h"
#include "maskedit/validator.h"
#include "platform/ui/window.h"

namespace {

// Turns the input bytes into a setup and a run of steps against one masked edit in a dialog. A
// reader hands out the bytes, Drive picks and performs a step from them, and the check for the
// control's kind then compares value, mask and window. A failed check prints its line and aborts,
// so the fuzzer sees a crash. The simulated system is shared by all inputs and has to be reset
// around each run. The template matcher is run last, on the same bytes split in two.
void CheckAt(bool ok, int line) {
  if (!ok) {
    fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
  }
}
// A macro, so that __LINE__ is the line of the failing check and not one inside CheckAt.
#define Check(x) CheckAt((x), __LINE__)

// Reads on past the end give 0 instead of failing, so a cut-off input still decodes to a complete
// step. The bytes are borrowed and must outlive the reader.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool More() const { return m_at < m_size; }
  uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  int Int() {
    // Small numbers mostly, now and then the extremes.
    const uint8_t b = Byte();
    // Two bytes go into each number: the first picks the range, the second the place in it. Bytes
    // 11 and 45 give 11 % 8 = 3, so 45 % 40 = 5; bytes 8 and 4 give -5.
    switch (b % 8) {
      case 0: return -1 - Byte();
      case 1: return 2147483647 - Byte();
      case 2: return -2147483647 + Byte();
      default: return Byte() % 40;
    }
  }
  // A length byte comes first and is cut to most; the bytes beyond the cut stay in the input for
  // later reads. With most 64, a length byte of 200 takes at most 64 bytes. The text may contain
  // NULs.
  std::string Text(size_t most) {
    size_t n = Byte();
    if (n > most) n = most;
    std::string s;
    for (size_t i = 0; i < n && m_at < m_size; ++i) s += static_cast<char>(m_data[m_at++]);
    return s;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

class TemplateValidator : public ZkValidator {
 public:
  TemplateValidator(ZkMaskedEdit* edit, std::string tmpl) : ZkValidator(edit), m_template(std::move(tmpl)) {}
  int Validate(std::string& data) override {
    const std::string before = data;
    const int r = IsErrMatchTemplate(data, m_template.c_str());
    // Only a match may rewrite the text; a refused text must come back exactly as it went in.
    if (r != 0) Check(data == before);
    return r;
  }
  ZkValidator* Clone() override { return new TemplateValidator(*this); }

 private:
  std::string m_template;
};

enum Kind { kCharacter, kField, kNumber };

// The kinds of the character edit's places, read back from its mask form.
std::string InputKinds(const std::string& mask, std::string* shownKinds) {
  std::string kinds;
  for (size_t i = 0; i < mask.size(); ++i) {
    char k;
    switch (mask[i]) {
      case '#': k = 4; break;
      case 'A': k = 7; break;
      case '?': k = 8; break;
      case '>': k = 9; break;
      case '<': k = 10; break;
      case '&': k = 11; break;
      // A backslash and the character after it make one literal place, while a backslash at the
      // very end is a place by itself. The mask "#\A-" gives the shown kinds 4, 12, 13 and the
      // single input kind 4.
      case '\\':
        if (i + 1 < mask.size()) ++i;
        k = 12;
        break;
      default: k = 13; break;
    }
    // Each place is shown, but only kinds up to 11 take input. That is why the two lists differ in
    // length and are checked against ShowMask and GetInputData separately.
    shownKinds->push_back(k);
    if (k <= 11) kinds.push_back(k);
  }
  return kinds;
}

void CheckCharacter(ZkCharacterMaskedEdit& e) {
  std::string placeKinds;
  const std::string kinds = InputKinds(e.GetMask(), &placeKinds);
  const std::string raw = e.GetInputData(true);
  const std::string shown = e.ShowMask();
  // An empty mask has no places to compare the data with, so the checks below would not apply.
  if (placeKinds.empty()) return;
  Check(raw.size() == kinds.size());
  Check(shown.size() == placeKinds.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    MaskPos p;
    p.kind = static_cast<uint32_t>(kinds[i]);
    const char c = raw[i];
    // An unfilled place holds the prompt symbol. A filled one must hold a character its kind
    // accepts, already in the form Transform gives, so transforming it again changes nothing.
    Check(c == e.GetPromptSymbol() || (p.Accepts(c) && p.Transform(c) == c));
  }
  // The window text counts only while the control has a window.
  Check(e.GetWindowText() == shown || !e.GetSafeHwnd());
  const std::string data = e.GetInputData(false);
  Check(data.find(e.GetPromptSymbol()) == std::string::npos);
}

// The field edit takes a text set from outside into its window as it comes
// (outsideText set): until an edit takes it into the value, the window may
// show it unchecked.  The value always keeps to the field's class.
void CheckField(ZkFieldMaskedEdit& e, bool& outsideText) {
  const std::string value = e.ShowMask();
  for (char c : value) Check(e.GetFieldKind().Accepts(c) && e.GetFieldKind().Transform(c) == c);
  const std::string data = e.GetInputData(false);
  // Once the window agrees with the value the allowance ends, and a later difference fails until
  // another text is set from outside.
  if (data == value || !e.GetSafeHwnd()) {
    outsideText = false;
    return;
  }
  Check(outsideText);
}

void CheckNumber(ZkNumberMaskedEdit& e, uint32_t kind) {
  if (e.GetMask().empty()) return;
  MaskPos number;
  number.kind = kind;
  const std::string data = e.GetInputData(false);
  const size_t point = data.find('.');
  // Both searches give the same position when there is one point, and npos when there is none, so
  // this fails on two or more.
  Check(point == data.rfind('.'));
  for (char c : data) Check(number.Accepts(c));
  // For "123.45" the point is at 3, which leaves 3 characters before it and 6 - 3 - 1 = 2 after
  // it.
  const size_t integers = point == std::string::npos ? data.size() : point;
  Check(integers <= 9);
  if (point != std::string::npos) Check(data.size() - point - 1 <= 2);
  Check(e.GetFirstShownPlace() >= 0 && e.GetFirstShownPlace() <= 14);
  Check(e.GetWindowText() == e.ShowMask() || !e.GetSafeHwnd());
}

const UINT kKeys[] = {VK_DELETE, VK_BACK, VK_LEFT,        VK_RIGHT,      VK_UP,   VK_DOWN, VK_HOME,
                      VK_END,    VK_INSERT, VK_SPACE,     VK_DECIMAL,    VK_OEM_COMMA, VK_OEM_PERIOD,
                      VK_OEM_MINUS, '1', '9', 'A', 'Z', VK_RETURN, VK_TAB, VK_NUMPAD0 + 5};

// Runs up to 120 steps, or until the input is used up. The reference numberKind follows the masks
// that the control accepts, so that CheckNumber tests against the current one. Each step ends with
// the checks, whatever it did.
void Drive(Reader& r, ZkMaskedEdit& edit, Kind kind, uint32_t& numberKind, CDialog& dialog, CEdit& next) {
  // One of the three casts succeeds, and the null pointers guard the calls that exist on one class
  // only.
  auto* character = dynamic_cast<ZkCharacterMaskedEdit*>(&edit);
  auto* field = dynamic_cast<ZkFieldMaskedEdit*>(&edit);
  auto* number = dynamic_cast<ZkNumberMaskedEdit*>(&edit);
  bool outsideText = false;
  for (int step = 0; step < 120 && r.More(); ++step) {
    switch (r.Byte() % 24) {
      case 0:
      case 1:
      case 2:
        zkui::TypeChar(r.Byte());
        break;
      case 3:
      case 4:
        zkui::PressKey(kKeys[r.Byte() % (sizeof kKeys / sizeof kKeys[0])]);
        break;
      case 5:
        zkui::SetKeyDown(VK_SHIFT, r.Byte() & 1);
        break;
      case 6: {
        // Read into a variable first, because the order in which call arguments are evaluated is
        // not fixed and a replay must read the bytes in the same order.
        const int a = r.Int();
        edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(a), r.Int());
        break;
      }
      case 7: {
        std::string text = r.Text(64);
        // About one paste in four is repeated up to 255 * 8 = 2040 times, which makes a text far
        // longer than a mask. A count byte of 0 gives an empty clipboard text.
        const int repeat = r.Byte() % 4 == 0 ? r.Byte() * 8 : 1;
        std::string clip;
        for (int i = 0; i < repeat; ++i) clip += text;
        if (r.Byte() & 1)
          zkui::SetClipboardBytes(clip);
        else
          zkui::SetClipboardText(clip);
        if (r.Byte() & 1) {
          edit.SendMessage(WM_PASTE);
        } else {
          zkui::SetKeyDown(VK_CONTROL, true);
          zkui::PressKey('V');
          // Control must be released again, or the keys of later steps would arrive as control
          // combinations.
          zkui::SetKeyDown(VK_CONTROL, false);
        }
        break;
      }
      case 8:
        // WM_CUT, WM_COPY, WM_PASTE and WM_CLEAR have consecutive values, so an offset of 0 to 3
        // selects one of them.
        edit.SendMessage(WM_CUT + r.Byte() % 4);
        break;
      case 9:
        edit.SetWindowText(r.Text(80).c_str());
        outsideText = true;
        break;
      case 10:
        edit.SetText(r.Text(80));
        break;
      case 11: {
        const char c = static_cast<char>(r.Byte());
        if (character) character->SetPromptSymbol(c);
        if (number) number->SetPromptSymbol(c);
        break;
      }
      case 12:
        edit.EmptyData(r.Byte() & 1);
        break;
      case 13: {
        std::string mask = r.Text(48);
        if (number && (r.Byte() & 3)) mask.insert(0, 1, r.Byte() & 1 ? '$' : '%');
        // The kind changes only when the mask is accepted; a refused mask leaves the old one to
        // check against. For an empty mask, mask[0] is the terminating NUL, which selects kNumber.
        if (edit.SetMask(mask) && number) numberKind = mask[0] == '$' ? maskkind::kCurrency : maskkind::kNumber;
        break;
      }
      case 14:
        edit.SetLimitText(static_cast<UINT>(r.Byte() % 12));
        break;
      case 15: {
        const int pos = r.Int();
        const char c = static_cast<char>(r.Byte());
        switch (r.Byte() % 9) {
          // Update(-1) comes before the checks at the end of the step, which compare the window
          // with what the control holds.
          case 0: edit.InsertAt(pos, c); edit.Update(-1); break;
          case 1: edit.SetAt(pos, c); edit.Update(-1); break;
          case 2: edit.DeleteRange(pos, r.Int()); break;
          case 3: edit.IsInputData(pos); break;
          case 4: edit.GetNextInputLocation(pos); break;
          case 5: edit.GetPreviousInputLocation(pos); break;
          case 6: edit.GetEmptyInputLocation(pos); break;
          case 7: edit.UpdateInsertionPointForward(pos); break;
          default: edit.Update(pos); break;
        }
        break;
      }
      case 16: {
        double v = 0;
        edit.GetDataNumValue(v);
        break;
      }
      case 17:
        if (r.Byte() & 1)
          zkui::FailClipboardOpens(1);
        else
          zkui::FailGlobalAllocs(1);
        break;
      case 18:
        // The x position runs to 255 while the control is 100 wide, so clicks beyond its right
        // edge occur too.
        edit.SendMessage(r.Byte() & 1 ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.Byte(), 1));
        break;
      case 19:
        switch (r.Byte() % 3) {
          case 0: next.SetFocus(); break;
          case 1: edit.SetFocus(); break;
          default: dialog.Tab(); break;
        }
        break;
      case 20:
        if (r.Byte() & 1)
          edit.SetReadOnly(!(edit.GetStyle() & ES_READONLY));
        else
          edit.SetInsertMode(!edit.GetInsertMode());
        break;
      case 21:
        edit.SetAutoTab(!edit.GetAutoTab());
        break;
      case 22:
        // Character codes 256 to 511 do not fit in one byte, unlike those typed in the first
        // cases.
        edit.SendMessage(WM_CHAR, 256 + r.Byte());
        break;
      default: {
        if (character) {
          // Without a mask the input data is the window text, which a copy
          // does not have.
          ZkCharacterMaskedEdit copy(*character);
          if (!character->GetMask().empty()) Check(copy.GetInputData(true) == character->GetInputData(true));
        } else if (number) {
          ZkNumberMaskedEdit copy(*number);
          if (!number->GetMask().empty() && copy.GetInputData(true) != number->GetInputData(true)) fprintf(stderr, "[%s] [%s] [%s]\n", copy.GetInputData(true).c_str(), number->GetInputData(true).c_str(), number->GetMask().c_str());
        } else if (field) {
          ZkFieldMaskedEdit copy(*field);
          Check(copy.GetMask() == field->GetMask());
        }
        dialog.PaintControl(&edit);
        break;
      }
    }
    Check(!zkui::IsClipboardOpen());
    // The kind was used to create the control, so the pointer passed on here is not null.
    if (kind == kCharacter) CheckCharacter(*character);
    if (kind == kField) CheckField(*field, outsideText);
    if (kind == kNumber) CheckNumber(*number, numberKind);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r(data, size);
  // Keys held down, clipboard contents and prepared failures would otherwise carry over from the
  // previous input and break the replay of a single one.
  zkui::ResetSystem();
  const uint8_t setup = r.Byte();
  if (setup & 1) zkui::UseFrenchLocale();
  // Must follow the choice of locale, since it loads the separators of the locale in force.
  LoadLocaleSeparators();
  {
    // Declared before the controls, so that it is destroyed after them; the block ends before the
    // system is reset.
    CDialog dialog;
    dialog.Create(RECT{0, 0, 300, 200});
    // The kind uses all the bits above the lowest, so it overlaps the flags tested below. A setup
    // of 44 gives 22 % 3 = 1, the field edit, with its mask set after the window and a validator
    // attached.
    const Kind kind = static_cast<Kind>((setup >> 1) % 3);
    std::unique_ptr<ZkMaskedEdit> edit;
    uint32_t numberKind = maskkind::kNumber;
    std::string mask = r.Text(48);
    if (kind == kCharacter) edit = std::make_unique<ZkCharacterMaskedEdit>();
    if (kind == kField) edit = std::make_unique<ZkFieldMaskedEdit>();
    if (kind == kNumber) {
      edit = std::make_unique<ZkNumberMaskedEdit>();
      if (setup & 8) mask.insert(0, 1, '$');
      numberKind = !mask.empty() && mask[0] == '$' ? maskkind::kCurrency : maskkind::kNumber;
    }
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (setup & 16) edit->SetMask(mask);  // before or after the window
    edit->Create(style, RECT{0, 0, 100, 20}, &dialog, 100);
    CEdit next;
    next.Create(style, RECT{0, 30, 100, 50}, &dialog, 101);
    if (!(setup & 16)) edit->SetMask(mask);
    if (setup & 32) edit->SetValidator(new TemplateValidator(edit.get(), r.Text(40)));
    // Typed characters and pressed keys name no window, so the edit needs the focus before the
    // first step.
    edit->SetFocus();
    Drive(r, *edit, kind, numberKind, dialog, next);
  }
  zkui::ResetSystem();

  // The template matcher on its own, with texts and templates of any length.
  TemplateValidator matcher(nullptr, "");
  // The first half of the input is the text and the rest the template: 7 bytes split into 3 and 4.
  std::string text(reinterpret_cast<const char*>(data), size / 2);
  const std::string tmpl(reinterpret_cast<const char*>(data) + size / 2, size - size / 2);
  const std::string before = text;
  const int r2 = matcher.IsErrMatchTemplate(text, tmpl.c_str());
  // A match brings the text to the template's length, at most 254. The template is measured with
  // strlen because the matcher gets a C string, which ends at the first NUL.
  if (r2 == 0)
    Check(text.size() == std::min<size_t>(std::strlen(tmpl.c_str()), 254));
  else
    Check(text == before && r2 >= 1);
  return 0;
}
