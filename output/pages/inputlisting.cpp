#include "output/pages/inputlisting.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "clientdata/dictionary.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"
#include "common/eventlog.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

// Notes and groups of page N35.
constexpr uint16_t kNoteCarets = 100;
constexpr uint16_t kNoteTicks = 101;
constexpr uint16_t kNoteHeading = 102;
constexpr uint16_t kNoteRawListing = 103;
constexpr uint16_t kGroupSection = 1000;
constexpr uint16_t kGroupItems = 1001;
constexpr uint16_t kGroupYear = 2000;
constexpr uint16_t kGroupOptions = 3000;
constexpr uint16_t kGroupChoices = 4000;

// Fields of the readable listing.
constexpr uint16_t kFieldRawCode = 1;
constexpr uint16_t kFieldValue = 2;
constexpr uint16_t kFieldName = 3;
constexpr uint16_t kFieldAmount = 4;
constexpr uint16_t kFieldInteger = 7;
constexpr uint16_t kFieldJurisdiction = 9;
constexpr uint16_t kFieldGroupName = 12;
constexpr uint16_t kFieldNumberText = 14;
constexpr uint16_t kFieldMarks = 15;
constexpr uint16_t kFieldCaret = 16;

// Fields of the settings groups.
constexpr uint16_t kFieldTaxYear = 81;
constexpr uint16_t kFieldAge = 82;
constexpr uint16_t kFieldYearDays = 83;
constexpr uint16_t kFieldResidenceDays = 84;
constexpr uint16_t kFieldPreBankruptcyDays = 85;
constexpr uint16_t kFieldPostBankruptcyDays = 86;

// A percentage value is formatted through a buffer of this size: a longer
// value text is cut to 99 characters.
constexpr size_t kPercentBuffer = 100;
constexpr int kPercentTextMax = 99;

// A stream item needs its two code bytes.
constexpr uint32_t kCodeBytes = 2;

// The coded values of the settings groups: field, code list and setup
// option (numbered from 1).
struct OptionRow {
  uint16_t field;
  uint16_t list;
  int option;
};
constexpr OptionRow kOptionRows[] = {{87, 117, 10}, {88, 118, 11}, {89, 13, 7}};
constexpr OptionRow kChoiceRows[] = {{93, 17, 9}, {94, 7, 1}, {95, 154, 6}, {96, 97, 4}, {97, 106, 3}, {99, 205, 8}};
constexpr uint16_t kFieldOption12 = 91;
constexpr uint16_t kFieldOption2 = 92;

int32_t Option(int n) { return n >= 1 && n <= kSetupOptionCount ? SetupOptions[n - 1] : 0; }

bool IsTextLetter(uint32_t l) { return l == 'A' || l == 'D' || l == 'K' || l == 'P' || l == 'S'; }

// Copies length bytes of text into a NUL-terminated buffer of size bytes,
// cutting what does not fit.
void CopyText(char* dst, size_t size, const char* text, uint32_t length) {
  const size_t n = length < size - 1 ? length : size - 1;
  if (n > 0 && text) std::memcpy(dst, text, n);
  dst[n] = 0;
}

// The first value's text: with no companion the whole text up to its end
// (blanks included, a caret excluded), else up to the separator.
void FirstValueText(const FieldValue& f, uint32_t secondLetter, char (&out)[kFieldTextCopy]) {
  const bool whole = secondLetter == ' ' && f.valueCaret == 0;
  CopyText(out, sizeof out, f.value, whole ? f.valueTextLength : f.valueLength);
}

// The item read carries a jurisdiction sub-part (its text is not the value's).
bool HasSubPart(const FieldValue& f) {
  return f.secondValue && f.value && f.secondValue != f.value && f.secondValue[0] != 0;
}

// The code of the sub-part whose text f.secondValue points at: the two bytes
// just before it in the stream.
uint16_t SubPartCode(const FieldValue& f) {
  return ReadU16(reinterpret_cast<const unsigned char*>(f.secondValue) - kCodeBytes);
}

void PutPercentText(uint16_t field, const char* text, uint32_t length) {
  char value[kPercentBuffer];
  CopyText(value, sizeof value, text, length < static_cast<uint32_t>(kPercentTextMax) ? length : kPercentTextMax);
  char formatted[kPercentBuffer + 4];
  std::snprintf(formatted, sizeof formatted, "%s %%", value);
  PutText(field, formatted);
}

// The values of one field item of the readable listing.
void ListFieldValues(const FieldValue& f, uint32_t type, uint32_t second, uint32_t list, int32_t& carets) {
  char first[kFieldTextCopy];
  FirstValueText(f, second, first);
  char companion[kFieldTextCopy];
  CopyText(companion, sizeof companion, f.companion, f.companionLength);

  if (IsTextLetter(type)) {
    PutText(kFieldValue, first);
  } else if (type == 'E') {
    if (f.label && f.label[0] != 0) {
      PutText(kFieldValue, f.label);
    } else {
      PutCodedValue(kFieldValue, static_cast<uint16_t>(list), static_cast<uint16_t>(f.integer));
    }
  } else if (type == 'F') {
    PutText(kFieldNumberText, first);
  }

  if (IsTextLetter(second) || second == 'Y') {
    PutText(kFieldValue, companion);
  } else if (second == 'E') {
    if (f.label && f.label[0] != 0) {
      PutText(kFieldValue, f.label);
    } else {
      PutCodedValue(kFieldValue, static_cast<uint16_t>(list), static_cast<uint16_t>(f.companionChoice));
    }
  } else if (second == 'F') {
    PutText(kFieldNumberText, companion);
  }

  if (type == '$') PutAmountAlways(kFieldAmount, f.amount);
  if (type == 'Y' || type == 'I') PutSmallNumberAlways(kFieldInteger, f.integer);
  if (type == 'N') PutText(kFieldNumberText, first);
  if (second == 'I') PutSmallNumberAlways(kFieldInteger, f.companionInteger);

  if (type == '%') PutPercentText(kFieldNumberText, f.value, f.valueLength);
  if (second == '%') PutPercentText(kFieldNumberText, f.companion, f.companionLength);

  if (f.valueCaret) {
    PutText(kFieldCaret, "^");
    ++carets;
  }
  if (HasSubPart(f) && SubPartCode(f) == kItemFirstJurisdiction) {
    PutCodedValue(kFieldJurisdiction, 1, 1);
    if (type == '$') {
      PutAmountAlways(kFieldAmount, f.quebecValuePresent ? f.secondAmount : ParseAmountText(f.secondValue, f.secondLength));
    } else if (type == 'I') {
      PutSmallNumberAlways(kFieldAmount, FieldToInt(f.secondValue, f.secondLength));
    }
    if (f.subValueCaret) {
      PutText(kFieldCaret, "^");
      ++carets;
    }
  }
}

// The readable listing; returns with the counts of tick and caret marks.
void ListReadable(int32_t person, uint32_t length, int32_t& ticks, int32_t& carets) {
  uint16_t openGroup = 0;
  bool inGroup = false;
  uint32_t cursor = 0;
  while (cursor + kCodeBytes <= length) {
    const uint32_t before = cursor;
    uint16_t code = 0;
    ReadStreamItem(person, cursor, code);
    if (cursor <= before) break;  // nothing more could be read
    DecodeFieldItem(CurrentField);
    const FieldValue& f = CurrentField;
    switch (code) {
      case kItemSectionStart:
        if (openGroup != 0) EndGroup(openGroup);
        BeginGroup(kGroupSection);
        openGroup = kGroupSection;
        continue;
      case kItemGroupStart:
        inGroup = true;
        continue;
      case kItemGroupEnd:
        inGroup = false;
        continue;
      case kItemSectionEnd:
        if (openGroup != 0) EndGroup(openGroup);
        openGroup = 0;
        inGroup = false;
        continue;
      case kItemNoDictionaryEntry:
      case kItemDiagnostic:
      case kItemFirstJurisdiction:
        continue;
      default:
        break;
    }
    const char* name = DictCache.GetName(code);
    if (name && name[0] != 0) {
      if (openGroup == 0) {
        BeginGroup(kGroupItems);
        openGroup = kGroupItems;
      }
      PutText(inGroup ? kFieldGroupName : kFieldName, name);
    }
    if (f.tick) {
      PutText(kFieldMarks, "{tick}");
      ++ticks;
    }
    const uint32_t type = DictCache.GetType(code);
    const uint32_t second = DictCache.GetSubType(code);
    const uint32_t list = DictCache.GetListId(code);
    if (IsSecretField(code)) {
      // A password or an access code is never printed.
      if (f.valueTextLength != 0) PutText(kFieldValue, kMaskedValue);
    } else {
      ListFieldValues(f, type, second, list, carets);
    }
    if (f.note && f.noteLength != 0) PutText(kFieldMarks, "{postit}");
  }
  // The open group ends before the summary notes (a note's group start
  // would end it just the same), so no group end is written twice.
  if (openGroup != 0 && OpenGroupId != 0) EndGroup(openGroup);
  if (ticks != 0) PutEmptyGroup(kNoteTicks);
  if (carets != 0) PutEmptyGroup(kNoteCarets);
}

// The raw listing: every item's code and value text.
void ListRaw(int32_t person, uint32_t length) {
  BeginGroup(kGroupItems);
  uint32_t cursor = 0;
  while (cursor + kCodeBytes <= length) {
    const uint32_t before = cursor;
    uint16_t code = 0;
    ReadStreamItem(person, cursor, code);
    if (cursor <= before) break;
    if (code == 0) continue;
    const FieldValue& f = CurrentField;
    const bool secret = IsSecretField(code);
    char text[kFieldTextCopy];
    CopyText(text, sizeof text, f.value, f.valueTextLength);
    PutSmallNumberAlways(kFieldRawCode, code);
    PutText(kFieldValue, secret && text[0] != 0 ? kMaskedValue : text);
    if (HasSubPart(f)) {
      const uint16_t sub = SubPartCode(f);
      if (IsJurisdictionSubCode(sub)) {
        CopyText(text, sizeof text, f.secondValue, f.secondTextLength);
        PutSmallNumberAlways(kFieldRawCode, sub);
        PutText(kFieldValue, secret && text[0] != 0 ? kMaskedValue : text);
      }
    }
  }
  EndGroup(kGroupItems);
}

void ListSettings(const PersonRecord& p) {
  BeginGroup(kGroupYear);
  PutSmallNumberAlways(kFieldTaxYear, TaxYear);
  PutSmallNumberAlways(kFieldAge, p.age);
  PutSmallNumberAlways(kFieldYearDays, YearParams.YearDayCount);
  PutSmallNumberAlways(kFieldResidenceDays, p.ResidenceDays);
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  if (bankruptcy == 1) PutSmallNumberAlways(kFieldPreBankruptcyDays, p.BankruptcyDays);
  if (bankruptcy == 2) PutSmallNumberAlways(kFieldPostBankruptcyDays, p.BankruptcyDays);
  EndGroup(kGroupYear);

  BeginGroup(kGroupOptions);
  for (const OptionRow& row : kOptionRows) PutCodedValue(row.field, row.list, static_cast<uint16_t>(Option(row.option)));
  if (Option(12) == 1) PutMark(kFieldOption12);
  if (Option(2) == 1) PutMark(kFieldOption2);
  EndGroup(kGroupOptions);

  BeginGroup(kGroupChoices);
  for (const OptionRow& row : kChoiceRows) PutCodedValue(row.field, row.list, static_cast<uint16_t>(Option(row.option)));
  EndGroup(kGroupChoices);
}

}  // namespace

void outKey() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const PersonRecord& p = PersonSlots[person];
  BeginPage("N35", 0, 0);
  PutEmptyGroup(kNoteHeading);
  const PersDBRec* entry = p.pPersDBRec;
  if (!entry || !entry->stream || entry->streamSize <= 1) {
    EventLog(" outKey bad pPersDBRec");
    return;
  }
  // The stream's length: its size less the terminating NUL.
  const uint32_t length = entry->streamSize - 1;
  int32_t ticks = 0;
  int32_t carets = 0;
  ListReadable(person, length, ticks, carets);
  PutEmptyGroup(kNoteRawListing);
  ListRaw(person, length);
  ListSettings(p);
}
