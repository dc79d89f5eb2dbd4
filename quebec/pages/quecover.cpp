/*
 * Writes the Quebec cover pages, or the matching transmission items, for the current person and
 * decides which schedule writers run. outQueCover accepts one mode at a time, hands it on to the
 * writers, and tests result amounts so that a schedule with nothing to show is skipped. In cover
 * mode the order of calls is the layout, since each header opens a page and the writers after it
 * add their fields there. The page counters on the person record gate the two schedule blocks in
 * both modes, so they have to be set before this runs.
 */
#include "quebec/pages/quecover.h"

#include "calc/quesupported.h"
#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/invpages.h"
#include "output/idfields.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quedeposit.h"
#include "quebec/queforms.h"
#include "quebec/schedules/form22000.h"
#include "specialforms/sectionforms.h"
#include "statements/statementset.h"

namespace {

constexpr uint32_t kModeCover = 4;
constexpr uint32_t kModeEfile = 8;
constexpr int32_t kQuebecJurisdiction = 1;
constexpr uint32_t kChangeInYear = 2;

// Sections of the person's data read here.
constexpr int32_t kSectionDependants = 18;
constexpr int32_t kSectionBusinessStatements = 35;
constexpr int32_t kSectionReturnType = 51;
constexpr int32_t kSectionQuebecA52 = 68;
constexpr int32_t kSectionTp643 = 94;
constexpr int kSlotReturnType = 2;     // Return-Type, section 51
constexpr int kSlotConsentYears = 2;   // section 176
constexpr int kSlotAuthorize = 3;
constexpr int kSlotConsentRep = 8;
constexpr int32_t kAuthorizeRepresentative = 3;
// The representative value the setup starts from.
constexpr int32_t kRepresentativeDefault = 2;

// Display-OV values whose flags the cover reads.
constexpr int kDisplayA08Other = 3;
constexpr int kDisplayCapitalGains = 5;
constexpr int kDisplayA08 = 6;

// The statement passes run for the cover (first and second pass, bit 8 and
// 0x100 as the statements define them).
constexpr uint32_t kStatementFirstPass = 0x908;
constexpr uint32_t kStatementSecondPass = 0x1108;

// A CurrentPerson other than 1 reads as person 0, so GetSection gets 0 or 1 here.
int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

const char* IdText(int slot) {
  const char* t = CurIdTexts ? CurIdTexts[slot] : nullptr;
  return t ? t : "";
}

// An amount that counts in the call conditions: the not-computed and empty
// markers count as zero.
bool Set(int64_t amount) { return amount != 0 && amount != kNotComputed && amount != kEmptyAmount; }
// Turns the two markers into 0, so that a test such as Value(x) > 0 or a printed amount never sees
// them; a real negative amount passes unchanged.
int64_t Value(int64_t amount) { return Set(amount) ? amount : 0; }

// Display values count from 1 while the array starts at 0: value 3 reads DisplayFlags[2].
bool Display(const PersonRecord& p, int value) { return p.DisplayFlags[value - 1] == 1; }
bool HasSection(const PersonRecord& p, int32_t section) { return p.sectionCounts[section] != 0; }

// Any other code gives null, and the schedule header then leaves field 907 out.
const char* BankruptcyCodeText(uint32_t code) {
  switch (code) {
    case 1: return "PA";
    case 2: return "PB";
    case 3: return "PC";
    case 6: return "P7";
    case 7: return "P8";
    default: return nullptr;
  }
}

// The tax year on K01, K03 and K04: only when the cover does not go with
// every return, for a bankrupt person or one whose status changed.
void PutTaxYear(const PersonRecord& p) {
  if (YearParams.QueCoverForAll == 0 && (p.IdNumbers[kIdValueBankruptcy] != 0 || p.status != 0))
    PutSmallNumberAlways(1000, ParameterYear);
}

// The representative rule of mark 514: the last section-176 entry whose
// Authorize is 3 decides.
bool RepresentativeMark() {
  // With no entry whose Authorize is 3 the value stays 2, which gives no mark.
  int32_t v = kRepresentativeDefault;
  for (int32_t mode = kSectionFirst; GetSection(Person(), kSectionAuthorisation, mode); mode = kSectionNext) {
    if (SectionValues.integers[kSlotAuthorize] != kAuthorizeRepresentative) continue;
    v = SectionValues.integers[kSlotConsentYears];
    // The count tells a missing consent value from an entered one: with the representative slot
    // set and no value entered, the entry counts as 1 and gives the mark.
    if (SectionValues.integers[kSlotConsentRep] != 0 && SectionValues.integerCounts[kSlotConsentYears] == 0) v = 1;
  }
  return v == 1 || v == 3 || v == 4;
}

void WriteK10(const PersonRecord& p) {
  const int64_t* r = p.results;
  BeginPage("K10", 0, 0);
  PutText(1, IdText(kIdTextLastName));
  PutText(2, IdText(kIdTextFirstName));
  if (p.FirstYearItem == 1) PutMark(3);
  PutSinText(11, IdText(kIdTextSin));
  PutAmount(199, Value(r[kQueLine199TotalIncome]));
  PutAmount(275, FloorAtZero(Value(r[kQueLine275NetIncome])));
  PutAmount(299, Value(r[kQueLine299TaxableIncome]));
  PutAmount(399, Value(r[kQueLine399CreditsAmount]));
  PutAmount(478, Value(r[kQueLine478Refund]));
  PutAmount(479, Value(r[kQueLine479BalanceOwing]));
  PutAmount(481, Value(r[kQueLine481AmountSent]));
  if (HasSection(p, kSectionQuebecEstablishments)) PutMark(512);
  if (RepresentativeMark()) PutMark(514);
}

void WriteK01(const PersonRecord& p) {
  BeginPage("K01", 0, 0);
  PutCertificationNumber(7000, kQuebecJurisdiction);
  if (p.status == kChangeInYear) {
    // The first entry with a type from 1 to 4 decides. Types 0, 3, 2 in that order skip the 0,
    // write "AJ" and stop; type 1 also stops the search but writes no code.
    for (int32_t mode = kSectionFirst; GetSection(Person(), kSectionReturnType, mode); mode = kSectionNext) {
      const int32_t type = SectionValues.integers[kSlotReturnType];
      if (type < 1 || type > 4) continue;
      if (type == 2) PutCode(5000, "AI");
      if (type == 3) PutCode(5000, "AJ");
      if (type == 4) PutCode(5000, "AK");
      break;
    }
  }
  PutTaxYear(p);
}

// The header of K03 and K04.
void WriteScheduleHeader(PersonRecord& p, const char* code) {
  BeginPage(code, 0, 0);
  PutCertificationNumber(7000, kQuebecJurisdiction);
  // Goes up once per header written, for K03 and K04 alike.
  p.SituationFlags[kCountPageK03] += 1;
  PutTaxYear(p);
  if (const char* b = BankruptcyCodeText(p.bankruptcyStatus)) PutCode(907, b);
  PutText(2, IdText(kIdTextLastName));
  PutText(200, IdText(kIdTextFirstName));
  PutSinText(500, IdText(kIdTextSin));
}

// A negative amount counts as set; zero and the two markers do not.
bool AnySet(const int64_t* r, std::initializer_list<int> slots) {
  for (int s : slots)
    if (Set(r[s])) return true;
  return false;
}

// Puts the client context's view back on every way out.
class SpouseViewGuard {
 public:
  // SetSpouseView gives back the former flag as it sets the new one, and the destructor needs that
  // value to restore the view.
  SpouseViewGuard(cClientCtx* context, int32_t flag) : context_(context), previous_(SetSpouseView(context, flag)) {}
  ~SpouseViewGuard() { SetSpouseView(context_, previous_); }
  // A copy would restore the view a second time, perhaps while the first guard is still in use.
  SpouseViewGuard(const SpouseViewGuard&) = delete;
  SpouseViewGuard& operator=(const SpouseViewGuard&) = delete;

 private:
  cClientCtx* context_;
  int32_t previous_;
};

// The two statement passes in the spouse view; results 274 and 275 and the
// view are as they were afterwards.
void RunStatementPasses(PersonRecord& p) {
  const int32_t n = p.sectionCounts[kSectionBusinessStatements];
  if (n <= 0) return;
  SpouseViewGuard view(p.clientCtx, 1);
  int64_t* r = p.results;
  // Saved before the passes and written back after them, so that nothing they leave in these two
  // results reaches later readers.
  const int64_t saved274 = r[kResOptimiserClaimFed];
  const int64_t saved275 = r[kResOptimiserClaimQue];
  int64_t amount = 0;
  // All statements finish the first pass before any starts the second: with two statements the
  // order is first 0, first 1, second 0, second 1. The amount handed back is not used.
  for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
    CalcStatement(p.statementSet, kStatementFirstPass, i, nullptr, &amount);
  for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
    CalcStatement(p.statementSet, kStatementSecondPass, i, nullptr, &amount);
  r[kResOptimiserClaimFed] = saved274;
  r[kResOptimiserClaimQue] = saved275;
}

}  // namespace

void outQueCover(uint32_t flags) {
  const bool cover = flags == kModeCover;
  const bool efile = flags == kModeEfile;
  // The mode is compared as a whole, not bit by bit, so a combination such as 12 writes nothing.
  if (!cover && !efile) return;
  PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const int32_t mode = static_cast<int32_t>(flags);

  if (cover) {
    if (YearParams.QueCoverSummaryPage == 1 || TestTransmission == 'T') WriteK10(p);
    WriteK01(p);
    outQueReturnDetail(kModeCover);
    const bool first = p.QueSchedulePageCount != 0;
    const bool second = p.QueSchedulePageCount2 != 0;
    // Field 513 tells which schedule blocks follow: 1 for the first only, 2 for the second only, 3
    // for both. It has to be put before the K03 header opens another page.
    if (first || second) PutSmallNumberAlways(513, first && second ? 3 : (first ? 1 : 2));
  }
  outQueA87(flags);

  // The e-file mode passes the same gate but gets no header.
  if (p.QueSchedulePageCount != 0) {
    if (cover) WriteScheduleHeader(p, "K03");
    if (AnySet(r, {kQueForm21000Line27, kQueLine386, kResQueAmountSubtractedTaxLeft, kQueForm21000Line45}))
      outQueA01A02(mode);
    CalcQueA03A04(mode);
    if (HasFamilyMembers != 0 && Value(r[kQueLine455ChildCare]) > 0) outQueA05A06(mode);
    if (AnySet(r, {kQueForm24000Line44, kResQueInvestExpenseSecond, kResQueForm24000Line82,
                   kResQueForm24000Line56A, kResQueForm24000Line56B, kResQueForm24000Line56C,
                   kQueLine287InvestmentExpense, kResQueForm24000FirstItemLimit, kQueForm24000Line54,
                   kQueForm24000Line36}) ||
        Value(r[kQueForm24000Line20]) != Value(r[kQueForm24000Line11]))
      outQueA09A10(mode);
    if (cover) {
      if (AnySet(r, {kResQueTaxAdjustmentsEntered, kResProvForeignTaxCredit, kQueForm25000Line60,
                     kResQueCapGainsField33, kResQueCapGainsSchedule, kResEntry647, kQueForm25000Line412}) ||
          Display(p, kDisplayA08) || Display(p, kDisplayA08Other))
        outQueA08(kModeCover);
      PutAmount(5021, Value(r[kResTotalWoodlotExpValuesCode2]));
      PutAmount(5022, Value(r[kResTotalWoodlotExpValuesCode3]));
    }
  }

  if (efile) {
    if (AnySet(r, {kResQueTaxAdjustmentsEntered, kResProvForeignTaxCredit, kQueForm25000Line60,
                   kResQueCapGainsField33, kResQueCapGainsSchedule, kResEntry647}) ||
        (Set(r[kQueForm25000Line412]) && Set(r[kQueForm25000Line411])) || Display(p, kDisplayA08) ||
        Display(p, kDisplayA08Other))
      outQueA08(kModeEfile);
    // The capital gains conditions hold only for status 0; the display flag brings the form out
    // whatever the status.
    if ((p.status == 0 && (p.QueCapGainsMarker != 0 || Value(r[kResQueCapGainsSchedule]) > 0)) ||
        Display(p, kDisplayCapitalGains))
      CalcQuebecMinimumTax(kModeEfile);
    outQueA18(kModeEfile);
  }

  if (p.QueSchedulePageCount2 != 0) {
    if (cover) WriteScheduleHeader(p, "K04");
    outQueA11(mode);
    if (HasSection(p, kSectionDependants)) CalcQueDependants(flags);
    // A person whose status is 2 gets no A52 here, even with entries in section 68.
    if (HasSection(p, kSectionQuebecA52) && p.status != kChangeInYear) outQueA52(mode);
    outQueDrugInsurance(flags);
    outQueA68(mode);
    outQueA39(mode);
    outQueAB0AB1(flags);
  }

  // Runs after every cover page is written, so the spouse view is never on while the pages are
  // filled.
  if (cover) RunStatementPasses(p);

  if (efile) {
    // An amount alone is not enough: TP643 also needs at least one entry in section 94.
    if ((Set(r[kQueLine207EmploymentDeductions]) || Set(r[kResEntry213])) && HasSection(p, kSectionTp643))
      WriteTP643(kModeEfile);
    if (Set(r[kResTaxiRefund]) || Set(r[kResTaxiDayAmountOwnerPermits])) outQueA41A42(kModeEfile);
  }
}
