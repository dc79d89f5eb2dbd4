#include "quebec/pages/linesources.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "federal/linedetails.h"
#include "federal/linesources.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

namespace {

constexpr int32_t kSlipSection = 92;

// Slots of the section-92 slip.
constexpr int kSlotExchange = 2;  // Exchange.t (number)
constexpr int kSlotName = 4;      // Name.t (text)
constexpr int kSlotPin = 7;       // PIN.t (text)
constexpr int kSlotKind = 17;     // T-Slip (integer)

// Repeated fields of the slip, each value with its code.
constexpr uint16_t kVarNetIncome = 12488;  // Net-Income.t (list 33)
constexpr uint16_t kVarCca = 12493;        // CCA.t (list 77)

constexpr int32_t kPartnershipKind = 4;
constexpr int32_t kPartnershipUsKind = 13;

constexpr uint16_t kListLineDetailKinds = 338;
constexpr uint16_t kDetailPartnership = 4;

// Puts back ReturnJurisdiction, then the section reading position of the
// caller, whichever way the routine ends.
class ReadingGuard {
 public:
  ReadingGuard() : jurisdiction_(ReturnJurisdiction), saved_(SaveSectionCtx()) {}
  ~ReadingGuard() {
    ReturnJurisdiction = jurisdiction_;
    if (saved_) RestoreSectionCtx(&saved_);
  }
  ReadingGuard(const ReadingGuard&) = delete;
  ReadingGuard& operator=(const ReadingGuard&) = delete;

 private:
  int32_t jurisdiction_;
  SavedSectionCtx* saved_;
};

const char* SlipText(int slot) {
  const char* t = SectionValues.texts[slot];
  return t ? t : "";
}

// The factor that brings the loaded slip's amounts into Canadian dollars: a
// usable Exchange.t (finite and above 0), else for a slip in United States
// dollars the person's conversion factor, else 1.
double SlipFactor(int32_t kind, const PersonRecord& p) {
  if (SectionValues.numberCounts[kSlotExchange] != 0) {
    const double rate = SectionValues.numbers[kSlotExchange];
    if (std::isfinite(rate) && rate > 0.0) return rate;
  }
  if (kind == kPartnershipUsKind && std::isfinite(p.UsConversionFactor) && p.UsConversionFactor > 0.0)
    return p.UsConversionFactor;
  return 1.0;
}

// The net income of the loaded slip: codes 1, 2, 3, 4, 9, 10, 13, 14 and 15
// of Net-Income.t times factor.  On the Quebec side a loss of code 14 is
// kept only as far as the slip's capital cost allowance (the last CCA.t of
// code 2, 3 or 5) lets it: code 3 keeps the whole loss, codes 2 and 5 the
// part beyond the allowance, any other none.
int64_t SlipNetIncome(int32_t person, int32_t jurisdiction, double factor) {
  int32_t ccaCode = 0;
  int64_t cca = 0;
  if (jurisdiction == 1) {
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarCca, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      const int32_t code = CurrentField.companionChoice;
      if (code == 2 || code == 3 || code == 5) {
        ccaCode = code;
        cca = CurrentField.amount;
      }
    }
  }
  int64_t sum = 0;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarNetIncome, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    const int32_t code = CurrentField.companionChoice;
    const int64_t amount = ApplyRate(CurrentField.amount, factor);
    switch (code) {
      case 1: case 2: case 3: case 4: case 9: case 10: case 13: case 15:
        sum += amount;
        break;
      case 14:
        if (jurisdiction != 1 || amount >= 0) {
          sum += amount;
        } else if (ccaCode == 3) {
          sum += amount;
        } else if ((ccaCode == 2 || ccaCode == 5) && -amount > cca) {
          sum += cca + amount;
        }
        break;
      default:
        break;
    }
  }
  return sum;
}

// ---- Line sources ----

constexpr uint16_t kGroupBusiness = 5000;

// A business line: its code, the page line of the Quebec statement (0
// none), the two texts before the amounts (null none) and the results entry
// of its adjustment (-1 none).
struct BusinessLine {
  int32_t line;
  const char* code;
  int32_t quebecPageLine;
  const char* firstText;
  const char* secondText;
  int adjustment;
};

constexpr BusinessLine kBusinessLines[] = {
    {126, "QA", 0, nullptr, nullptr, -1},
    {135, "QB", 0, nullptr, nullptr, kResIndianExemptIncomeCode5},
    {136, "QA", 136, nullptr, nullptr, -1},
    {137, "QK", 0, nullptr, nullptr, kResIndianExemptIncomeCode7},
    {139, "QL", 0, nullptr, nullptr, kResIndianExemptIncomeCode8},
    {141, "PX", 0, nullptr, nullptr, kResIndianExemptIncomeCode9},
    {143, "PW", 0, nullptr, nullptr, kResIndianExemptFishing},
    {1641, "QB", 164, "13", "23", -1},
    {1642, "TB", 164, "14", "24", -1},
    {1643, "QK", 164, "15", "25", -1},
    {1644, "QL", 164, "16", "26", -1},
};

const BusinessLine* BusinessLineOf(int32_t line) {
  for (const BusinessLine& b : kBusinessLines)
    if (b.line == line) return &b;
  return nullptr;
}

// The name of a record as a NUL-terminated text of at most 61 characters.
void CopyName(const LineSource& s, char (&out)[kLineSourceNameSize]) {
  std::memset(out, 0, sizeof out);
  std::memcpy(out, s.name, strnlen(s.name, kLineSourceNameMax));
}

bool Matches(const LineSource& s, int32_t jurisdiction, int32_t line) {
  return jurisdiction >= 0 && line >= 0 && s.jurisdiction == static_cast<uint32_t>(jurisdiction) &&
         s.line == static_cast<uint32_t>(line);
}

// Opens the detail page of the line and group 5000 with its number and
// code.
void OpenBusinessGroup(int32_t jurisdiction, int32_t pageLine, const char* code) {
  if (jurisdiction == 1) {
    if (pageLine != 0) BeginQueLinePage(pageLine);
  } else {
    BeginFedLinePage(pageLine);
  }
  BeginGroup(kGroupBusiness);
  PutSmallNumberAlways(5000, pageLine);
  PutCode(5001, code);
}

}  // namespace

void outLineSourceList(int32_t jurisdiction, int32_t line) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  for (const LineSource* s = NextLineSource(person, 1); s; s = NextLineSource(person, 0)) {
    if (!Matches(*s, jurisdiction, line)) continue;
    const bool slip = s->codeList == kLineSourceSlipTypes;
    char name[kLineSourceNameSize];
    CopyName(*s, name);
    PutText(350, slip ? SlipTypeLabel(static_cast<int32_t>(s->code), jurisdiction) : "");
    if (slip)
      PutText(351, name);
    else if (jurisdiction == 0)
      PutCode(351, name);
    PutAmount(352, jurisdiction == 1 ? s->amount2 : s->amount1);
  }
}

void outBusinessLineSources(int32_t jurisdiction, int32_t line) {
  const BusinessLine* b = BusinessLineOf(line);
  if (b == nullptr) return;
  const int32_t pageLine = jurisdiction == 1 ? b->quebecPageLine : line;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  bool open = false;
  for (const LineSource* s = NextLineSource(person, 1); s; s = NextLineSource(person, 0)) {
    if (!Matches(*s, jurisdiction, line)) continue;
    if (!open) {
      open = true;
      OpenBusinessGroup(jurisdiction, pageLine, b->code);
    }
    char name[kLineSourceNameSize];
    CopyName(*s, name);
    const char* label =
        s->codeList == kLineSourceSlipTypes ? BusinessSlipTypeLabel(static_cast<int32_t>(s->code)) : "";
    char text[kLineSourceNameSize + 12];
    std::snprintf(text, sizeof text, "%s%s%s", label, (*label && *name) ? " - " : "", name);
    PutText(5002, text);
    if (b->firstText) PutText(5005, b->firstText);
    PutAmount(5003, s->amount1);
    if (b->secondText) PutText(5006, b->secondText);
    PutAmount(5004, s->amount2);
  }
  const int64_t adjustment = b->adjustment >= 0 ? CurResults[b->adjustment] : 0;
  if (adjustment != 0) {
    if (!open) {
      open = true;
      OpenBusinessGroup(jurisdiction, line, b->code);
    }
    PutCode(5002, "TC");
    PutAmount(5004, -adjustment);
  }
  if (open) EndGroup(kGroupBusiness);
}

void outFedLine122Details(int32_t jurisdiction) {
  ReadingGuard guard;
  ReturnJurisdiction = jurisdiction;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const PersonRecord& p = PersonSlots[person];
  for (int32_t mode = kSectionFirst; GetSection(person, kSlipSection, mode); mode = kSectionNext) {
    // The slip again, its values now those of the Quebec return.
    if (jurisdiction == 1) GetSection(person, kSlipSection, kSectionCurrent);
    const int32_t kind = SectionValues.integers[kSlotKind];
    if (kind != kPartnershipKind && kind != kPartnershipUsKind) continue;
    const int64_t sum = SlipNetIncome(person, jurisdiction, SlipFactor(kind, p));
    if (sum == 0) continue;
    PutCodedValue(1220, kListLineDetailKinds, kDetailPartnership);
    PutText(1221, SlipText(kSlotName));
    PutText(1222, SlipText(kSlotPin));
    PutAmount(122, sum);
  }
}
