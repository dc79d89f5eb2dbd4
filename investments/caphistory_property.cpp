// The reserves summary (page S22), the emigrant's property list (page S81)
// and the capital property carried into the next-year history.
#include <cstdint>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "investments/caphistory.h"
#include "investments/dispositions.h"
#include "investments/history.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/personslots.h"

namespace {

constexpr int32_t kForm19000 = 19000;
constexpr int32_t kSectionCapitalProperty = 25;
constexpr int32_t kSectionReserves = 40;
constexpr int32_t kSectionEmigrantProperty = 161;
constexpr uint32_t kPrintBit = 1;

// Reserve positions of the summary (ReservePosition of the section-40
// kinds): 1 kind 3, 2 kind 14, 3 kind 12, 4 kinds 2 and 7, 5 kind 9, 6
// kind 4.
constexpr int kPos1 = 1, kPos2 = 2, kPos3 = 3, kPos4 = 4, kPos5 = 5, kPos6 = 6;

// Section 161.
constexpr uint16_t kVarPropertyEm = 13998;
constexpr uint16_t kVarTypeEm = 14393;
constexpr uint16_t kVarSharesEm = 14394;
constexpr uint16_t kVarFmvEm = 14395;
constexpr int32_t kTypeEmCapital = 1;
constexpr uint32_t kLanguageEnglish = 1;
constexpr int kIdTextEmigrant = 20;

// Section 25.
constexpr uint16_t kVarCapitalGain = 17007;
constexpr uint16_t kVarTypeCg = 12409;
constexpr uint16_t kVarDescriptCg = 11021;
constexpr uint16_t kVarSharesCg = 14008;
constexpr uint16_t kVarFaceValue = 13788;
constexpr uint16_t kVarDateMaturity = 12114;
constexpr uint16_t kVarDateAcqu = 11022;
constexpr uint16_t kVarProceedsCg = 13789;
constexpr uint16_t kVarPortionDisp = 12402;
constexpr uint16_t kVarAcbCg = 13786;
constexpr uint16_t kSubQuebec = 9951;

// Any CurrentPerson other than 1 falls to index 0, so the result is a valid index for the two
// persons.
int32_t PersonIndex() { return CurrentPerson == 1 ? 1 : 0; }

// Gives a line its computed value unless an override changes it through the pointer. Lines are
// worked out in order because a later line built from s takes the overridden figure.
int64_t Line(int32_t line, int64_t value) {
  GetLineOverride(kForm19000, line, &value);
  return value;
}

// Searches from the start of the current section and leaves what it finds in CurrentField. Read
// CurrentField before the next Present call, which replaces it.
bool Present(int32_t person, uint16_t var) { return GetField(person, var, kFieldRestart | kFieldInSection) != 0; }

// The reserves summary's lines.
struct S22Lines {
  int64_t l6680, l6681, l6683, l6687, l6688, l6690, l6691, l6692, l6694, l6696, l6699, l6701, l6702, l6703,
      l6704, l6705, l6706;
};

}  // namespace

// Compares opening and closing reserves by position, stores the net result, then stops if flags is
// 0. A non-zero flags without the print bit opens no page, yet still passes the balances and the
// total to PutAmount; the differences and subtotals are left out.
void outFedS22(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  CapGainsArea& area = p.CapArea;
  int64_t* opening = area.ReserveOpening[kCapGainsFederal];
  const int64_t* closing = area.ReserveClosing[kCapGainsFederal];
  const int64_t* slot = area.CapReserveBySlot[kCapGainsFederal];

  // The overrides of the opening balances replace the stored balances, so
  // that later readers see them; each call starts again from the balances
  // as loaded, so an additive override is added once.
  if (p.ReserveOpeningKept == 0) {
    // With a loaded balance of 1000 and an additive override of 200, each call gives 1200.
    // Starting from the stored balance instead, a second call would give 1400.
    for (int pos = 0; pos < kCapReservePositions; ++pos) p.ReserveOpeningLoaded[pos] = opening[pos];
    p.ReserveOpeningKept = 1;
  }
  const int64_t* loaded = p.ReserveOpeningLoaded;

  S22Lines s{};
  s.l6680 = opening[kPos4] = Line(6680, loaded[kPos4]);
  s.l6687 = opening[kPos1] = Line(6687, loaded[kPos1]);
  s.l6691 = opening[kPos5] = Line(6691, loaded[kPos5]);
  const int64_t openingOther = loaded[kPos6] + loaded[kPos2];
  s.l6696 = Line(6696, openingOther);
  s.l6703 = opening[kPos3] = Line(6703, loaded[kPos3]);
  // Slots 1 to 6 go with the position of the same number. Slots 7, 8 and 9 are extra parts of
  // positions 4, 1 and the pair 6 and 2. CarryReserves pairs slots and positions the same way but
  // leaves out slots 7 to 9.
  s.l6681 = Line(6681, slot[7] + closing[kPos4] + slot[4]);
  // Opening less closing: 5000 falling to 3000 brings 2000 into the year, while a new reserve of
  // 3000 with no opening gives -3000.
  s.l6683 = Line(6683, s.l6680 - s.l6681);
  s.l6688 = Line(6688, slot[8] + closing[kPos1] + slot[1]);
  s.l6690 = Line(6690, s.l6687 - s.l6688);
  s.l6692 = Line(6692, closing[kPos5] + slot[5]);
  s.l6694 = Line(6694, s.l6691 - s.l6692);
  s.l6699 = Line(6699, slot[9] + closing[kPos6] + slot[6] + closing[kPos2] + slot[2]);
  s.l6701 = Line(6701, openingOther - s.l6699);
  s.l6702 = Line(6702, s.l6701 + s.l6694 + s.l6690 + s.l6683);
  s.l6704 = Line(6704, closing[kPos3] + slot[3]);
  s.l6705 = Line(6705, s.l6703 - s.l6704);
  s.l6706 = Line(6706, s.l6705 + s.l6702);
  // The capital gains schedule's line 192 (its own override applies there).
  p.FedCapGainsIn.line192 = s.l6706;

  if (flags == 0) return;
  // A zero total alone does not suppress the output: reserves that cancel out are still shown when
  // section-40 records exist.
  if (s.l6706 == 0 && p.sectionCounts[kSectionReserves] == 0) return;
  const bool print = (static_cast<uint32_t>(flags) & kPrintBit) != 0;
  if (print) {
    BeginPage("S22", 0, 0);
    p.ReservesPageCount += 1;
  }
  // The second number is the line plus 20000, so 6683 goes with 26683; the largest, 26705, still
  // fits 16 bits.
  const auto printOnly = [print](uint16_t line, int64_t amount) {
    if (print) PutAmount2(line, static_cast<uint16_t>(line + 20000), amount);
  };
  PutAmount(6680, s.l6680);
  PutAmount(6681, s.l6681);
  printOnly(6683, s.l6683);
  PutAmount(6687, s.l6687);
  PutAmount(6688, s.l6688);
  printOnly(6690, s.l6690);
  PutAmount(6691, s.l6691);
  PutAmount(6692, s.l6692);
  printOnly(6694, s.l6694);
  PutAmount(6696, s.l6696);
  PutAmount(6699, s.l6699);
  printOnly(6701, s.l6701);
  if (print) PutAmount(6702, s.l6702);
  PutAmount(6703, s.l6703);
  PutAmount(6704, s.l6704);
  printOnly(6705, s.l6705);
  // The total is negative when the closing reserves exceed the opening ones, hence the flag.
  PutAmountFlags(6706, p.FedCapGainsIn.line192, kFlagNegativeAllowed);
}

// Opens the page on the first record found, then writes one numbered row per record.
// ReturnJurisdiction is left at 0 on return, even when there are no records.
void outEmigrantProperty() {
  ReturnJurisdiction = 0;
  PersonRecord& p = CurrentRecord();
  const int32_t person = PersonIndex();
  SectionCtxGuard keepPosition;
  int32_t number = 0;
  for (int32_t s = kSectionFirst; GetSection(person, kSectionEmigrantProperty, s); s = kSectionNext) {
    // The identification texts come once, before the repeating group 1001; the rows belong inside
    // that group.
    if (number == 0) {
      BeginPage("S81", 0, 0);
      p.EmigrantPageCount += 1;
      PutText(1, p.displayNames[kDisplayNameFirstLast]);
      PutText(2, p.IdTexts[kIdTextSin]);
      PutText(8, p.IdTexts[kIdTextStreet]);
      PutText(9, p.IdTexts[kIdTextCity]);
      PutText(10, ProvinceAbbrev(p.IdNumbers[kIdValueProvince]));
      PutText(11, p.IdTexts[kIdTextPostCode]);
      PutText(12, p.IdTexts[kIdTextEmigrant]);
      BeginGroup(1001);
    }
    // Numbers the rows from 1 and also tells that the page and its group are open.
    ++number;
    PutSmallNumberAlways(3, number);
    if (Present(person, kVarPropertyEm)) PutText(4, CurrentField.text);
    if (Present(person, kVarTypeEm)) {
      const char* type = "C";
      // Types other than 1 print a letter by language. The non-English one is a lone 0xE9 byte,
      // which is not valid UTF-8, so the text must stay in a single-byte encoding.
      if (CurrentField.integer != kTypeEmCapital)
        type = p.IdNumbers[kIdValueLanguage] == kLanguageEnglish ? "F" : "\xE9";
      PutText(5, type);
    }
    if (Present(person, kVarSharesEm)) PutDecimal(6, CurrentField.number);
    if (Present(person, kVarFmvEm)) PutAmount(7, CurrentField.amount);
  }
  if (number > 0) EndGroup(1001);
}

// Works out the cost base left on each return for every section-25 record, drops those with
// nothing to carry, and writes the others as history groups.
void CopyCapGainsToHist() {
  PersonRecord& p = CurrentRecord();
  // The output phase may run more than once in a round; the property is
  // copied once.
  if (p.CapPropertyHistDone != 0) return;
  // Set on the person's record before the work, so a later call for the same person returns at
  // once and adds no duplicate groups.
  p.CapPropertyHistDone = 1;
  const int32_t person = PersonIndex();
  const bool quebec = p.QuebecReturn != 0;
  SectionCtxGuard keepPosition;
  for (int32_t s = kSectionFirst; GetSection(person, kSectionCapitalProperty, s); s = kSectionNext) {
    // The disposition may read elsewhere: come back to this record after.
    SectionCtxGuard keepRecord;
    // Indexed by jurisdiction, 0 federal and 1 Quebec; the Quebec entry stays 0 without a Quebec
    // return.
    int64_t acbLeft[2] = {0, 0};
    for (int32_t j = 0; j <= (quebec ? 1 : 0); ++j) {
      ReturnJurisdiction = j;
      // The federal calculation may have moved the reader, so the record is selected again before
      // the Quebec one.
      if (j == 1) GetSection(person, kSectionCapitalProperty, kSectionCurrent);
      int64_t proceeds = 0, gain = 0, reserve = 0, giftBase = 0;
      // Only the cost base left is kept; the other results are discarded.
      CalcDisposition(&proceeds, &acbLeft[j], &gain, &reserve, &giftBase, nullptr);
    }
    ReturnJurisdiction = 0;
    // The Present calls below read the current section, so it must be this record again.
    GetSection(person, kSectionCapitalProperty, kSectionCurrent);
    // Sold in full: nothing left to carry.
    if (Present(person, kVarProceedsCg) && !Present(person, kVarPortionDisp)) continue;
    // One return is enough to keep the property: 0 federal and 500 Quebec is still written, with
    // both amounts.
    if (acbLeft[0] == 0 && acbLeft[1] == 0) continue;

    // Opens the group that the call with -1 closes; no continue may come between them. The
    // proceeds and the portion disposed of are not copied, so next year's record starts as
    // property held.
    AddHistGroup(person, kSectionCapitalProperty);
    if (Present(person, kVarCapitalGain)) AddHistInt(person, kVarCapitalGain, CurrentField.integer);
    if (Present(person, kVarTypeCg)) AddHistInt(person, kVarTypeCg, CurrentField.integer);
    if (Present(person, kVarDescriptCg)) AddHistRecord(person, kVarDescriptCg, CurrentField.text);
    // Copied as text, so the quantity goes on as it was read.
    if (Present(person, kVarSharesCg)) AddHistRecord(person, kVarSharesCg, CurrentField.text);
    if (Present(person, kVarFaceValue)) AddHistAmount(person, kVarFaceValue, CurrentField.amount, 0, 0);
    if (Present(person, kVarDateMaturity)) AddHistRecord(person, kVarDateMaturity, CurrentField.text);
    if (Present(person, kVarDateAcqu)) AddHistRecord(person, kVarDateAcqu, CurrentField.text);
    // Written without a Present test, since it is the computed balance and not the cost base read
    // from the record.
    AddHistAmount(person, kVarAcbCg, acbLeft[0], kSubQuebec, acbLeft[1]);
    AddHistGroup(person, -1);
  }
  ReturnJurisdiction = 0;
}
