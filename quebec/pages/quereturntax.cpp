// The deductions, tax and credits sections of the TP-1 return (lines 201 to
// 481, pages Q03 and Q04), the signature block and the closing items of
// the transmission.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/codelists.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/carryforward.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/identification.h"
#include "output/idfields.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quereturn.h"
#include "quebec/pages/quereturnrows.h"
#include "quebec/queforms.h"

namespace quereturn {
namespace {

// Shorthand for the link tables of the rows below. A row may name up to three links; those it
// leaves out are zero-initialised, and table 0 is what ends the list, so no explicit terminator is
// needed. The order of the links is their priority, because the first counter that is set wins.
constexpr int8_t kWarn = kCounterWarnings;
constexpr int8_t kNote = kCounterNotes;
constexpr int8_t kOpt = kCounterOptimizations;

// Code lists of lines 207, 250, 297, 447 (449) and 462 (461).
constexpr int32_t kListLine207 = 0;
constexpr int32_t kListLine250 = 3;
constexpr int32_t kListLine449 = 4;
constexpr int32_t kListLine461 = 5;
constexpr int32_t kListLine297 = 6;
constexpr int32_t kCodeOther = 13;

// Client data read here.
constexpr int32_t kSectionRelatedParties = 3;
constexpr uint16_t kVarAlimonyPaid = 14220;  // Alimony-Paid, companion code
constexpr int kSlotIntervention = 0;         // integers
constexpr int kSlotFirstNameR = 2;           // texts
constexpr int kSlotLastNameR = 3;
constexpr int kSlotSinRp = 4;
constexpr int32_t kSectionAddDeductions = 142;
constexpr uint16_t kVarAddDeduction = 14230;  // Add-Deduction, companion code
constexpr int kSlotEmployerName = 0;          // Employer.name, texts
constexpr int32_t kSectionRetroactive = 111;
constexpr int kSlotReceipt = 2;                 // Receipt, integers
constexpr uint16_t kVarPrincipal = 14432;       // Principal
constexpr uint16_t kVarInterestRetro = 14433;   // Interest.retro
// A receipt code of 40, for example, stands for 2023. The sum is compared with TaxYear to leave
// out payments that belong to the current year.
constexpr int32_t kReceiptYearBase = 1983;      // Receipt code + 1983 is the year
// Amounts are whole cents and the digit separator sits where the decimal point would be: 300'00 is
// the integer 30000, or $300.00.
constexpr int64_t kRetroactiveThreshold = 300'00;
constexpr int32_t kSectionCredits = 76;
constexpr int kSlotPoliticMun = 24;   // PoliticMun, amounts
constexpr int kSlotProvCredit = 4;    // ProvCredit, integers
constexpr int64_t kPoliticalCap = 400'00;
constexpr uint16_t kVarRepaidAmount = 12766;   // RepaidAmount (list 98)
constexpr uint16_t kVarOtherPropExpense = 12312;  // Oth-Prop-Exp
constexpr uint16_t kVarOtherDeduction = 13105;    // Other-Deduction
constexpr uint16_t kVarOtherCreditQ = 13800;      // Oth-CreditQ, companion code
constexpr int kIdAmountIntCarCharge = 30;         // IntCarCharge
constexpr int32_t kSectionAuthorisationEntries = 176;
constexpr int kSlotConsentYears = 2;
constexpr int kSlotAuthorize = 3;
constexpr int kSlotConsentRep = 8;
constexpr int32_t kSectionEmployment = 1;
constexpr int kSlotExempt = 0;        // Exempt.t4, integers
constexpr int kSlotAmended = 1;       // Amended-Slip, integers
constexpr int kSlotProvEmploy = 2;    // Prov-Employ, integers
constexpr int kSlotCppDed = 6;        // amounts
constexpr int kSlotCppEarn = 7;
constexpr int kSlotT4 = 15;
constexpr int kSlotReleve1 = 16;
constexpr int kSlotPit = 25;
constexpr int kSlotQppDed = 26;
constexpr int kSlotQppEarn = 27;
constexpr int kSlotRppT4 = 29;

constexpr int32_t kSectionCapitalProperty = 25;
constexpr int kSlotAbilDetails = 0;   // ABIL-Details, integers
constexpr int kSlotAcb = 2;           // ACB.cg, amounts
constexpr int kSlotCapitalGainKind = 5;  // Capital-Gain, integers
constexpr int kSlotExpenses = 12;     // Expenses.cg, amounts
constexpr int kSlotProceeds = 17;     // Proceeds.cg, amounts
constexpr int kSlotStockOption = 22;  // StockOp-Ben, amounts
constexpr uint16_t kVarBusinessLoan = 12632;  // BusinessLoan
constexpr uint16_t kVarCorpName = 14248;      // Corp-Name.a
constexpr int32_t kSectionSlips = 92;
constexpr uint16_t kVarBusInvLoss = 12498;    // Bus-Inv-Loss, companion code (list 143)

constexpr int kIdTextPhoneOffice = 7;
constexpr int kIdValueAlone = 1;
constexpr int kIdValueHobbyFarm = 47;
constexpr uint32_t kPreparerDiscounter = 5;
constexpr uint32_t kProvinceQuebec = 1;

// ---- Lines 201 to 299 ----

constexpr LineRow kLine205[] = {
    {205, kQueLine205, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine212[] = {
    {212, kQueLine212, kPCE, How::kAmount, 0, {}},
    {207, kQueLine207EmploymentDeductions, kAll, How::kAlwaysNonZero, 0,
     {{kNote, kNoteAmountQuebecEmploymentExpensesClaimed}, {kNote, kNoteAllowanceEmploymentExpensesClaimedExceeds}}},
};
constexpr LineRow kLines214To250[] = {
    {214, kQueLine214, kAll, How::kAmount, 0, {{kNote, kNoteRrspDeductionClaimingFederalExceeds}}},
    {250, kQueLine250OtherDeductions, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine252[] = {
    {252, kQueLine252, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLines225To231[] = {
    {225, kQueLine225SupportPaymentsDeductible, kPWC, How::kAlwaysNonZero, 0, {}},
    {228, kQueLine228MovingExpenses, kAll, How::kAmount, 0, {}},
    {231, kQueLine231, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine234[] = {
    {234, kQueLine234, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine241[] = {
    {241, kQueLine241ResourceDeductions, kAll, How::kAmount, 0, {}},
};
// One total fills four printed fields here: 274, 2274, 254 and 2254. The web mode takes only 274
// and 260 from this table, the cover only 260, and the e-file mode takes nothing.
constexpr LineRow kLines274To260[] = {
    {274, kQueLine254TotalDeductions, kPW, How::kAmount, 0, {}},
    {2274, kQueLine254TotalDeductions, kP, How::kAmount, 0, {}},
    {254, kQueLine254TotalDeductions, kP, How::kAmount, 0, {}},
    {2254, kQueLine254TotalDeductions, kP, How::kAmount, 0, {}},
    {256, kQueLine256NetIncomeBefore, kP, How::kAmount, 0, {}},
    {260, kQueLine260, kPWC, How::kAmount, 0, {}},
};
constexpr LineRow kLines276To287[] = {
    {276, kQueLine276Adjustments, kAll, How::kAmount, 0, {}},
    {277, kQueLine277LargeSupportPayment, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLines287To289[] = {
    {287, kQueLine287InvestmentExpense, kAll, How::kAmount, 0, {}},
    {289, kQueLine289, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine290[] = {
    {290, kQueLine290, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine292[] = {
    {292, kQueLine292, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLines293To297[] = {
    {293, kQueLine293DeductionExemptIncome, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLines295To297[] = {
    {295, kQueLine295, kAll, How::kAmount, 0, {}},
    {297, kQueLine297SumDeductionAmounts, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine298[] = {
    {298, kQueLine298TotalDeductions, kPW, How::kAmount, 0, {}},
    {2298, kQueLine298TotalDeductions, kP, How::kAmount, 0, {}},
};

// ---- Lines 350 to 399 ----

constexpr LineRow kLines350To356[] = {
    {350, kQueLine350BasicPersonalX, kPW, How::kAlways, 0, {}},
    {361, kQueLine361SplitBetweenSpouses, kPWC, How::kAmount, 0, {}},
    {381, kQueLine381, kAll, How::kAmount, 0, {{kOpt, kOptMedicalQue}, {kNote, kNoteOwnMedicalQue}}},
    {351, kQueLine351QppContributionsAllowed, kAll, How::kAmount, 0, {}},
    {352, kQueLine352EiPremiums, kAll, How::kAmount, 0, {}},
    {354, kQueLine354, kAll, How::kAmount, 0, {}},
    {356, kQueLine356GreaterProratedMin, kAll, How::kAmount, 0, {}},
    {355, kQueLine355, kPC, How::kAmount, 0, {}},
    {357, kQueLine357, kPC, How::kAmount, 0, {}},
    {359, kQueLine359, kPC, How::kAmount, 0, {}},
};
constexpr LineRow kLines373To389[] = {
    {373, kQueLine373UnionProfessionalDues, kAll, How::kAmount, 0, {}},
    {385, kQueLine385, kAll, How::kAmount, 0, {{kOpt, kOptReducedClaimInterestStudentLoans3}}},
    {384, kQueLine384, kAll, How::kAmount, 0, {{kOpt, kOptReducedClaimTuitionExpensesQuebec}}},
    {376, kQueLine376Disability, kAll, How::kAmount, 0, {}},
    {378, kQueLine378TotalMedicalOutQ, kAll, How::kAmount, 0, {}},
    {367, kQueLine367DependantAmountsTotal, kPWC, How::kAmount, 0, {}},
    {386, kQueLine386, kPWC, How::kAmount, 0, {}},
    {389, kQueLine389DonationCredit, kAll, How::kAmount, 0,
     {{kNote, kNoteDonationsQue}, {kOpt, kOptDonationsQue}, {kOpt, kOptDonationsQueClaimed}}},
};

// ---- Lines 401 to 481 ----

constexpr LineRow kLines422To425[] = {
    {422, kQueLine422LabourSponsoredFund, kAll, How::kAmount, 0, {}},
    {424, kQueLine424Credit, kAll, How::kAmount, 0, {}},
};
// WriteCreditSection walks these rows itself instead of calling WriteRows, because 430 goes
// through PutAmountIndexed. For 430 only the position and the modes of the row count, not its how
// or flags. That loop passes no links either, so a link added to one of these rows would have no
// effect.
constexpr LineRow kLines425To432[] = {
    {425, kQueLine425, kP | kE, How::kAmount, 0, {}},
    {2425, kQueLine425, kP, How::kAmount, 0, {}},
    {430, kQueLine430, kPWE, How::kAmount, 0, {}},  // indexed below
    {431, kQueLine431, kPWC, How::kAmount, 0, {}},
    {432, kQueLine432, kPWE, How::kAmount, 0, {}},
};
constexpr LineRow kLines438To447[] = {
    {438, kQueLine438TaxYear, kAll, How::kAmount, 0, {}},
    {441, kQueLine441, kAll, How::kAmount, 0, {}},
    {442, kQueLine442FirstAdvAgePers, kAll, How::kAmount, 0, {}},
    {443, kQueLine443IncreasedAdditTax, kAll, How::kAmount, 0, {}},
    {445, kQueLine445QppContributionsPayable, kAll, How::kAmount, 0, {}},
};
// Field 446 shows the same results entry as field 354 of the tax section, so a change to that
// entry moves both fields.
constexpr LineRow kLines446To447[] = {
    {446, kQueLine354, kAll, How::kAmount, 0, {}},
    {447, kQueLine447, kPWC, How::kAmount, 0, {}},
};
constexpr LineRow kLines451To456[] = {
    {451, kQueLine451TaxDeducted, kAll, How::kAmount, 0, {}},
    {452, kResCopyQppOverpaymentBeforeClearing, kAll, How::kAmount, 0, {}},
    {453, kQueLine453, kAll, How::kAmount, 0, {}},
    {454, kQueLine454FederalTransfer, kAll, How::kAmount, 0, {}},
    {455, kQueLine455ChildCare, kPWC, How::kAmount, 0,
     {{kNote, kNoteQueChildCareOther}, {kWarn, kWarnChildCareSpouseElsewhere}, {kNote, kNoteChildCareLimit}}},
    {456, kQueLine456MemberCleared, kPWC, How::kAmount, 0, {}},
};
constexpr LineRow kLines459To462[] = {
    {459, kQueLine459, kAll, How::kAmount, 0, {}},
    {460, kQueLine460, kPWC, How::kAmount, 0,
     {{kOpt, kOptQuebecPropertyRefundSpouseClaimed}, {kNote, kNotePropertyTaxesIneligibleClaimProperty}}},
};
constexpr LineRow kLine462[] = {
    {462, kQueLine462, kAll, How::kAmount, 0, {}},
};
// Field 470 has two rows because print and cover write it plainly while e-file needs flags. Their
// modes do not overlap, so a call in a single mode writes the field at most once. The web mode
// gets nothing from this table.
constexpr LineRow kLines470To481[] = {
    {470, kQueLine470, kPC, How::kAmount, 0, {}},
    {474, kQueLine474Refund, kPC, How::kAmount, 0, {}},
    {476, kQueLine476OwnRefundApplied, kPC, How::kAmount, 0, {}},
    {475, kQueLine475BalanceDue, kPC, How::kAmount, 0, {}},
    {477, kQueLine477, kPC, How::kAmount, 0, {}},
    {470, kQueLine470, kE, How::kFlags, 0x402, {}},
};
constexpr LineRow kLines478To481[] = {
    {478, kQueLine478Refund, kAll, How::kAmount, 0, {}},
    {480, kQueLine480AcceleratedRefund, kPCE, How::kAmount, 0, {}},
    {479, kQueLine479BalanceOwing, kAll, How::kAmount, 0, {}},
    {481, kQueLine481AmountSent, kPCE, How::kAmount, 0, {}},
};

// Reads a results entry through Amount, so that the not-computed and empty markers count as zero.
// Sums and tests on entries should use it: a raw c.r value could bring a marker into the
// arithmetic or make an empty line look filled.
int64_t R(const Call& c, int entry) { return Amount(c.r[entry]); }

// The companion text of the first item of code with a non-zero second
// amount; "" when none.
std::string FirstCompanionWithAmount(int32_t person, uint16_t code) {
  // The first GetField restarts the enumeration and the later ones, with mode 0, continue it.
  // CurrentField is shared and changes with each call, so the text is copied into a string at
  // once. It is taken by pointer and length, without relying on a terminator. An item with an
  // amount but no companion text is passed over.
  for (int32_t mode = kFieldRestart; GetField(person, code, mode) != 0; mode = 0)
    if (CurrentField.secondAmount != 0 && CurrentField.companion && CurrentField.companionLength != 0)
      return std::string(CurrentField.companion, CurrentField.companionLength);
  return "";
}

// Gives a text only when the list's summary is kCodeOther, so the caller must have added that code
// beforehand. The accented letters are single-byte escapes. A literal is split after an escape
// where the next letter is a hex digit, as in "ann\xE9" "e", since the escape would otherwise
// swallow that letter.
std::string Description207(const Call& c) {
  if (GetCodeSummary(c.person, kListLine207) != kCodeOther) return "";
  std::string d = "DIVERS";
  const struct {
    bool present;
    const char* text;
  } kinds[] = {
      {R(c, kQueLine100) != 0, "Salari\xE9 \xE0 commissions"},
      {R(c, kResEntry1592) != 0, "Services d'un pr\xE9pos\xE9 aux soins"},
      {R(c, kResRepaidAmountCode4Second) != 0, "Remb. de T4 ann\xE9" "e courante"},
      {R(c, kResUnionDuesSecondAmount) != 0, "Assur. resp. prof. obligatoire"},
      {R(c, kResEntry1430) != 0 || R(c, kResEntry1431) != 0, "D\xE9penses emploi \xE0 l'\xE9tranger"},
      {R(c, kResEntry353) != 0, "T4PS case 36"},
  };
  // There is no break, so the last kind present wins and the table's order is a priority from low
  // to high. With both commissions and the last kind present the text is "T4PS case 36"; with no
  // kind present it stays "DIVERS".
  for (const auto& k : kinds)
    if (k.present) d = k.text;
  return d;
}

// The texts of the repayment codes of line 250.
const char* RepaymentText(int32_t code) {
  // Codes without a fixed text give null, which tells Description250 to go on to the next repaid
  // amount. Code 7 is handled there, because its text is the item's own label.
  switch (code) {
    case 17: return "Pension alimentaire rembours\xE9" "e par ordonnance";
    case 18: return "Cotisations non d\xE9" "duites pension Saskatchewan";
    case 19: return "Cotisations vers\xE9" "es selon une convention de retraite";
    case 20: return "Cotisations volontaires additionnelles \xE0 un RPA";
    case 21: return "Remb. dans l'ann\xE9" "e d'avance sur police d'assurance-vie";
    case 22: return "Versements RPA - prestations viag\xE8res recues";
    case 23: return "Prestations de r\xE9gime de retraite f\xE9" "d\xE9ral avant 1990";
    case 24: return "Prestations de r\xE9gime de retraite recues apr\xE8s 1989";
    case 25: return "Retrait d'un RE\xC9R non transf\xE9r\xE9 \xE0 un RPA";
    case 26: return "Montant inclus au revenu en vertu d'un RE\xC9L";
    default: return nullptr;
  }
}

std::string Description250(const Call& c) {
  std::string d;
  if (GetCodeSummary(c.person, kListLine250) == kCodeOther) {
    // The test on d comes before GetField, so the search stops at the first text found. An item of
    // code 7 with an empty label leaves d empty and the search goes on.
    for (int32_t mode = kFieldRestart; d.empty() && GetField(c.person, kVarRepaidAmount, mode) != 0; mode = 0) {
      const int32_t code = CurrentField.companionChoice;
      if (code == 7) {
        if (CurrentField.label && *CurrentField.label) d = CurrentField.label;
      } else if (const char* text = RepaymentText(code)) {
        d = text;
      }
    }
  }
  // A list without a code gets kCodeOther, and the summary is then read again instead of reusing
  // the earlier result, so that the added code counts in the next test. Any other code skips that
  // branch and returns an empty text.
  if (GetCodeSummary(c.person, kListLine250) == 0) AddCode(c.person, kListLine250, kCodeOther);
  if (GetCodeSummary(c.person, kListLine250) == kCodeOther) {
    if (R(c, kResRepaidAmountCode5) != 0) return "Pr\xEAt \xE0 un actionnaire";
    if (!d.empty()) return d;
    d = FirstCompanionWithAmount(c.person, kVarOtherPropExpense);
    if (d.empty()) d = FirstCompanionWithAmount(c.person, kVarOtherDeduction);
    if (d.empty()) d = "DIVERS";
  }
  return d;
}

// Fields 15, 224 and mark 2231: the payee of the support payments.
void SupportPayee(const Call& c) {
  // The first related party with a qualifying payment supplies the name and the number, and named
  // keeps later ones from writing them again. The loop still runs to the end, because any
  // qualifying party can set the intervention flag for mark 2231.
  bool named = false;
  bool intervention = false;
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionRelatedParties, m); m = kSectionNext) {
    bool paid = false;
    // Both flags matter: restart begins at the first item, and in-section limits the walk to the
    // related party now loaded. Each later call must repeat the in-section flag. One item of code
    // 1, 4 or 7 is enough to count the party as paid.
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(c.person, kVarAlimonyPaid, mode) != 0;
         mode = kFieldInSection) {
      const int32_t code = CurrentField.companionChoice;
      if (code == 1 || code == 4 || code == 7) {
        paid = true;
        break;
      }
    }
    if (!paid) continue;
    if (!named) {
      if (c.P()) {
        // strnlen limits each name to 30 characters and also stops the read there if the text has
        // no terminator within that length.
        const std::string first(SectionValues.texts[kSlotFirstNameR], strnlen(SectionValues.texts[kSlotFirstNameR], 30));
        const std::string last(SectionValues.texts[kSlotLastNameR], strnlen(SectionValues.texts[kSlotLastNameR], 30));
        PutText(15, (first + " " + last).c_str());
      }
      if (c.In(kPC)) PutSinText(224, SectionValues.texts[kSlotSinRp]);
      named = true;
    }
    if (SectionValues.integers[kSlotIntervention] == 1) intervention = true;
  }
  if (c.E() && intervention) PutMark(2231);
}

// TIA 2967, 2965, 2966: the employer of an additional deduction.
void AdditionalDeductionEmployers(const Call& c) {
  // Each section with an employer name can give one segment. Its code comes from the first
  // additional deduction in that section, as GetField is called once with restart. Companion
  // choices other than 1, 4 and 6 write nothing, and two sections with the same choice write the
  // same code twice.
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionAddDeductions, m); m = kSectionNext) {
    const std::string employer = SectionValues.texts[kSlotEmployerName];
    if (employer.empty()) continue;
    if (GetField(c.person, kVarAddDeduction, kFieldRestart | kFieldInSection) == 0) continue;
    const char* code = nullptr;
    switch (CurrentField.companionChoice) {
      case 1: code = "2967"; break;
      case 4: code = "2965"; break;
      case 6: code = "2966"; break;
      default: break;
    }
    // The employer's name is the user's text: the segment writer blanks its
    // separators and control bytes.
    if (code) WriteX12Segment(kSegTIA, code, "", employer.c_str(), nullptr);
  }
}

// Line 234 in the transmission: the corporation's name, the loss and the
// loan of the business investment losses.
void BusinessInvestmentLossItems(const Call& c) {
  // Two sources feed the same items: capital property first, then slips. The three flags let each
  // of 2341, 234A and 234B go out at most once, so a slip only supplies what the properties left
  // unwritten. 2341 comes from the properties alone.
  bool named = false;
  bool lossWritten = false;
  bool loanWritten = false;
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionCapitalProperty, m); m = kSectionNext) {
    // The section is copied, not referenced, because GetField is called below while these values
    // are still needed. The copy keeps them tied to this property whatever happens to the shared
    // area.
    const SectionArea s = SectionValues;
    const int32_t kind = s.integers[kSlotCapitalGainKind];
    if (kind != 8 && kind != 22) continue;
    int64_t loan = 0;
    int64_t loanSecond = 0;
    // The loan is saved in locals before the corporation's name is looked up, because that second
    // GetField replaces the contents of CurrentField.
    if (GetField(c.person, kVarBusinessLoan, kFieldRestart | kFieldInSection) != 0) {
      loan = CurrentField.amount;
      loanSecond = CurrentField.secondAmount;
    }
    // A property counts if its loan has a positive second amount or if it was not sold at a gain.
    // Proceeds of $1,000 less expenses of $100 and a cost of $1,500 give -$600, so it passes, and
    // without a stock option benefit the loss below comes to $600.
    if (!(loanSecond > 0 || s.amounts[kSlotProceeds] - s.amounts[kSlotExpenses] - s.amounts[kSlotAcb] <= 0)) continue;
    if (!named && s.integers[kSlotAbilDetails] == 1 &&
        GetField(c.person, kVarCorpName, kFieldRestart | kFieldInSection) != 0 && CurrentField.valueLength != 0) {
      // The name is the user's text: the segment writer blanks separators.
      const std::string name(CurrentField.value, CurrentField.valueLength);
      WriteX12Segment(kSegTIA, "2341", "", name.c_str(), nullptr);
      named = true;
    }
    const int64_t loss = s.amounts[kSlotStockOption] - s.amounts[kSlotProceeds] + s.amounts[kSlotExpenses] +
                         s.amounts[kSlotAcb];
    // A zero loss does not set the flag, so a later property or a slip can still supply 234A. The
    // loan below follows the same rule.
    if (!lossWritten && loss != 0) {
      WriteTiaNumber("234A", loss, nullptr);
      lossWritten = true;
    }
    if (!loanWritten && loan != 0) {
      WriteTiaNumber("234B", loan, nullptr);
      loanWritten = true;
    }
  }
  int64_t a = 0, b = 0, cAmount = 0;
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionSlips, m); m = kSectionNext) {
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(c.person, kVarBusInvLoss, mode) != 0;
         mode = kFieldInSection) {
      switch (CurrentField.companionChoice) {
        case 1: a = CurrentField.amount; break;
        case 2: b = CurrentField.amount; break;
        case 3: cAmount = CurrentField.amount; break;
        case 4:
          if (!loanWritten) {
            WriteTiaNumber("234B", CurrentField.amount, nullptr);
            loanWritten = true;
          }
          break;
        default: break;
      }
    }
    // With 900 under code 3, 200 under code 1 and 50 under code 2 the loss is 900 - 200 + 50 =
    // 750. It is written only if no property has already given a loss.
    const int64_t loss = cAmount - a + b;
    if (loss != 0 && !lossWritten) {
      WriteTiaNumber("234A", loss, nullptr);
      lossWritten = true;
    }
  }
}

}  // namespace

// Works down the return in line order: tables for the plain lines, with the marks, codes, texts
// and e-file details written between them. The tables are cut into small pieces for that reason,
// so moving a row to another table changes where its field comes in the output.
void WriteDeductionSection(const Call& c) {
  const int64_t* r = c.r;
  WriteRows(c, kLine205);
  if (c.P() && R(c, kResEntry518) != 0) PutMark(2102);
  WriteRows(c, kLine212);
  if (c.In(kPCE) && R(c, kQueLine207EmploymentDeductions) != 0) {
    if (GetCodeSummary(c.person, kListLine207) == 0) AddCode(c.person, kListLine207, kCodeOther);
    const std::string d = Description207(c);
    WriteLineCodes(206, 2071, kListLine207, 2, d.c_str(), c.mode, 30);
  }
  WriteRows(c, kLines214To250);
  if (c.In(kPCE) && R(c, kQueLine250OtherDeductions) != 0) {
    const std::string d = Description250(c);
    WriteLineCodes(249, 2491, kListLine250, 2, d.c_str(), c.mode, 70);
  }
  if (c.P()) PutAmount2(215, 2215, R(c, kResEntry331));
  WriteRows(c, kLine252);
  if (c.E() && R(c, kResRepaidAmountCode291640) != 0) {
    cTiaPrefix prefix('F');
    WriteTiaNonZero("5479", R(c, kResCopyEmploymentInsuranceRepayment), nullptr);
  }
  if (R(c, kQueLine225SupportPaymentsDeductible) != 0) SupportPayee(c);
  WriteRows(c, kLines225To231);
  if (c.E()) {
    cTiaPrefix prefix('F');
    const int64_t charges = CurInputAmounts[kIdAmountIntCarCharge] + R(c, kResFedInvestFeesCodes1) +
                            R(c, kQueForm39000Line107CarryingChargesAbove) + R(c, kResForeignIncomeAddedTp1);
    PutAmount(9913, std::min(R(c, kLine221CarryingCharges), charges));
  }
  if (c.In(kPCE)) PutAmount(233, Amount(c.p.QueLine233));
  const bool mark235 = R(c, kResEntry1042) != 0;
  if (c.In(kPC) && mark235) PutMark(235);
  // The override call is made in every mode, with a computed value of 1 only in print when the
  // entry is set. The conditional operator binds more loosely than &&, so the whole test before
  // the question mark decides between 1 and 0.
  PutMarkByOverride(235, kFormTP1, c.P() && mark235 ? 1 : 0);
  WriteRows(c, kLine234);
  if (c.E() && R(c, kQueLine234) != 0) BusinessInvestmentLossItems(c);
  const int64_t line236 = R(c, kQueLine236ResidencePeriodDeduction);
  WriteAmount(c, 236, line236, How::kAmount, 0);
  if (c.E() && line236 != 0) CalcResidencePeriodDeduction(1, 8);
  WriteRows(c, kLine241);
  if (c.E()) {
    cTiaPrefix prefix('F');
    PutAmount(6786, R(c, kResEntry151));
    if (R(c, kLine122PartnershipIncome) != 0 || R(c, kLine126NetRentalIncome) != 0)
      PutAmount(5354, R(c, kResPartnershipLimitedLossCode2));
    PutAmount(6765, R(c, kResPartnershipSlipTotal));
    PutAmount(6782, R(c, kResEntry842));
  }
  WriteRows(c, kLines274To260);
  // A negative net income is shown as zero: -$500 becomes 0. Print writes that zero explicitly,
  // while the other modes leave the field out. The value is kept because page Q03 opens with it.
  const int64_t line275 = FloorAtZero(R(c, kQueLine275NetIncome));
  c.P() ? PutAmountAlways(275, line275) : PutAmount(275, line275);
  if (c.E()) {
    cTiaPrefix prefix('F');
    PutAmount(231, R(c, kLine231ClergyResidenceDeduction));
    PutAmount(5351, R(c, kResOtherDeductionsComponentSubtractedBenefits) + R(c, kResRepaidAmountCode3));
    PutAmount(5359, R(c, kResRepaidAmountCode5Second));
  }
  if (c.P()) {
    BeginPage("Q03", 0, 0);
    PutAmount(275, line275);
  }
  WriteRows(c, kLines276To287);
  if (c.P()) PutAmount2(279, 2279, FloorAtZero(R(c, kQueLine279)));
  // The losses of other years deducted on lines 289 and 290 are filed with
  // the years they come from.
  WriteRows(c, kLines287To289);
  if (c.E() && R(c, kQueLine289) != 0) CarryNonCapitalLosses(kCarryEfile);
  WriteRows(c, kLine290);
  if (c.E() && R(c, kQueLine290) != 0) CarryNetCapitalLosses(kCarryEfile);
  WriteRows(c, kLine292);
  if (c.E()) {
    cTiaPrefix prefix('F');
    PutAmount(251, R(c, kLine251LimitedPartnershipLosses));
    PutAmount(252, R(c, kLine252NonCapLosses));
  }
  WriteRows(c, kLines293To297);
  if (c.E() && R(c, kQueLine293DeductionExemptIncome) != 0) {
    // Written before the prefix object is created, so 2931 goes out without the F prefix while
    // 5363 below carries it. Swapping the two statements would change the item's code.
    PutAmount(2931, R(c, kResIndianExemptIncomeCode22) + R(c, kResIndianExemptIncomeCode20));
    cTiaPrefix prefix('F');
    // Collects the exempt income entries other than codes 20 and 22, which went into 2931 just
    // above. Keeping the two groups apart prevents an amount from being sent in both items.
    int64_t exempt = 0;
    for (int entry : {kResIndianExemptIncomeCode12, kResIndianExemptIncomeCode9, kResIndianExemptIncomeCode8,
                      kResIndianExemptIncomeCode7, kResIndianExemptIncomeCode3, kResOtherExemptIncome,
                      kResIndianExemptIncomeCleared, kResIndianExemptIncomeCode17, kResIndianExemptIncomeCode5,
                      kResIndianExemptFishing})
      exempt += R(c, entry);
    PutAmount(5363, exempt);
  }
  WriteRows(c, kLines295To297);
  if (R(c, kQueLine297SumDeductionAmounts) != 0) {
    if (c.In(kPCE)) WriteLineCodes(296, 2961, kListLine297, 2, "", c.mode, 30);
    if (c.E()) {
      PutAmount(2962, R(c, kResClearedBankruptcyKind3));
      PutAmount(2963, R(c, kResQueSecurityOptionsDeduction) - R(c, kResEntry371));
      PutAmount(2964, R(c, kResDeductionAmountTp1Line1848));
      AdditionalDeductionEmployers(c);
    }
  }
  WriteRows(c, kLine298);
  // A negative taxable income counts as zero. Print and web write the field even then; cover and
  // e-file go through PutAmountFlags instead.
  const int64_t line299 = FloorAtZero(R(c, kQueLine299TaxableIncome));
  if (c.In(kPW)) {
    PutAmountAlways(299, line299);
  } else {
    PutAmountFlags(299, line299, 0x400);
  }
  if (c.E()) {
    cTiaPrefix prefix('F');
    PutAmount(320, R(c, kResCopyTuitionFees));
  }
  (void)r;
}

void WriteTaxSection(const Call& c) {
  WriteRows(c, kLines350To356);
  const int64_t line358 = R(c, kQueLine358);
  // The sign is turned only when the mode is exactly web: $1,200 is passed as -$1,200. The test
  // compares the whole mode instead of calling c.W(), so a mode with a further letter set keeps
  // the positive amount.
  WriteAmount(c, 358, c.mode == kW ? -line358 : line358, How::kAmount, 0);
  WriteRows(c, kLines373To389);
  if (c.E() && R(c, kQueLine389DonationCredit) != 0) WriteTiaNonZero("389A", R(c, kResQueDonationsCarryForward), nullptr);
  const int64_t line395 = R(c, kQueLine395TotalCreditAmounts);
  if (c.In(kPWE)) PutAmountFlags(395, line395, 0x402);
  if (c.In(kPW)) PutAmount(395, line395);
  if (c.In(kPWC)) PutAmountAlways(399, R(c, kQueLine399CreditsAmount));
  if (c.E() && R(c, kResProvForeignTaxCredit) != 0) {
    // Replaces a zero by 1, so a foreign tax item still carries a non-zero amount when its own
    // entry is empty. The enclosing test makes sure there is a provincial foreign tax credit to
    // report at all.
    auto always = [](uint16_t field, int64_t amount) { PutAmountAlways(field, amount != 0 ? amount : 1); };
    {
      // The inner block ends the E prefix before the F prefix is created, so the two are never in
      // force together. Only item 4091 belongs to the first.
      cTiaPrefix prefix('E');
      always(4091, R(c, kResFedForeignTaxCredit));
    }
    cTiaPrefix prefix('F');
    always(431, R(c, kResFedForeignTaxCreditFigure));
    always(433, R(c, kResNumeratorForeignTaxRatio));
  }
}

namespace {

// The retroactive payments of other years reach $300.00 in principal or in
// interest.
bool RetroactivePaymentsOfOtherYears(const Call& c) {
  // The section count gives a quick way out when there are no entries. Principal and interest are
  // totalled over all sections but tested separately: $200 of principal with $150 of interest is
  // not enough, while exactly $300 of either is.
  if (c.p.sectionCounts[kSectionRetroactive] == 0) return false;
  int64_t principal = 0;
  int64_t interest = 0;
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionRetroactive, m); m = kSectionNext) {
    if (SectionValues.integers[kSlotReceipt] + kReceiptYearBase == TaxYear) continue;
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(c.person, kVarPrincipal, mode) != 0;
         mode = kFieldInSection)
      principal += CurrentField.amount;
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(c.person, kVarInterestRetro, mode) != 0;
         mode = kFieldInSection)
      interest += CurrentField.amount;
  }
  return principal >= kRetroactiveThreshold || interest >= kRetroactiveThreshold;
}

// The municipal political contributions of the first credit entry for
// Quebec.
int64_t MunicipalContributions(const Call& c) {
  // Province 0 means that the entry follows the province of residence. The first entry that
  // resolves to Quebec ends the search even if its amount is zero; later entries are not added.
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionCredits, m); m = kSectionNext) {
    const int32_t province = SectionValues.integers[kSlotProvCredit];
    const bool quebec = province == 1 || (province == 0 && c.Value(kIdValueProvResidence) == kProvinceQuebec);
    if (quebec) return SectionValues.amounts[kSlotPoliticMun];
  }
  return 0;
}

int64_t OtherCreditTotal(const Call& c, int32_t code) {
  int64_t total = 0;
  for (int32_t mode = kFieldRestart; GetField(c.person, kVarOtherCreditQ, mode) != 0; mode = 0)
    if (CurrentField.companionChoice == code) total += CurrentField.amount;
  return total;
}

// The default 2 means no mark. Each entry with authorisation 3 replaces the value, so the last one
// decides. If a representative's consent is set but no year option was entered, the value becomes
// 1. The entry count is what tells an omitted option from one entered as zero.
bool RepresentativeMark(const Call& c) {
  int32_t v = 2;
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionAuthorisationEntries, m); m = kSectionNext) {
    if (SectionValues.integers[kSlotAuthorize] != 3) continue;
    v = SectionValues.integers[kSlotConsentYears];
    if (SectionValues.integers[kSlotConsentRep] != 0 && SectionValues.integerCounts[kSlotConsentYears] == 0) v = 1;
  }
  return v == 1 || v == 3 || v == 4;
}

}  // namespace

// The setup's number for field 471: its last 13 characters at most, in
// groups of five from the right separated by blanks ("123 45678 90123").
std::string GroupedSetupNumber(const char* number, size_t size) {
  // strnlen stops at size, so the buffer needs no terminator. An empty number gives an empty
  // string.
  const size_t length = strnlen(number, size);
  const size_t start = length > 13 ? length - 13 : 0;
  std::string out;
  for (size_t i = start; i < length; ++i) {
    // length - i is the number of characters still to come, so a blank falls wherever a multiple
    // of five remains. With 13 characters that is at 10 and at 5 left, which leaves a first group
    // of three. The test on start prevents a leading blank when the length is itself a multiple of
    // five, such as 10.
    if (i != start && (length - i) % 5 == 0) out += ' ';
    out += number[i];
  }
  return out;
}

namespace {

// Print and cover share the first block; the fields after the early return are for the cover
// alone. Web and e-file calls write nothing here. The phone setting selects home for 1, office for
// 2 and both for 3 or 4; any other value prints neither.
void Signature(const Call& c) {
  const uint32_t printPhone = c.Value(kIdValuePrintPhone);
  const bool office = printPhone == 2 || printPhone == 3 || printPhone == 4;
  const bool home = printPhone == 1 || printPhone == 3 || printPhone == 4;
  if (c.In(kPC)) {
    PutDateOrToday(33);
    if (office) PutPhoneNumber(499, c.Text(kIdTextPhoneOffice), 1499, c.C());
    if (home) PutPhoneNumber(498, c.Text(kIdTextPhone), 0, c.C());
    PutText(45, (std::string("i") + VersionText).c_str());
  }
  if (!c.C()) return;
  if (RepresentativeMark(c)) PutMark(514);
  if (KeyWord(c.p.keyArea, kKeyAA9PageCount) != 0) PutMark(1599);
  PutDateOrToday(190);
  if (office) PutText(192, c.Text(kIdTextPhoneOffice));
  if (home) PutText(191, c.Text(kIdTextPhone));
}

}  // namespace

void WriteCreditSection(const Call& c) {
  if (c.P()) BeginPage("Q04", 0, 0);
  // The Quebec return's share for Quebec, with the user's MultiJurisOV
  // shares as the provincial tax dispatch settled them.
  const bool b = c.p.MultiJurisFlag != 0 && (c.p.AllocationSharesUsed[1][kProvinceQuebec] > 0.0 ||
                                             c.Value(kIdValueProvResidence) == kProvinceQuebec);
  const int64_t line401 = R(c, kQueLine401TaxTaxableIncome);
  if (c.In(kPCE)) PutMarkByOverride(403, kFormTP1, b && line401 > 0 ? 1 : 0);
  WriteAmount(c, 401, line401, How::kAmount, 0);
  if (c.E() && line401 == 0 && R(c, kQueLine299TaxableIncome) > 0) WriteTiaNumber("401A", 1, nullptr);
  if (!b) {
    const int64_t line406 = R(c, kQueLine399CreditsAmount);
    if (c.In(kPW)) PutAmountAlways(406, line406);
    if (c.P() && R(c, kResQueTaxAdjustmentsEntered) == 0 && R(c, kResProvForeignTaxCredit) == 0)
      PutAmountAlways(406, line406);
    if (c.In(kPWE)) PutAmountAlways(413, R(c, kQueLine413));
    int64_t credit = c.p.PoliticalCredits[1];
    if (credit != 0) {
      // The override can replace the credit through the pointer, so it must be read before either
      // use. It is consulted only when a credit was computed.
      GetLineOverride(kFormTP1, 414, &credit);
      if (c.In(kPWC)) PutAmountAlways(414, credit);
      if (c.E()) {
        // The item reports contributions, not the credit, and stops at the cap: $550 is sent as
        // $400. Municipal contributions go out separately in 4142, without a cap here.
        PutAmount(4141, std::min(Amount(c.r[kExtPoliticalByJurisdiction + 1]), kPoliticalCap));
        PutAmount(4142, MunicipalContributions(c));
      }
    }
    WriteAmount(c, 415, R(c, kQueLine415DividendTaxCredit), How::kAmount, 0);
  }
  if (c.In(kPCE) && RetroactivePaymentsOfOtherYears(c)) {
    PutMark(404);
    // Besides the mark, this changes the person's record by adding one to a reason counter. The
    // section is therefore not a pure writer, and the counter moves in print and cover calls as
    // well as in e-file.
    c.p.EfileReasons[kEfileQuebec][kReasonClaimingRetroactivePaymentsTp766] += 1;
  }
  WriteRows(c, kLines422To425);
  if (c.E() && R(c, kQueLine424Credit) != 0) {
    cTiaPrefix prefix('F');
    PutAmount(413, R(c, kLine413LabourSponsoredFunds));
  }
  for (const LineRow& row : kLines425To432) {
    if (!c.In(row.modes)) continue;
    if (row.field == 430) {
      PutAmountIndexed(430, R(c, kQueLine430), kFlagNegativeAllowed, -1);
    } else {
      WriteAmount(c, row.field, R(c, row.entry), row.how, row.flags);
    }
  }
  if (const char* date = c.p.QueRegistrationDateText) {
    // Skips the first two characters: a text of "20190614" is shown as "190614". The length test
    // keeps the pointer inside the string and avoids an empty field. E-file sends the whole text
    // instead.
    if (c.In(kPWC) && std::strlen(date) > 2) PutText(437, date + 2);
    // The date is the user's text: the segment writer blanks separators.
    if (c.E() && *date) WriteX12Segment(kSegTIA, "437", date, nullptr);
  }
  WriteRows(c, kLines438To447);
  if (c.In(kPCE) && R(c, kQueLine445QppContributionsPayable) != 0 && c.Value(kIdValuePensionElectOV) == 1 &&
      R(c, kLine373SelfEmploymentEarnings) != 0)
    PutMark(444);
  WriteRows(c, kLines446To447);
  if (c.In(kPCE) && R(c, kQueLine447) == 0) WriteLineCodes(449, 0, kListLine449, 1, nullptr, c.mode, 30);
  const int64_t line450 = R(c, kQueLine450Total);
  c.W() ? PutAmountAlways(450, line450) : PutAmountFlags(450, line450, 0x402);
  WriteRows(c, kLines451To456);
  if (c.E() && R(c, kQueLine459) != 0) {
    PutAmount(4591, R(c, kResEntry381));
    PutAmount(4592, R(c, kResBase7RebateReduction));
    PutAmount(4593, FloorAtZero(R(c, kResEntry772) - R(c, kResEntry23)));
    // TIA 4595: the QST registration number of the rebate, which the
    // e-filing check keeps only when it is well formed (a malformed one
    // refuses the return, so it never reaches a segment).
    if (const char* qst = CurrentRecord().QstRegistrationText)
      WriteX12Segment(kSegTIA, "4595", "", qst, nullptr);
  }
  WriteRows(c, kLines459To462);
  if (c.C() && c.Value(kIdValuePreparerCode) == kPreparerDiscounter) PutText(501, "1");
  WriteRows(c, kLine462);
  if (c.In(kPCE)) WriteLineCodes(461, 4611, kListLine461, 2, nullptr, c.mode, 30);
  if (c.E()) {
    if (R(c, kResEntry473) != 0) PutAmount(4625, R(c, kResEntry1077));
    if (R(c, kQueLine462) != 0) {
      // The total of the matching credit entries is multiplied by five before it is sent: $40.00
      // entered under code 1 goes out as $200.00 in 4626. Code 5 does the same for 4627.
      WriteTiaNonZero("4626", 5 * OtherCreditTotal(c, 1), nullptr);
      WriteTiaNonZero("4627", 5 * OtherCreditTotal(c, 5), nullptr);
    }
  }
  const int64_t line465 = R(c, kQueLine465TotalPaymentsCredits);
  if (c.In(kP | kE)) PutAmountFlags(465, line465, 0x402);
  if (c.W()) PutAmountAlways(465, line465);
  if (c.P()) PutAmountAlways(2465, line465);
  WriteRows(c, kLines470To481);
  if (c.C()) PutText(471, GroupedSetupNumber(FilerNumberText, sizeof FilerNumberText).c_str());
  WriteRows(c, kLines478To481);
  if (c.In(kPW) && R(c, kQueLine478Refund) == 0 && R(c, kQueLine479BalanceOwing) == 0) PutAmountAlways(479, 0);
  Signature(c);
}

void WriteClosingItems(const Call& c) {
  if (!c.E()) return;
  const bool residentQuebec = c.Value(kIdValueProvResidence) == kProvinceQuebec;
  const bool line101 = R(c, kQueLine101EmploymentIncome) != 0 || R(c, kResIndianExemptIncomeCleared) != 0;
  const int64_t cap = YearParams.QppMaxPensionableEarnings;
  // Letters number the slips in the output, not in the client data. The letter moves on only after
  // a slip has written something, so a slip without items leaves no gap: if the second of three
  // slips is empty, the third gets B.
  char letter = 'A';
  int slips = 0;
  int withoutEarnings = 0;
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionEmployment, m); m = kSectionNext) {
    ++slips;
    const SectionArea& s = SectionValues;
    // Employment items stop after D, but the loop continues, because slips and withoutEarnings
    // must cover every slip for the test after it.
    const bool room = letter <= 'D';
    bool wrote = false;
    const int32_t where = s.integers[kSlotProvEmploy];
    const bool quebec = where == 1 || (where == 0 && residentQuebec);
    const int32_t exempt = s.integers[kSlotExempt];
    const bool exemptSlip = exempt == 1 || exempt == 2;
    if (quebec) {
      // The entry count separates a Releve 1 amount entered as zero from one left blank. An
      // entered zero is kept; only a blank falls back to the T4 amount.
      const int64_t amount = s.amountCounts[kSlotReleve1] != 0 ? s.amounts[kSlotReleve1] : s.amounts[kSlotT4];
      if (room && line101 && amount != 0) {
        WriteTiaNumber(ItemCode(101, letter), amount, nullptr);
        wrote = true;
      }
      const int32_t amended = s.integers[kSlotAmended];
      if (room && (amended == 2 || amended == 3)) {
        WriteTiaNumber(ItemCode(101, letter, "1"), 1, nullptr);
        wrote = true;
      }
      const bool qppEarnZero = s.amountCounts[kSlotQppEarn] != 0 && s.amounts[kSlotQppEarn] == 0;
      // Any one of three cases counts the slip as without pensionable earnings: earnings entered
      // as zero, an exempt slip, or no income and no earnings while the person has cleared exempt
      // income. The count does not depend on room, so slips past D are included.
      if (qppEarnZero || exemptSlip ||
          (amount == 0 && s.amounts[kSlotQppEarn] == 0 && R(c, kResIndianExemptIncomeCleared) != 0))
        ++withoutEarnings;
      const int64_t contributions = s.amounts[kSlotCppDed] + s.amounts[kSlotQppDed];
      if (room && R(c, kQueLine98QppContributionsDeducted) != 0 && contributions != 0) {
        WriteTiaNumber(ItemCode(98, letter), contributions, nullptr);
        wrote = true;
        const bool ofAge = c.p.age > 18 || (c.p.age == 18 && R(c, kLine308CppQppContributions) != 0);
        if (!exemptSlip && ofAge) {
          // Falls back from the most specific figure to the least: QPP earnings, CPP earnings, the
          // Releve 1 amount for a Quebec resident, then the T4 amount. The counts are tested, not
          // the amounts, so an entered zero ends the search.
          int64_t earnings = s.amounts[kSlotT4];
          if (s.amountCounts[kSlotQppEarn] != 0) {
            earnings = s.amounts[kSlotQppEarn];
          } else if (s.amountCounts[kSlotCppEarn] != 0) {
            earnings = s.amounts[kSlotCppEarn];
          } else if (s.amountCounts[kSlotReleve1] != 0 && residentQuebec) {
            earnings = s.amounts[kSlotReleve1];
          }
          earnings = std::min(earnings, cap);
          // Sent only when it adds something to the income already reported. With a maximum of
          // $60,000 and income of $50,000, earnings of $48,000 are sent; earnings of $50,000
          // repeat the income, and $75,000 is cut to the maximum, so neither is.
          if (earnings != 0 && earnings != amount && earnings != cap)
            WriteTiaNonZero(ItemCode(981, letter), earnings, nullptr);
        }
      }
      if (room && R(c, kQueLine451TaxDeducted) != 0 && s.amounts[kSlotPit] != 0) {
        WriteTiaNumber(ItemCode(451, letter), s.amounts[kSlotPit], nullptr);
        wrote = true;
      }
    }
    // Outside the Quebec test on purpose of scope: pension plan contributions are reported for a
    // slip of any province, so a slip from elsewhere can also use up a letter.
    if (room && s.amounts[kSlotRppT4] != 0) {
      WriteTiaNumber(ItemCode(205, letter), s.amounts[kSlotRppT4], nullptr);
      wrote = true;
    }
    if (wrote) ++letter;
  }
  // Needs every slip to be without earnings. Only Quebec slips are counted as such, so a single
  // slip from another province keeps the item out, as does having no slips at all.
  if (slips > 0 && withoutEarnings == slips) WriteTiaNumber("981E", 1, nullptr);
  // Passes on the first unused letter, so the pension slips continue the sequence without reusing
  // an employer's. After four lettered employment slips it is already E, past the pension slips'
  // last letter. The call comes before the F prefix is created, which would otherwise apply to
  // these items too.
  SlipTaxItems(c, letter);

  cTiaPrefix prefix('F');
  // The entry is negated and floored, so a loss of $8,000 held as -8,000 is sent as 8,000 and a
  // profit becomes zero.
  if (c.Value(kIdValueHobbyFarm) == 1) PutAmount(5495, FloorAtZero(-R(c, kResFedNetFarmingIncomeRestricted)));
  if (R(c, kLine214ChildCare) != 0) {
    PutAmount(9903, R(c, kResChildCareExpensesChildrenUnder));
    PutAmount(9972, R(c, kResChildCareExpensesChildrenDisability));
    PutAmount(9971, R(c, kResChildCareExpensesChildren7));
  }
  if (R(c, kLine349Donations) != 0) {
    PutAmount(340, R(c, kLine340DonationsClaimedKinds));
    PutAmount(342, R(c, kLine342DonationsClaimedKind));
  }
  (void)kIdValueAlone;
}

}  // namespace quereturn
