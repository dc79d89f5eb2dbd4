#include "investments/histrecord.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/dictionary.h"
#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "clientdata/recitem.h"
#include "common/eventlog.h"
#include "common/memfile.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/settings.h"  // PlanNumber
#include "investments/history.h"
#include "person/personslots.h"

namespace {

// The bytes of the current person's client data stream (without the NUL
// that ends it); false when there are none.
bool PersonStream(const unsigned char** begin, const unsigned char** end) {
  const PersDBRec* entry = CurrentRecord().pPersDBRec;
  if (!entry || !entry->stream || entry->streamSize <= 1) return false;
  *begin = reinterpret_cast<const unsigned char*>(entry->stream);
  *end = *begin + (entry->streamSize - 1);
  return true;
}

int32_t TextInt(const char* text) {
  return text ? FieldToInt(text, static_cast<uint32_t>(strnlen(text, 16))) : 0;
}

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// The integer at the start of a part of an item viewed in the stream, as
// TextInt reads it from the part's copy; 0 for a part the item lacks.
int32_t PartInt(const unsigned char* begin, const unsigned char* end) {
  if (!begin) return 0;
  const auto length = static_cast<uint32_t>(std::min<std::ptrdiff_t>(end - begin, 16));
  return FieldToInt(reinterpret_cast<const char*>(begin), length);
}

// A part of an item viewed in the stream as a terminated text in text; null
// for a part the item lacks.
const char* PartText(const unsigned char* begin, const unsigned char* end, std::string& text) {
  if (!begin) return nullptr;
  text.assign(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
  return text.c_str();
}

}  // namespace

void CopyHist() {
  ReturnJurisdiction = 0;
  const unsigned char* cursor = nullptr;
  const unsigned char* end = nullptr;
  if (!PersonStream(&cursor, &end)) {
    EventLog("CopyHist bad pPersDBRec");
    return;
  }
  const int32_t person = CurrentSlot();
  int32_t section = 0, subSection = 0;
  bool sectionOpen = false, subSectionOpen = false;
  const auto closeSubSection = [&] {
    if (subSectionOpen) AddHistSubGroup(person, -1);
    subSectionOpen = false;
    subSection = 0;
  };
  const auto closeSection = [&] {
    closeSubSection();
    if (sectionOpen) AddHistGroup(person, -1);
    sectionOpen = false;
    section = 0;
  };
  // The items are viewed in place: only the few the history keeps have
  // their parts copied out, instead of every item's parts into heap texts.
  ItemView item;
  std::string value, second, subValue;
  while (end - cursor >= 2 && ViewItem(cursor, end, item)) {
    const uint16_t code = item.code;
    if (code == kItemSectionStart) {
      section = PartInt(item.value, item.valueEnd);
    } else if (code == kItemGroupStart) {
      subSection = PartInt(item.value, item.valueEnd);
    } else if (code == kItemSectionEnd) {
      // An instance that held nothing flagged is forgotten as well, so that
      // its numbers cannot open a group around later items.
      closeSection();
    } else if (code == kItemGroupEnd) {
      closeSubSection();
    } else if (DictCache.GetFlagBit2(code) != 0) {
      if (section != 0 && !sectionOpen) {
        AddHistGroup(person, section);
        sectionOpen = true;
      }
      if (subSection != 0 && !subSectionOpen) {
        AddHistSubGroup(person, subSection);
        subSectionOpen = true;
      }
      const char* valueText = PartText(item.value, item.valueEnd, value);
      if (item.second && item.secondEnd != item.second)
        AddHistTextPair(person, code, valueText, PartText(item.second, item.secondEnd, second));
      else
        AddHistRecord(person, code, valueText);
      if (item.subCode == kItemFirstJurisdiction && item.subValue && item.subValueEnd != item.subValue)
        AddHistRecord(person, kItemFirstJurisdiction, PartText(item.subValue, item.subValueEnd, subValue));
    }
  }
  // A stream cut off inside an instance still leaves a closed record.
  closeSection();
}

void AgeCarryForwardByYear(uint16_t variable, int64_t currentAmount, int64_t usedAmount, int32_t lastPriorYear,
                           int32_t priorYears, int32_t section) {
  if (priorYears < 0 || priorYears > 1000) return;
  const int32_t person = CurrentSlot();
  const int32_t n = priorYears;
  std::vector<int64_t> slots(static_cast<size_t>(n) + 1, 0);

  const unsigned char* cursor = nullptr;
  const unsigned char* end = nullptr;
  if (PersonStream(&cursor, &end)) {
    int32_t inSection = 0;
    cRecItem item;
    while (end - cursor >= 2 && item.Read(cursor, end)) {
      const uint16_t code = item.Code();
      if (code == kItemSectionStart) {
        inSection = TextInt(item.Value());
      } else if (code == kItemSectionEnd) {
        inSection = 0;
      } else if (code == variable && (section == 0 || inSection == section) && item.Value()) {
        const int64_t year = TextInt(item.Second());
        const int64_t slot = year - lastPriorYear + n - 1;
        if (slot < 0 || slot > n) continue;  // expired or ahead
        const char* value = item.Value();
        slots[static_cast<size_t>(slot)] += ParseAmountText(value, static_cast<uint32_t>(std::strlen(value)));
      }
    }
  }
  slots[static_cast<size_t>(n)] = currentAmount;

  int64_t remaining = usedAmount;
  for (int32_t i = 0; i <= n; ++i) {
    int64_t& slot = slots[static_cast<size_t>(i)];
    const int64_t part = std::min(slot, remaining);
    slot = PositiveDiff(slot, part);
    if (slot != 0) AddHistAmountInt(person, variable, slot, 0, 0, lastPriorYear - n + 1 + i);
    remaining = PositiveDiff(remaining, part);
  }
}

void SaveHistBuffer() {
  PersonRecord& p = CurrentRecord();
  cMemFile* file = p.ownedFiles[0];
  if (!file || file->Size() == 0) return;
  std::vector<unsigned char> bytes(file->Size());
  const int32_t got = file->Read(bytes.data(), 0, file->Size(), file->Size());
  if (got <= 0) return;
  uint32_t size = static_cast<uint32_t>(got);
  if (size > 0xFFFF) {
    // Stored whole: a record cut at a 16-bit length would lose its tail
    // (and its closing groups) next year.
    char text[96];
    std::snprintf(text, sizeof text, "SaveHistBuffer record of %" PRIu32 " bytes (over 65535)", size);
    EventLog(text);
  }
  AccessDB3(kFlatStore, kFileHistory, bytes.data(), &size, p.clientNumber, PlanNumber);
}
