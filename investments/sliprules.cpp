/*
 * Books the boxes of one slip for the current person: into result entries, line sources,
 * information codes and error counters. SlipBoxRules is the way in and runs the rule groups one
 * after the other on the same SlipWalk. The groups read the slip's section in two ways: box sums
 * from SectionValues through the ReadSlip functions, and single entries with a sub-code through
 * Entries, where F is booked on the federal side and Q on the Quebec side. The current person and
 * the slip's section must therefore be set before the call. The walk brings in the kind, owner and
 * rates, and gathers the withholding bases, allocations and joint amounts as the rules run.
 */
#include "investments/sliprules.h"

#include <cstdint>
#include <initializer_list>

#include "calc/codelists.h"
#include "calc/donations.h"
#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "investments/incomeslips.h"
#include "investments/slipboxes.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Fields the rules read that the distribution table does not name.
constexpr uint16_t kSlipIfcMemDed = 14043;     // IFC-Mem-Ded.
constexpr uint16_t kSlipPensionMonth = 13219;  // PensionMonth
constexpr uint16_t kSlipFootnotes = 14062;     // Footnotes.t
constexpr uint16_t kSlipHbpLlpRepay = 14556;   // HBP-LLP-Repay
constexpr uint16_t kSlipRrspFtq = 11034;       // RRSP-FTQ
constexpr uint16_t kSlipFstqCf = 13537;        // FSTQ-CF
constexpr uint16_t kSlipNameField = 12458;     // Name.t

constexpr int32_t kPensionAge = 65;
constexpr int32_t kMonthsInYear = 12;
constexpr int32_t kSourceKindSlip = 131;
constexpr int32_t kSourceKindAccrued = 26;
// Slips give gifts of the kinds 0 to 7 only.
constexpr int32_t kLastSlipDonationKind = 7;

// These values are used as shift counts in KindBit, so a kind that is tested through a bit mask
// must stay below 32.
enum Kind : int32_t {
  kT3 = 1, kT5 = 3, kT3Us = 6, kT4a = 7, kT4rsp = 8, kT4rif = 9, kT4aP = 10, kT5Us = 12, kT5006 = 16, kFundSlip = 21,
};

bool IsT3(int32_t kind) { return kind == kT3 || kind == kT3Us; }
bool IsT5(int32_t kind) { return kind == kT5 || kind == kT5Us; }

void Code(int32_t list, int32_t code) { AddCode(CurrentPerson, list, code); }

// Falls back to an empty string when the field has no slot in the text area or the slip holds no
// name, so the line sources never receive a null pointer.
const char* NameOfSlip() {
  const int32_t slot = DictCache.GetSlot(kSlipNameField);
  const char* name = slot >= 0 && slot < kSectionAreaTexts ? SectionValues.texts[slot] : nullptr;
  return name ? name : "";
}

// Walks the entries of one field: for (Entries e(w, field); e.Next();) ...
class Entries {
 public:
  // Keeps a reference to the walk, not a copy, so the walk must outlive the loop.
  Entries(const SlipWalk& w, uint16_t field) : w_(w), field_(field) {}
  // Nothing in this class moves mode_ on from its restart value; stepping from the first entry to
  // the following ones is left to NextSlipEntry, which is handed mode_.
  bool Next() { return NextSlipEntry(w_, field_, mode_, e); }
  SlipEntry e{};

 private:
  const SlipWalk& w_;
  uint16_t field_;
  // Each new Entries object starts with a restart, which is why several rules can walk the same
  // field of a slip, each from its first entry.
  int32_t mode_ = kFieldRestart | kFieldInSection;
};

// For fields with sub-codes. Boxes without one call SlipBoxDistribute directly with sub-code 0.
void Distribute(const SlipWalk& w, uint16_t field, const SlipEntry& e) {
  SlipBoxDistribute(field, w.kind, e.subCode, e.F, e.Q);
}

// Only the walk's running bases change here, not the result entries. F and Q are not floored, so a
// negative amount lowers the base.
void Withhold(SlipWalk& w, int64_t f, int64_t q) {
  w.fedBase += f;
  w.queBase += q;
}
void Allocate(SlipWalk& w, int64_t f, int64_t q) {
  w.fedAlloc += f;
  w.queAlloc += q;
}

// The test is on the amount, not on whether the box was filled: an entered 0 counts as no tax
// withheld. PensionsAndFootnotes has other tests that look only at whether the box was entered.
bool FitAbove0() { return ReadSlipField(kSlipFIT).first > 0; }
int32_t Age() { return CurrentRecord().age; }

// ---- Other income, by sub-code, as data ----

// The part of a row that a kind limits: its codes.
constexpr uint32_t KindBit(int32_t kind) { return 1u << kind; }
// No KindBit is 0, so 0 is free to mean that the codes apply to every kind.
constexpr uint32_t kAnyKind = 0;
constexpr uint32_t kT3Kinds = KindBit(kT3) | KindBit(kT3Us);
constexpr uint32_t kT4aKind = KindBit(kT4a);

enum AllocPart : uint8_t { kNoAlloc, kAllocBoth, kAllocFederalOnly };

// One row holds everything a sub-code does. OtherIncome stops at the first row that matches, so a
// second row for the same sub-code would never be reached; extra work needs another column or a
// case in ApplyOtherIncomeSpecial.
struct OtherIncomeRow {
  int32_t subCode;
  int32_t fed;   // entry that takes F, -1 none
  int32_t fed2;  // a second entry that takes F, -1 none
  int32_t que;   // entry that takes Q, -1 none
  bool withhold;
  AllocPart alloc;
  int32_t codeList, code;    // Code(list, code) when Q is not 0; list -1 none
  int32_t codeList2, code2;  // a second code
  uint32_t codeKinds;        // kinds the codes are limited to; 0 any
  bool withheldWhenFit;      // F at least 0 to WithheldSlipIncome when FIT.t is above 0
};

// Result entries and code lists can be 0 or more, so -1 marks an unused column and the code tests
// for >= 0.
constexpr int32_t N = -1;
// Example: sub-code 35 with F 500 and Q 400 adds 500 to kResOtherIncomeCode19Fed, 400 to
// kResOtherIncomeCode35Que and 500 to fedAlloc, and leaves queAlloc and both withholding bases
// alone. Several rows may share a result entry, as 19 and 35 do here.
constexpr OtherIncomeRow kOtherIncomeRows[] = {
    {1, kResSlipDeathBenefitsFed, N, kResSlipDeathBenefitsQue, false, kNoAlloc, 2, 3, N, 0, kAnyKind, false},
    {3, kResSlipRetiringAllowanceFed, N, kResSlipRetiringAllowanceQue, true, kNoAlloc, 2, 8, N, 0, kT3Kinds, false},
    {6, N, N, kResOtherIncomeCode6Que, false, kNoAlloc, 2, 3, 6, 18, kAnyKind, false},
    {12, N, N, kResOtherIncomeCode12Que, false, kNoAlloc, 2, 6, N, 0, kT4aKind, false},
    {13, kResOtherIncomeCode13Fed, N, N, true, kAllocBoth, 2, 3, N, 0, kT4aKind, false},
    {14, kResOtherIncomeCode14Fed, N, kResOtherIncomeCode14Que, true, kNoAlloc, 2, 1, N, 0, kAnyKind, false},
    {15, kResOtherIncomeCode15Fed, N, kResOtherIncomeCode15Que, true, kAllocBoth, N, 0, N, 0, kAnyKind, false},
    {16, kResOtherIncomeCode16Fed, N, kResOtherIncomeCode16Que, true, kNoAlloc, N, 0, N, 0, kAnyKind, false},
    {17, kResOtherIncomeCode17Fed, N, kResOtherIncomeCode17Que, true, kAllocBoth, N, 0, N, 0, kAnyKind, false},
    {18, kResOtherIncomeCode18Fed, kResOtherIncomeCode18Rrsp, kResOtherIncomeCode18Que, true, kAllocBoth, 2, 3, N, 0,
     kAnyKind, false},
    {19, kResOtherIncomeCode19Fed, N, kResOtherIncomeCode19Que, false, kAllocBoth, N, 0, N, 0, kAnyKind, false},
    {23, kResOtherIncomeCode23Fed, N, kResOtherIncomeCode23Que, false, kAllocBoth, N, 0, N, 0, kAnyKind, false},
    {27, kResOtherIncomeCode27Fed, kResOtherIncomeCode14Fed, N, false, kNoAlloc, N, 0, N, 0, kAnyKind, false},
    {29, N, N, kResOtherIncomeCode29Que, false, kNoAlloc, 2, 6, N, 0, kT4aKind, false},
    {33, N, N, N, false, kNoAlloc, 2, 3, N, 0, kAnyKind, false},
    {34, N, N, N, false, kNoAlloc, 2, 3, N, 0, kAnyKind, false},
    {35, kResOtherIncomeCode19Fed, N, kResOtherIncomeCode35Que, false, kAllocFederalOnly, N, 0, N, 0, kAnyKind, false},
    {37, N, N, kResOtherIncomeCode37Que, false, kNoAlloc, 2, 2, N, 0, kAnyKind, true},
    {39, N, N, N, false, kNoAlloc, 2, 14, N, 0, kAnyKind, false},
    {40, N, N, kQueForm32000Line28FootnoteCodeAmounts, false, kNoAlloc, N, 0, N, 0, kAnyKind, false},
    {41, N, N, N, false, kNoAlloc, N, 0, N, 0, kAnyKind, true},
    {43, N, N, N, false, kNoAlloc, 2, 3, N, 0, kAnyKind, false},
    {44, N, N, N, false, kNoAlloc, 2, 3, N, 0, kAnyKind, false},
    {45, N, N, N, false, kNoAlloc, 2, 3, N, 0, kAnyKind, false},
    {46, N, N, kResOtherIncomeCode46Que, false, kNoAlloc, N, 0, N, 0, kAnyKind, true},
    {47, kResOtherIncomeCode18Fed, N, kResOtherIncomeCode47Que, false, kNoAlloc, 2, 3, N, 0, kAnyKind, true},
};

void ApplyOtherIncomeRow(SlipWalk& w, const OtherIncomeRow& row, const SlipEntry& e) {
  int64_t* r = CurResults;
  // The amounts are booked for whatever kind the slip is; codeKinds limits the codes further down
  // and nothing else.
  if (row.fed >= 0) r[row.fed] += e.F;
  if (row.fed2 >= 0) r[row.fed2] += e.F;
  if (row.que >= 0) r[row.que] += e.Q;
  if (row.withhold) Withhold(w, e.F, e.Q);
  if (row.alloc == kAllocBoth) Allocate(w, e.F, e.Q);
  if (row.alloc == kAllocFederalOnly) w.fedAlloc += e.F;
  const bool kindMatches = row.codeKinds == kAnyKind || (row.codeKinds & KindBit(w.kind)) != 0;
  // Only the Quebec amount decides about codes: a negative Q still adds them, a zero Q does not,
  // whatever F is.
  if (kindMatches && e.Q != 0) {
    if (row.codeList >= 0) Code(row.codeList, row.code);
    if (row.codeList2 >= 0) Code(row.codeList2, row.code2);
  }
  // An F of -50 adds 0 here, although the same -50 has lowered the row's own entries above.
  if (row.withheldWhenFit && FitAbove0()) r[kResWithheldSlipIncome] += FloorAtZero(e.F);
}

// The sub-codes whose work does not fit the table.
void ApplyOtherIncomeSpecial(SlipWalk& w, const SlipEntry& e) {
  int64_t* r = CurResults;
  PersonRecord& p = CurrentRecord();
  // Reached only for sub-codes without a table row. A sub-code handled here must therefore stay
  // out of kOtherIncomeRows, or its case would stop running.
  switch (e.subCode) {
    case 2:
      if (IsT3(w.kind)) Code(2, 8);
      break;
    case 4:
      // Turns a negative Quebec amount into a positive entry: Q -300 adds 300, Q 300 adds 0.
      if (w.kind == kT4rsp || w.kind == kT4rif) r[kResNegativeOtherIncomeQue] += FloorAtZero(-e.Q);
      if (e.Q > 0) Code(2, 7);
      if (w.kind == kT4rsp) r[kResSlipRrspIncome] += FloorAtZero(e.F);
      break;
    case 5:
      p.CapArea.Kind21Gain[0] += e.F;
      p.CapArea.Kind21Gain[1] += e.Q;
      // The running Quebec total decides, not this entry alone. Sub-code 25 adds to the same total
      // but sets no code.
      if (p.CapArea.Kind21Gain[1] > 0) Code(2, 8);
      r[kResOtherIncomeCode5Fed] += e.F;
      r[kResOtherIncomeCode5Que] += e.Q;
      break;
    case 9:
      // The sub-code means different work by kind: T3 slips book a Quebec entry, T4A slips only
      // feed the withholding base, and other kinds do nothing.
      if (IsT3(w.kind)) {
        if (e.Q != 0) Code(2, 8);
        r[kResT3OtherIncomeCode9Que] += e.Q;
      } else if (w.kind == kT4a) {
        Withhold(w, e.F, e.Q);
        if (e.Q != 0) Code(2, 3);
      }
      break;
    case 24:
      if (IsT5(w.kind)) {
        // Starts from the amount before the person's rate and applies otherRate, so the joint
        // total collects the other part and not the share already in e.F.
        w.joint += ApplyRate(e.first, w.otherRate);
        const float share = static_cast<float>(w.share);
        AddLineSource(CurrentPerson, 0, 1211, NameOfSlip(), kSourceKindSlip, w.kind, e.F, e.F, share);
        AddLineSource(CurrentPerson, 1, 1301, NameOfSlip(), kSourceKindSlip, w.kind, e.Q, e.Q, share);
      }
      break;
    case 25:
      p.CapArea.Kind21Gain[0] += e.F;
      p.CapArea.Kind21Gain[1] += e.Q;
      break;
    case 32:
      if (IsT3(w.kind)) {
        // Added with its sign. OtherIncome leaves sub-code 32 out of its own floored addition to
        // this line, so the amount is counted once.
        r[kForm19000Line6810] += e.F;
        AddLineSource(CurrentPerson, 1, 130, NameOfSlip(), kSourceKindSlip, w.kind, e.Q, e.Q,
                      static_cast<float>(w.share));
      }
      break;
    case 36:
      if (e.Q != 0) Code(2, 7);
      if (w.kind == kT4rsp) r[kResSlipRrspIncome] += FloorAtZero(e.F);
      if (w.kind == kT4rif && FitAbove0()) r[kResWithheldSlipIncome] += FloorAtZero(e.F);
      break;
    default: break;
  }
}

// ---- The rules, in their order ----

// T4RIF and T4A slips with tax withheld: the income the tax was withheld on.
void WithheldIncome(SlipWalk& w) {
  int64_t* r = CurResults;
  // Without federal tax on the slip there is no withheld income to collect, so the rest of the
  // rule is skipped for both kinds.
  if (!FitAbove0()) return;
  if (w.kind == kT4rif) {
    for (Entries x(w, kSlipOtherIncome); x.Next();)
      if (x.e.subCode == 4) r[kResWithheldSlipIncome] += ApplyRate(FloorAtZero(x.e.first), w.rate);
    // The deemed income is walked again in PlanWithdrawals for its normal booking; here only its
    // effect on the withheld income is recorded.
    for (Entries x(w, kSlipDeemRRIFinc); x.Next();) {
      if (x.e.subCode == 2) r[kResWithheldSlipIncome] += ApplyRate(FloorAtZero(x.e.first), w.rate);
      // From 65 on, sub-code 11 is taken off the withheld income; below that age it has no effect
      // in this rule.
      if (x.e.subCode == 11 && Age() >= kPensionAge) r[kResWithheldSlipIncome] -= x.e.F;
    }
  }
  if (w.kind != kT4a) return;
  for (Entries x(w, kSlipAnnuities); x.Next();) {
    const int32_t c = x.e.subCode;
    // These annuity sub-codes count only below 65, so a person aged exactly 65 gets nothing added
    // here.
    if ((c == 1 || c == 3 || c == 8) && Age() < kPensionAge) r[kResWithheldSlipIncome] += x.e.F;
  }
  for (Entries x(w, kSlipOtherIncome); x.Next();) {
    const int32_t c = x.e.subCode;
    // The floor comes before the rate: an entry of -200 gives 0, and 200 at a rate of 0.5 gives
    // 100.
    const int64_t floored = ApplyRate(FloorAtZero(x.e.first), w.rate);
    if (c == 1) r[kResT4aWithheldCode1] += x.e.F;
    if (c == 12 || c == 23 || c == 29 || c == 33 || c == 34 || c == 39 || c == 40 || c == 43 || c == 44 || c == 45) {
      r[kResWithheldSlipIncome] += floored;
    }
    // Takes off the smaller of the amount and the exemption: F 1,000 with an exemption of 500
    // lowers the entry by 500, and F 300 lowers it by 300.
    if (c == 14) r[kResWithheldSlipIncome] -= MinAmount(2, x.e.F, r[kResScholarshipExemption]);
    if (c == 27) r[kResT4aWithheldCode27] += floored;
  }
  // Amounts taken as entered belong to the slip's owner: booked once, in
  // the owner's walk.
  if (w.spousePart) return;
  r[kResWithheldSlipIncome] += ReadSlipField(kSlipRESPEducat).first;
  // CurrentField describes the commission only once GetField has succeeded, so the choice must be
  // tested after the call. Choice 1 is booked in PensionsAndFootnotes instead.
  if (GetField(w.owner, kSlipCommission, kFieldRestart | kFieldInSection) && CurrentField.companionChoice == 2) {
    r[kResWithheldSlipIncome] += FloorAtZero(CurrentField.amount);
  }
}

// Books the benefits by sub-code and the number of months they cover. Only sub-codes 1 and 2 count
// as benefits for the month checks; 3 and 4 fill Quebec entries and neither need months nor set
// any.
void CppQppBenefits(SlipWalk& w) {
  if (w.kind != kT4aP) return;
  int64_t* r = CurResults;
  PersonRecord& p = CurrentRecord();
  int64_t benefits = 0;
  bool retirement = false, disability = false;
  for (Entries x(w, kSlipCPPQPPInc); x.Next();) {
    Distribute(w, kSlipCPPQPPInc, x.e);
    switch (x.e.subCode) {
      case 1: r[kResCppRetirementBenefits] += x.e.F; benefits += x.e.F; retirement = true; break;
      case 2: r[kLine152] += x.e.F; benefits += x.e.F; disability = true; break;
      case 3: r[kResCppQppCode3Que] += x.e.Q; break;
      case 4: r[kResCppQppCode4Que] += x.e.Q; break;
      default: break;
    }
  }
  int32_t months = 0;
  // When no month was entered, months keeps its 0, so the checks below treat a blank and an
  // entered 0 alike.
  const bool monthsEntered = ReadSlipInteger(kSlipPensionMonth, months);
  if (months > 0 && benefits == 0) p.ErrorCounters[kErrNumberMonthsCppQppCanada] += 1;
  if (months == 0 && benefits > 0) p.ErrorCounters[kErrCppQppCanadaQuebecPension] += 1;
  // The default of 12 comes after the checks, otherwise a blank would look like an entered value.
  // With a blank and a benefit of 4,000 under sub-code 1, the error is counted and 12 months are
  // still added. An entered 0 stays 0.
  if (!monthsEntered) months = kMonthsInYear;
  // A slip with both benefits books its months once, under retirement.
  const int32_t entry = retirement ? kResCppRetirementMonths : disability ? kResCppDisabilityMonths : -1;
  if (entry >= 0) {
    // The empty marker is not a number to add to, so it is replaced by 0 before the first months
    // go in.
    if (r[entry] == kEmptyAmount) r[entry] = 0;
    r[entry] += months;
  }
}

void OtherIncome(SlipWalk& w) {
  for (Entries x(w, kSlipOtherIncome); x.Next();) {
    // The general distribution runs for each entry, including sub-codes that neither the table nor
    // the special cases know.
    Distribute(w, kSlipOtherIncome, x.e);
    bool inTable = false;
    for (const OtherIncomeRow& row : kOtherIncomeRows) {
      if (row.subCode != x.e.subCode) continue;
      ApplyOtherIncomeRow(w, row, x.e);
      inTable = true;
      break;
    }
    if (!inTable) ApplyOtherIncomeSpecial(w, x.e);
    // T3 income is also gathered on this line, floored entry by entry: entries of 100 and -40 add
    // 100, not 60. Sub-code 32 was already added in ApplyOtherIncomeSpecial.
    if (IsT3(w.kind) && x.e.subCode != 32) CurResults[kForm19000Line6810] += FloorAtZero(x.e.F);
  }
}

// Rules 5 to 16: the single boxes.
void SingleBoxes(SlipWalk& w) {
  int64_t* r = CurResults;
  const double rate = w.rate;
  const SlipFieldSum ifc = ReadSlipField(kSlipIfcMemDed);
  // Tests whether the box was filled, not its amount, so an entered 0 still adds the code.
  if (ifc.entered) {
    r[kResIfcMemberDeduction] += ApplyRate(ifc.first, rate);
    Code(6, 11);
  }
  // ReadSlipField returns the box as entered, so the walk's rate has to be applied here; amounts
  // that come through Entries use F and Q instead.
  const SlipFieldSum patronage = ReadSlipField(kSlipPatronage);
  if (patronage.entered) {
    const int64_t f = ApplyRate(patronage.first, rate), q = ApplyRate(patronage.second, rate);
    SlipBoxDistribute(kSlipPatronage, w.kind, 0, f, q);
    Withhold(w, f, q);
  }
  for (Entries x(w, kSlipRESPAccumul); x.Next();) {
    // F is passed for both sides; the entry's Q is not used for this box.
    SlipBoxDistribute(kSlipRESPAccumul, w.kind, x.e.subCode, x.e.F, x.e.F);
    if (x.e.subCode == 1) {
      r[kResRespIncomeCode1] += x.e.F;
      if (FitAbove0()) r[kResWithheldSlipIncome] += x.e.F;
    }
    if (x.e.subCode == 2) r[kResRespIncomeCode2] += x.e.F;
  }
  r[kResSprintLoan] += ApplyRate(ReadSlipField(kSlipSPRINTLoan).first, rate);
  for (Entries x(w, kSlipLSVCCContrF); x.Next();) {
    if (x.e.subCode == 1) r[kResLsvccCode1] += x.e.F;
    if (x.e.subCode == 2) r[kResLsvccCode2] += x.e.F;
    // Only a fund slip of kind T5006 with a nonzero amount raises the warning. It is counted per
    // entry, so one slip can raise it more than once.
    if ((x.e.subCode == 1 || x.e.subCode == 2) && w.kind == kT5006 && x.e.F != 0) {
      CurrentRecord().WarningCounters[kWarnVerifyAmountLabourSponsoredVenture] += 1;
    }
  }
  r[kLine206PensionAdjustment] += ApplyRate(ReadSlipField(kSlipPAT4a).first, rate);
  const SlipFieldSum educat = ReadSlipField(kSlipRESPEducat);
  if (educat.entered) {
    const int64_t f = ApplyRate(educat.first, rate);
    SlipBoxDistribute(kSlipRESPEducat, w.kind, 0, f, f);
  }
  const SlipFieldSum nonElig = ReadSlipField(kSlipNonEligRet);
  if (nonElig.entered) {
    const int64_t f = ApplyRate(nonElig.first, rate), q = ApplyRate(nonElig.second, rate);
    SlipBoxDistribute(kSlipNonEligRet, w.kind, 0, f, q);
    if (q != 0) Code(2, 3);
    if (FitAbove0()) r[kResWithheldSlipIncome] += f;
  }
  if (educat.entered) Code(2, 3);
  for (Entries x(w, kSlipRPPPastServ); x.Next();) {
    if (x.e.subCode == 3) r[kResRppPastServiceCode3] += x.e.F;
    if (x.e.subCode == 5) r[kResRppPastServiceCode5] += x.e.F;
    if (x.e.subCode == 12) r[kResRppPastServiceCode12] += x.e.F;
  }
  // Income and transfers are summed over the whole box first, because CheckSlipTransfers compares
  // the box totals and not single entries.
  int64_t income = 0, transferred = 0;
  bool anyRetiring = false;
  for (Entries x(w, kSlipEligRetAll); x.Next();) {
    anyRetiring = true;
    const SlipEntry& e = x.e;
    Distribute(w, kSlipEligRetAll, e);
    switch (e.subCode) {
      case 1:
        r[kResSlipRetiringAllowanceFed] += e.F;
        r[kResSlipRetiringAllowanceQue] += e.Q;
        if (e.Q != 0) Code(2, 3);
        Withhold(w, e.F, e.Q);
        income += e.F;
        break;
      case 2:
        if (e.Q != 0) Code(2, 3);
        break;
      case 3:
        r[kResRetiringAllowanceTransferQue] += e.Q;
        // Sub-codes 3 and 4 are both transfers for the check, but their federal amounts go to
        // different entries: 3 to the RRSP transfers, 4 to the pension transfers.
        transferred += e.F;
        if (e.Q != 0) Code(3, 4);
        r[kResRrspTransferFed] += e.F;
        break;
      case 4:
        transferred += e.F;
        r[kResPensionTransferFed] += e.F;
        r[kResPensionTransferQue] += e.Q;
        if (e.Q != 0) Code(3, 4);
        break;
      default: break;
    }
  }
  // Skipped when the slip has no such entry, so an absent box is not checked as if it held zeros.
  if (anyRetiring) CheckSlipTransfers(w.kind, income, transferred);
  const SlipFieldSum death = ReadSlipField(kSlipDeathBen);
  if (death.entered) {
    const int64_t f = ApplyRate(death.first, rate), q = ApplyRate(death.second, rate);
    SlipBoxDistribute(kSlipDeathBen, w.kind, 0, f, q);
    r[kResSlipDeathBenefitsFed] += f;
    r[kResSlipDeathBenefitsQue] += q;
  }
}

// Rules 17 to 20: annuities, refunds of premiums and excess, withdrawals.
void RetirementPlans(SlipWalk& w) {
  int64_t* r = CurResults;
  const bool at65 = Age() >= kPensionAge;
  {
    // Annuities, refunds of premiums and withdrawals each have their own block and sums, so the
    // transfers of one box are checked against the income of that same box.
    int64_t income = 0, eligible = 0, transferred65 = 0, transferred = 0;
    bool any = false;
    for (Entries x(w, kSlipAnnuities); x.Next();) {
      any = true;
      const SlipEntry& e = x.e;
      Distribute(w, kSlipAnnuities, e);
      // Added for each T4A annuity entry, whatever its sub-code, before the switch sorts them.
      if (w.kind == kT4a) r[kForm19000Line6810] += e.F;
      switch (e.subCode) {
        case 1:
          income += e.F;
          eligible += e.F;
          // Holds a single amount and not a sum. It is filled only while it is 0: Quebec amounts
          // of 0, 400 and 300 leave 400.
          if (r[kResFirstAnnuityQue] == 0) r[kResFirstAnnuityQue] = e.Q;
          r[kResAnnuitiesCode1Que] += e.Q;
          break;
        case 3: r[kResAnnuitiesCode1Que] += e.Q; income += e.F; break;
        case 4: r[kResAnnuitiesCode4Que] += e.Q; income += e.F; break;
        case 5:
          // Age decides where sub-code 5 goes: from 65 it is pension income and can absorb a
          // transfer, before that it is RRSP income. The sub-code's own entry and the income sum
          // get it either way.
          if (at65) {
            r[kResPensionIncomeAt65] += e.F;
            eligible += e.F;
          } else {
            r[kResSlipRrspIncome] += FloorAtZero(e.F);
          }
          r[kResAnnuitiesCode5Fed] += e.F;
          income += e.F;
          break;
        case 7:
          // Booked as eligible at any age, unlike sub-code 5, and left out of the income that the
          // transfer check sees.
          r[kResPensionIncomeAt65] += e.F;
          r[kResAnnuitiesCode7Fed] += e.F;
          eligible += e.F;
          break;
        case 11:
        case 14:
          if (at65) {
            // Kept apart from transferred: the limit below may use only transfers made at 65 or
            // later, while the transfer check needs them at any age.
            transferred65 += e.F;
            r[kResTransferred65Que] += e.Q;
            r[kResSlipRrspIncome] += FloorAtZero(e.F);
            if (e.subCode == 14) r[kLine156SupportPaymentsReceived] += e.Q;
          }
          transferred += e.F;
          r[kResRrspTransferQue] += e.Q;
          r[kResRrspTransferQueDetail] += e.Q;
          if (e.Q != 0) Code(3, 4);
          if (e.subCode == 14) r[kResRrspTransferFed] += e.F;
          break;
        default: break;
      }
    }
    if (any) {
      // The transfer counts only up to the eligible income: eligible 5,000 and transferred 3,000
      // add 3,000, eligible 2,000 adds 2,000. Below 65 transferred65 stays 0, so a positive
      // eligible amount adds nothing.
      r[kResAnnuityTransferLimited] += MinAmount(2, eligible, transferred65);
      CheckSlipTransfers(w.kind, income, transferred);
    }
  }
  {
    int64_t income = 0, transferred = 0;
    bool any = false;
    for (Entries x(w, kSlipRefPremiums); x.Next();) {
      any = true;
      const SlipEntry& e = x.e;
      Distribute(w, kSlipRefPremiums, e);
      // Comes after Distribute on purpose: the distribution runs for every kind and amount, while
      // the entries below are for T4RSP slips with a Quebec amount only.
      if (w.kind != kT4rsp || e.Q == 0) continue;
      if (e.subCode == 3) {
        Code(2, 7);
        r[kResSlipRrspIncome] += FloorAtZero(e.F);
        income += e.F;
      } else if (e.subCode == 4 || e.subCode == 11) {
        Code(3, 4);
        r[kResRrspTransferQue] += e.Q;
        transferred += e.F;
        if (e.subCode == 4) r[kResRrspTransferFed] += e.F;
      }
    }
    if (any) CheckSlipTransfers(w.kind, income, transferred);
  }
  for (Entries x(w, kSlipRefExcess); x.Next();) {
    const SlipEntry& e = x.e;
    Distribute(w, kSlipRefExcess, e);
    // Stands before the switch, so it covers sub-codes without a case too.
    r[kResSlipRrspIncome] += FloorAtZero(e.F);
    switch (e.subCode) {
      case 5:
      case 6:
        // Sub-codes 5 and 6 differ only in their federal entry; they share the Quebec entry and
        // both codes.
        r[e.subCode == 5 ? kResRefundExcessCode5Fed : kResRefundExcessCode6Fed] += e.F;
        r[kResRefundExcessQue] += e.Q;
        if (e.Q != 0) {
          Code(2, 4);
          Code(3, 6);
        }
        break;
      case 8: r[kResRefundExcessCode8Fed] += e.F; break;
      case 9:
        r[kResRefundExcessCode9Fed] += e.F;
        r[kResRefundExcessCode9Que] += e.Q;
        break;
      default: break;
    }
  }
  {
    int64_t income = 0, transferred = 0;
    bool any = false;
    for (Entries x(w, kSlipWithdrawal); x.Next();) {
      any = true;
      const SlipEntry& e = x.e;
      Distribute(w, kSlipWithdrawal, e);
      switch (e.subCode) {
        case 2:
          if (e.Q != 0) Code(2, 6);
          r[kResSlipRrspIncome] += FloorAtZero(e.F);
          income += e.F;
          break;
        case 4:
          transferred += e.F;
          if (e.Q != 0) Code(3, 4);
          r[kResRrspTransferQue] += e.Q;
          r[kResRrspTransferFed] += e.F;
          break;
        case 10:
          r[kResWithdrawalCode10Que] += e.Q;
          r[kResSlipRrspIncome] += FloorAtZero(e.F);
          if (e.Q != 0) Code(2, 5);
          income += e.F;
          break;
        // Counts as a transfer for the check and for Quebec but, unlike sub-code 4, adds nothing
        // to kResRrspTransferFed.
        case 11:
          r[kResTransferred65Que] += e.Q;
          if (e.Q != 0) Code(3, 4);
          r[kResRrspTransferQue] += e.Q;
          transferred += e.F;
          break;
        default: break;
      }
    }
    if (any) CheckSlipTransfers(w.kind, income, transferred);
  }
}

// Rules 21 to 26.
void PlanWithdrawals(SlipWalk& w) {
  int64_t* r = CurResults;
  bool anyLlp = false;
  // Must be read before the loop, which adds to this line. Read afterwards, it would say that the
  // line was touched by this slip's own withdrawals.
  const bool lineUntouched = r[kLine263LlpWithdrawalsYear] == 0;
  for (Entries x(w, kSlipLLPWithdr); x.Next();) {
    anyLlp = true;
    Distribute(w, kSlipLLPWithdr, x.e);
    if (x.e.subCode == 23 || x.e.subCode == 24) {
      r[kLine263LlpWithdrawalsYear] += x.e.F;
      Code(2, 9);
    }
    // Counts entries and not money, so an entry of 0 raises it as well.
    if (x.e.subCode == 24) r[kResLlpWithdrawalCount] += 1;
  }
  // The user's override of the line: an additive one is applied once, by
  // the first slip of the round with withdrawals; a later slip adds to a
  // line that already holds it, so only a replacing override applies again.
  if (anyLlp) {
    if (lineUntouched) GetLineOverride(kFormT1, 263, &r[kLine263LlpWithdrawalsYear]);
    else GetReplacingLineOverride(kFormT1, 263, &r[kLine263LlpWithdrawalsYear]);
  }
  for (Entries x(w, kSlipLastResort); x.Next();) {
    if (x.e.subCode == 3) {
      r[kResLastResortCode3] += x.e.F;
      r[kResLastResortCode3Copy] += x.e.F;
    }
    if (x.e.subCode == 4) r[kQueLine276Adjustments] += x.e.F;
  }
  for (Entries x(w, kSlipQSTcomp); x.Next();) {
    if (x.e.subCode == 1) r[kResQstCompensationCode1] += x.e.Q;
    if (x.e.subCode == 2) r[kResQstCompensationCode2] += x.e.Q;
  }
  for (Entries x(w, kSlipDeemRRSPinc); x.Next();) {
    Distribute(w, kSlipDeemRRSPinc, x.e);
    // The distribution above runs for any kind; only T4RSP slips go on to the RRSP income and the
    // code.
    if (w.kind != kT4rsp) continue;
    if (x.e.subCode == 12 || x.e.subCode == 22) r[kResSlipRrspIncome] += FloorAtZero(x.e.F);
    if (x.e.subCode == 22 && x.e.Q != 0) Code(2, 7);
  }
  // The amount is used as entered, without the walk's rate, so it is booked in the owner's walk
  // only; in the spouse's walk it would be counted a second time.
  if (w.kind == kT4rsp && !w.spousePart && GetField(w.owner, kSlipHBPWithdraw, kFieldRestart | kFieldInSection)) {
    if (CurrentField.companionChoice == 1) r[kResHbpWithdrawalCode1] += CurrentField.amount;
    if (CurrentField.companionChoice == 2) r[kResHbpWithdrawalCode2] += CurrentField.amount;
  }
  for (Entries x(w, kSlipDeemRRIFinc); x.Next();) {
    Distribute(w, kSlipDeemRRIFinc, x.e);
    // Sub-code 2 of the taxable amounts in RrifTaxableAmounts adds to the same federal entry, so
    // that entry is the sum of both boxes.
    if (x.e.subCode == 2) {
      r[kResRrifDeemedCode2Fed] += x.e.F;
      r[kResRrifDeemedCode2Que] += x.e.Q;
    }
    if (x.e.subCode == 11) Withhold(w, x.e.F, x.e.Q);
    if (w.kind == kT4rif && (x.e.subCode == 2 || x.e.subCode == 11) && x.e.Q != 0) Code(2, 7);
  }
}

// Rule 27: the taxable amounts of a T4RIF.
void RrifTaxableAmounts(SlipWalk& w) {
  int64_t* r = CurResults;
  const bool at65 = Age() >= kPensionAge;
  int64_t income = 0, eligible = 0, transferred = 0, transferredQue = 0, code3Que = 0;
  bool any = false;
  for (Entries x(w, kSlipTaxableAmt); x.Next();) {
    any = true;
    const SlipEntry& e = x.e;
    Distribute(w, kSlipTaxableAmt, e);
    switch (e.subCode) {
      case 1:
      case 11:
        // From 65 the amount can absorb a transfer; below 65 it goes straight into the federal
        // withholding base. It is income for the transfer check in both cases.
        if (at65) eligible += e.F;
        else w.fedBase += e.F;
        income += e.F;
        break;
      case 2:
        r[kResRrifDeemedCode2Fed] += e.F;
        income += e.F;
        break;
      case 3:
        code3Que += e.Q;
        r[kResRrifCode3Que] += e.Q;
        eligible += e.F;
        income += e.F;
        break;
      case 4:
      case 7:
        transferred += e.F;
        r[kResTransferred65Que] += e.Q;
        transferredQue += e.Q;
        if (w.kind != kT4rif) r[kLine156SupportPaymentsReceived] += e.Q;
        r[kResRrspTransferQue] += e.Q;
        r[kResRrspTransferQueDetail] += e.Q;
        if (e.Q != 0) Code(3, 4);
        if (e.subCode == 4) r[kResRrspTransferFed] += e.F;
        break;
      default: break;
    }
  }
  // Without an entry the sums are all 0 and there is nothing to check or limit.
  if (!any) return;
  CheckSlipTransfers(w.kind, income, transferred);
  // Same limit as for annuities: eligible 4,000 and transferred 6,000 add 4,000.
  r[kResRrifTransferLimited] += MinAmount(2, eligible, transferred);
  r[kResTransferred65Que] += MinAmount(2, transferredQue, code3Que);
}

// Rules 28 to 33.
void PensionsAndFootnotes(SlipWalk& w) {
  int64_t* r = CurResults;
  PersonRecord& p = CurrentRecord();
  const SlipFieldSum fit = ReadSlipField(kSlipFIT);
  const SlipFieldSum pit = ReadSlipField(kSlipPIT);
  for (Entries x(w, kSlipPension); x.Next();) {
    Distribute(w, kSlipPension, x.e);
    // An entered provincial tax of 0 is enough here, as the test is on the box being filled.
    if (w.kind == kT4a && pit.entered) Withhold(w, x.e.F, x.e.Q);
  }
  for (Entries x(w, kSlipLumpSumPmt); x.Next();) {
    const SlipEntry& e = x.e;
    Distribute(w, kSlipLumpSumPmt, e);
    // Marks the sub-codes whose amount joins the withholding bases, so that the tests on the two
    // tax boxes stand in one place after the switch.
    bool wf = false;
    switch (e.subCode) {
      case 1: r[kResPensionTransferFed] += e.F; r[kResPensionTransferQue] += e.Q; wf = true; break;
      case 2: r[kResOtherIncomeCode29Que] += e.Q; wf = true; break;
      case 3: r[kResPensionTransferQue] += e.Q; r[kResLumpSumCode3Que] += e.Q; wf = true; break;
      case 4:
        r[kResLumpSumCode4Fed] += e.F;
        p.EfileReasons[kEfileFederal][kReasonAmountLumpSumPensionAccrued] += 1;
        break;
      case 5:
        r[kResLumpSumCode5Fed] += e.F;
        r[kResQueLine386SlipAmount] += e.Q;
        p.EfileReasons[kEfileFederal][kReasonAmountLumpSumPensionAccrued] += 1;
        wf = true;
        break;
      case 6:
      case 7:
        if (fit.first > 0) r[kResWithheldSlipIncome] += e.F;
        break;
      case 8: r[kResOtherIncomeCode46Que] += e.Q; break;
      case 9: Code(2, 6); break;
      default: break;
    }
    if (wf) {
      // Each side depends on its own tax box: a slip with only federal tax entered raises fedBase
      // and leaves queBase as it is.
      if (fit.entered) w.fedBase += e.F;
      if (pit.entered) w.queBase += e.Q;
    }
    const int32_t c = e.subCode;
    if (w.kind == kT4a && e.Q != 0 && (c == 1 || c == 2 || c == 3 || c == 5 || c == 6 || c == 7)) Code(2, 6);
  }
  // Commission and the T4A footnotes are taken as entered: once, in the
  // owner's walk.
  if (!w.spousePart && GetField(w.owner, kSlipCommission, kFieldRestart | kFieldInSection)) {
    if (CurrentField.companionChoice == 1) {
      const int64_t first = CurrentField.amount;
      const int64_t second = CurrentField.secondAmount;
      r[kLine166GrossCommissionIncome] += first;
      r[kQueForm32000Line16GrossCommissionIncome] += first;
      r[kResT4aCommission] += first;
      r[kResT4aCommissionQue] += second;
      Allocate(w, first, second);
    }
    // Set for any commission entry on the slip, also when its choice is not 1 and no amount was
    // booked.
    p.T4aCommissionFlag = 1;
    p.EfileReasons[kEfileFederal][kReasonCommissionIncomeT4aSlipAmount] += 1;
    p.EfileReasons[kEfileQuebec][kReasonCommissionIncomeT4aSlipAmount] += 1;
  }
  if (w.kind == kT4a && !w.spousePart) {
    // Restart finds the first footnote and next the following ones. The fields are read directly
    // instead of through Entries because the amounts are wanted as entered, without the person's
    // rate.
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(w.owner, kSlipFootnotes, mode);
         mode = kFieldNext | kFieldInSection) {
      const int64_t first = CurrentField.amount, second = CurrentField.secondAmount;
      switch (CurrentField.companionChoice) {
        case 18:
          r[kResFootnoteCode18] += first;
          // Taken off only when federal tax was withheld, the same condition under which
          // WithheldIncome adds to this entry.
          if (fit.first > 0) r[kResWithheldSlipIncome] -= first;
          break;
        case 22: r[kResFootnoteCode22] += first; break;
        case 23: r[kResFootnoteCode23Que] += second; Code(6, 19); break;
        case 24: r[kResFootnoteCode24] += first; break;
        case 35: r[kResFootnoteCode35Que] += second; break;
        case 37: r[kResFootnoteCode37] += first; Code(5, 19); break;
        case 40:
          r[kResFootnoteCode40] += first;
          if (pit.first != 0) {
            r[kResFootnoteCode40Que] += first;
            Code(5, 19);
          }
          break;
        default: break;
      }
    }
  }
  // The dividend footnote, limited to the slip's taxable dividends.
  const SlipFieldSum taxable = ReadSlipField(kSlipDividendTax);
  const SlipFieldSum actual = ReadSlipField(kSlipDividendAct);
  // An entered taxable amount wins, even if it is 0. Otherwise it is derived from the actual
  // dividends: 1,000 at a rate of 0.5 and a gross-up of 1.25 gives 625.
  const int64_t dividends = taxable.entered ? ApplyRate(taxable.first, w.rate)
                                            : ApplyRate(actual.first, w.rate * YearParams.SlipDividendGrossUpRate);
  // A second walk over the footnotes, this time through Entries: it applies the person's part,
  // runs for any kind and also runs in the spouse's walk.
  for (Entries x(w, kSlipFootnotes); x.Next();) {
    if (x.e.subCode != 34) continue;
    r[kResFootnoteCode34] += MinAmount(2, x.e.F, dividends);
    // The excess is cut off for every kind, but only T3 and T5 slips count an error, each in its
    // own counter. With dividends of 625 a footnote of 700 books 625.
    if (x.e.F > dividends) {
      if (IsT3(w.kind)) p.ErrorCounters[kErrValueUnderFootnoteTaxableDividends] += 1;
      if (IsT5(w.kind)) p.ErrorCounters[kErrValueUnderFootnoteTaxableDividends52] += 1;
    }
  }
  for (Entries x(w, kSlipRoyalties); x.Next();) {
    if (x.e.subCode == 1) {
      r[kResRoyaltiesCode1] += x.e.F;
      Allocate(w, x.e.F, x.e.Q);
    }
    if (x.e.subCode == 2) {
      r[kResRoyaltiesCode2] += x.e.F;
      // The part that is not the person's, brought to the slip's exchange rate: 1,000 with a share
      // of 0.6 and an exchange of 1.3 adds 400 times 1.3, or 520.
      w.joint += ApplyRate(ApplyRate(x.e.first, 1.0 - w.share), w.exchange);
    }
  }
}

// Rules 34 to 42.
void GiftsGainsAndFunds(SlipWalk& w) {
  int64_t* r = CurResults;
  PersonRecord& p = CurrentRecord();
  for (Entries x(w, kSlipDonations); x.Next();) {
    // Sub-codes count from 1 and gift kinds from 0. The range check must follow the folding,
    // because the folded value is what indexes Donations.
    const int32_t kind = FoldDonationKind(x.e.subCode - 1);
    // A sub-code that names no gift kind is ignored.
    if (kind < 0 || kind > kLastSlipDonationKind) continue;
    const int64_t amounts[2] = {x.e.F, x.e.Q};
    // Side 0 is federal and takes F, side 1 is Quebec and takes Q. The count rises on both sides
    // for each entry, even when one amount is 0.
    for (int side = 0; side < 2; ++side) {
      DonationBlock& b = p.Donations[side][kind];
      b.currentGifts += amounts[side];
      b.slipGifts += amounts[side];
      b.count += 1;
    }
  }
  const bool young = Age() < kPensionAge;
  const float share = static_cast<float>(w.share);
  for (Entries x(w, kSlipAccruedAnn); x.Next();) {
    const SlipEntry& e = x.e;
    Distribute(w, kSlipAccruedAnn, e);
    // The federal line depends on sub-code and age: sub-code 1 at 64 goes to 1211, at 65 to 1151,
    // and other sub-codes go to 1151 at any age. The Quebec source below is 1221 throughout.
    const int32_t line = e.subCode == 1 && young ? 1211 : 1151;
    AddLineSource(CurrentPerson, 0, line, NameOfSlip(), kSourceKindAccrued, 1, e.F, 0, share);
    if (e.subCode == 1) {
      r[kResAccruedAnnuityQue] += e.second;
      w.joint += ApplyRate(e.first, w.otherRate);
    }
    AddLineSource(CurrentPerson, 1, 1221, NameOfSlip(), kSourceKindAccrued, 1, e.Q, 0, share);
  }
  for (Entries x(w, kSlipCapGains); x.Next();) {
    const SlipEntry& e = x.e;
    Distribute(w, kSlipCapGains, e);
    const bool t3 = IsT3(w.kind);
    if (e.subCode == 1 || e.subCode == 2) {
      // The slots are crossed: sub-code 1 goes to slot 2 and sub-code 2 to slot 1.
      p.CapGainBySlot[0][e.subCode == 1 ? 2 : 1] += e.F;
      if (t3) {
        p.CapArea.OtherGainType59 += e.F;
        (e.subCode == 1 ? p.CapArea.OtherGainQueType58 : p.CapArea.OtherGainQueType79) += e.Q;
      }
    } else if (t3) {
      p.CapArea.SlipGainCode10[0] += e.F;
      p.CapArea.T3QueGainOther += e.Q;
    } else {
      p.CapArea.SlipGainCode6[0] += e.F;
      p.CapArea.SlipGainCode6[1] += e.Q;
    }
    // Counts entries of any sub-code, not slips.
    r[kResCapRecordCount] += 1;
  }
  const SlipFieldSum forfeit = ReadSlipField(kSlipForfeitAmt);
  if (forfeit.entered) {
    r[kResForfeitureFed] += ApplyRate(forfeit.first, w.rate);
    const int64_t q = ApplyRate(forfeit.second, w.rate);
    r[kResForfeitureQue] += q;
    if (q != 0) Code(0, 13);
  }
  for (Entries x(w, kSlipLumpSumPen); x.Next();) {
    Distribute(w, kSlipLumpSumPen, x.e);
    r[kResOtherIncomeCode29Que] += x.e.Q;
    if (x.e.Q != 0) Code(2, 8);
    // Only the first entry of this box is booked; the next field is treated the same way.
    break;
  }
  for (Entries x(w, kSlipQualPenInc); x.Next();) {
    Distribute(w, kSlipQualPenInc, x.e);
    break;
  }
  for (Entries x(w, kSlipInsFundLoss); x.Next();) {
    Distribute(w, kSlipInsFundLoss, x.e);
    // A loss comes off the total to which T3 gains of other sub-codes were added above, so it may
    // turn that total negative.
    p.CapArea.SlipGainCode10[0] -= x.e.F;
    p.CapArea.SlipGainCode10[1] -= x.e.Q;
  }

  // Labour-fund shares.
  int32_t mark = 0;
  if (GetField(w.owner, kSlipHbpLlpRepay, kFieldRestart | kFieldInSection)) {
    // Any value other than 1 or 2 is treated as no mark, so the shares are booked as ordinary
    // acquisitions.
    mark = CurrentField.integer == 1 || CurrentField.integer == 2 ? CurrentField.integer : 0;
  }
  // Indexed by sub-code, so element 0 stays unused; the sub-code tests in both loops keep the
  // index at 1 or 2.
  int64_t total[3] = {0, 0, 0};
  int64_t hbp = 0, llp = 0;
  for (Entries x(w, kSlipAcquisition); x.Next();) {
    const int32_t c = x.e.subCode;
    if (c != 1 && c != 2) continue;
    total[c] += x.e.F;
    if (mark == 0) {
      r[c == 1 ? kResFundAcquisitionCode1 : kResFundAcquisitionCode2] += x.e.F;
      r[c == 1 ? kResFundAcquisitionCode1Que : kResFundAcquisitionCode2Que] += x.e.Q;
    } else if (mark == 2) {
      r[c == 1 ? kResFundLlpCode1 : kResFundLlpCode2] += x.e.F;
      llp += x.e.F;
    } else {
      r[c == 1 ? kResFundHbpCode1 : kResFundHbpCode2] += x.e.F;
      hbp += x.e.F;
    }
  }
  r[kResHbpRepaymentTotal] += hbp;
  r[kResLlpRepaymentTotal] += llp;
  for (Entries x(w, kSlipRefund); x.Next();) {
    const int32_t c = x.e.subCode;
    if (c != 1 && c != 2) continue;
    r[c == 1 ? kResFundAcquisitionCode1 : kResFundAcquisitionCode2] -= x.e.F;
    r[c == 1 ? kResFundAcquisitionCode1Que : kResFundAcquisitionCode2Que] -= x.e.Q;
    // Refunds reduce the total before it is used below: 5,000 acquired and 1,000 refunded leave
    // 4,000.
    total[c] -= x.e.F;
  }
  int32_t ftq = 0;
  // Runs after the refund loop because it books the net totals. The mark picks the first or second
  // RRSP set of entries; without a valid mark the totals are dropped.
  if (ReadSlipInteger(kSlipRrspFtq, ftq) && (ftq == 1 || ftq == 2)) {
    r[ftq == 1 ? kResFundRrsp1Code2 : kResFundRrsp2Code2] += total[2];
    r[ftq == 1 ? kResFundRrsp1Code1 : kResFundRrsp2Code1] += total[1];
    p.SlipFundRrspCount += 1;
  }
  for (Entries x(w, kSlipFstqCf); x.Next();) {
    if (x.e.subCode == 8) r[kResFundCarryForwardCode8] += x.e.F;
    if (x.e.subCode == 9) r[kResFundCarryForwardCode9] += x.e.F;
    if (x.e.subCode == 10) r[kResFundCarryForwardCode10] += x.e.F;
  }
}

// Each value type has its own area size, so a code must be checked against the area it is read
// from. Both an unknown code and a slot past the end give -1.
int32_t SlotIn(uint16_t code, int areaSize) {
  const int32_t slot = DictCache.GetSlot(code);
  return slot >= 0 && slot < areaSize ? slot : -1;
}

}  // namespace

SlipFieldSum ReadSlipField(uint16_t code) {
  SlipFieldSum s{};
  const int32_t slot = SlotIn(code, kSectionAreaAmounts);
  if (slot < 0) return s;
  // The count tells an entered 0 from a blank box, which the amount alone cannot do.
  s.entered = SectionValues.amountCounts[slot] != 0;
  s.first = SectionValues.amounts[slot];
  // A field with one amount uses it for both sides. When the flag is set the second amount lies in
  // the next slot: slots holding 300 and 250 give first 300 and second 250, without the flag 300
  // and 300.
  s.second = s.first;
  if (DictCache.GetFlagBit1(code) != 0 && slot + 1 < kSectionAreaAmounts) s.second = SectionValues.amounts[slot + 1];
  return s;
}

// On false, value is left as the caller set it, so callers can preset the default they want for a
// blank field.
bool ReadSlipInteger(uint16_t code, int32_t& value) {
  const int32_t slot = SlotIn(code, kSectionAreaIntegers);
  if (slot < 0 || SectionValues.integerCounts[slot] == 0) return false;
  value = SectionValues.integers[slot];
  return true;
}

// Same contract as ReadSlipInteger: value changes only when the function returns true.
bool ReadSlipNumber(uint16_t code, double& value) {
  const int32_t slot = SlotIn(code, kSectionAreaNumbers);
  if (slot < 0 || SectionValues.numberCounts[slot] == 0) return false;
  value = SectionValues.numbers[slot];
  return true;
}

// The walk's totals are added to and never cleared here, as are the person's results. The caller
// must start them at the right values, and a second call for the same walk would book the slip
// twice.
void SlipBoxRules(SlipWalk& w) {
  WithheldIncome(w);
  CppQppBenefits(w);
  OtherIncome(w);
  SingleBoxes(w);
  RetirementPlans(w);
  PlanWithdrawals(w);
  RrifTaxableAmounts(w);
  PensionsAndFootnotes(w);
  GiftsGainsAndFunds(w);
}
