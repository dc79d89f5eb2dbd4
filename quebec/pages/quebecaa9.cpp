#include "quebec/pages/quebecaa9.h"

#include <string>
#include <vector>

#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/efile/x12segment.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionRegistration = 196;

// Variables of section 196 and of its groups.
constexpr uint16_t kVarNeq = 14734;
constexpr uint16_t kVarRegistrationDate = 14735;
constexpr uint16_t kVarReferenceNumber = 14736;
constexpr uint16_t kVarInformation = 14737;
constexpr uint16_t kVarRemove = 14738;
constexpr uint16_t kVarLastName = 14739;
constexpr uint16_t kVarFirstName = 14740;
constexpr uint16_t kVarStreet = 14741;
constexpr uint16_t kVarCity = 14742;
constexpr uint16_t kVarProvince = 14743;
constexpr uint16_t kVarPostCode = 14744;
constexpr uint16_t kVarRecipientName = 14745;
constexpr uint16_t kVarActivity = 14746;
constexpr uint16_t kVarNoEmployee = 14747;
constexpr uint16_t kVarCessationDate = 14748;
constexpr uint16_t kVarName = 14749;
constexpr uint16_t kVarTobacco = 14750;
constexpr uint16_t kVarNumber = 14751;
constexpr uint16_t kVarOtherName = 14752;
constexpr uint16_t kVarPersonName = 14753;
constexpr uint16_t kVarTitle = 14754;

// Kinds of the groups (the value of Information.o).
enum Kind : int32_t {
  kKindName = 1,
  kKindSecondAddress = 2,
  kKindActivities = 3,
  kKindBusiness = 4,
  kKindEstablishment = 5,
  kKindOtherName = 6,
  kKindPerson = 7,
  kKindTitledPerson = 8,
  kKindClosing = 9,
};
constexpr int32_t kKinds = 9;

constexpr size_t kPrintLimit = 40;
constexpr size_t kEfileLimit = 9;

constexpr int32_t kYes = 1;
constexpr int32_t kNo = 2;
constexpr int32_t kProvinceGivenAsText = 17;
constexpr int32_t kTitleGivenAsText = 8;

constexpr uint32_t kWidth = 38;
constexpr uint32_t kActivityWidth = 70;
constexpr uint32_t kActivityPrintWidth = 35;
constexpr uint32_t kReferenceWidth = 6;
constexpr uint32_t kNumberWidth = 4;
constexpr uint32_t kClosingWidth = 40;

// The address set, character by character.
bool InAddressSet(unsigned c) {
  if (c >= 33 && c <= 126) return c != '*' && c != '^' && c != '`';
  if (c >= 0xA1 && c <= 0xFF) return c != 0xA8 && c != 0xAA && c != 0xAC && c != 0xAD && c != 0xB4 && c != 0xB7 && c != 0xB8;
  return false;
}

// One field of a group, copied out of the client data.
struct Field {
  bool present = false;
  std::string text;     // the value as entered
  int32_t integer = 0;  // choices and numbers
  std::string label;    // the text given with a choice
};

Field Take(cClientDocBase* doc) {
  const FieldValue* f = doc->CurrentItem();
  Field out;
  out.present = true;
  // A text runs from its value to the NUL of its item, blanks included.
  out.text.assign(f->value ? f->value : "", f->value ? f->valueTextLength : 0);
  out.integer = f->integer;
  out.label = f->label ? f->label : "";
  return out;
}

// The fields of the group of the Information.o item at position; reads
// nothing when the item has no group.
class Group {
 public:
  Group(cClientDocBase* doc, int32_t position)
      : doc_(doc), open_(position >= 0 && doc->Seek(static_cast<uint32_t>(position)) && doc->IsGroupStart()) {}

  bool exists() const { return open_; }

  Field Get(uint16_t code) {
    if (!open_ || !doc_->FindField(code, kFindRestart | kFindInGroup)) return {};
    return Take(doc_);
  }
  // The first and the second Activity.o, the second searched from the first.
  void Activities(Field* first, Field* second) {
    *first = Get(kVarActivity);
    *second = first->present && doc_->FindField(kVarActivity, kFindNext | kFindInGroup) ? Take(doc_) : Field{};
  }

 private:
  cClientDocBase* doc_;
  bool open_;
};

// The first line of text flowed into lines of width.
std::string FirstLine(const std::string& text, uint32_t width) {
  cTextLines lines(width, 1);
  lines.Append(text.c_str(), 0, ' ');
  return lines.FirstLine();
}

// text flowed into count lines of width; trim drops trailing blanks.
std::vector<std::string> LinesOf(const std::string& text, uint32_t width, uint32_t count, bool trim) {
  cTextLines lines(width, count);
  lines.Append(text.c_str(), 0, ' ');
  if (trim) lines.TrimEnd();
  std::vector<std::string> out;
  for (uint32_t i = 0; i < count; ++i) out.emplace_back(lines.Line(i));
  return out;
}

std::string Replaced(const cCharFilter& filter, const std::string& text) {
  std::string out(text.size(), ' ');
  filter.Replace(out.data(), text.c_str(), static_cast<int>(text.size()));
  return out;
}

std::string Kept(const cCharFilter& filter, const std::string& text) {
  std::string out(text.size(), ' ');
  out.resize(filter.Keep(out.data(), text.c_str(), static_cast<uint32_t>(text.size())));
  return out;
}

// The province text of a Province.o choice: its abbreviation, or with
// userText the text given for code 17.
std::string ProvinceText(const Field& f, bool userText) {
  if (!f.present) return "";
  if (f.integer == kProvinceGivenAsText) return userText ? f.label : "";
  return f.integer >= 0 ? ProvinceAbbrev(static_cast<uint32_t>(f.integer)) : "";
}

// The writer of one run: print records or e-file segments.  A text reaches
// a TIA element only through cX12Segment::AddText, whose guard turns the
// delimiters and control bytes of the client's text into blanks.
class Writer {
 public:
  Writer(bool efile, const cCharFilter& filter) : efile_(efile), filter_(filter) {}

  bool efile() const { return efile_; }
  const cCharFilter& filter() const { return filter_; }

  // A text of width: as entered in print, filtered in e-file.  always: the
  // item is written even when the text is empty.
  void Text(uint16_t field, uint32_t code, const std::string& text, uint32_t width, bool always = false) {
    if (efile_) {
      Tia(code, FirstLine(Replaced(filter_, text), width), always);
    } else {
      PutText(field, FirstLine(text, width).c_str());
    }
  }
  // A text written exactly as given (already cut and filtered as needed).
  void Exact(uint16_t field, uint32_t code, const std::string& text, bool always = false) {
    if (efile_) {
      Tia(code, text, always);
    } else {
      PutText(field, text.c_str());
    }
  }
  // A postal code: as entered in print; in e-file only its characters of
  // the set (blanks dropped).
  void PostCode(uint16_t field, uint32_t code, const Field& f) {
    if (!f.present) return;
    if (efile_) {
      Tia(code, FirstLine(Kept(filter_, f.text), kWidth), false);
    } else {
      PutText(field, FirstLine(f.text, kWidth).c_str());
    }
  }
  // A mark in print; the item with text in e-file.
  void Mark(uint16_t field, uint32_t code, const char* text = "1") {
    if (efile_) {
      Tia(code, text, false);
    } else {
      PutMark(field);
    }
  }
  // A text of two print lines of 35 (field1, field2) or one e-file line of 70.
  void Activity(uint16_t field1, uint16_t field2, uint32_t code, const Field& f) {
    if (!f.present) return;
    if (efile_) {
      Tia(code, FirstLine(Replaced(filter_, f.text), kActivityWidth), false);
      return;
    }
    const auto lines = LinesOf(f.text, kActivityPrintWidth, 2, false);
    PutText(field1, lines[0].c_str());
    PutText(field2, lines[1].c_str());
  }

  // TIA*O<code>**<text>; left out for an empty text unless always.
  void Tia(uint32_t code, const std::string& text, bool always) {
    cX12Segment segment(kSegTIA, true);
    segment.AddInt(code);
    segment.AddText("");
    if (always) {
      segment.AddText(text.c_str());
      pending_.Emit(segment.Text());
    } else {
      pending_.EmitWithText(segment, text.c_str());
    }
  }
  // A segment of elements with no prefix, written at once.
  void Segment(int32_t id, const char* element1, const char* element2) {
    cTiaPrefix none(0);
    cX12Segment segment(id, true);
    segment.AddText(element1);
    if (element2) segment.AddText(element2);
    pending_.Emit(segment.Text());
  }
  // FGS*<kind>, written only before the first item that follows it.
  void PendingGroup(const char* kind) {
    cTiaPrefix none(0);
    cX12Segment segment(kSegFGS, true);
    segment.AddText(kind);
    pending_.Set(segment.Text());
  }

 private:
  bool efile_;
  const cCharFilter& filter_;
  cPendingSegment pending_;
};

// Name and address (kind 1) and second address (kind 2).
void WriteAddresses(Writer& w, cClientDocBase* doc, int32_t kind1, int32_t kind2) {
  Group g1(doc, kind1);
  if (g1.exists()) {
    w.Text(110, 10, g1.Get(kVarLastName).text, kWidth);
    w.Text(111, 11, g1.Get(kVarFirstName).text, kWidth);
    w.Text(113, 13, g1.Get(kVarStreet).text, kWidth);
    w.Text(114, 14, g1.Get(kVarCity).text, kWidth);
    w.PostCode(116, 16, g1.Get(kVarPostCode));
    w.Exact(115, 15, ProvinceText(g1.Get(kVarProvince), false), true);
  }
  Group g2(doc, kind2);
  if (g2.exists()) {
    if (g2.Get(kVarRemove).integer == kYes) w.Mark(118, 18);
    w.Text(117, 17, g2.Get(kVarRecipientName).text, kWidth);
    w.Text(119, 19, g2.Get(kVarStreet).text, kWidth);
    w.Text(120, 20, g2.Get(kVarCity).text, kWidth);
    w.PostCode(122, 22, g2.Get(kVarPostCode));
    w.Exact(121, 21, ProvinceText(g2.Get(kVarProvince), false), true);
  }
}

// Activities, cessation date and employees (kind 3).
void WriteActivities(Writer& w, cClientDocBase* doc, int32_t position) {
  Group g(doc, position);
  if (!g.exists()) return;
  Field first, second;
  g.Activities(&first, &second);
  w.Activity(1411, 1412, 41, first);
  w.Activity(1421, 1422, 42, second);
  const Field cessation = g.Get(kVarCessationDate);
  if (cessation.present) {
    if (!w.efile()) {
      PutText(144, cessation.text.c_str());
    } else {
      // An invalid date is left out of the transmission.
      const DateValue date = DateValue::FromText(cessation.text.c_str());
      if (date.IsValid()) {
        char ymd[16];
        date.Format(ymd, sizeof ymd, "Ymd", 0, 0);
        w.Tia(44, ymd, false);
      }
    }
  }
  const Field employees = g.Get(kVarNoEmployee);
  if (employees.present) {
    const int32_t v = employees.integer;
    if (w.efile()) {
      // "O" for one employee range or less, else "A" for 2, "B" for 3 ...
      char letter[2] = {v <= 1 ? 'O' : static_cast<char>(v + 63), 0};
      if (v <= 1 || v + 63 <= 'Z') w.Tia(43, letter, false);
    } else if (v >= 0 && v < 1000) {
      PutMark(static_cast<uint16_t>(1430 + v));
    }
  }
}

// A name of three lines of 38 with the trailing blanks trimmed.
std::vector<std::string> NameLines(const std::string& name) { return LinesOf(name, kWidth, 3, true); }

// The business block (kind 4).
void WriteBusiness(Writer& w, cClientDocBase* doc, int32_t position) {
  Group g(doc, position);
  if (!g.exists()) return;
  const bool removed = g.Get(kVarRemove).integer == kYes;
  if (removed) w.Mark(146, 46);
  if (g.Get(kVarTobacco).integer == kYes) {
    if (w.efile()) {
      w.Tia(531, removed ? "2" : "1", false);
    } else {
      PutMark(removed ? 1535 : 1534);
    }
  }
  const auto name = NameLines(Replaced(w.filter(), g.Get(kVarName).text));
  w.Exact(145, 45, name[0]);
  w.Exact(147, 47, name[1]);
  w.Exact(148, 48, name[2]);
  w.Text(149, 49, g.Get(kVarStreet).text, kWidth);
  w.Text(150, 50, g.Get(kVarCity).text, kWidth);
  w.PostCode(151, 51, g.Get(kVarPostCode));
  Field first, second;
  g.Activities(&first, &second);
  w.Activity(1521, 1522, 52, first);
  w.Activity(1531, 1532, 53, second);
}

// One establishment (kind 5); odd indexes print 1000 fields further.
void WriteEstablishment(Writer& w, cClientDocBase* doc, int32_t position, size_t index) {
  Group g(doc, position);
  if (!g.exists()) return;
  const uint16_t odd = index % 2 == 1 ? 1000 : 0;
  auto field = [odd](int base) { return static_cast<uint16_t>(base + odd); };
  const Field number = g.Get(kVarNumber);
  if (w.efile()) {
    w.Tia(54, FirstLine(Replaced(w.filter(), number.text), kNumberWidth), true);
  } else {
    PutText(field(1541), number.text.c_str());
  }
  const int32_t remove = g.Get(kVarRemove).integer;
  if (remove == kYes) w.Mark(field(1561), 56);
  if (g.Get(kVarTobacco).integer == kYes) {
    if (remove == kYes) {
      w.Mark(field(1642), 631, "2");
    } else if (remove == kNo && !number.present) {
      w.Mark(field(1641), 631, "1");
    }
  }
  // The establishment's name is sent as entered: only the element guard of
  // the segment builder stands between it and the transmission.
  const auto name = NameLines(g.Get(kVarName).text);
  w.Exact(field(1551), 55, name[0]);
  w.Exact(field(1571), 57, name[1]);
  w.Exact(field(1581), 58, name[2]);
  w.Text(field(1591), 59, g.Get(kVarStreet).text, kWidth);
  w.Text(field(1601), 60, g.Get(kVarCity).text, kWidth);
  w.PostCode(field(1611), 61, g.Get(kVarPostCode));
  Field first, second;
  g.Activities(&first, &second);
  w.Activity(field(1621), field(1622), 62, first);
  w.Activity(field(1631), field(1632), 63, second);
}

// One other name (kind 6): print base field b and step s.
void WriteOtherName(Writer& w, cClientDocBase* doc, int32_t position, size_t index, uint16_t b, uint16_t s) {
  Group g(doc, position);
  if (!g.exists()) return;
  const Field number = g.Get(kVarNumber);
  if (w.efile()) {
    w.Tia(64, FirstLine(Replaced(w.filter(), number.text), kNumberWidth), false);
  } else {
    PutText(b, number.text.c_str());
  }
  const bool early = index < 2;
  if (g.Get(kVarRemove).integer == kYes) w.Mark(static_cast<uint16_t>(early ? b + 2 * s : b + s), 66);
  const auto name = LinesOf(Replaced(w.filter(), g.Get(kVarOtherName).text), kWidth, 2, false);
  w.Exact(static_cast<uint16_t>(early ? b + s : b + 2 * s), 65, name[0]);
  w.Exact(static_cast<uint16_t>(b + 3 * s), 67, name[1]);
}

// The closing block (print): the name and address of kind 9, or the
// person's own, and the date.
void WriteClosing(cClientDocBase* doc, int32_t position) {
  std::string name;
  std::vector<std::string> parts;
  Group g(doc, position);
  if (g.exists()) {
    name = g.Get(kVarPersonName).text;
    parts = {g.Get(kVarStreet).text, g.Get(kVarCity).text, ProvinceText(g.Get(kVarProvince), false),
             g.Get(kVarPostCode).text};
  } else {
    const PersonRecord& p = CurrentRecord();
    name = p.displayNames[kDisplayNameFirstLast];
    const char* const* texts = p.IdTexts;
    auto id = [texts](int slot) { return std::string(texts[slot] ? texts[slot] : ""); };
    parts = {id(kIdTextStreet), id(kIdTextCity), ProvinceAbbrev(p.IdNumbers[kIdValueProvince]), id(kIdTextPostCode)};
  }
  std::string address;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!address.empty()) address += ", ";
    address += part;
  }
  PutText(2201, name.c_str());
  const auto lines = LinesOf(address, kClosingWidth, 2, false);
  PutText(2202, lines[0].c_str());
  PutText(2203, lines[1].c_str());
  PutDateOrToday(2204);
}

}  // namespace

const cCharFilter& QuebecAA9Filter() {
  static const cCharFilter filter = [] {
    // Character c is bit 63 - c % 64 of 64-bit word c / 64, each word given
    // as its low half, then its high half.
    uint32_t set[8] = {};
    for (unsigned c = 0; c < 256; ++c) {
      if (!InAddressSet(c)) continue;
      const unsigned bit = 63 - c % 64;
      set[2 * (c / 64) + bit / 32] |= 1u << (bit % 32);
    }
    return cCharFilter(set, ' ');
  }();
  return filter;
}

void WriteQuebecAA9People(cClientDocBase* doc, const cCharFilter& filter, int32_t kind7, int32_t kind8,
                          int32_t flags) {
  if (!doc) return;
  Writer w((flags & kAA9Efile) != 0, filter);
  Group g7(doc, kind7);
  if (g7.exists()) {
    if (g7.Get(kVarRemove).integer == kYes) w.Mark(294, 94);
    w.Text(293, 93, g7.Get(kVarPersonName).text, kWidth);
    w.Text(295, 95, g7.Get(kVarStreet).text, kWidth);
    w.Text(296, 96, g7.Get(kVarCity).text, kWidth);
    w.PostCode(297, 97, g7.Get(kVarPostCode));
  }
  Group g8(doc, kind8);
  if (g8.exists()) {
    if (g8.Get(kVarRemove).integer == kYes) w.Mark(2108, 108);
    const Field title = g8.Get(kVarTitle);
    if (title.present) {
      if (w.efile()) {
        w.Tia(105, std::to_string(title.integer), false);
      } else if (title.integer >= 0 && title.integer < 1000) {
        PutMark(static_cast<uint16_t>(1050 + title.integer));
      }
      if (title.integer == kTitleGivenAsText) w.Text(2106, 106, title.label, kWidth);
    }
    w.Text(2107, 107, g8.Get(kVarPersonName).text, kWidth);
    w.Text(2109, 109, g8.Get(kVarStreet).text, kWidth);
    w.Text(2110, 110, g8.Get(kVarCity).text, kWidth);
    w.PostCode(2112, 112, g8.Get(kVarPostCode));
    w.Text(2111, 111, ProvinceText(g8.Get(kVarProvince), true), kWidth);
  }
}

void WriteQuebecAA9(int32_t flags) {
  cTiaPrefix prefix('O');
  PersonRecord& p = CurrentRecord();
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  cClientDocBase* doc = p.pPersDBRec ? p.pPersDBRec->document : nullptr;
  if (!doc) return;
  // A frame of our own: the caller's place in the document comes back.
  const bool pushed = doc->PushFrame();
  struct PopOnExit {
    cClientDocBase* doc;
    bool pushed;
    ~PopOnExit() {
      if (pushed) doc->PopFrame();
    }
  } pop{doc, pushed};
  if (!doc->FindSection(kSectionRegistration, kFindSectionFirst)) return;

  auto field = [doc](uint16_t code) {
    return doc->FindField(code, kFindRestart | kFindInSection) ? Take(doc) : Field{};
  };
  if (flags == 0) CurResults[kResQueRegistrationFee] = YearParams.QueRegistrationFee;

  const Field neq = field(kVarNeq);
  p.QueNeqText = neq.present ? doc->CurrentItem()->value : nullptr;
  const Field registered = field(kVarRegistrationDate);
  p.QueRegistrationDateText = registered.present ? doc->CurrentItem()->value : nullptr;
  if (registered.present) {
    // A business registered in the tax year owes no fee for it.
    const DateValue date = DateValue::FromText(registered.text.c_str());
    if (flags == 0 && date.IsValid() && date.year == TaxYear) CurResults[kResQueRegistrationFee] = 0;
  }
  const bool efile = (flags & kAA9Efile) != 0;
  if (!efile && (flags & kAA9Print) == 0) return;

  // The groups by kind: the last of each kind, every establishment and
  // other name up to the limit.
  const size_t limit = efile ? kEfileLimit : kPrintLimit;
  int32_t last[kKinds + 1];
  for (int32_t& at : last) at = -1;
  std::vector<int32_t> establishments, otherNames;
  for (int32_t mode = kFindRestart | kFindInSection; doc->FindField(kVarInformation, mode);
       mode = kFindNext | kFindInSection) {
    const int32_t kind = doc->CurrentItem()->integer;
    const auto at = static_cast<int32_t>(doc->LastItemPosition());
    if (kind == kKindEstablishment || kind == kKindOtherName) {
      std::vector<int32_t>& list = kind == kKindEstablishment ? establishments : otherNames;
      if (list.size() < limit) {
        list.push_back(at);
      } else {
        ++p.EfileReasons[kEfileQuebec][kReasonMadeMore9PartD];
      }
    } else if (kind >= 1 && kind <= kKinds) {
      last[kind] = at;
    }
  }

  const Field reference = field(kVarReferenceNumber);
  p.QueNoReferenceNumber = reference.present ? 0 : 1;

  Writer w(efile, QuebecAA9Filter());
  const char* lastName = p.IdTexts[kIdTextLastName] ? p.IdTexts[kIdTextLastName] : "";
  const char* firstName = p.IdTexts[kIdTextFirstName] ? p.IdTexts[kIdTextFirstName] : "";
  if (efile) {
    w.Segment(kSegTFS, "ABQ", "REQ");
    w.Text(0, 1, neq.text, kWidth);
    w.Text(0, 2, reference.text, kReferenceWidth);
    w.Text(0, 4, lastName, kWidth);
    w.Text(0, 5, firstName, kWidth);
  } else {
    BeginPage("AA9", 0, 0);
    SetKeyWord(p.keyArea, kKeyAA9PageCount, KeyWord(p.keyArea, kKeyAA9PageCount) + 1);
    PutText(1, neq.text.c_str());
    PutText(2, reference.text.c_str());
    BeginGroup(1100);
    PutText(101, neq.text.c_str());
    PutText(102, FirstLine(reference.text, kReferenceWidth).c_str());
    PutText(104, FirstLine(lastName, kWidth).c_str());
    PutText(105, FirstLine(firstName, kWidth).c_str());
    EndGroup(1100);
    BeginGroup(1200);
  }

  WriteAddresses(w, doc, last[kKindName], last[kKindSecondAddress]);
  if (!efile) {
    EndGroup(1200);
    BeginGroup(1300);
  }
  WriteActivities(w, doc, last[kKindActivities]);
  if (!efile) {
    EndGroup(1300);
    BeginGroup(1400);
  }
  WriteBusiness(w, doc, last[kKindBusiness]);
  if (!efile) {
    EndGroup(1400);
  } else {
    WriteQuebecAA9People(doc, w.filter(), last[kKindPerson], last[kKindTitledPerson], flags);
  }

  for (size_t i = 0; i < establishments.size(); ++i) {
    if (efile) {
      w.PendingGroup("ETA");
    } else if (i % 2 == 0) {
      BeginGroup(2000);
    }
    WriteEstablishment(w, doc, establishments[i], i);
  }
  if (!efile && establishments.empty()) BeginGroup(2000);

  if (!efile) BeginGroup(2100);
  for (size_t i = 0; i < otherNames.size(); ++i) {
    uint16_t b = 0, s = 0;
    if (efile) {
      w.PendingGroup("NOM");
    } else if (i < 2) {
      b = i == 0 ? 1641 : 2641;
      s = 10;
    } else {
      if (i == 2) {
        WriteQuebecAA9People(doc, w.filter(), last[kKindPerson], last[kKindTitledPerson], flags);
        PutEmptyGroup(2300);
      }
      if (i % 2 == 0) BeginGroup(2301);
      b = i % 2 == 0 ? 2302 : 2306;
      s = 1;
    }
    WriteOtherName(w, doc, otherNames[i], i, b, s);
  }
  if (efile) return;
  if (otherNames.size() < 3)
    WriteQuebecAA9People(doc, w.filter(), last[kKindPerson], last[kKindTitledPerson], flags);

  EndGroup(2100);
  BeginGroup(2200);
  WriteClosing(doc, last[kKindClosing]);
  EndGroup(2200);

  // The next-year history keeps the enterprise number and its date.
  AddHistGroup(person, kSectionRegistration);
  AddHistRecord(person, kVarNeq, neq.text.c_str());
  AddHistRecord(person, kVarRegistrationDate, registered.text.c_str());
  AddHistGroup(person, -1);
}
