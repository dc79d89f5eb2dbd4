#include "statements/ccaclasses.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/dates.h"
#include "investments/history.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "statements/cca/ccadocument.h"
#include "statements/cca/ccaschedule.h"
#include "statements/netincome.h"

namespace {

constexpr uint32_t kClassGroup = 1000;
constexpr uint32_t kStarredGroup = 1001;
constexpr uint16_t kCcaTypeChoiceList = 141;
constexpr int32_t kQuebecClass12 = 12;

// Fields of the class page.
constexpr uint16_t kN31Jurisdiction = 100;  // "14" federal, "34" Quebec
constexpr uint16_t kN31Kind = 101;          // "D6" grouped classes, "D7" the others
constexpr uint16_t kN31Star = 11;
constexpr uint16_t kN31Description = 4;
constexpr uint16_t kN31Class = 2;
constexpr uint16_t kN31Opening = 5;
constexpr uint16_t kN31Closing = 6;
constexpr char kRowEnd[] = "\x7F";

// The asset records of the next-year record.
constexpr uint16_t kVarDateAcq = 13773;       // Date-Acq.a
constexpr uint16_t kVarAssetClass = 13774;    // CCA-Class.a
constexpr uint16_t kVarBusinessName = 13775;  // BusinessName
constexpr uint16_t kVarBusPortion = 13780;    // Bus-Portion
constexpr uint16_t kSubQuebec = 9951;
constexpr char kDateBar = '|';

cFormWriter* ListWriter(const CcaClassList* list) {
  const cClientCtx* ctx = list ? list->context : nullptr;
  return ctx && ctx->writerSlot ? *ctx->writerSlot : nullptr;
}

struct AssetLabel {
  int32_t code;
  const char* label;
};
// "~DB4" and "~DB5" are markup references to the texts of the land and
// eligible capital kinds.
constexpr AssetLabel kAssetLabels[] = {
    {45, "10.1"}, {46, "15"}, {47, "12"}, {48, "~DB4"}, {49, "~DB5"}, {50, "10"}, {51, "~DB5"},
    {52, "45"},   {53, "46"}, {57, "43.1"}, {58, "43.2"}, {59, "47"}, {60, "48"},  {61, "49"},
};

// Writes the rows of one kind of class (grouped or not) of jurisdiction j.
// Returns the rows written; counts the starred rows into *starred.
int32_t WriteClassGroup(CcaClassList* list, cFormWriter* w, int32_t j, bool grouped, bool* pageBegun,
                        int32_t* starred) {
  int32_t rows = 0;
  for (int32_t i = 0; i < list->count; ++i) {
    const CcaClassEntry& e = list->entries[i];
    if ((e.groupFlag != 0) != grouped) continue;
    if (!(e.partXVIIRate < 0.0)) continue;  // pre-1972 farm property classes have their own page
    const int32_t classCode = (j == 1 && e.quebecClass12 != 0) ? kQuebecClass12 : e.classCode;
    if (classCode == 0) continue;
    if (!*pageBegun) {
      w->BeginPage("N31", 0, 0);
      *pageBegun = true;
    }
    if (rows == 0) {
      w->BeginGroup(kClassGroup);
      w->PutCode(kN31Jurisdiction, j == 0 ? "14" : "34");
      w->PutCode(kN31Kind, grouped ? "D6" : "D7");
    }
    ++rows;
    if (e.restrictionShare[j] != 0) {
      w->PutText(kN31Star, "*", 0);
      ++*starred;
    }
    const bool described = e.description && e.description[0] != 0;
    const auto type = static_cast<uint16_t>(e.ccaType);
    if (described) {
      w->PutText(kN31Description, e.description, kCcaAssetTextWidth);
    } else {
      w->PutCoded(kN31Description, kCcaTypeChoiceList, type);
    }
    PutCcaClassLabel(list, kN31Class, classCode);
    w->PutAmount(kN31Opening, e.openingUcc[j]);
    w->PutAmount(kN31Closing, e.closingUcc[j] + e.restrictionShare[j]);
    if (described) w->PutCoded(kN31Description, kCcaTypeChoiceList, type);
    w->PutText(kN31Description, kRowEnd, 0);
  }
  if (rows != 0) w->EndGroup(kClassGroup);
  return rows;
}

// One asset record of an addition: its amount and Quebec value, the
// description (a date after a bar in it is the acquisition date).
void AddAssetRecord(int64_t amount, int64_t quebec, const char* description, const char* businessName,
                    const char* defaultDate, double factor, int32_t classCode) {
  char text[kCcaAssetTextWidth + 1];
  std::snprintf(text, sizeof text, "%s", description ? description : "");
  const char* date = defaultDate;
  char* bar = std::strchr(text, kDateBar);
  if (bar && DateValue::FromText(bar + 1).IsValid()) {
    *bar = '\0';
    date = bar + 1;
  }
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  AddHistGroup(person, kCcaAssetSection);
  AddHistAmountText(person, kVarAsset, amount, kSubQuebec, quebec, text);
  AddHistRecord(person, kVarDateAcq, date);
  AddHistRecord(person, kVarBusinessName, businessName);
  AddHistRate(person, kVarBusPortion, factor);
  AddHistInt(person, kVarAssetClass, classCode);
  AddHistGroup(person, -1);
}

// The additions of the class record whose marker the document has just
// found: the declining-balance ones, then the straight-line ones.
void AddRecordAssets(cClientDoc* doc, bool vehicle, int32_t markerValue, const char* businessName,
                     const char* defaultDate) {
  CcaGroupReader group(doc);
  if (!group.Present()) return;
  if (group.Integer(kCcaFieldLiquidate, 0) == 1) return;
  int32_t classCode = markerValue;
  if (vehicle) {
    const FieldValue* c = group.Find(kCcaFieldVehicleClass);
    if (!c) return;
    classCode = c->integer;
  }
  char classText[kCcaAssetTextWidth + 1];
  std::snprintf(classText, sizeof classText, "%s", group.Text(kCcaFieldDescription));
  const double factor = group.Factor();
  for (const uint16_t field : {kCcaFieldAdditions, kCcaFieldAdditionsStraight}) {
    // The Quebec values first: the document gives them in its Quebec view.
    std::vector<int64_t> quebec;
    doc->SetQuebecMode(true);
    group.Each(field, [&](const FieldValue& item) { quebec.push_back(item.amount); });
    doc->SetQuebecMode(false);
    size_t i = 0;
    group.Each(field, [&](const FieldValue& item) {
      char own[kCcaAssetTextWidth + 1] = "";
      if (field == kCcaFieldAdditions && item.companion && item.companionLength != 0)
        std::snprintf(own, sizeof own, "%.*s", static_cast<int>(item.companionLength), item.companion);
      const int64_t q = i < quebec.size() ? quebec[i] : item.amount;
      ++i;
      AddAssetRecord(item.amount, q, own[0] ? own : classText, businessName, defaultDate, factor, classCode);
    });
  }
}

}  // namespace

void AddCcaAssetRecords(CcaClassList* list, const char* businessName, const char* defaultDate) {
  cClientCtx* ctx = list ? list->context : nullptr;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (!doc) return;
  const uint32_t view = ctx->quebecMode;
  ctx->SetQuebecMode(0);
  {
    CcaDocumentFrame frame(doc);
    if (frame.Held()) {
      for (const uint16_t marker : {kCcaFieldClass, kCcaFieldVehicle}) {
        for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, marker, mode);
             mode = kFindNext | kFindInSection) {
          const uint32_t at = doc->LastItemPosition();
          AddRecordAssets(doc, marker == kCcaFieldVehicle, doc->CurrentItem()->integer, businessName, defaultDate);
          doc->Seek(at);  // go on after the marker
        }
      }
    }
  }
  ctx->SetQuebecMode(static_cast<int32_t>(view));
}

const char* CcaAssetClassLabel(int32_t code) {
  for (const AssetLabel& a : kAssetLabels)
    if (a.code == code) return a.label;
  return nullptr;
}

void outCcaClassPages(CcaClassList* list, int32_t quebecFlag) {
  cFormWriter* w = ListWriter(list);
  cClientDoc* doc = w ? list->context->document : nullptr;
  if (!w || !doc) return;
  // The document keeps the reading position of its caller.
  const bool framed = doc->PushFrame();
  if (!framed) return;
  w->BeginPage(quebecFlag == 0 ? "N60" : "N61", 0, 0);
  w->BeginGroup(kClassGroup);
  for (int32_t mode = kFindSectionFirst; doc->FindSection(kCcaAssetSection, mode); mode = 0) {
    const char** texts = doc->SectionTexts();
    const int64_t* amounts = doc->SectionAmounts();
    const int32_t* integers = doc->SectionIntegers();
    const uint8_t* integerCounts = doc->SectionIntegerCounts();
    w->PutText(1, texts[kCcaAssetDateText], kCcaAssetDateWidth);
    // The description is the companion text of the cost.
    if (stmtread::First(doc, kVarAsset)) {
      const FieldValue* f = doc->CurrentItem();
      if (f->companion && f->companionLength != 0)
        w->PutText(2, f->companion, f->companionLength < kCcaAssetTextWidth ? f->companionLength : kCcaAssetTextWidth);
    }
    w->PutText(3, texts[kCcaAssetBusinessText], kCcaAssetTextWidth);
    if (integerCounts[kCcaAssetClassCode] == 0) {
      w->PutText(4, "", 0);
    } else {
      const int32_t code = integers[kCcaAssetClassCode];
      const char* label = CcaAssetClassLabel(code);
      char number[16];
      if (!label) {
        std::snprintf(number, sizeof number, "%d", code);
        label = number;
      }
      w->PutText(4, label, 0);
    }
    if (amounts[kCcaAssetCost] != 0) w->PutAmount(5, amounts[kCcaAssetCost]);
  }
  w->EndGroup(kClassGroup);
  doc->PopFrame();
}

void outCcaClassPages(int32_t jurisdiction) {
  CcaClassList* list = CurrentCcaClassList();
  if (list->context) outCcaClassPages(list, jurisdiction == 0 ? 0 : 1);
}

void outCcaClassRecords(CcaClassList* list) {
  if (!list || list->count == 0 || !list->entries) return;
  cFormWriter* w = ListWriter(list);
  if (!w) return;
  const int32_t last = list->context->quebecReturn != 0 ? 1 : 0;
  bool pageBegun = false;
  int32_t starred = 0;
  for (int32_t j = 0; j <= last; ++j) {
    SortCcaClasses(list, j, 0);
    WriteClassGroup(list, w, j, true, &pageBegun, &starred);
    WriteClassGroup(list, w, j, false, &pageBegun, &starred);
    // Each jurisdiction's groups end with the empty group 1001 once a row
    // of the call was starred; the count runs over both jurisdictions.
    if (starred != 0) {
      w->BeginGroup(kStarredGroup);
      w->EndGroup(kStarredGroup);
    }
  }
}

void outCcaClassRecords() {
  CcaClassList* list = CurrentCcaClassList();
  if (list->context) outCcaClassRecords(list);
}
