// The income summary, the partnership block and the identification block of
// a farming program statement, for the statement section the person's
// document stands on and its statement entry.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "common/numtext.h"
#include "output/identification.h"
#include "person/personslots.h"
#include "statements/docentries.h"
#include "statements/farmprogram/caissections.h"
#include "statements/netincome.h"

namespace {

constexpr uint16_t kVarBusinessId = 13635;   // Business-Id: opens the identification group
constexpr uint16_t kVarCaisPin = 13740;      // CAIS-PIN
constexpr uint16_t kVarStreet = 13611;       // Street.bus
constexpr uint16_t kVarCity = 13612;         // City.bu
constexpr uint16_t kVarProvince = 13613;     // Province.bu
constexpr uint16_t kVarPostCode = 13614;     // PostCode.bu
constexpr uint16_t kVarBusNumber = 13616;    // Bus-Number
constexpr uint16_t kVarFarmOperation = 13640;  // Farm-Operation
constexpr uint16_t kVarFarmArea = 13636;     // Farm-Area
constexpr uint16_t kVarOwnerOv = 13626;      // Owner-%-OV
constexpr uint16_t kVarBusPin = 13628;       // Bus-PIN
constexpr uint16_t kVarBusPartner = 12302;   // Bus-Partner: share, name; opens the partner's group
constexpr uint16_t kVarFirstName = 13960;    // First-Name
constexpr uint16_t kVarPartnerSin = 11038;   // SIN.m
constexpr uint16_t kVarPartnerBusNo = 13701;  // Bus-No
constexpr uint16_t kVarFarmingInfo = 13652;  // Farming-Info
constexpr uint16_t kVarAmountN = 13653;      // Amount.n

constexpr int kSlotBusinessId = 0;  // section texts
constexpr int kSlotBusiness = 2;    // section integers: the statement type
constexpr int kClientCodeProvince = 37;

constexpr uint32_t kNegativeAllowed = 2;
constexpr int64_t kFilingFloor = 100;  // an amount the filing needs is filed as one dollar when nil
constexpr double kLeastShare = 0.000001;

const StatementEntry* EntryAt(cStatementSet* set, int32_t index) {
  if (!set || !set->list || index < 0 || static_cast<uint32_t>(index) >= set->entryCount) return nullptr;
  return &set->list[index];
}

std::string ValueText(const FieldValue* v) {
  return v->value ? std::string(v->value, strnlen(v->value, v->valueTextLength)) : std::string();
}

std::string CompanionText(const FieldValue* v) {
  return v->companion ? std::string(v->companion, strnlen(v->companion, v->companionLength)) : std::string();
}

std::string SectionIdentifier(cClientDoc* doc) {
  const char* const* texts = doc->SectionTexts();
  return texts && texts[kSlotBusinessId] ? texts[kSlotBusinessId] : "";
}

std::string ClientText(cClientDoc* doc, int position) {
  const char* const* texts = doc->PersonTexts();
  return texts && texts[position] ? texts[position] : "";
}

// The statement's identification values: those of the group the
// Business-Id entry opens, or of the section when the entry opens none.
class IdentificationGroup {
 public:
  // False when the section has no Business-Id entry.
  bool Open(cClientDoc* doc) {
    doc_ = doc;
    if (!stmtread::First(doc, kVarBusinessId)) return false;
    grouped_ = doc->IsGroupStart();
    return true;
  }
  bool Find(uint16_t code) {
    return doc_->FindField(code, kFindRestart | (grouped_ ? kFindInGroup : kFindInSection));
  }
  bool Next(uint16_t code) { return doc_->FindField(code, kFindNext | (grouped_ ? kFindInGroup : kFindInSection)); }
  // The text of the first entry of code; empty when none.
  std::string Text(uint16_t code) { return Find(code) ? ValueText(doc_->CurrentItem()) : std::string(); }
  bool Has(uint16_t code) { return Find(code); }

 private:
  cClientDoc* doc_ = nullptr;
  bool grouped_ = false;
};

// Writes the amount when it is not zero; on the filing path an amount the
// call did not write is filed as one dollar.
void PutWithFloor(cFormWriter* w, uint32_t flags, uint16_t field, int64_t written) {
  if (written == 0 && (flags & kCaisFile)) w->PutAmount(field, kFilingFloor);
}

int64_t PutNonZero(cFormWriter* w, uint16_t field, int64_t amount) {
  return amount != 0 ? w->PutAmount(field, amount) : 0;
}

// K: the rounded last Amount.n of code 11 of the Farming-Info groups of
// value 7; 0 when none.
int64_t FarmingInfoAmount(cClientDoc* doc) {
  int64_t k = 0;
  ForEachEntry(doc, kVarFarmingInfo, [&](const FieldValue& f) {
    if (f.integer != 7) return;
    const uint32_t at = doc->LastItemPosition();
    if (doc->IsGroupStart())
      ForEachGroupEntry(doc, kVarAmountN, [&](const FieldValue& a) {
        if (a.companionChoice == 11) k = RoundToDollars(a.amount);
      });
    doc->Seek(at);
  });
  return k;
}

}  // namespace

void WriteCaisIncomeSummary(cStatementSet* set, uint32_t flags, int32_t statementIndex) {
  const StatementEntry* e = EntryAt(set, statementIndex);
  cFormWriter* w = WriterOf(set);
  cClientDoc* doc = DocumentOf(set);
  if (!e || !w || !(flags & (kCaisPrint | kCaisFile))) return;
  const bool print = (flags & kCaisPrint) != 0;
  const int64_t* a = e->programAmounts;
  const int64_t g = e->grossIncome[0];
  const int64_t n = e->netIncome[0];
  const int64_t s = a[17] + a[13];
  const int64_t d = a[6] - s;
  const int64_t ev = a[9] + a[8];
  const int64_t f = ev + d;

  if (print) w->BeginGroup(4001);
  // A nil gross income is filed as one dollar.
  PutWithFloor(w, flags, 9959, PutNonZero(w, 9959, g));
  PutNonZero(w, 9968, a[5]);
  PutWithFloor(w, flags, 9969, w->PutAmountIf(9969, a[6], kNegativeAllowed));
  PutNonZero(w, 9940, s);
  PutNonZero(w, 9941, a[8]);
  PutNonZero(w, 9942, a[9]);
  if (print) {
    PutNonZero(w, 420, a[6]);
    PutNonZero(w, 421, d);
    if (ev != 0) w->PutAmountPair(422, 404, ev);
    PutNonZero(w, 423, f);
    PutNonZero(w, 424, a[14]);
    w->EndGroup(4001);
    if (a[19] != 0 || a[20] != 0 || a[21] != 0) {
      w->BeginGroup(4101);
      PutNonZero(w, 826, a[19]);
      PutNonZero(w, 827, a[20]);
      PutNonZero(w, 9943, a[21]);
      w->EndGroup(4101);
    }
    w->BeginGroup(4201);
  }
  PutWithFloor(w, flags, 9944, w->PutAmountIf(9944, a[14], kNegativeAllowed));
  PutNonZero(w, 9934, a[18]);
  PutWithFloor(w, flags, 9946, w->PutAmountIf(9946, n, kNegativeAllowed));
  if (print) {
    if (doc) PutNonZero(w, 613, FarmingInfoAmount(doc));
    w->EndGroup(4201);
  }
}

void WriteCaisPartners(cStatementSet* set, uint32_t flags) {
  cFormWriter* w = WriterOf(set);
  cClientDoc* doc = DocumentOf(set);
  if (!(flags & kCaisPrint) || !w || !doc) return;
  w->BeginGroup(4003);
  // The identification group is read before the partners are walked: the
  // walk leaves it.
  IdentificationGroup id;
  const bool hasId = id.Open(doc);
  const std::string pin = hasId ? id.Text(kVarBusPin) : std::string();
  const std::string busNumber = hasId ? id.Text(kVarBusNumber) : std::string();
  // The person's share: the override, else what the partners leave.  A
  // share that is not a number counts as not given.
  double s = 1.0;
  if (hasId && id.Has(kVarOwnerOv)) {
    s = doc->CurrentItem()->number;
  } else {
    ForEachEntry(doc, kVarBusPartner, [&](const FieldValue& p) { s -= p.number; });
  }
  if (std::isnan(s)) s = 1.0;
  if (s < kLeastShare) s = kLeastShare;
  if (s > 1.0) s = 1.0;
  if (s < 1.0) {
    auto text = [w](uint16_t field, const std::string& t) {
      if (!t.empty()) w->PutText(field, t.c_str(), 0);
    };
    text(400, SectionIdentifier(doc));
    w->PutText(402, FormatRate(s, 0), 0);
    if (set->context->displayName) text(401, set->context->displayName);
    text(403, ClientText(doc, kIdTextSin));
    text(405, pin);
    text(409, busNumber);
    ForEachEntry(doc, kVarBusPartner, [&](const FieldValue& p) {
      const std::string name = CompanionText(&p);
      const std::string share = FormatRate(p.number, 0);
      const uint32_t at = doc->LastItemPosition();
      std::string first, sin, busNo;
      bool hasFirst = false;
      if (doc->IsGroupStart()) {
        auto groupText = [doc](uint16_t code, bool* found) {
          const bool f = doc->FindField(code, kFindRestart | kFindInGroup);
          if (found) *found = f;
          return f ? ValueText(doc->CurrentItem()) : std::string();
        };
        first = groupText(kVarFirstName, &hasFirst);
        sin = groupText(kVarPartnerSin, nullptr);
        busNo = groupText(kVarPartnerBusNo, nullptr);
      }
      doc->Seek(at);
      char line[128];
      if (hasFirst)
        std::snprintf(line, sizeof line, "%.17s %.30s", first.c_str(), name.c_str());
      else
        std::snprintf(line, sizeof line, "%.48s", name.c_str());
      w->PutText(411, line, 0);
      w->PutText(412, share.c_str(), 0);
      text(413, sin);
      text(414, busNo);
    });
  }
  w->EndGroup(4003);
}

void WriteCaisIdentification(cStatementSet* set, int32_t statementIndex) {
  cFormWriter* w = WriterOf(set);
  cClientDoc* doc = DocumentOf(set);
  if (!w || !doc) return;
  const StatementEntry* e = EntryAt(set, statementIndex);
  const int32_t* integers = doc->SectionIntegers();
  const int32_t sectionType = integers ? integers[kSlotBusiness] : 0;
  const int32_t type = e ? e->type : sectionType;
  auto text = [w](uint16_t field, const std::string& t) {
    if (!t.empty()) w->PutText(field, t.c_str(), 0);
  };

  // Form variant: 1 for statement types 18 and 24, else 2.
  w->PutInt(220, sectionType == 18 || sectionType == 24 ? 1 : 2);
  IdentificationGroup id;
  if (!id.Open(doc)) return;

  if (type == 23 || type == 24) {
    text(10, SectionIdentifier(doc));
    text(120, id.Text(kVarCaisPin));
  } else {
    std::string street = id.Text(kVarStreet);
    std::string city = id.Text(kVarCity);
    std::string postCode = id.Text(kVarPostCode);
    int32_t province = id.Find(kVarProvince) ? doc->CurrentItem()->integer : 0;
    const std::string busNumber = id.Text(kVarBusNumber);
    // Without any address of its own the farm takes the client's.
    if (street.empty() && city.empty() && postCode.empty() && province == 0) {
      street = ClientText(doc, kIdTextStreet);
      city = ClientText(doc, kIdTextCity);
      postCode = ClientText(doc, kIdTextPostCode);
    }
    if (province == 0 && doc->PersonIntegers()) province = doc->PersonIntegers()[kClientCodeProvince];
    text(10, SectionIdentifier(doc));
    text(11, busNumber);
    text(120, street);
    if (!city.empty()) {
      const bool canadian = (province >= 1 && province <= 12) || province == 18;
      const std::string line = canadian ? city + " (" + ProvinceAbbrev(static_cast<uint32_t>(province)) + ") " + postCode
                                        : city + ", " + postCode;
      w->PutText(12, line.c_str(), 0);
    }
  }

  // The kinds of operation.
  for (bool found = id.Find(kVarFarmOperation); found; found = id.Next(kVarFarmOperation)) {
    switch (doc->CurrentItem()->integer) {
      case 7: w->PutMark(216); break;
      case 8: w->PutMark(217); break;
      case 9: w->PutMark(215); break;
      default: break;
    }
  }

  // Farm areas: three slots, the last entry of a slot standing.
  int32_t slots[3] = {};  // fields 332, 334, 333
  bool mark231 = false;
  ForEachEntry(doc, kVarFarmArea, [&](const FieldValue& f) {
    const int32_t value = FieldToLong(f.value, f.valueLength);
    switch (f.companionChoice) {
      case 1: slots[0] = value; mark231 = true; break;
      case 2: slots[1] = value; mark231 = true; break;
      case 3: slots[0] = value; break;
      case 4: slots[1] = value; break;
      case 5: slots[2] = value; mark231 = true; break;
      case 6: slots[2] = value; break;
      default: break;
    }
  });
  if (slots[0] != 0 || slots[1] != 0 || slots[2] != 0) {
    w->PutMark(mark231 ? 231 : 230);
    const uint16_t fields[3] = {332, 334, 333};
    for (int i = 0; i < 3; ++i)
      if (slots[i] != 0) w->PutText(fields[i], std::to_string(slots[i]).c_str(), 0);
  }

  if (e) {
    char date[16];
    w->PutText(210, e->startDate.Format(date, sizeof date, "dmY", '-', 1), 0);
    w->PutText(211, e->endDate.Format(date, sizeof date, "dmY", '-', 1), 0);
    w->PutMark(e->ownershipKind == 1 ? 201 : 202);
  }
}
