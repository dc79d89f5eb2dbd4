/*
 * Answers marital-status questions from the applicant and spouse slots; any other index gets a
 * neutral 1 or 0 before the slot array is touched.
 */
#include "calc/calcforms.h"

#include "person/personslots.h"

int32_t DependantsPresent = 0;

namespace {

constexpr uint8_t kCoupleLiving = 2;
constexpr uint32_t kTimingInYear = 2;  // a status change during the tax year

bool IsPersonSlot(int32_t person) { return person == 0 || person == 1; }

}  // namespace

int32_t MaritalStatusClass(int32_t person) {
  if (!IsPersonSlot(person)) return 1;
  const PersonRecord& p = PersonSlots[person];
  // The conditional binds after the ||, so either test alone gives 2.
  return p.coupleCategory == kCoupleLiving || p.status == kTimingInYear ? 2 : 1;
}

int32_t StatusChangeReturnType(int32_t person) {
  return IsPersonSlot(person) ? PersonSlots[person].StatusChangeReturnKind : 0;
}

int32_t StatusChangeTiming(int32_t person) {
  return IsPersonSlot(person) ? static_cast<int32_t>(PersonSlots[person].status) : 0;
}
