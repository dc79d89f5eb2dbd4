#include "calc/calcforms.h"

#include "clientdata/fieldreader.h"
#include "person/personslots.h"
#include "person/resultlines.h"

int32_t DependantsPresent = 0;

// PLACEHOLDER of the marital-status class (see the header).
int32_t MaritalStatusClass(int32_t person) {
  constexpr uint32_t kRelationCommonLaw = 15;
  if (person < 0 || person > 1) return 1;
  if (PersonSlots[person].status == 2) return 2;
  if (PersonSlots[person].IdNumbers[kIdValueRelation] == kRelationCommonLaw) return 2;
  if (CoupleFlag != 0 && PersonSlots[1 - person].IdNumbers[kIdValueRelation] == kRelationCommonLaw) return 2;
  return 1;
}

// PLACEHOLDER of the status-change return type (see the header).
int32_t StatusChangeReturnType(int32_t person) {
  constexpr int32_t kSectionStatusChange = 51;
  constexpr int kSlotReturnType = 2;
  if (person < 0 || person > 1 || PersonSlots[person].sectionCounts[kSectionStatusChange] == 0) return 0;
  SavedSectionCtx* saved = SaveSectionCtx();
  int32_t value = 0;
  for (int32_t m = kSectionFirst; GetSection(person, kSectionStatusChange, m); m = kSectionNext) {
    if (SectionValues.integerCounts[kSlotReturnType] != 0) {
      value = SectionValues.integers[kSlotReturnType];
      break;
    }
  }
  if (saved) RestoreSectionCtx(&saved);
  return value;
}
