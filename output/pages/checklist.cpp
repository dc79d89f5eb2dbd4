/*
 * Writes a closing page of numbered empty groups for each person, picked from constant tables by
 * situation flags, and then stores and closes that person's print queue. The page writer sends
 * plain tables through PutItems and headed ones through PutRun; both paths end in ItemWritten,
 * which decides whether a row appears. That test reads the current person's record, so the person
 * must be selected before the page or a single item is written.
 */
#include "output/pages/checklist.h"

#include "common/idtext.h"
#include "common/settings.h"
#include "output/linespage.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Valid flags are 0 to 72, and kQuebecMainRun already uses 72; ItemWritten relies on this bound to
// keep its index inside SituationFlags.
constexpr int32_t kSituationFlags = 73;
constexpr int32_t kAlways = -1;
constexpr int kStatusBitFederalNote = 6;
constexpr int kStatusBitQuebecNote = 25;
constexpr int kSectionQuebecChecklist = 130;

constexpr int32_t kHeadingMain = 300;
constexpr int32_t kHeadingSecond = 302;
constexpr int32_t kHeadingThird = 303;
constexpr int32_t kHeadingQuebecThird = 304;
constexpr uint16_t kGroupAmountEnclosed = 3001;
constexpr uint16_t kFieldAmountEnclosed = 103;
constexpr uint16_t kGroupQuebecAmountSent = 31001;
constexpr uint16_t kFieldQuebecAmountSent = 304;
constexpr int32_t kFlagAmountEnclosed = 6;
constexpr int32_t kFlagQuebecAmountSent = 13;

struct Item {
  int32_t flag;
  int32_t group;
};

constexpr Item kFederalItems[] = {{-1, 1003}, {15, 1004}, {5, 1005},  {20, 1006}, {65, 1013},
                                  {14, 1009}, {60, 1010}, {17, 1011}, {-1, 1012}};
// Table order is print order. A row may stand in more than one run: with flag 41 set, group 1305
// is written under heading 300 here and again under 302 in kFederalSecondRun.
constexpr Item kFederalMainRun[] = {
    {18, 1300}, {7, 1301},  {67, 1303}, {15, 1304}, {41, 1305}, {28, 1306}, {29, 1307}, {35, 1308}, {39, 1309},
    {36, 1310}, {38, 1311}, {40, 1312}, {19, 1313}, {21, 1314}, {22, 1315}, {23, 1316}, {24, 1317}, {25, 1318},
    {26, 1319}, {30, 1320}, {8, 1324},  {4, 1325},  {3, 1326},  {11, 1327}, {27, 1328}, {69, 1256}, {70, 1258},
    {71, 1329}};
constexpr Item kFederalSecondRun[] = {{34, 1321}, {31, 1322}, {41, 1305}};
constexpr Item kFederalThirdRun[] = {{33, 1323}};

constexpr Item kQuebecItems[] = {{-1, 2104}, {-1, 1103}, {58, 1104}, {59, 1105}, {12, 1106}, {-1, 1109},
                                 {47, 1110}, {54, 1111}, {66, 1117}, {16, 1113}, {-1, 1114}};
// The -1 row is written unconditionally, so heading 300 appears whenever the Quebec part does; the
// federal main run has no such row and can leave its heading out.
constexpr Item kQuebecMainRun[] = {{-1, 1401}, {10, 1402}, {1, 1404},  {2, 1405},  {48, 1407}, {51, 1409},
                                   {55, 1410}, {52, 1412}, {53, 1413}, {45, 1414}, {46, 1415}, {61, 1416},
                                   {44, 1418}, {68, 1421}, {63, 1419}, {72, 1422}};
constexpr Item kQuebecSecondRun[] = {{50, 1408}, {51, 1409}, {49, 1411}};
constexpr Item kQuebecSection130Run[] = {{63, 1419}};

bool ItemWritten(int32_t flag, int32_t group) {
  // The callers cast the group to 16 bits, so a larger number must stop here: 65537 would
  // otherwise come out as group 1.
  if (group <= 0 || group > 0xFFFF) return false;
  if (flag == kAlways) return true;
  return flag >= 0 && flag < kSituationFlags && CurrentRecord().SituationFlags[flag] != 0;
}

template <size_t N>
void PutItems(const Item (&items)[N]) {
  for (const Item& i : items) PutChecklistItem(i.flag, i.group);
}

// One run of items under a heading of its own.
template <size_t N>
void PutRun(const Item (&items)[N], int32_t heading) {
  // Kept per run, so each run writes its heading at most once, and a run with no item to write
  // leaves no bare heading behind.
  bool headingWritten = false;
  for (const Item& i : items) PutChecklistItemUnder(i.flag, i.group, &headingWritten, heading);
}

}  // namespace

void PutChecklistItem(int32_t flag, int32_t group) {
  if (ItemWritten(flag, group)) PutEmptyGroup(static_cast<uint16_t>(group));
}

void PutChecklistItemUnder(int32_t flag, int32_t group, bool* headingWritten, int32_t heading) {
  if (!ItemWritten(flag, group)) return;
  if (headingWritten && !*headingWritten && heading > 0 && heading <= 0xFFFF) {
    PutEmptyGroup(static_cast<uint16_t>(heading));
    *headingWritten = true;
  }
  PutEmptyGroup(static_cast<uint16_t>(group));
}

void WriteChecklistPage() {
  const PersonRecord& p = CurrentRecord();
  BeginPage("N22", 0, 0);
  if (p.FederalReturnDue != 0) {
    PutEmptyGroup(100);
    PutEmptyGroup(101);
    if (TestBit(kStatusBitFederalNote, p.stateWord)) PutEmptyGroup(102);
    PutChecklistItem(kFlagAmountEnclosed, 1001);
    if (p.SituationFlags[kFlagAmountEnclosed] != 0) {
      BeginGroup(kGroupAmountEnclosed);
      PutAmountAlways(kFieldAmountEnclosed, p.results[kLine486AmountEnclosed]);
      EndGroup(kGroupAmountEnclosed);
    }
    PutItems(kFederalItems);
    PutRun(kFederalMainRun, kHeadingMain);
    PutRun(kFederalSecondRun, kHeadingSecond);
    PutRun(kFederalThirdRun, kHeadingThird);
  }
  if (p.QuebecReturn != 0 && p.QuebecReturnDue != 0) {
    PutEmptyGroup(200);
    PutEmptyGroup(201);
    if (TestBit(kStatusBitQuebecNote, p.stateWord)) PutEmptyGroup(202);
    PutChecklistItem(kFlagQuebecAmountSent, 1101);
    if (p.SituationFlags[kFlagQuebecAmountSent] != 0) {
      BeginGroup(kGroupQuebecAmountSent);
      PutAmountAlways(kFieldQuebecAmountSent, p.results[kQueLine481AmountSent]);
      EndGroup(kGroupQuebecAmountSent);
    }
    PutItems(kQuebecItems);
    PutRun(kQuebecMainRun, kHeadingMain);
    PutRun(kQuebecSecondRun, kHeadingSecond);
    // Item 1419 also stands in the main run; it is repeated under heading 304 only when flag 63 is
    // set and the count for section 130 is not 0.
    if (p.sectionCounts[kSectionQuebecChecklist] != 0) PutRun(kQuebecSection130Run, kHeadingQuebecThird);
  }
  // The page ends with the next page start or the close of the print queue.
}

void WriteChecklistN22() {
  const int32_t last = CoupleFlag == 1 ? 1 : 0;
  for (int32_t slot = 0; slot <= last; ++slot) {
    SelectPerson(slot);
    PersonRecord& p = PersonSlots[slot];
    // A person whose print queue is not open has nowhere to write.
    if (p.printQueueSlot < 0) continue;
    // Any nonzero value counts as printed for the test page, while the checklist needs exactly 1:
    // a lone value of 2 gives the lines page in a test run but no N22.
    const bool printed = p.FederalReturnPrinted != 0 || p.QuebecReturnPrinted != 0;
    if (TestTransmission == 'T' && printed) WriteLinesPageT99();
    if (p.FederalReturnPrinted == 1 || p.QuebecReturnPrinted == 1) WriteChecklistPage();
    // Closing with save also ends the page still open, so this must follow the last page. The -1
    // makes a later call skip this person.
    if (CloseOutputSlot(p.printQueueSlot, 1) == 0) p.printQueueSlot = -1;
  }
  SelectPerson(0);
}
