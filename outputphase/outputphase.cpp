/*
 * Decides whether the current person's federal and Quebec returns are produced, then writes their
 * pages, transmissions and web results in a fixed order. OutputPersonReturns drives this: it
 * counts notes, settles both decisions, and either leaves early with end pages or goes on through
 * investment pages, federal forms, statements, Quebec forms, transmissions and closing pages. The
 * steps share the person's record (results, counters, status bits) and the global
 * ReturnJurisdiction, 0 for federal and 1 for Quebec, which has to be set before pages of that
 * side are written. For a couple the applicant's phase has to come before the spouse's, because
 * the spouse's phase writes the request's web pages and may empty the applicant's outputs.
 */
#include "outputphase/outputphase.h"

#include <cstring>
#include <initializer_list>

#include "calc/calcforms.h"
#include "calc/codelists.h"
#include "calc/moving.h"
#include "calc/resources.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/flataccess.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "federal/businessinvloss.h"
#include "federal/capgainsded.h"
#include "federal/familysummary.h"
#include "federal/fedforms.h"
#include "federal/linedetails.h"
#include "federal/plansummary.h"
#include "investments/invpages.h"
#include "output/outputslots.h"
#include "output/pages/inputlisting.h"
#include "output/pagewriter.h"
#include "output/web/errwarn.h"
#include "output/web/messagetables.h"
#include "output/web/resultvars.h"
#include "output/web/webresults.h"
#include "output/yearvalues.h"
#include "outputphase/efile/transmissions.h"
#include "outputphase/pages/coverpage.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "quebec/pages/quebecaa9.h"
#include "quebec/queforms.h"
#include "specialforms/specialpages.h"
#include "statements/ccaclasses.h"

namespace {

// Sections of the client data the output phase looks for.
constexpr int kSectionProductOfSale = 1;
constexpr int kSectionRelatedParties = 3;
constexpr int kSectionCcaAssets = 10;
constexpr int kSectionCapitalProperty = 25;
constexpr int kSectionBusinessStatements = 35;
constexpr int kSectionStatusChanges = 51;
constexpr int kSectionQuebecA52 = 68;
constexpr int kSectionIncomeSlips = 92;
constexpr int kSectionDrugInsurance = 93;
constexpr int kSectionResourceProperty = 98;
constexpr int kSectionDonations = 101;
constexpr int kSectionCapitalLosses = 133;
constexpr int kSectionDisabilitySupports = 139;
constexpr int kSectionRetroLumpSum = 143;
constexpr int kSectionMedicalExpenses = 145;
constexpr int kSectionStockOptions = 154;
constexpr int kSectionSplitIncome = 155;
constexpr int kSectionNR5 = 169;

// Section-variable slots and codes read here.
constexpr int kSlotRelatedParty = 2;  // RelatedParty, section 3
constexpr int kSlotStatusChange = 5;  // StatusChange, section 51
constexpr int kSlotChangeDate = 0;    // Change-Date, section 51
constexpr int kSlotSlipKind = 17;     // T-Slip, section 92
constexpr uint16_t kPrintFileCode = 12340;
constexpr uint16_t kAloneCertCode = 13560;

// Values compared with.
constexpr int64_t kHighIncome = 500'000;  // cents: $5,000
// In cents like the amount above, so minus $100.00. The test is strictly greater: a supplement
// entry of -10000 does not count the note, -9999 does.
constexpr int64_t kDependantSupplementFloor = -10'000;
// Compared with >=, so a person aged exactly 64 already meets it.
constexpr int32_t kAgeSenior = 64;
constexpr int32_t kAgeAdult = 18;
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kFilingForced = 6;  // Efile, Efile-Quebec: the return is filed on paper by choice
// The residency masks overlap and are tested for any common bit: 0x0c is 0x04 and 0x08, 0x18 is
// 0x10 and 0x08, 0x1d is 0x01, 0x04, 0x08 and 0x10. A person with bit 0x08 therefore matches every
// mask here except 0x40.
constexpr uint8_t kResidencyNonResidentPart = 0x40;
constexpr uint8_t kResidencyNoQuebec = 0x0c;
constexpr uint8_t kResidencyNonResident = 0x18;
constexpr uint8_t kResidencyNonResidentOnly = 0x08;
constexpr uint8_t kResidencyPartYear = 0x1d;
// A status change of this kind is not asked for a date.
constexpr int32_t kStatusChangeNone = 10;
constexpr int32_t kRelatedPartyFormerSpouse = 2;
constexpr int32_t kSlipKind19 = 19;
constexpr uint16_t kEndGroupFirst = 1000;
constexpr uint16_t kEndGroupSecond = 1299;
constexpr int32_t kQuebecShortSetList = 4;
constexpr int32_t kQuebecShortSetCode = 30;

// The investment and medical statements a return needs.
constexpr int kFedInvestmentEntries[] = {kLine120TaxableDividends, kLine121InterestIncome, kLine221CarryingCharges,
                                         kLine122PartnershipIncome, kLine224ResourceDeductions,
                                         kResResourcePools5To7,     kResEntry879};
// One entry other than 0 is enough. A match also opens a second way to the Quebec medical
// statement, through federalMedical in the driver.
constexpr int kFedMedicalEntries[] = {kLine332MedicalExpenses, kResFedMedicalFromSlips, kResFedMedicalSpecific2,
                                      kResFedMedicalSpecific1, kResFedMedicalSpecific3};
constexpr int kQueInvestmentEntries[] = {kQueLine128TaxableDividends, kQueLine130InterestIncome, kQueLine231,
                                         kResEntry879};

PersonRecord& Current() { return CurrentRecord(); }
// Whatever CurrentPerson holds other than 1 means slot 0.
int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// The table is taken by reference so that its length N comes from its type and no count can go out
// of step. Negative amounts count as present too. The overload below serves lists written in
// place.
template <size_t N>
bool AnyNonZero(const int64_t* results, const int (&entries)[N]) {
  for (int e : entries)
    if (results[e] != 0) return true;
  return false;
}

bool AnyNonZero(const int64_t* results, std::initializer_list<int> entries) {
  for (int e : entries)
    if (results[e] != 0) return true;
  return false;
}

// The count is indexed by the same number that GetSection takes, so one kSection constant serves
// both.
bool HasSection(const PersonRecord& p, int section) { return p.sectionCounts[section] != 0; }
// Looks at the count of inputs and not at the amount, so the size of the amount plays no part in
// the answer.
bool NetIncomeGiven(const PersonRecord& p) { return p.inputCounts[kIdAmountNetIncome] != 0; }
bool QueNetIncomeGiven(const PersonRecord& p) { return p.inputCounts[kIdAmountQueNetIncome] != 0; }
// Display flags are numbered from 1 and stored from 0: Display(p, 3) reads DisplayFlags[2]. A
// value other than 1 counts as off.
bool Display(const PersonRecord& p, int flag) { return p.DisplayFlags[flag - 1] == 1; }
uint32_t IdValue(const PersonRecord& p, int position) { return p.IdNumbers[position]; }
bool HasText(const char* t) { return t && t[0] != 0; }

// The slot of the one spouse whose entry is not 0 when the other's is 0;
// -1 when both or neither have it.
int32_t ExactlyOneSpouse(int entry) {
  const bool first = PersonSlots[0].results[entry] != 0;
  const bool second = PersonSlots[1].results[entry] != 0;
  // Compares presence, not amounts: entries of 5000 and 3000 give -1, entries of 0 and 12000 give
  // slot 1.
  if (first == second) return -1;
  return first ? 0 : 1;
}

const char* DisplayName(int32_t slot) { return PersonSlots[slot].displayNames[kDisplayNameFirstLast]; }

// Page with the two empty groups that end a return the person does not file.
void WriteEndPage(const char code[3]) {
  BeginPage(code, 0, 0);
  PutEmptyGroup(kEndGroupFirst);
  PutEmptyGroup(kEndGroupSecond);
}

// Whether the person files the federal return, before forcing.
bool DecideFederal(PersonRecord& p, int32_t type, bool netGiven) {
  // The grounds are taken in turn, and later ones can only turn the answer from false to true.
  // Notes are counted on the way, so asking twice would count them twice.
  const int64_t* r = p.results;
  bool due = false;
  if (!netGiven && type != kPersonOtherMember) {
    due = AnyNonZero(r, {kLine484Refund, kLine485BalanceOwing, kLine127TaxableCapitalGains,
                         kLine254CapitalGainsDeduction, kResProvCreditForLine479, kLine422SocialBenefitsRepayment,
                         kResRrspWorksheetT0, kResGstCreditBase, kLine454RefundableItc, kLine452MedicalSupplement}) ||
          (r[kLine150TotalIncome] >= kHighIncome && OtherResults[kLine326SpouseTransfer] != 0) ||
          (p.ResidencyFlags & kResidencyNonResidentPart) != 0 || HasSection(p, kSectionBusinessStatements) ||
          HasSection(p, kSectionCapitalProperty) || p.age >= kAgeSenior || IsNonResOasReturn();
  }
  // Stands outside the net income test above, so dependants make the return due even when a net
  // income was given; the driver clears the decision again in that case.
  if (QualifyingDependantCount != 0) {
    due = true;
    if (r[kResChildBenefitSupplement] > kDependantSupplementFloor) p.NoteCounters[kNoteDependants] += 1;
  }
  // A bankruptcy code makes the return due and also skips the no-return note. The note is counted
  // before the person's type is looked at, so an applicant without other grounds gets the note and
  // still files.
  if (IdValue(p, kIdValueBankruptcy) != 0) {
    due = true;
  } else if (!due) {
    p.NoteCounters[kNoteNoFederalReturn] += 1;
  }
  if (type == kPersonApplicant) due = true;
  // A spouse whose net income was given is not made due by type alone; the no-income mark or the
  // paper filing choice in the next lines can still do it.
  if (type == kPersonSpouse && !netGiven) due = true;
  if ((type == kPersonApplicant || type == kPersonSpouse) && IdValue(p, kIdValueNoIncome) == 1) due = true;
  if (IdValue(p, kIdValueEfile) == kFilingForced) due = true;
  return due;
}

// Whether the person files the Quebec return, before forcing.
bool DecideQuebec(PersonRecord& p, int32_t slot, int32_t type, bool queNetGiven) {
  const int64_t* r = p.results;
  const bool quebecReturn = p.QuebecReturn != 0;
  bool due = false;
  // These grounds need QuebecReturn to be set. Further down, bankruptcy, the no-income mark and
  // the abatement can make the return due without it.
  if (!queNetGiven && quebecReturn && type != kPersonOtherMember) {
    // The evaluation stops at the first true ground, so the family credit is worked out only when
    // the entry before it is 0. Unlike the federal test, a total income of 500000 cents is enough
    // by itself here.
    due = r[kResQueLine475Less474] != 0 || CalcQueFamilyIncomeCredit(slot, 0) != 0 ||
          AnyNonZero(r, {kQueLine139, kQueLine460, kQueLine292, kLine162GrossBusinessIncome, kQueLine447, kQueLine462,
                         kLine168GrossFarmingIncome, kLine170GrossFishingIncome, kLine166GrossCommissionIncome,
                         kLine164GrossProfessionalIncome}) ||
          r[kQueLine199TotalIncome] >= kHighIncome || (p.ResidencyFlags & kResidencyNonResidentPart) != 0 ||
          HasSection(p, kSectionBusinessStatements) || HasSection(p, kSectionCapitalProperty) ||
          QualifyingDependantCount != 0 || p.age >= kAgeSenior;
  }
  // Residence comes from the province of residence code, which is separate from the QuebecReturn
  // mark; the two need not agree.
  const bool resident = IdValue(p, kIdValueProvResidence) == kProvinceQuebec;
  if (resident && IdValue(p, kIdValueBankruptcy) != 0) due = true;
  if (quebecReturn) {
    if (!due) p.NoteCounters[kNoteNoQuebecReturn] += 1;
    if (type == kPersonApplicant) due = true;
    if (type == kPersonSpouse && !queNetGiven) due = true;
    if (IdValue(p, kIdValueEfileQuebec) == kFilingForced) due = true;
  }
  if (resident && (type == kPersonApplicant || type == kPersonSpouse) && IdValue(p, kIdValueNoIncome) == 1)
    due = true;
  if (p.QuebecAbatementAmount > 0) due = true;
  if (CoupleFlag == 1 && quebecReturn && r[kQueLine431] < 0 && OtherResults[kQueLine430] > 0) due = true;
  // Has to stay last, because it overrides every ground above. The driver may still force the
  // return afterwards through display flag 2 or a plan.
  if ((p.ResidencyFlags & kResidencyNoQuebec) != 0) due = false;
  return due;
}

// Section 92 holds an income slip of kind 19.
bool HasSlipKind19(int32_t slot) {
  // GetSection puts the row it finds into the shared SectionValues. Leaving the loop at the first
  // match is harmless, as the section loops here start over with kSectionFirst.
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionIncomeSlips, mode); mode = kSectionNext)
    if (SectionValues.integers[kSlotSlipKind] == kSlipKind19) return true;
  return false;
}

bool HasAnyForeignCountryBlock(const PersonRecord& p) {
  for (void* block : p.foreignCountryBlocks)
    if (block) return true;
  return false;
}

bool ResidesInQuebec(int32_t slot) { return PersonSlots[slot].IdNumbers[kIdValueProvResidence] == kProvinceQuebec; }
// All four bits of 0x1d must be clear. Bit 0x40 is not looked at, so a person with that bit alone
// still passes.
bool FullYearResident(int32_t slot) { return (PersonSlots[slot].ResidencyFlags & kResidencyPartYear) == 0; }

// The errors and warnings page and the result variables of the request,
// written once the output phases of the applicant and of the spouse have
// both run: they show every member's returns, refusals and e-filing state,
// which the spouse's own output phase decides (its transmissions come after
// the applicant's phase).  So they are written in the output phase of the
// last person of the couple (the spouse, or the applicant who has none),
// and only when the applicant is in person slot 0 (a dependant's run writes
// neither).  The page selects slot 0; the person of the phase is made
// current again.  True when they were written.
bool WriteRequestWebPages(int32_t slot) {
  // With a couple the applicant's phase (slot 0) returns false and the spouse's phase (slot 1)
  // writes the pages; without one, slot 0 is the last and writes them itself.
  const int32_t lastSlot = CoupleFlag == 1 ? 1 : 0;
  if (slot != lastSlot || PersonSlots[0].personType != kPersonApplicant) return false;
  // The page is written first, since its return value is what the result variables store.
  StoreResultVariables(2, OutputWebErrWarn(1, 1));
  SelectPerson(slot);
  return true;
}

// A refused calculation leaves none of the person's outputs stored: the
// print queue, the results page, both transmissions and the bar-code record
// of an earlier run are emptied.
void EmptyPersonOutputs(PersonRecord& p) {
  // A negative slot number means that the person has no print queue to empty.
  if (p.printQueueSlot >= 0) EmptySlotRecord(p.printQueueSlot);
  for (int32_t fileId : {kFileResultsPage, kFileFederalEfile, kFileQuebecEfile, kFileFederalBarcode}) {
    uint32_t size = 0;
    // The stored files are found by client number and plan, so emptying them touches the current
    // plan's outputs. No buffer is passed and the size is 0.
    AccessDB3(kFlatStoreEmpty, fileId, nullptr, &size, p.clientNumber, PlanNumber);
  }
}

// The errors page found a blocking error: the outputs of every person whose
// output phase went the whole way are emptied (the person's own when own is
// set; the applicant's too when the page was written after the applicant's
// phase had ended), every e-filing state becomes refused and the result
// variables say so.  Nothing is done when neither is emptied: a person who
// files nothing keeps its end pages.
void RefuseOutputs(PersonRecord& p, bool own, bool pagesWrittenNow) {
  // When the applicant is the person of the phase, the address comparison keeps applicantToo
  // false, so the same outputs are not emptied twice. Example: the spouse's phase writes the page
  // and the applicant's FederalReturnDue is 1, so the applicant's outputs go too, even if own is
  // false.
  PersonRecord& applicant = PersonSlots[0];
  const bool applicantToo =
      pagesWrittenNow && &p != &applicant && (applicant.FederalReturnDue != 0 || applicant.QuebecReturnDue != 0);
  if (!own && !applicantToo) return;
  if (applicantToo) EmptyPersonOutputs(applicant);
  if (own) EmptyPersonOutputs(p);
  // Runs over both slots even when one person's outputs were emptied: a blocking error refuses the
  // whole couple.
  for (PersonRecord& q : PersonSlots) q.EfileState[kEfileFederal] = q.EfileState[kEfileQuebec] = kEfileStateRefused;
  StoreResultVariables(1, 1);
}

}  // namespace

// The decisions narrow in steps whose order matters: own grounds, then forcing by plan or display
// flag, then removal for type 4, for a given net income, for a blocking input and for a person not
// calculated. A removal placed before the forcing would be undone by it.
void OutputPersonReturns() {
  // The results analysis page fills its summaries by running these pages in
  // web output mode.
  WebSummaryPages = {[](int32_t flags) { outT1General(static_cast<uint32_t>(flags)); },
                     [](int32_t flags) { outFedSchedule1(static_cast<uint32_t>(flags)); },
                     [](int32_t flags) { outQueReturnDetail(static_cast<uint32_t>(flags)); }};
  const int32_t slot = CurrentSlot();
  PersonRecord& p = Current();
  const int32_t type = p.personType;
  const bool netGiven = NetIncomeGiven(p);
  const bool quebecReturn = p.QuebecReturn != 0;
  const bool resident = IdValue(p, kIdValueProvResidence) == kProvinceQuebec;

  CountOutputNotes();
  // Both functions add to note counters besides answering, so they are called once and their
  // answers kept.
  bool federal = DecideFederal(p, type, netGiven);
  bool quebec = DecideQuebec(p, slot, type, QueNetIncomeGiven(p));

  // A plan or the user's display choice forces a return.
  federal = federal || Display(p, 1) || (PlanNumber != 0 && type != kPersonOtherMember);
  // A plan forces the Quebec return only for someone residing in Quebec, while display flag 2
  // forces it wherever the person lives.
  quebec = quebec || Display(p, 2) || (PlanNumber != 0 && resident && type != kPersonOtherMember);
  // A member of type 4 never files, whatever forces a return.
  if (type == kPersonOtherMember) federal = quebec = false;
  bool familyPages = (federal || quebec) && type != kPersonOtherMember;

  SetBit(kStatusOutputDone, &p.stateWord, 1);
  SetBit(kStatusBit6, &p.stateWord, 0);
  SetBit(kStatusBit7, &p.stateWord, 0);
  // Cleared at the start because it is tested after the transmissions; a bit left from an earlier
  // run would suppress the situation counted there.
  SetBit(kStatusBit25, &p.stateWord, 0);
  // A first record of the decisions as forced. Both bits are set again below, once the remaining
  // conditions may have cleared the decisions.
  SetBit(kStatusFederalDue, &p.stateWord, federal ? 1 : 0);
  SetBit(kStatusQuebecDue, &p.stateWord, quebec ? 1 : 0);
  // Counted before a given net income or a blocking input clears the decisions, so a return
  // dropped for those reasons adds no note here.
  if (!federal) p.NoteCounters[kNoteNoFederalReturn] += 1;
  if (!quebec && quebecReturn) p.NoteCounters[kNoteNoQuebecReturn] += 1;

  // A net income given directly, or a blocking input condition: no return.
  if (netGiven || p.WarningCounters[kWarnBlockingInput] != 0) federal = quebec = familyPages = false;
  // A person who is not calculated files nothing, and is not recorded as
  // filing (the round's end reads these bytes for its summary pages).
  if (type == kPersonNoCalculation) federal = quebec = familyPages = false;
  // Kept in the record because RefuseOutputs reads the applicant's two bytes during the spouse's
  // phase, when these local variables are long gone.
  p.FederalReturnDue = federal ? 1 : 0;
  p.QuebecReturnDue = quebec ? 1 : 0;

  if ((!federal && !quebec) || type == kPersonNoCalculation) {
    // The queue is reset before the end pages are written; resetting it afterwards would take them
    // away.
    if (p.printQueueSlot >= 0) ResetPrintQueue(p.printQueueSlot);
    WriteEndPage("F99");
    if (quebecReturn) WriteEndPage("Q99");
    SetBit(kStatusFederalDue, &p.stateWord, 0);
    SetBit(kStatusQuebecDue, &p.stateWord, 0);
    const bool webPagesNow = WriteRequestWebPages(slot);
    // Passing false for own keeps this person's end pages. The applicant's outputs can still be
    // emptied when the web pages were written just now and the applicant had a return due.
    if (ErrorsFlag) RefuseOutputs(p, false, webPagesNow);
    // Checked only after the web pages and the refusal, so that a spouse who is not calculated
    // still lets the request's pages be written.
    if (type == kPersonNoCalculation) return;
    if (!netGiven) OutputWebResAnal(1, 1);
    return;
  }

  // Reached when at least one return is due, so at most one of the two end pages is written. The
  // Quebec one also needs the QuebecReturn mark.
  if (!federal) WriteEndPage("F99");
  if (quebecReturn && !quebec) WriteEndPage("Q99");
  SetBit(kStatusFederalDue, &p.stateWord, federal ? 1 : 0);
  SetBit(kStatusQuebecDue, &p.stateWord, quebec ? 1 : 0);

  if (familyPages) {
    // A blank and a zero plan letter both mean no plan, and then the family summary stands alone.
    if (PlanLetter != ' ' && PlanLetter != 0) outPlanSummary();
    outFamilySummary();
  }
  OutputInvestmentPages(federal, quebec);
  if (federal) {
    CalcRrspDeduction(0, 1);
    OutputFederalForms();
    WritePartnershipSlipsFed(slot);
  }

  const int64_t* r = p.results;
  bool federalMedical = false;
  if (federal) {
    ReturnJurisdiction = 0;
    if (AnyNonZero(r, kFedInvestmentEntries)) WriteInvestmentIncomeStatement(0);
    if (AnyNonZero(r, kFedMedicalEntries)) {
      WriteMedicalExpenseStatement(0);
      // Remembered for the Quebec part, where a federal medical statement can bring a Quebec one
      // with it.
      federalMedical = true;
    }
  }
  if (quebec) {
    ReturnJurisdiction = 1;
    if (AnyNonZero(r, kQueInvestmentEntries)) WriteInvestmentIncomeStatement(1);
    // Two ways in: the Quebec medical entry is not 0, or the federal statement was written and one
    // of the two slots resides in Quebec or has no part-year bit. With the Quebec entry at 0 and
    // no federal statement, nothing is written.
    if (r[kResQueMedicalExpenses] != 0 ||
        (federalMedical && (ResidesInQuebec(0) || FullYearResident(0) || ResidesInQuebec(1) || FullYearResident(1))))
      WriteMedicalExpenseStatement(1);
  }
  // The test looks for a single non-null block. The statement is then written once for each return
  // that is due, with the jurisdiction set before each call.
  if (HasAnyForeignCountryBlock(p)) {
    if (federal) {
      ReturnJurisdiction = 0;
      WriteForeignIncomeByCountry(0);
    }
    if (quebec) {
      ReturnJurisdiction = 1;
      WriteForeignIncomeByCountry(1);
    }
  }
  if (HasSection(p, kSectionCcaAssets)) {
    if (federal) {
      ReturnJurisdiction = 0;
      outCcaClassPages(0);
    }
    if (quebec) {
      ReturnJurisdiction = 1;
      outCcaClassPages(1);
    }
  }
  // The Quebec branches above may have left 1 here; the print-file pages are to start under the
  // federal setting.
  ReturnJurisdiction = 0;
  WritePrintFilePages();

  if (quebec) {
    ReturnJurisdiction = 1;
    outQueA35(1);
    OutputQuebecForms();
    WritePartnershipSlipsQc(slot);
  } else if (r[kQueLine453] != 0) {
    // The Quebec short set of a person who files no Quebec return.
    ReturnJurisdiction = 1;
    // This person does not go through OutputQuebecForms, so the three calculations are run here,
    // ahead of the pages of the short set.
    CalcQueTaxOnIncome();
    CalcQueRefund();
    CalcQueLines476To480();
    AddCode(slot, kQuebecShortSetList, kQuebecShortSetCode);
    outQueReturnDetail(1);
    outQueA87(1);
    outQueCover(4);
  }
  ReturnJurisdiction = 0;

  // May add a federal e-filing reason for a missing former spouse, so it runs before the
  // transmissions are written.
  CheckStatusChangeWarnings();
  // Kept apart because federal and quebec are reassigned from the transmission bytes below, while
  // the cover page and the drug insurance check go by the decision itself.
  const bool anyReturn = federal || quebec;  // as decided, before the transmissions
  uint8_t federalByte = federal ? 1 : 0;
  uint8_t quebecByte = quebec ? 1 : 0;
  WriteTransmissions(&federalByte, &quebecByte);
  // A byte that went in as 1 comes back as 1 even when no transmission was written, so a true
  // value here means the return is due and does not prove that it was transmitted.
  federal = federalByte != 0;
  quebec = quebecByte != 0;
  ReturnJurisdiction = 0;

  // Bit 25 was cleared at the start of the phase, so finding it still 0 means that no step since
  // then has set it.
  if (TestBit(kStatusBit25, p.stateWord) == 0 && KeyWord(p.keyArea, kKeyOutputValue) != 0)
    p.SituationFlags[kSituationKeyValue] += 1;
  if (federal) {
    outT1General(2);
    outFedSchedule1(2);
  }
  // Three things must hold together: the channel is 1, 2 or 4, the situation that suppresses these
  // pages was not counted, and the reason asking for them was. Channels 3 and 5 print no such
  // pages.
  if ((EfileChannel == 1 || EfileChannel == 2 || EfileChannel == 4) && p.SituationFlags[kSituationNoFedInfoPages] == 0 &&
      p.EfileReasons[kEfileFederal][kReasonInfoPages] != 0)
    PrintFilingPages();
  // The Quebec pages depend on QuebecEfileMode instead of the channel. The jurisdiction is
  // switched to 1 for the call alone, as the steps that follow expect 0.
  if (QuebecEfileMode == 1 && quebecReturn && p.SituationFlags[kSituationNoQueInfoPages] == 0 &&
      p.EfileReasons[kEfileQuebec][kReasonInfoPages] != 0) {
    ReturnJurisdiction = 1;
    PrintQuebecFilingPages();
    ReturnJurisdiction = 0;
  }
  if (anyReturn) {
    WriteCoverPageN30();
    CheckQuebecDrugInsurance();
  }
  // Placed after the status change and drug insurance checks, which add warnings, because this
  // call writes the errors and warnings page.
  const bool webPagesNow = WriteRequestWebPages(slot);
  if (p.WarningCounters[kWarnSinMissingOrInvalid] != 0 || PersonSlots[0].WarningCounters[kWarnSameSinForSpouses] != 0)
    p.NoteCounters[kNoteReturnOnPaper] += 1;
  if (!netGiven) OutputWebResAnal(1, 1);

  bool paperChosen = false;
  // Either spouse's choice, federal or Quebec, is enough: code 6 in one field of one slot clears
  // the two SIN warnings of both persons.
  for (const PersonRecord& q : PersonSlots)
    if (q.IdNumbers[kIdValueEfileQuebec] == kFilingForced || q.IdNumbers[kIdValueEfile] == kFilingForced)
      paperChosen = true;
  if (paperChosen) {
    // Cleared only now, because the paper filing note above is counted from these same counters.
    for (PersonRecord& q : PersonSlots) q.WarningCounters[kWarnSinMissingOrInvalid] = q.WarningCounters[kWarnSameSinForSpouses] = 0;
  }

  // Comes after the pages, transmissions and web results, since it empties what those steps
  // stored. Own is true because this person's phase went the whole way.
  if (ErrorsFlag) RefuseOutputs(p, true, webPagesNow);
  if (r[kResSplitIncomePageCount] > 0) BeginPage("S88", 0, 0);
}

// Writes the federal forms of a return that is due. Most calls depend on a result entry, a client
// data section or a display flag, so a new form normally needs its own condition here.
void OutputFederalForms() {
  PersonRecord& p = Current();
  int64_t* r = p.results;
  ReturnJurisdiction = 0;
  if (TestTransmission == 'T') outKey();
  outT1General(1);
  // Set back to the full basic federal tax right before the foreign tax credit is worked out, so
  // an amount left over from an earlier run does not become its starting point.
  r[kResTaxLeftForForeignCredit] = r[kLine429BasicFederalTax];
  CalcFedForeignTaxCredit(1);
  if (AnyNonZero(r, {kLine400, kResTaxOnTaxableIncome, kLine350NonRefundableCredits}) || Display(p, 3) ||
      p.MinTaxMarker != 0 || r[kLine427] > 0)
    outFedSchedule1(1);
  OutProvForms(Display(p, 6) ? 1 : 0, Display(p, 3) ? 1 : 0, 1);
  if (Display(p, 5) || (p.status == 0 && (p.MinTaxMarker != 0 || r[kLine427] > 0))) outFedMinTax();
  if (p.status == 0) CalcMinTaxCarryforward(1);
  CalcAdoptionExpenses(1);
  const bool withFamily =
      (p.personType == kPersonApplicant || p.personType == kPersonSpouse) && DependantCount > 0;
  if (withFamily && r[kLine214ChildCare] != 0) outChildCare();
  // The disability section alone is not enough; the infirmity marker must be set as well.
  if (p.InfirmityMarker != 0 && HasSection(p, kSectionDisabilitySupports)) CalcDisabilitySupports(1);
  if (HasSection(p, kMovingSection)) CalcMovingExpenses(1);
  if (r[kLine349Donations] != 0) CalcDonations(1);
  CalcTuitionAmounts(2, 1);
  if ((p.ResidencyFlags & kResidencyNonResident) != 0) {
    CalcWorldIncome(1);
    CalcNonResBenefitIncome(1, 1, 1);
    // Picks one of two credit limits. With bit 0x10 alone and one of the key words set, the
    // provincial limit is used; with bit 0x08 set, the first one is used whatever the key words
    // hold.
    if ((KeyWord(p.keyArea, kKeyProvTaxWritten) == 0 && KeyWord(p.keyArea, kKeyProvTaxRaised) == 0) ||
        (p.ResidencyFlags & kResidencyNonResidentOnly) != 0) {
      CalcNonResCreditLimit(1);
    } else {
      int64_t limit = 0;
      CalcProvNonResCreditLimit(0, &limit, 1);
    }
  }
  if (HasSection(p, kSectionNR5)) WriteNR5Form();
  if (AnyNonZero(r, {kLine305EligibleDependant, kLine306InfirmDependants, kLine315Caregiver,
                     kLine331OtherDependantsMedical}))
    outDependants();
  if (CoupleFlag == 1 || r[kLine326SpouseTransfer] != 0 || KeyWord(p.keyArea, kKeyProvFormsMarker) != 0)
    CalcSpouseTransfer(1);
  CalcRespAipTax(1, 0);
  if (AnyNonZero(r, {kResItcTotal, kResItcFigure1822, kResItcFigure1805, kResItcAmount})) outFedITC();
  if (HasSection(p, kSectionRetroLumpSum)) outRetroLumpSum(1);
  // Takes persons up to 17 with none of the four part-year bits and with split income data; at 18
  // the test fails.
  if (p.age < kAgeAdult && (p.ResidencyFlags & kResidencyPartYear) == 0 && HasSection(p, kSectionSplitIncome))
    CalcFedSplitIncomeTax(1, 1);
  if (HasSection(p, kSectionProductOfSale) || HasSection(p, kSectionStockOptions)) CalcStockOptionDeferral(1);
  if (r[kResResourceNegativeClasses] != 0 || r[kLine224ResourceDeductions] != 0 ||
      HasSection(p, kSectionResourceProperty)) {
    CalcResourceDeductions(0, 0, 0, 1, 0);
    // Set again after the resource deductions so that the remaining forms run as federal whatever
    // value the calculation left.
    ReturnJurisdiction = 0;
  }
  if (r[kLine217BusinessInvestmentLoss] != 0 || p.CapitalPropertyAmounts[0] != 0 || p.FedCapGainsIn.line178 != 0)
    outFedS51(1);
  outOasReturn(1);
  if (HasForeignProperty()) outForeignProperty(1);
  if (HasSection108Flag()) outFedS93S94(1);
  TestNinetyPercentRule(1);
  outFedLineDetails();
  outSlipList();
}

// Writes the Quebec forms of a return that is due. It sets the jurisdiction to 1 and leaves it so;
// the driver puts it back to 0 afterwards.
void OutputQuebecForms() {
  const int32_t slot = CurrentSlot();
  PersonRecord& p = Current();
  const int64_t* r = p.results;
  const uint32_t bankruptcy = IdValue(p, kIdValueBankruptcy);
  ReturnJurisdiction = 1;
  outQueReturnDetail(1);
  CalcResidencePeriodDeduction(1, 1);
  outQueA87(1);
  // The same call, with the same argument, is made among the federal forms; the jurisdiction set
  // above is what tells the two apart.
  CalcAdoptionExpenses(1);
  CalcQueA03A04(1);
  if (AnyNonZero(r, {kQueForm21000Line27, kQueLine386, kQueForm21000Line45})) outQueA01A02(1);
  if (AnyNonZero(r, {kResQueTaxAdjustmentsEntered, kResProvForeignTaxCredit, kQueForm25000Line60,
                     kResQueCapGainsField33, kResQueCapGainsSchedule, kResEntry647}) ||
      (r[kQueForm25000Line412] != 0 && r[kQueForm25000Line411] != 0) || Display(p, 6) || Display(p, 3))
    outQueA08(1);
  const bool withFamily =
      (p.personType == kPersonApplicant || p.personType == kPersonSpouse) && DependantCount > 0;
  if (withFamily && r[kQueForm23000Line41] != 0 && (r[kQueLine455ChildCare] > 0 || ChildCareRowCount > 0))
    outQueA05A06(1);
  if (AnyNonZero(r, {kQueForm24000Line44, kResQueForm24000Line56A, kResQueForm24000Line56B, kResQueForm24000Line56C,
                     kResQueInvestExpenseSecond, kResQueForm24000Line82, kQueLine287InvestmentExpense,
                     kResQueForm24000FirstItemLimit, kQueForm24000Line54, kQueForm24000Line36}) ||
      r[kQueForm24000Line20] != r[kQueForm24000Line11])
    outQueA09A10(1);
  outQueResidency(1);
  CalcRespAipTax(1, 1);
  outQueA68(1);
  outQueA39(1);
  WriteQuebecAA9(1);
  outQueAB0AB1(1);
  // Wider than the federal test, which wants status 0: a person with status 1 can get the Quebec
  // minimum tax here but needs display flag 5 for the federal page.
  if (Display(p, 5) || (p.status != 2 && (p.QueCapGainsMarker != 0 || r[kResQueCapGainsSchedule] > 0)))
    CalcQuebecMinimumTax(1);
  // Bankruptcy codes 1 and 3 rule the form out altogether. Otherwise section 68 is enough; without
  // it, the living-alone amount, an entry under code 13560 and the absence of a slip of kind 19
  // are all needed.
  if (bankruptcy != 1 && bankruptcy != 3 &&
      (HasSection(p, kSectionQuebecA52) ||
       (r[kQueForm22000Line20PersonLivingAlone] != 0 && GetField(slot, kAloneCertCode, kFieldRestart) != 0 &&
        !HasSlipKind19(slot))))
    outQueA52(1);
  // Any bankruptcy code brings the cover, including 1 and 3, which keep the form above from being
  // written.
  if (OutputYearSupported() != 0 || TestTransmission == 'T' || p.status == 2 || bankruptcy != 0) outQueCover(4);
  outQueReturnDetail(2);
  // DecideQuebec makes this call with 0 while it is still deciding; here, with the return due, it
  // is made with 1.
  if (IdValue(p, kIdValueProvResidence) == kProvinceQuebec) CalcQueFamilyIncomeCredit(slot, 1);
  if (r[kResTaxiRefund] != 0 || r[kResTaxiDayAmountOwnerPermits] != 0) outQueA41A42(1);
  outQueLineDetails();
  CalcQppContributions(1);
  TestNinetyPercentRule(1);
}

// Goes through the returns in two rounds: dispositions and residences first, federal then Quebec,
// and after them the deduction and loss history pages in the same order. Display flag 4 forces the
// pages that otherwise depend on result entries, except those called without a condition.
void OutputInvestmentPages(bool federal, bool quebec) {
  PersonRecord& p = Current();
  const int64_t* r = p.results;
  const bool allCapitalGains = Display(p, 4);
  if (federal) {
    ReturnJurisdiction = 0;
    outFedS04(1);
    outFedS78(1);
    WritePrincipalResidencePages(0, 1);
  }
  if (quebec) {
    ReturnJurisdiction = 1;
    outQueA11(1);
    WritePrincipalResidencePages(1, 1);
  }
  if (federal) {
    ReturnJurisdiction = 0;
    if (AnyNonZero(r, {kResCgTotalDeduction, kResCgSharesTaxableGains, kResCgFarmEligible}) || allCapitalGains)
      CalcFedLine254(1);
    if (AnyNonZero(r, {kResCgAglPastH, kResCgAglPastA, kResCgAglPastB, kResCgAglPastE, kResCgAglPastG, kResCgAglPastF,
                       kResCgAglPastJ, kResCgAglPastC, kResCgPriorD, kResCgPriorA, kResCgPriorB, kResCgPriorE,
                       kResCgDedPastD, kResCgPriorC, kResKind5LossLeftAfter}) ||
        HasSection(p, kSectionCapitalLosses) || allCapitalGains)
      outCapHist();
    outFedS22(1);
    // Follows the federal history page and precedes the Quebec one, which outCapHist writes below;
    // moving it changes what has been copied when each of them runs.
    if (HasSection(p, kSectionCapitalProperty)) CopyCapGainsToHist();
  }
  if (quebec) {
    ReturnJurisdiction = 1;
    if (r[kQueLine292] != 0 || p.QueCarriedCapGainsAmount != 0 || allCapitalGains) outQueA21A33(1);
    // The history page is written by the same function as on the federal side but under Quebec
    // conditions, so a person filing both returns can get it twice, once per jurisdiction.
    if (AnyNonZero(
            r, {kResAnnualGainsLimitsEarlierYears, kResQueNclBalanceCode1, kResQueNclBalanceCodes2To4,
                kResQueNclLeftCodes5And6, kResQueNclLeftCodes7To16, kResKind5LossLeftAfter, kResQueNclBalanceCode17}) ||
        HasSection(p, kSectionCapitalLosses) || allCapitalGains)
      outCapHist();
    if (AnyNonZero(r, {kResQueNclBalanceCodes2To4, kResQueNclLeftCodes5And6, kResQueNclBalanceCode1, kQueLine290}) ||
        allCapitalGains)
      outQueA40(1);
    outQueA58();
  }
  // Leaves the federal setting behind whichever of the two returns was written.
  ReturnJurisdiction = 0;
}

// Compares the results of both slots, so both spouses must be calculated before it runs. Its
// counts go to the current person, apart from the child care warning for a spouse whose net income
// was given, which goes to slot 0.
void CountOutputNotes() {
  const int32_t slot = CurrentSlot();
  PersonRecord& p = Current();
  const int64_t* r = p.results;
  const bool quebecReturn = p.QuebecReturn != 0;
  PersonRecord& first = PersonSlots[0];
  PersonRecord& second = PersonSlots[1];

  // Once per request: a damaged message table is logged before any page lists its rows.
  if (p.personType == kPersonApplicant) CheckMessageTables();

  if (r[kLine150TotalIncome] != 0 && IdValue(p, kIdValueNoIncome) == 1) {
    if (r[kLine150TotalIncome] == r[kLine113OldAgeSecurity]) {
      p.WarningCounters[kWarnOasOnlyIncome] += 1;
    } else {
      p.ErrorCounters[kErrNoIncome] += 1;
    }
  }

  if (CoupleFlag == 1) {
    // An amount claimed by one spouse alone counts a message that names the claimant. The federal
    // and Quebec comparisons are separate and may name different spouses, and kOptMedical adds up
    // both.
    int32_t who = ExactlyOneSpouse(kLine332MedicalExpenses);
    if (who >= 0) {
      p.OptimizationCounters[kOptMedicalFed] += 1;
      p.OptimizationCounters[kOptMedical] += 1;
      p.OptimizationArgs[kOptMedicalFed] = DisplayName(who);
    }
    who = ExactlyOneSpouse(kQueLine381);
    if (who >= 0) {
      p.OptimizationCounters[kOptMedicalQue] += 1;
      p.OptimizationCounters[kOptMedical] += 1;
      p.OptimizationArgs[kOptMedicalQue] = DisplayName(who);
    }
    // Points to the client whose data holds the medical section. When slot 0 has none, slot 1 is
    // taken without a further test.
    if (p.OptimizationCounters[kOptMedical] != 0)
      p.OptimizationArgs[kOptMedical] =
          HasSection(first, kSectionMedicalExpenses) ? first.clientNumberText : second.clientNumberText;
  }

  // Depends on the block above: the notes on own medical expenses are left out once a message
  // about a claim by one spouse has been counted.
  if (p.OptimizationCounters[kOptMedical] == 0) {
    if (r[kResOwnMedicalFed] != 0 && r[kLine332MedicalExpenses] == 0) p.NoteCounters[kNoteOwnMedicalFed] += 1;
    if (r[kResOwnMedicalQue] != 0 && quebecReturn && r[kQueLine381] == 0) p.NoteCounters[kNoteOwnMedicalQue] += 1;
  }

  if (ChildCareRowCount > 0) {
    if (CoupleFlag != 1) {
      // Without a couple, DependantMarker chooses between two cases: at 0 the person's own limits
      // are tested, otherwise the claim in slot 0 is looked at and the note names slot 1.
      if (p.DependantMarker == 0) {
        if (p.personType != kPersonFamilyMember &&
            (r[kResChildCareEarnedIncomeLimit] == 0 ||
             (quebecReturn && r[kQueForm23000Line58] == 0 && r[kQueForm23000Line41] > 0)))
          p.NoteCounters[kNoteChildCareLimit] += 1;
      } else if (first.results[kLine214ChildCare] == 0) {
        p.NoteCounters[kNoteFedChildCareOther] += 1;
        p.NoteArgs[kNoteFedChildCareOther] = DisplayName(1);
        p.NoteCounters[kNoteChildCareClaimed] += 1;
      }
    } else {
      if ((slot == 0 && NetIncomeGiven(second) && first.results[kLine214ChildCare] == 0 &&
           second.results[kLine214ChildCare] == 0) ||
          (quebecReturn && QueNetIncomeGiven(second) && first.results[kQueLine455ChildCare] == 0 &&
           second.results[kQueLine455ChildCare] == 0))
        first.WarningCounters[kWarnChildCareSpouseElsewhere] += 1;
      if (p.personType != kPersonFamilyMember &&
          ((first.results[kResChildCareEarnedIncomeLimit] == 0 && second.results[kResChildCareEarnedIncomeLimit] == 0) ||
           (quebecReturn && first.results[kQueForm23000Line58] == 0 && second.results[kQueForm23000Line58] == 0 &&
            r[kQueForm23000Line41] > 0)))
        p.NoteCounters[kNoteChildCareLimit] += 1;
      int32_t who = ExactlyOneSpouse(kLine214ChildCare);
      if (who >= 0) {
        p.NoteCounters[kNoteFedChildCareOther] += 1;
        p.NoteArgs[kNoteFedChildCareOther] = DisplayName(who);
        p.NoteCounters[kNoteChildCareClaimed] += 1;
      }
      // The general note goes up once per jurisdiction, so a claim by one spouse on both returns
      // raises it by 2.
      who = ExactlyOneSpouse(kQueLine455ChildCare);
      if (who >= 0) {
        p.NoteCounters[kNoteQueChildCareOther] += 1;
        p.NoteArgs[kNoteQueChildCareOther] = DisplayName(who);
        p.NoteCounters[kNoteChildCareClaimed] += 1;
      }
    }
  }

  // The claimed counters take precedence: once one is set, the donation note for the same
  // jurisdiction is dropped.
  if (p.OptimizationCounters[kOptDonationsFedClaimed] != 0) p.NoteCounters[kNoteDonationsFed] = 0;
  if (p.OptimizationCounters[kOptDonationsQueClaimed] != 0) p.NoteCounters[kNoteDonationsQue] = 0;

  if (CoupleFlag == 1) {
    int32_t who = ExactlyOneSpouse(kLine349Donations);
    if (who >= 0) {
      p.OptimizationCounters[kOptDonationsFed] += 1;
      p.OptimizationCounters[kOptDonations] += 1;
      p.OptimizationArgs[kOptDonationsFed] = DisplayName(who);
    }
    who = ExactlyOneSpouse(kQueLine389DonationCredit);
    if (who >= 0) {
      p.OptimizationCounters[kOptDonationsQue] += 1;
      p.OptimizationCounters[kOptDonations] += 1;
      p.OptimizationArgs[kOptDonationsQue] = DisplayName(who);
    }
    if (p.OptimizationCounters[kOptDonations] != 0)
      p.OptimizationArgs[kOptDonations] =
          HasSection(first, kSectionDonations) ? first.clientNumberText : second.clientNumberText;
    // The other spouse claims donations and this person none, so both the note and the claimed
    // message are withdrawn from this person.
    if (OtherResults[kLine349Donations] != 0 && r[kLine349Donations] == 0) {
      p.NoteCounters[kNoteDonationsFed] = 0;
      p.OptimizationCounters[kOptDonationsFedClaimed] = 0;
    }
    if (OtherResults[kQueLine389DonationCredit] != 0 && r[kQueLine389DonationCredit] == 0) {
      p.NoteCounters[kNoteDonationsQue] = 0;
      p.OptimizationCounters[kOptDonationsQueClaimed] = 0;
    }
  }
}

void CheckStatusChangeWarnings() {
  const int32_t slot = CurrentSlot();
  PersonRecord& p = Current();
  bool kindSeen = false;
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionStatusChanges, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotStatusChange];
    // ParseDateText is asked for every kind except 10, and a date that does not parse adds one
    // warning per row: two such rows count 2.
    if (kind != kStatusChangeNone && ParseDateText(SectionValues.texts[kSlotChangeDate])->valid == 0)
      p.WarningCounters[kWarnChangeDateMissing] += 1;
    // Kinds 2, 3 and 5 call for a former spouse among the related parties, which is checked after
    // the loop.
    if (kind == 2 || kind == 3 || kind == 5) kindSeen = true;
  }
  if (kindSeen) {
    bool formerSpouse = false;
    // Started only when the first loop is finished, because both read their rows through the
    // shared SectionValues; nested, the inner one would overwrite the outer row.
    for (int32_t mode = kSectionFirst; GetSection(slot, kSectionRelatedParties, mode); mode = kSectionNext)
      if (SectionValues.integers[kSlotRelatedParty] == kRelatedPartyFormerSpouse) formerSpouse = true;
    if (!formerSpouse) {
      p.WarningCounters[kWarnFormerSpouseMissing] += 1;
      // Besides the warning, the missing party is counted as a federal e-filing reason.
      p.EfileReasons[kEfileFederal][kReasonRelatedPartyMissing] += 1;
    }
  }
  if (p.MultiJurisFlag != 0) p.WarningCounters[kWarnMultiJurisdiction] += 1;
  if (p.personType != kPersonFamilyMember && p.personType != kPersonOtherMember &&
      IdValue(p, kIdValueProvResidence) != IdValue(p, kIdValueProvince))
    p.WarningCounters[kWarnProvinceDiffers] += 1;
  // Assigned and not added to, so the counter is 0 or 1 and a repeated run gives the same value.
  // All four conditions must hold, the text being present among them.
  p.WarningCounters[kWarnQuebecAuthorisation] =
      (QuebecEfileMode == 1 && IdValue(p, kIdValueEfileQuebec) == 1 && IdValue(p, kIdValueEfileAuthorize) == 1 &&
       HasText(p.IdTexts[kIdTextFirst]))
          ? 1
          : 0;
}

void CheckQuebecDrugInsurance() {
  PersonRecord& p = Current();
  // Both conditions are inclusive of the limit case: a Quebec resident of exactly 18 without a
  // drug insurance section gets the warning.
  if (IdValue(p, kIdValueProvResidence) == kProvinceQuebec && p.age >= kAgeAdult &&
      !HasSection(p, kSectionDrugInsurance))
    p.WarningCounters[kWarnDrugInsurance] += 1;
}

void WritePrintFilePages() {
  const int32_t slot = CurrentSlot();
  // Writes one page for each value entered under the code. The first call restarts the search,
  // later ones go on from it, and 0 ends the loop.
  for (int32_t mode = kFieldRestart; GetField(slot, kPrintFileCode, mode) != 0; mode = kFieldNext) {
    // The whole value, blanks included, up to the end of its text.
    char text[kFieldTextCopy];
    // The length is limited to one less than the buffer so that the closing NUL fits: a value as
    // long as the whole buffer loses its last character, and an empty one gives an empty text.
    const uint32_t n = CurrentField.valueTextLength < sizeof text - 1 ? CurrentField.valueTextLength : sizeof text - 1;
    std::memcpy(text, CurrentField.value, n);
    text[n] = 0;
    BeginPage("LFI", 0, 0);
    PutText(1, text);
  }
}
