/*
 * Splits tuition and student-loan interest into the part claimed now and the part carried forward.
 * outQueA68 gathers section 11, applies the line overrides, then claims tuition before interest
 * from one shared room, kExtTaxAfterCredits, so tuition used leaves less for interest. A
 * calculation call lowers that room and stores four results; output calls must follow it, because
 * they start from the stored claims and leave the room alone. Both kinds of call work out the
 * carry-forwards again and store them.
 */
#include "quebec/pages/quea68.h"

#include <algorithm>
#include <optional>

#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/efile/x12segment.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "quebec/schedules/queformcount.h"

namespace {

constexpr int32_t kForm33000 = 33000;
constexpr int32_t kSectionTuition = 11;
// Section 11 slots.
constexpr int kSlotTuitionCf = 12;     // Tuition-CF
constexpr int kSlotLoanLimit = 2;      // Loan-Limit
constexpr int kSlotTuitionFees = 9;    // Tuition-Fees (every value added)
constexpr int kSlotLoanInterest = 7;   // Loan-Interest
constexpr int kSlotClaimOv = 15;       // Claim-OV
constexpr uint16_t kVarLoanIntCf = 14032;  // Loan-Int-CF, walked for its companion code
constexpr int32_t kLoanIntCfFirstCode = 15;  // companion codes above 14 count

constexpr int64_t kFeesFloor = 100'00;  // fees of $100.00 or less in total count as 0
constexpr int32_t kTransferAll = 2;     // TuitionTransferChoice: the whole claim goes to a parent
constexpr uint32_t kBankruptcyBefore = 1;
constexpr int kFormCountA68 = 98;

constexpr uint32_t kPrint = 0x1;
constexpr uint32_t kCover = 0x4;
constexpr uint32_t kEfile = 0x8;
constexpr int32_t kCoverOffset = 12900;
constexpr int32_t kEfileOffset = -100;

// The two has flags tell an entered 0 from no entry, since a limit or claim of 0 is a real
// instruction.
struct Section11 {
  int64_t tuitionCf = 0;
  int64_t fees = 0;
  int64_t loanInterest = 0;
  int64_t interestCf = 0;
  int64_t loanLimit = 0;
  bool hasLoanLimit = false;
  int64_t claimOv = 0;
  bool hasClaimOv = false;
};

// Merges all entries of the section under two rules: carried-forward tuition, loan limit and claim
// keep the last value entered, while fees and interest add up.
Section11 ReadSection11() {
  Section11 s;
  for (bool found = GetSection(CurrentPerson, kSectionTuition, kSectionFirst); found;
       found = GetSection(CurrentPerson, kSectionTuition, kSectionNext)) {
    const SectionArea& v = SectionValues;
    // The count is tested so that a later entry without this value does not wipe out an earlier
    // one with 0.
    if (v.amountCounts[kSlotTuitionCf] != 0) s.tuitionCf = v.amounts[kSlotTuitionCf];
    if (v.amountCounts[kSlotLoanLimit] != 0) {
      s.loanLimit = v.amounts[kSlotLoanLimit];
      s.hasLoanLimit = true;
    }
    if (v.amountCounts[kSlotClaimOv] != 0) {
      s.claimOv = v.amounts[kSlotClaimOv];
      s.hasClaimOv = true;
    }
    s.fees += v.amounts[kSlotTuitionFees];
    s.loanInterest += v.amounts[kSlotLoanInterest];
    // The in-section flag is needed on both the restart and the next step, to keep the walk inside
    // the entry being read. A companion code of 14 is skipped and 15 is added.
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kVarLoanIntCf, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice >= kLoanIntCfFirstCode) s.interestCf += CurrentField.amount;
    }
  }
  return s;
}

// Form 32000 lines that page A68 carries for the business income.
bool BusinessLinesDue(const PersonRecord& p, const int64_t* r) {
  if (r[kResBusinessStatementsTotalType1341] != 0 || r[kLine122PartnershipIncome] != 0 ||
      r[kQueForm32000Line29LimitedPartnershipIncome] != 0 || r[kQueLine164BusinessIncomeTotal] != 0)
    return true;
  // Any statement that is not a rental one is enough: three entries with two rentals count, three
  // with three do not.
  return p.statementSet != nullptr && p.statementSet->entryCount != p.statementSet->rentalCount;
}

uint16_t Field(int32_t field, int32_t off) { return static_cast<uint16_t>(field + off); }

}  // namespace

// A call with flags 0 is not repeatable by itself: it lowers the room each time, so the room must
// be set again before another pass.
void outQueA68(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const double rate = YearParams.QueCreditRate;
  const bool calculate = flags == 0;

  // Totals of the tuition section, then the user's overrides of the inputs.
  Section11 s = ReadSection11();
  // The floor looks at the total of all entries, so 100.00 becomes 0 but 100.01 stays whole. It
  // comes before the overrides, so an overridden amount of 60.00 stands.
  if (s.fees <= kFeesFloor) s.fees = 0;
  GetLineOverride(kForm33000, 133, &s.tuitionCf);
  GetLineOverride(kForm33000, 134, &s.fees);
  GetLineOverride(kForm33000, 148, &s.loanInterest);

  // Line 36: fees and tuition carried forward; the interest total.
  int64_t line36 = s.fees + s.tuitionCf;
  GetLineOverride(kForm33000, 36, &line36);
  const int64_t interestTotal = s.loanInterest + s.interestCf;

  // Line 38 (TP-1 line 384): the tuition claim.
  int64_t& room = r[kExtTaxAfterCredits];
  int64_t line38 = 0;
  // Tells whether line38 was built in this call. A fresh value needs every kind of override,
  // whereas one read back from the results already includes them, and applying a non-replacing one
  // again would count it twice.
  bool freshClaim = true;
  if (calculate) {
    line38 = FloorAtZero(std::min(line36, DivideByRate(room, rate)));
    if (s.hasClaimOv) line38 = s.claimOv;
    room = PositiveDiff(room, ApplyRate(line38, rate));
  } else if (s.hasClaimOv) {
    line38 = s.claimOv;
  } else {
    // The slot already holds the line's overrides: only a replacing one again.
    line38 = r[kQueLine384];
    freshClaim = false;
  }
  // Set before the overrides, so an override of either line can still bring back a claim.
  if (p.TuitionTransferChoice == kTransferAll) line38 = 0;
  if (freshClaim) {
    GetLineOverride(kForm33000, 38, &line38);
    GetLineOverride(kFormTP1, 384, &line38);
  } else {
    GetReplacingLineOverride(kForm33000, 38, &line38);
    GetReplacingLineOverride(kFormTP1, 384, &line38);
  }
  int64_t line40 = PositiveDiff(line36, line38);

  // Line 60 (TP-1 line 385): the interest claim.
  int64_t line60 = 0;
  if (calculate) {
    // The room here is what the tuition claim left, so interest can use only the remaining tax.
    line60 = std::min(interestTotal, DivideByRate(room, rate));
    if (s.hasLoanLimit) line60 = std::min(line60, s.loanLimit);
    // Comes after the loan limit so that a negative limit or interest total also ends at 0.
    line60 = FloorAtZero(line60);
    room = PositiveDiff(room, ApplyRate(line60, rate));
    GetLineOverride(kForm33000, 60, &line60);
    GetLineOverride(kFormTP1, 385, &line60);
  } else {
    line60 = r[kQueLine385];
    GetReplacingLineOverride(kForm33000, 60, &line60);
    GetReplacingLineOverride(kFormTP1, 385, &line60);
  }
  int64_t line62 = PositiveDiff(interestTotal, line60);
  // Nothing is carried forward in this case, unless one of the overrides that follow sets an
  // amount.
  if (p.IdNumbers[kIdValueBankruptcy] == kBankruptcyBefore) line40 = line62 = 0;
  GetLineOverride(kForm33000, 40, &line40);
  GetLineOverride(kForm33000, 62, &line62);

  r[kQueLine384] = line38;
  r[kQueForm33000Line40TuitionCarriedForward] = line40;
  r[kQueLine385] = line60;
  r[kQueForm33000Line62InterestCarriedForward] = line62;
  if (calculate) {
    // Counted on the last pass only, so that repeated calculation passes do not raise the counters
    // several times.
    if (LastPass != 0) {
      if (line40 != 0) p.OptimizationCounters[kOptReducedClaimTuitionExpensesQuebec] += 1;
      if (line62 != 0) p.OptimizationCounters[kOptReducedClaimInterestStudentLoans3] += 1;
    }
    return;
  }

  // Output.
  const bool amounts = line38 != 0 || line40 != 0 || line60 != 0 || line62 != 0;
  // Business lines alone are enough to go on, so the page can be produced with no tuition or
  // interest at all.
  if (!amounts && !BusinessLinesDue(p, r)) return;
  const bool print = (flags & kPrint) != 0;
  const bool cover = !print && (flags & kCover) != 0;
  const bool efile = !print && !cover && (flags & kEfile) != 0;
  if (!print && !cover && !efile) return;
  std::optional<cTiaPrefix> prefix;
  // Set up before CalcQueBusinessIncome so that its e-filed items fall under the same prefix.
  if (efile) prefix.emplace('M');
  if (print) {
    BeginPage("A68", 0, 0);
    // The form count needs tuition or interest amounts, while the page count below rises for a
    // page with business lines only.
    if (amounts) RaisePersonFormCount(p, kFormCountA68);
    p.QueSchedulePageCount2 += 1;
    PutCertificationNumber(7000, 1);
  }
  // Runs ahead of the amounts test, since the business lines are due even when the rest of the
  // page is empty.
  CalcQueBusinessIncome(flags);
  if (!amounts) return;
  // Field 133 stays 133 in print, becomes 13033 on the cover and 33 in e-file.
  const int32_t off = print ? 0 : (cover ? kCoverOffset : kEfileOffset);
  PutAmountAlways(Field(133, off), s.tuitionCf);
  PutAmountAlways(Field(134, off), s.fees);
  if (efile) PutAmountAlways(36, line36);
  if (print) {
    PutAmount(136, s.fees + s.tuitionCf);
    PutAmount(152, s.loanInterest + s.interestCf);
  }
  // The e-filed items leave out both claims and carry only the inputs, totals and carry-forwards.
  if (print || cover) {
    PutAmountAlways(Field(138, off), line38);
    PutAmountAlways(Field(160, off), line60);
  }
  PutAmountAlways(Field(140, off), line40);
  PutAmountAlways(Field(146, off), s.interestCf);
  PutAmountAlways(Field(148, off), s.loanInterest);
  if (efile) PutAmountAlways(52, interestTotal);
  PutAmountAlways(Field(162, off), line62);
}
