/*
 * Brings the two person slots and the family-level globals to known starting values, and keeps one
 * backup of both slots' results. ResetPersonSlot has to come first for a slot, because its zero
 * fill would wipe what ResetReturnLines and SetupPersonFlags store there. ResetReturnLines then
 * writes the setup options into the identification values, and SetupPersonFlags reads some of
 * these again, such as the US conversion choice. BackupResults works on both slots at once through
 * static buffers, so there is a single saved state.
 */
#include "clientdata/personstate.h"

#include "common/yearparams.h"

#include <cstring>

#include "clientdata/clientctx.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/loadhooks.h"
#include "clientdata/personload.h"
#include "common/dates.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "person/familystate.h"
#include "person/resultlines.h"
#include "person/roundstate.h"

namespace {

// The year's capital-gains inclusion fraction and the yearly average US
// dollar exchange rate.
double YearInclusionFraction() { return YearParams.CapGainsInclusionRate; }
double YearUsExchangeRate() { return YearParams.UsDollarRate; }

constexpr uint16_t kDisplayOVCode = 12750;

constexpr uint32_t kProvinceForeign = 17;
constexpr uint16_t kSetupFlagBankruptcy = 0x40;
constexpr int64_t kManitobaShareWhole = 100;
constexpr uint8_t kDisplayFlagDefault = 3;

// Backups of both slots' results blocks and further results (the extended
// results hold the identification amounts and are not backed up), and of
// their code lists.
int64_t BackupResultsArea[2][kResultLines];
int64_t BackupFurtherArea[2][kFurtherResults];
CodeList BackupCodeLists[2][kCodeLists];

bool HasText(const char* text) { return text && *text != '\0'; }

// Option n of the setup stream.
uint32_t Option(int n) { return static_cast<uint32_t>(SetupOptions[n - 1]); }

// The display flag (1 to 8) each Display-OV value sets; 0 none.
int DisplayFlagOf(int32_t value) {
  // The table is indexed by the value itself, so entry 0 is only a filler. Values 1 to 6 map to
  // themselves, while 7 gives flag 8 and 8 gives flag 7.
  static const int kFlags[] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
  return value >= 1 && value <= 8 ? kFlags[value] : 0;
}

}  // namespace

void ResetPersonSlot(int32_t slot) {
  if (slot != 0 && slot != 1) return;
  PersonRecord& p = PersonSlots[slot];
  for (cMemFile*& file : p.ownedFiles) {
    if (!file) continue;
    file->Close();
    delete file;
    file = nullptr;
  }
  for (cMemFile*& file : p.moreHistoryBuffers) {
    if (!file) continue;
    file->Close();
    delete file;
    file = nullptr;
  }
  // A slot reset in the middle of a computation (a refused round, the next
  // round of a dependant) must not lose its context and statement set.
  FreePersonContexts(&p);
  CallHook(CalcLoadHooks.freeForeignCountryBlocks, slot, true);
  CallHook(CalcLoadHooks.freeCcaClasses, &p.ccaClasses);
  SetupLineOV(slot, 0);
  // The zero fill wipes the pointers in the record, so everything the slot owns must be released
  // above this line. The lines below restore the fields whose resting value is not zero.
  std::memset(&p, 0, sizeof p);
  for (const char*& text : p.IdTexts) text = "";
  p.ProrationFactor1 = 1.0;
  p.ProrationFactor2 = 1.0;
  p.printQueueSlot = -1;
  // The fraction is read at the time of the reset, so YearParams must already hold the year's
  // values.
  for (double& fraction : p.capitalGainsInclusion) fraction = YearInclusionFraction();
  CallHook(CalcLoadHooks.selectHistBuffer, 0);
}

void ResetFamilyState(bool full) {
  CoupleFlag = 0;
  ErrorsFlag = false;
  SingleWithDependants = 0;
  MemberCount = 0;
  LastPass = 0;
  std::memset(FamilyRoundValues, 0, sizeof FamilyRoundValues);
  QualifyingDependantCount = 0;
  ChildCareRowCount = 0;
  HasFamilyMembers = 0;
  InfirmityFamilyFlag = 0;
  for (int32_t& index : FamilyIndexValues) index = -1;
  std::memset(FamilyChildCareTable, 0, sizeof FamilyChildCareTable);
  if (full) std::memset(HouseholdRecords, 0, sizeof HouseholdRecords);
  // Only the key areas of the slots are cleared here; the rest of each record stays until
  // ResetPersonSlot.
  std::memset(PersonSlots[0].keyArea, 0, sizeof PersonSlots[0].keyArea);
  std::memset(PersonSlots[1].keyArea, 0, sizeof PersonSlots[1].keyArea);
  std::memset(FamilyFurtherValues, 0, sizeof FamilyFurtherValues);
  CallHook(CalcLoadHooks.resetFamilyMemberValues);
}

void ResetReturnLines() {
  PersonRecord& p = CurrentRecord();
  for (int entry : kResetNotComputedEntries) p.results[entry] = kNotComputed;
  p.furtherAmounts[kFurtherAmountNotComputedFirst] = kNotComputed;
  p.furtherAmounts[kFurtherAmountNotComputedSecond] = kNotComputed;
  // This loop runs second, so an entry named in both lists ends up empty, not as not computed.
  for (int entry : kResetEmptyEntries) p.results[entry] = kEmptyAmount;
  p.results[kResManitobaSchoolTaxShare] = kManitobaShareWhole;
  p.stateWord = 1;
  p.extraText = "";

  uint32_t* id = p.IdNumbers;
  // Option numbers count from 1: Option(1) reads SetupOptions[0]. Option 3 goes to a global of its
  // own below, read directly as SetupOptions[2].
  id[kIdValuePrintPhone] = Option(1);
  id[kIdValueUsConvert] = Option(2);
  id[kIdValuePreparerCode] = Option(4);
  id[kIdValuePreAssessCode] = Option(5);
  id[kIdValuePensionElectOV] = 2;
  id[kIdValueMailAddress] = Option(9);
  id[kIdValueInstalMethod] = Option(10);
  id[kIdValueInstExceed] = Option(11);
  id[kIdValueItcRefundOV] = Option(12);
  id[kIdValueElections] = Option(8);
  id[kIdValueSend] = Option(13);
  id[kIdValueEfileAddress] = Option(14);
  id[kIdValueEfileAuthorize] = Option(15);
  // The record keeps a pointer to the global text, not a copy, while the length is measured once
  // here. strnlen limits the length to the buffer size when no NUL is found.
  p.IdTexts[kIdTextEfileAuthExpire] = SetupOptionText;
  p.idTextLengths[kIdTextEfileAuthExpire] = static_cast<uint32_t>(strnlen(SetupOptionText, kSetupOptionTextSize));
  SetupOption3Value = SetupOptions[2];

  p.FederalReturnDue = 0;
  p.QuebecReturnDue = 0;
}

void SetupPersonFlags() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  uint32_t* id = p.IdNumbers;

  // A mailing province already given is kept. Otherwise a country text makes it foreign (17), and
  // without one the province of residence is used.
  if (id[kIdValueProvince] == 0)
    id[kIdValueProvince] = HasText(p.IdTexts[kIdTextCountry]) ? kProvinceForeign : id[kIdValueProvResidence];

  if (HasText(p.IdTexts[kIdTextImmigrationDate])) {
    const DateTextInfo* arrival = ParseDateText(p.IdTexts[kIdTextImmigrationDate]);
    if (arrival->valid && arrival->year == TaxYear) {
      // Only flags still at 0 become 1, so a value set earlier wins over this default.
      for (uint32_t& flag : p.FirstYearFlags)
        if (flag == 0) flag = 1;
    }
  }

  if ((SetupFlags & kSetupFlagBankruptcy) == 0) id[kIdValueBankruptcy] = 0;
  // Only 1 and 3 are kept; a 2, for example, becomes 0.
  if (id[kIdValueIndian] != 1 && id[kIdValueIndian] != 3) id[kIdValueIndian] = 0;

  for (uint8_t& flag : p.DisplayFlags) flag = kDisplayFlagDefault;
  // The first call restarts the search and the later ones continue it, each leaving its match in
  // CurrentField. Values outside 1 to 8 are skipped without ending the loop.
  for (int32_t mode = kFieldRestart; GetField(person, kDisplayOVCode, mode) != 0; mode = kFieldNext) {
    const int32_t value = CurrentField.integer;
    const int flag = DisplayFlagOf(value);
    if (flag == 0) continue;
    p.DisplayFlags[flag - 1] = 1;
    // Flags are stored from index 0, so value 1 sets index 0. With a Quebec return it also sets
    // index 1, the one value 2 sets, so QuebecReturn must be known before this runs.
    if (value == 1 && p.QuebecReturn != 0) p.DisplayFlags[1] = 1;
  }

  p.UsConversionFactor = id[kIdValueUsConvert] == 1 ? YearUsExchangeRate() : 1.0;
}

void BackupResults(int32_t mode) {
  if (mode != 0 && mode != 1) return;
  for (int slot = 0; slot < 2; ++slot) {
    PersonRecord& p = PersonSlots[slot];
    // The further results are part of the same results array, starting at kFurtherResultsBase, but
    // are saved in a separate buffer.
    int64_t* further = p.results + kFurtherResultsBase;
    if (mode == 1) {
      std::memcpy(BackupResultsArea[slot], p.results, sizeof BackupResultsArea[slot]);
      std::memcpy(BackupFurtherArea[slot], further, sizeof BackupFurtherArea[slot]);
      std::memcpy(BackupCodeLists[slot], p.codeLists, sizeof p.codeLists);
    } else {
      std::memcpy(p.results, BackupResultsArea[slot], sizeof BackupResultsArea[slot]);
      std::memcpy(further, BackupFurtherArea[slot], sizeof BackupFurtherArea[slot]);
      std::memcpy(p.codeLists, BackupCodeLists[slot], sizeof p.codeLists);
    }
  }
}

void CopyAmountIfSet(int64_t* target, int64_t value) {
  // A null target is ignored, and an empty value leaves the earlier amount in place.
  if (target && value != kEmptyAmount) *target = value;
}
