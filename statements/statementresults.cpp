/*
 * Adds the figures of one computed statement to the running totals in CurResults, for one view per
 * call. The statement's type picks the gross and net entries, then a federal or a Quebec part adds
 * what only that view keeps, rereading the statement's own section for slips and other entries.
 * The totals grow by addition, so a second call for the same statement and view would count it
 * twice. The document must still stand in that statement's section, because the searches stay
 * inside it.
 */
#include "statements/statementresults.h"

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "statements/netincome.h"

namespace {

// Client-data variables of the statement.
constexpr uint16_t kVarT4f = 12775;           // T4F, amounts by companion code
constexpr uint16_t kVarFishIncome = 12724;    // Fish-Income
constexpr uint16_t kVarInventoryAdj = 12732;  // InventoryAdj
constexpr int kSlotNetIncomeOption = 45;      // Net-Inc-Opt, amount slot of the section

// Companion codes of T4F.
constexpr int32_t kT4fCode1 = 1;
constexpr int32_t kT4fCode2 = 2;
constexpr int32_t kT4fCode3 = 3;
constexpr int32_t kT4fCode4 = 4;
constexpr int32_t kT4fCode5 = 5;  // also marks a fisher with income of the slips
constexpr int32_t kT4fCode6 = 6;
// InventoryAdj code that leaves the computed adjustment out of the results.
constexpr int32_t kInventoryAdjNoComputed = 4;
// Compared both with the code of a jurisdiction entry and with the province of residence.
constexpr int32_t kQuebecProvince = 1;
constexpr int32_t kRentalType = 7;

// The results entries of a statement type in one view: gross, net and the
// net floored at 0 (-1: none).
struct TypeEntries {
  int gross;
  int net;
  int flooredNet;
};
constexpr int kNone = -1;

// Types 1 to 24 by view; the types not named (6, 9 to 16, 19 to 22) add
// nothing to the results.
bool EntriesOfType(int32_t type, int v, TypeEntries* out) {
  // Both tables keep the same row order, since the switch below picks one row number for either
  // view.
  static constexpr TypeEntries kFederal[] = {
      {kLine162GrossBusinessIncome, kResFedBusinessNetIncomePartnership, kResFedBusinessNetIncomeFloored},
      {kLine164GrossProfessionalIncome, kResFedProfessionalNetIncomePartnership, kResFedProfessionalNetIncomeFloored},
      {kLine166GrossCommissionIncome, kResFedCommissionNetIncomePartnership, kResFedCommissionNetIncomeFloored},
      {kLine170GrossFishingIncome, kResFedFishingNetIncomePartnership, kResFedFishingNetIncomeFloored},
      {kLine168GrossFarmingIncome, kResFedFarmingIncomePartnerships, kResFedPartnershipBusinessFarmingIncome},
      {kLine160GrossRentalIncome, kResRentalNetIncomePartnershipSlips, kNone},
  };
  // Rows 0 to 3 share one floored entry. Each statement is floored before it is added, so nets of
  // 1000 and -400 bring it to 1000, not 600. Fishing and farming also share their gross entry.
  static constexpr TypeEntries kQuebec[] = {
      {kQueForm32000Line13GrossBusinessIncome, kResQueBusinessNetIncomePartnership, kResQueNetStatementIncome},
      {kQueForm32000Line15GrossProfessionalIncome, kResQueProfessionalNetIncomePartnership,
       kResQueNetStatementIncome},
      {kQueForm32000Line16GrossCommissionIncome, kResQueCommissionNetIncomePartnership, kResQueNetStatementIncome},
      {kResQueGrossFarmingFishing, kResQueFishingNetIncomePartnership, kResQueNetStatementIncome},
      {kResQueGrossFarmingFishing, kResQueFarmingNetIncomePartnership, kResQueFarmingIncomeFloored},
      {kResQueGrossRentalIncomePartnership, kResQueNetIncomeRentalStatements, kNone},
  };
  int row;
  switch (type) {
    case 1: row = 0; break;
    case 2: row = 1; break;
    case 3: row = 2; break;
    case 4: row = 3; break;
    case 5: case 8: case 17: case 18: case 23: case 24: row = 4; break;
    case 7: row = 5; break;
    default: return false;
  }
  *out = v == 0 ? kFederal[row] : kQuebec[row];
  return true;
}

// The same six types as the farming row above. A type added only there would bring its gross and
// net but not its farming CCA.
bool IsFarmingType(int32_t type) {
  return type == 5 || type == 8 || type == 17 || type == 18 || type == 23 || type == 24;
}
bool IsFirstFarmingVariant(int32_t type) { return type == 5 || type == 17 || type == 23; }

// Calls each for the entries of a code in the current section, and for none when there is no
// document. The walk goes on from the document's current item, so each must not search the
// document itself.
template <typename Each>
void EachEntry(cClientDocBase* doc, uint16_t code, Each each) {
  if (!doc) return;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, code, mode); mode = kFindNext | kFindInSection)
    each(*doc->CurrentItem());
}

// Without a context the count is dropped, while the amounts are still added.
void AddCount(cStatementSet* set, int32_t table, int32_t row) {
  if (set->context) set->context->AddCount(table, row);
}

// The computed inventory adjustment counts unless the client gave the net
// income option or the InventoryAdj entry that replaces it.
bool CountsInventoryAdjustment(cClientDocBase* doc, int32_t type) {
  if (!IsFirstFarmingVariant(type)) return false;
  // A non-zero count in this slot settles the matter before any search.
  if (doc && doc->SectionAmountCounts() && doc->SectionAmountCounts()[kSlotNetIncomeOption]) return false;
  bool replaced = false;
  EachEntry(doc, kVarInventoryAdj, [&](const FieldValue& v) {
    if (v.companionChoice == kInventoryAdjNoComputed) replaced = true;
  });
  // With no document nothing can replace the adjustment, so it counts.
  return !replaced;
}

void AddFederal(cStatementSet* set, const StatementFigures& f, cClientDocBase* doc) {
  int64_t* r = CurResults;
  const CcaTotals& t1 = f.t1;
  const bool rental = f.type == kRentalType;
  if (rental) r[kResFedRestrictedRentalCcaR4] += ApplyRate(t1.amount[kCcaRestrictedRental], f.share);
  if (IsFarmingType(f.type))
    r[kResFedFarmingCcaPlusEligible] += ApplyRate(t1.amount[kCcaClaimed] + t1.amount[kCcaEligibleAllowance], f.share);

  // The statement's T4F slips.
  int64_t first = 0, second = 0, third = 0;
  // These sums start at zero for each statement, so the checks below compare its own slips only,
  // not the person's totals.
  bool fisher = false;
  EachEntry(doc, kVarT4f, [&](const FieldValue& v) {
    const int64_t a = v.amount;
    switch (v.companionChoice) {
      case kT4fCode1: r[kResT4FCompanionCode1Amounts] += a; first += a; break;
      case kT4fCode2: r[kResT4FCompanionCode2Amounts] += a; second += a; break;
      case kT4fCode3:
        r[kResT4FCompanionCodes34] += a;
        r[kResT4FCompanionCode3Amounts] += a;
        third += a;
        break;
      case kT4fCode4: r[kResT4FCompanionCodes34] += a; third += a; break;
      case kT4fCode5: r[kResT4fTaxDeducted] += a; fisher = a != 0; break;
      case kT4fCode6: r[kQueLine451TaxDeducted] += a; break;
      default: break;
    }
  });
  // Equal sums raise nothing; the first must be strictly greater.
  if (first > second) {
    AddCount(set, kCounterWarnings, kWarnEiEmploymentInsurancePremiumsExceeding);
    AddCount(set, kCounterEfileFederal, kReasonEiEmploymentInsurancePremiumsExceed);
  }
  // The test for zero matters when gross income is negative: a statement without such slips would
  // otherwise raise the warning. Slips of 5000 and 2000 against a gross of 6000 do raise it, in
  // both filing counters.
  if (third != 0 && third > f.grossIncome) {
    AddCount(set, kCounterWarnings, kWarnCppQppCanadaQuebecPension13);
    AddCount(set, kCounterEfileFederal, kReasonCppQppCanadaQuebecPension);
    AddCount(set, kCounterEfileQuebec, kReasonCppQppCanadaQuebecPension);
  }
  // A second walk, made after the slips are done because both move the document's current item.
  // Each entry is floored by itself, so 800 and -300 add 800.
  if (fisher)
    EachEntry(doc, kVarFishIncome, [&](const FieldValue& v) { r[kResPensionIncomeTaxDeducted] += FloorAtZero(v.amount); });

  if (CountsInventoryAdjustment(doc, f.type))
    r[kResFedComputedInventoryAdjustmentFirst] += ApplyRate(f.inventoryAdjustment, f.share);
  if (rental) {
    // The share applies to the sum, but net income is added as it stands. With a half share, CCA
    // of 1000, a business part of 200 and a net of 5000, the entries gain 600 and 5600.
    const int64_t part = ApplyRate(t1.amount[kCcaClaimed] + f.rentalBusinessPart, f.share);
    r[kResFedPartnershipCarryingChargesCode1681] += part;
    r[kResFedPartnershipRentalAmount] += part + f.netIncome;
  }
}

void AddQuebec(cStatementSet* set, const StatementFigures& f, cClientDocBase* doc) {
  int64_t* r = CurResults;
  const CcaTotals& t1 = f.t1;
  const bool rental = f.type == kRentalType;
  if (rental) {
    r[kResQueRentalCcaPlusEligible] += t1.amount[kCcaClaimed] + t1.amount[kCcaEligibleAllowance];
    // Overwritten by each rental statement that gets here, so it names the latest one.
    set->lastRentalId = f.identifier ? f.identifier : "";
  }
  r[kResQueExpenseTotalStatements] += ApplyRate(f.quebecExpenseTotal, f.share);
  if (rental) r[kResQueRentalRestrictedCcaR4] += t1.amount[kCcaRestrictedRental];
  if (IsFarmingType(f.type))
    r[kResQueFarmingCcaPlusEligible] += ApplyRate(t1.amount[kCcaClaimed] + t1.amount[kCcaEligibleAllowance], f.share);
  if (CountsInventoryAdjustment(doc, f.type))
    r[kResQueComputedInventoryAdjustmentFirst] += ApplyRate(f.inventoryAdjustment, f.share);
  if (rental) {
    // Unlike the federal part, this one leaves the claimed CCA out.
    const int64_t part = ApplyRate(f.rentalBusinessPart, f.share);
    r[kResQuePartnershipCarryingChargesCode670] += part;
    r[kResQuePartnershipRentalIncome] += part + f.netIncome;
  }
}

// A loss counts in the Quebec business losses when it belongs to Quebec: by
// a Jurisdict.bu entry of Quebec, or, without any, by the residence.
void AddQuebecLoss(const StatementFigures& f, cClientDocBase* doc) {
  if (f.netIncome >= 0) return;
  // Two flags, because entries that name only other provinces must keep the loss out even when the
  // person resides in Quebec.
  bool any = false, quebec = false;
  EachEntry(doc, kJurisdictBusiness, [&](const FieldValue& v) {
    any = true;
    if (v.companionChoice == kQuebecProvince) quebec = true;
  });
  // Without identification numbers the residence is unknown and the loss is not added.
  if (!any) quebec = CurIdNumbers && CurIdNumbers[kIdValueProvResidence] == static_cast<uint32_t>(kQuebecProvince);
  if (quebec) CurResults[kResAmountBusinessStatements] += f.netIncome;
}

}  // namespace

// Does nothing without a set or a results array. A view other than 1 is taken as federal, and a
// type without entries leaves everything untouched, including the type rows.
void AddStatementResultsLines(cStatementSet* set, const StatementFigures& f) {
  if (!set || !CurResults) return;
  TypeEntries entries;
  const int v = f.view == 1 ? 1 : 0;
  if (!EntriesOfType(f.type, v, &entries)) return;
  cClientDocBase* doc = set->context ? set->context->document : nullptr;
  const bool rental = f.type == kRentalType;
  // A rental statement of a person living abroad adds nothing to the Quebec
  // results.
  if (v == 1 && rental && set->context && set->context->residencyBit) return;

  int64_t* r = CurResults;
  r[entries.gross] += f.grossIncome;
  r[entries.net] += f.netIncome;
  if (entries.flooredNet != kNone) r[entries.flooredNet] += FloorAtZero(f.netIncome);
  if (v == 0)
    AddFederal(set, f, doc);
  else
    AddQuebec(set, f, doc);
  // The type has a table row by now, so the index lies between 1 and 24.
  set->typeRows[f.type].third[v] += f.t1.amount[kCcaClass51Gain];
  if (v == 0) return;

  // Stands before the rental test, so rental losses count too.
  AddQuebecLoss(f, doc);
  if (!rental) {
    // Only the first CCA total takes the share; the other two are added whole. With a half share,
    // 1000, 200 and 100 give 500 + 200 + 100 = 800.
    r[kResQueStatementCca] +=
        ApplyRate(f.t1.amount[kCcaClaimed], f.share) + f.t3.amount[kCcaClaimed] + f.t2.amount[kCcaClaimed];
    r[kResBusinessStatementsTotalType799] +=
        ApplyRate(f.t1.amount[kCcaTerminalLoss], f.share) + f.t3.amount[kCcaTerminalLoss] +
        f.t2.amount[kCcaTerminalLoss];
  }
}
