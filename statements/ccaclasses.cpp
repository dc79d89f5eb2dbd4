#include "statements/ccaclasses.h"

#include <cstdio>
#include <cstring>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "output/formwriter.h"
#include "statements/cca/ccaschedule.h"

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

}  // namespace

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
    if (doc->FindField(kVarAsset, kFindRestart | kFindInSection)) {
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
  }
  if (starred != 0) {
    w->BeginGroup(kStarredGroup);
    w->EndGroup(kStarredGroup);
  }
}

void outCcaClassRecords() {
  CcaClassList* list = CurrentCcaClassList();
  if (list->context) outCcaClassRecords(list);
}
