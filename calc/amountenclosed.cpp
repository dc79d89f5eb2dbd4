#include "calc/amountenclosed.h"

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "person/diagcounters.h"
#include "person/personslots.h"

namespace {

constexpr int32_t kSectionEnclosed = 131;
constexpr int kSlotEnclosed = 0;  // "Enclosed", an integer
constexpr uint16_t kVarAmount = 14130;     // "Amount": the stated federal amount
constexpr uint16_t kVarAmountQue = 14131;  // "Amount-Que": the stated Quebec amount

// The answers of "Enclosed".
constexpr int32_t kEnclosedBalance = 1;
constexpr int32_t kEnclosedNothing = 2;
constexpr int32_t kEnclosedStated = 3;

// A balance under this is never taken as enclosed.
constexpr int64_t kLeastBalanceEnclosed = 2'00;

}  // namespace

int64_t GetAmountEnclosed(int32_t side, int64_t balance) {
  const int32_t person = CurrentPerson;
  if (!GetSection(person, kSectionEnclosed, kSectionFirst)) return 0;
  int64_t enclosed = 0;
  switch (SectionValues.integers[kSlotEnclosed]) {
    case kEnclosedBalance:
      if (balance < kLeastBalanceEnclosed) return 0;
      enclosed = balance;
      break;
    case kEnclosedNothing: return 0;
    case kEnclosedStated: {
      const uint16_t var = side == kEnclosedSideQuebec ? kVarAmountQue : kVarAmount;
      // A negative stated amount would land on the return as a negative
      // payment: nothing is enclosed.
      if (GetField(person, var, kFieldRestart | kFieldInSection) != 0) enclosed = FloorAtZero(CurrentField.amount);
      break;
    }
    default: break;
  }
  if (enclosed > 0) {
    PersonRecord& p = CurrentRecord();
    p.SituationFlags[side == kEnclosedSideQuebec ? kCountQuebecPayment : kCountFederalPayment] += 1;
  }
  return enclosed;
}
