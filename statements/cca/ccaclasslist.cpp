/*
 * Turns the class records of the client document into a flat list of entries, then orders the
 * list, shares an amount out over it and frees it. Collecting first counts the markers, allocates
 * once, and fills the entries section by section from each marker and its group. Spreading reads
 * the claims, share factors and statement types that the schedule's collecting pass stores in the
 * entries, so it must come after that pass. It also sorts the list first, so an index or entry
 * pointer held across it may lead to another record.
 */
#include "statements/cca/ccaclasslist.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "person/personslots.h"
#include "statements/cca/ccaclasstable.h"
#include "statements/cca/ccadocument.h"
#include "statements/netincome.h"

namespace {

constexpr const char* kNoText = "";

// The five markers in the order they are counted.
constexpr uint16_t kMarkers[] = {kCcaFieldClass, kCcaFieldVehicle, kCcaFieldPartXVII, kCcaFieldVehicleEmployment,
                                 kCcaFieldClassEmployment};

bool IsVehicleMarker(uint16_t marker) {
  return marker == kCcaFieldVehicle || marker == kCcaFieldVehicleEmployment;
}

// The count is taken before allocation and looks for markers without a section limit; it is the
// upper bound FillSection checks before it takes a new entry.
int32_t CountMarkers(cClientDoc* doc) {
  int32_t count = 0;
  for (uint16_t marker : kMarkers) {
    for (int32_t mode = kFindRestart; doc->FindField(marker, mode); mode = kFindNext) ++count;
  }
  return count;
}

// Fills entry from the record whose marker the document has just found.
void FillEntry(cClientDoc* doc, uint16_t marker, CcaClassEntry& entry) {
  const FieldValue& m = *doc->CurrentItem();
  // The marker value is copied now because the item is replaced by the look-ups in the group
  // below.
  const int32_t markerValue = m.integer;
  // The marker's document position is the key by which the schedule finds this entry again.
  entry.key = doc->LastItemPosition();
  // A rate of -1 marks an entry without a Part XVII rate; a Part XVII group that lacks the rate
  // field gives 0 instead.
  entry.partXVIIRate = -1.0;
  entry.ccaType = 1;
  entry.classCode = 10;
  entry.description = kNoText;
  entry.purchaseDate = kNoText;
  const bool vehicle = IsVehicleMarker(marker);
  if (vehicle) {
    // A vehicle marker carries the CCA type and its class comes from the group; for the other
    // markers it is the reverse. Either one keeps its default, type 1 or class code 10, when the
    // group lacks it.
    entry.ccaType = markerValue;
  } else {
    entry.classCode = markerValue;
  }

  CcaGroupReader group(doc);
  if (!group.Present()) {
    entry.classFactor = 1.0;
    return;
  }
  entry.classFactor = group.Factor();
  entry.description = group.Text(kCcaFieldDescription);
  if (vehicle || marker == kCcaFieldPartXVII) entry.purchaseDate = group.Text(kCcaFieldPurchaseDate);
  if (vehicle) {
    if (const FieldValue* c = group.Find(kCcaFieldVehicleClass)) entry.classCode = c->integer;
  } else if (const FieldValue* t = group.Find(kCcaFieldType)) {
    entry.ccaType = t->integer;
  }
  const uint16_t amountField = marker == kCcaFieldPartXVII ? kCcaFieldCost : kCcaFieldUccOpen;
  int64_t amounts[2] = {};
  if (group.AmountPair(amountField, amounts)) {
    entry.openingUcc[0] = ApplyRate(amounts[0], entry.classFactor);
    entry.openingUcc[1] = ApplyRate(amounts[1], entry.classFactor);
    // The closing balance starts equal to the opening one and is replaced by the collecting pass.
    // An amount of 10000 with factor 0.5 gives 5000 in both.
    entry.closingUcc[0] = entry.openingUcc[0];
    entry.closingUcc[1] = entry.openingUcc[1];
  }
  if (marker == kCcaFieldPartXVII) {
    const FieldValue* r = group.Find(kCcaFieldRate);
    entry.partXVIIRate = r ? r->number : 0.0;
  }
}

// Fills the entries of every marker of markers within each instance of
// section, from entry *next on.
void FillSection(cClientDoc* doc, int32_t section, std::initializer_list<uint16_t> markers, CcaClassList* list,
                 int32_t* next) {
  for (bool found = doc->FindSection(section, kFindSectionFirst); found; found = doc->FindSection(section, 0)) {
    for (uint16_t marker : markers) {
      // The walk restarts for each marker, so entries are grouped by marker within a section
      // instance, not by document order.
      for (int32_t mode = kFindRestart | kFindInSection; *next < list->count && stmtread::Find(doc, marker, mode);
           mode = kFindNext | kFindInSection) {
        const uint32_t at = doc->LastItemPosition();
        FillEntry(doc, marker, list->entries[(*next)++]);
        doc->Seek(at);  // go on after the marker
      }
    }
  }
}

// Mode 1: whether candidate goes before best.
bool RanksBefore(const CcaClassEntry& candidate, const CcaClassEntry& best, int32_t j) {
  if (candidate.restricted == 1 && best.restricted != 1) return true;
  const int32_t rc = CcaClassRate(candidate.classCode);
  const int32_t rb = CcaClassRate(best.classCode);
  // With restriction aside, code 8 at 20 percent goes before code 1 at 4 percent; between two
  // entries of code 8, an opening of 500 goes before 900.
  return rc > rb || (rc == rb && candidate.openingUcc[j] < best.openingUcc[j]);
}

// KindOf in the schedule maps the same codes to farming; the two lists must stay alike.
bool IsFarmingType(int32_t type) {
  return type == 5 || type == 8 || type == 17 || type == 18 || type == 23 || type == 24;
}

}  // namespace

int32_t CollectCcaClasses(CcaClassList* list) {
  if (!list) return 0;
  FreeCcaClasses(list);
  cClientCtx* ctx = list->context;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (!doc) return 0;
  ctx->SetQuebecMode(0);
  CcaDocumentFrame frame(doc);
  if (!frame.Held()) return 1;

  const int32_t count = CountMarkers(doc);
  if (count == 0) return 0;
  // Zeroed memory matters: FillEntry leaves the amounts of a record without a group untouched.
  auto* entries = static_cast<CcaClassEntry*>(std::calloc(static_cast<size_t>(count), sizeof(CcaClassEntry)));
  if (!entries) return 1;
  list->entries = entries;
  list->count = count;

  int32_t next = 0;
  FillSection(doc, 35, {kCcaFieldClass, kCcaFieldVehicle, kCcaFieldPartXVII}, list, &next);
  FillSection(doc, 141, {kCcaFieldVehicleEmployment, kCcaFieldClassEmployment}, list, &next);
  return 0;
}

void SortCcaClasses(CcaClassList* list, int32_t jurisdiction, int32_t mode) {
  if (!list || !list->entries) return;
  const int32_t j = jurisdiction == 1 ? 1 : 0;
  CcaClassEntry* e = list->entries;
  for (int32_t i = 0; i < list->count; ++i) {
    int32_t best = i;
    for (int32_t k = i + 1; k < list->count; ++k) {
      const bool before = mode == 0 ? e[k].classCode < e[best].classCode : RanksBefore(e[k], e[best], j);
      if (before) best = k;
    }
    if (best != i) std::swap(e[i], e[best]);
  }
}

int32_t SpreadCcaLimit(CcaClassList* list, int32_t jurisdiction, int64_t amount, int32_t mode) {
  if (!list) return 0;
  const int32_t j = jurisdiction == 1 ? 1 : 0;
  SortCcaClasses(list, j, 1);
  int64_t remaining = amount;
  for (int32_t i = 0; i < list->count; ++i) {
    CcaClassEntry& e = list->entries[i];
    const bool selected = mode == 0 ? e.statementType == 7 : IsFarmingType(e.statementType);
    if (!selected) continue;
    int64_t take = 0;
    // With 1000 remaining, a claim of 800 and a share factor of 0.5, take is 400, the stored share
    // is 400 / 0.5 = 800 and 600 remains. An entry with restricted 2 takes nothing.
    if (e.restricted != 2) take = std::min(std::max<int64_t>(remaining, 0), ApplyRate(e.cca[j], e.shareFactor));
    e.restrictionShare[j] = DivideByRate(take, e.shareFactor);
    remaining -= take;
  }
  // Shares already stored stay in the entries when this error is returned.
  if (remaining != 0) {
    GetErrorLog()->LogNumber(kCcaSpreadLeftOverError, 4);
    return kCcaSpreadLeftOverError;
  }
  return 0;
}

void FreeCcaClasses(CcaClassList* list) {
  if (!list) return;
  std::free(list->entries);
  list->entries = nullptr;
  list->count = 0;
}

CcaClassList* CurrentCcaClassList() {
  PersonRecord& p = CurrentRecord();
  // The context is taken again on every call, so the list follows the record's present client
  // context.
  p.ccaClasses.context = p.clientCtx;
  return &p.ccaClasses;
}

void CollectCcaClasses() { CollectCcaClasses(CurrentCcaClassList()); }

int32_t SpreadCcaLimit(int32_t jurisdiction, int64_t amount, int32_t mode) {
  return SpreadCcaLimit(CurrentCcaClassList(), jurisdiction, amount, mode);
}

void FreeCcaClasses(int32_t slot) {
  if (slot != 0 && slot != 1) return;
  FreeCcaClasses(&PersonSlots[slot].ccaClasses);
}
