/*
 * Adds up the partner income, partner expenses and adjustments of a statement section and,
 * separately, its labour costs, and prints or files the lines on the way. The output bits and the
 * writer decide only what is written; the sums come out the same without a writer. The partnership
 * routine starts from the capital cost allowance and vehicle figures and adds the entries of the
 * passes chosen by a bit mask. The labour routine reads the fields of each group and then returns
 * to the group's heading to find the next. Both search the open section and leave the reading
 * position moved.
 */
#include "statements/partnership.h"

#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/idtext.h"
#include "common/money.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/docentries.h"
#include "statements/netincome.h"

namespace {

// Client-data variables of the statement section.
constexpr uint16_t kVarPartnerIncome = 12881;    // Partner-Inc
constexpr uint16_t kVarPartnerExpenses = 12882;  // Partner-Exp
constexpr uint16_t kVarAdjustments = 12733;      // Adjustments
constexpr uint16_t kVarLabourCosts = 13600;      // Labour-Costs, heading a group
// The fields of a Labour-Costs group.
constexpr uint16_t kVarLabourType = 13601;
constexpr uint16_t kVarWorker = 13602;
constexpr uint16_t kVarWorkerAddress = 13603;  // Address.work
constexpr uint16_t kVarWorkerPostCode = 13604;  // PostCode.wk
constexpr uint16_t kVarWorkerSin = 13605;
constexpr uint16_t kVarWorkerQst = 13606;
constexpr uint16_t kVarPersonalClaim = 13743;  // Exp%Claim

// Positions among the section's values.
constexpr int kCodeBusiness = 2;   // Business: the statement type among the section's integers

// Client texts and codes of the identification.
constexpr int kIdTextPhoneOffice = 7;  // Phone-office
constexpr int kIdCodePrintPhone = 35;  // Print-Phone

constexpr uint32_t kPrintOutput = kStmtOutFederalPage | kStmtOutQuebecPage;
constexpr uint32_t kQuebecOutput = kStmtOutQuebecPage | kStmtOutQuebecFiling | kStmtOutQuebecSummary;

// Layouts of the partnership lines.
constexpr uint16_t kFederalGroup = 1300;
constexpr uint16_t kFederalText = 830;
constexpr uint16_t kFederalAmount = 831;
constexpr uint16_t kFederalCode = 1301;
constexpr uint16_t kQuebecGroup = 1420;
constexpr uint16_t kQuebecText = 4851;
constexpr uint16_t kQuebecLineNumber = 4852;
// Offsets are added to the statement's quebecFieldBase: with a base of 1000 the amounts go to
// field 1485 and the total to 1490.
constexpr int32_t kQuebecAmountOffset = 485;
constexpr int32_t kQuebecTotalOffset = 490;
constexpr uint16_t kRentalText = 3731;
constexpr int32_t kRentalAmountOffset = 373;
// The Quebec form has numbered lines 485 to 487 on paper and filing
// elements 485 to 488; lines beyond them are summed but not written.
constexpr int32_t kFirstQuebecLine = 485;
constexpr int32_t kLastPrintedLine = 487;
constexpr int32_t kLastFiledLine = 488;
// Starting value of the line counter for layouts without numbered lines. It lies above both
// limits, so the comparisons with 487 and 488 fail and no number is written.
constexpr int32_t kNoLines = 999;
constexpr uint16_t kAdjustmentCodeList = 76;
constexpr int32_t kProgramAdjustmentCode = 5;  // kept out of program-farming statements

// Page A92.
constexpr char kLabourPage[3] = {'A', '9', '2'};
constexpr int kFormCountLabour = 138;
constexpr uint16_t kLabourGroup = 1000;
constexpr int kMaxFiledWorkers = 13;     // suffixes 1 to 9 and A to D
constexpr int kWorkersBeforeDiagnostic = 12;  // the diagnostic starts above 12 though 13 are filed

constexpr int32_t kStatementTypeRental = 7;

bool IsFarmingOrFishing(const StatementWork& w) { return w.farming || w.fishing; }

// Gives 0 when the section has no integers; LabourPrefix treats that like any unlisted type.
int32_t StatementType(cClientDoc* doc) {
  const int32_t* codes = doc->SectionIntegers();
  return codes ? codes[kCodeBusiness] : 0;
}

bool Present(cClientDoc* doc, uint16_t code) { return stmtread::First(doc, code); }

// The text of the item just found, bounded by its length.
std::string ItemText(const FieldValue& f) { return std::string(f.text); }

// The companion text may lack a terminator, so the copy stops at companionLength or at the first
// zero byte, whichever comes first.
std::string CompanionText(const FieldValue& f) {
  return f.companion ? std::string(f.companion, strnlen(f.companion, f.companionLength)) : std::string();
}

// The first value of code in the group the document has open, as text.
std::string GroupText(cClientDoc* doc, uint16_t code) {
  if (!doc->FindField(code, kFindRestart | kFindInGroup)) return std::string();
  return ItemText(*doc->CurrentItem());
}

// Sets the writer's code prefix for the scope and puts the one held before
// back on every way out.
class CodePrefixScope {
 public:
  // A null writer makes the whole scope do nothing, which lets the caller create it
  // unconditionally. The writer is handed the pointer itself as an integer, so the prefix text
  // must outlive the scope; the literals of LabourPrefix do.
  CodePrefixScope(cFormWriter* w, const char* prefix) : w_(w) {
    if (w_) previous_ = w_->SetState(reinterpret_cast<uintptr_t>(prefix));
  }
  ~CodePrefixScope() {
    if (w_) w_->SetState(previous_);
  }
  // A copy would put the earlier prefix back a second time, possibly over one set since.
  CodePrefixScope(const CodePrefixScope&) = delete;
  CodePrefixScope& operator=(const CodePrefixScope&) = delete;

 private:
  cFormWriter* w_;
  uintptr_t previous_ = 0;
};

const char* LabourPrefix(int32_t type) {
  switch (type) {
    case 7: return "V";
    case 4: case 5: case 8: case 17: case 18: case 23: case 24: return "";
    default: return "W";
  }
}

}  // namespace

// Bits 0, 1 and 2 of passes select income, expenses and adjustments. A pass that is not selected
// still returns its starting amount: with passes 2, income holds just the vehicle recapture. Null
// c1 or c2 count as all zeros, and each of the three result pointers may be null.
void SumPartnershipAmounts(cStatementSet* set, uint32_t passes, uint32_t output, int64_t* income, int64_t* expenses,
                           int64_t* adjustments, const CcaTotals* c1, const VehicleTotals* c2, bool programFarming,
                           bool scheduleOnly) {
  static const CcaTotals kNoCca{};
  static const VehicleTotals kNoVehicles{};
  const CcaTotals& cca = c1 ? *c1 : kNoCca;
  const VehicleTotals& veh = c2 ? *c2 : kNoVehicles;
  // Net capital cost allowance as an expense: what is deductible counts up, what is taken back
  // into income counts down. A claim of 1000 with a terminal loss of 500 and a recapture of 200
  // gives 1300; a recapture larger than the deductions makes it negative.
  const int64_t x = cca.amount[kCcaTerminalLoss] - cca.amount[kCcaEligibleIncome] - cca.amount[kCcaRecapture] +
                    cca.amount[kCcaEligibleAllowance] + cca.amount[kCcaClaimed];
  const int64_t vehicles55 = veh.amount[kVehNetType55];
  const int64_t recapture = veh.amount[kVehRecapturePart];
  // The vehicle recapture counts as income and the other two figures as expenses. They are set
  // before the document is looked at, so they are returned even without one.
  int64_t totals[3] = {recapture, vehicles55 + x, 0};

  cClientCtx* ctx = set ? set->context : nullptr;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (doc) {
    const StatementWork& work = set->work;
    const bool rental = work.rental != 0;
    cFormWriter* w = ctx->writerSlot ? *ctx->writerSlot : nullptr;
    const bool print = w && (output & kPrintOutput);
    const bool filing = w && (output & kStmtOutQuebecFiling);
    const int32_t base = work.quebecFieldBase;
    static const uint16_t kVars[3] = {kVarPartnerIncome, kVarPartnerExpenses, kVarAdjustments};
    static const char* const kCodes[3] = {"B7", "B6", "B8"};

    for (int p = 0; p < 3; ++p) {
      if (!(passes & (1u << p))) continue;
      const bool present = Present(doc, kVars[p]);
      if (p == 0 && !present && recapture == 0) continue;
      // On the Quebec page the expense pass goes on even with nothing to list, so that the group
      // and total field of a statement that is not a rental are still written.
      if (p == 1 && !present && x == 0 && vehicles55 == 0 && !(output & kStmtOutQuebecPage)) continue;
      if (p == 2 && !present) continue;

      uint16_t group = 0, textField = 0, amountField = 0, totalField = 0;
      int32_t counter = kNoLines;
      if (output & kStmtOutFederalPage) {
        group = kFederalGroup;
        textField = kFederalText;
        amountField = kFederalAmount;
      }
      // Only the expense pass has a Quebec layout, and it replaces the federal fields set just
      // above. In the other passes the Quebec bits alone leave every field number 0, which the
      // helpers below take as nothing to write.
      if ((output & kQuebecOutput) && p == 1) {
        // The printed rental layout has no group, line numbers or total field. Its counter starts
        // at 0, below the line limits, so the later steps must test rental as well.
        if (rental && (output & kStmtOutQuebecPage)) {
          group = 0;
          textField = kRentalText;
          amountField = static_cast<uint16_t>(base + kRentalAmountOffset);
          counter = 0;
        } else {
          group = kQuebecGroup;
          textField = kQuebecText;
          amountField = static_cast<uint16_t>(base + kQuebecAmountOffset);
          counter = kFirstQuebecLine;
          totalField = static_cast<uint16_t>(base + kQuebecTotalOffset);
        }
      }
      // Returns 0 when there is no field or no text; the adjustment pass relies on this to fall
      // back on the coded description.
      auto text = [&](const std::string& t) -> uint32_t {
        return textField && !t.empty() ? w->PutText(textField, t.c_str(), static_cast<uint32_t>(t.size())) : 0;
      };
      auto amount = [&](int64_t a) {
        if (amountField && a != 0) w->PutAmount(amountField, a);
      };
      // Numbers the computed lines that follow the entries. The counter moves on only when a
      // number is written, so a computed amount of 0 uses no printed line.
      auto lineNumber = [&]() {
        if ((output & kStmtOutQuebecPage) && counter <= kLastPrintedLine && !rental) {
          w->PutInt(kQuebecLineNumber, counter);
          ++counter;
        }
      };

      if (print && group) w->BeginGroup(group);
      if (print && (output & kStmtOutFederalPage)) w->PutCode(kFederalCode, kCodes[p]);

      int64_t& total = totals[p];
      for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVars[p], mode);
           mode = kFindNext | kFindInSection) {
        const FieldValue f = *doc->CurrentItem();
        if (p == 0 && !scheduleOnly && f.amount != 0)
          ctx->AddCount(kCounterEfileFederal, kReasonBusinessPartnerIncomeAdjustments);
        // The skipped adjustment is left out of the total as well as the printout, because the
        // test comes before the addition.
        if (p == 2 && programFarming && f.companionChoice == kProgramAdjustmentCode) continue;
        // Every entry counts toward the total, including those past the last numbered line and
        // those whose amount is 0.
        total += f.amount;
        if (print) {
          if (p == 2) {
            if (text(DescriptionOf(f)) == 0 && textField && f.companionChoice >= 0)
              w->PutCoded(textField, kAdjustmentCodeList, static_cast<uint16_t>(f.companionChoice));
          } else {
            const std::string companion = CompanionText(f);
            if ((output & kStmtOutFederalPage) && f.amount > 0) text(companion);
            if ((output & kStmtOutQuebecPage) && f.secondAmount > 0) text(companion);
          }
          if (counter <= kLastPrintedLine && !rental) w->PutInt(kQuebecLineNumber, counter);
          amount(f.amount);
        }
        // Filing elements stop after line 488; later lines are not filed.
        if (filing && !rental && p == 1 && counter <= kLastFiledLine && f.amount != 0)
          w->PutAmount(static_cast<uint16_t>(counter), f.amount);
        // An entry of amount 0 uses up its line too: with amounts 100, 0 and 50 the third is filed
        // as element 487 and 486 stays unwritten.
        ++counter;
      }

      // The recapture is already in the starting total, so it is written here but not added again.
      // The same holds for the two computed expense lines below.
      if (print && p == 0 && recapture != 0) {
        if (textField) w->PutCode(textField, "93");
        amount(recapture);
      }
      if (print && p == 1) {
        if (x != 0) {
          if (textField) w->PutCode(textField, "GK");
          lineNumber();
          amount(x);
        }
        if (vehicles55 != 0) {
          if (textField) w->PutCode(textField, "QM");
          lineNumber();
          amount(vehicles55);
        }
      }
      if (filing && p == 1 && !rental && counter <= kLastFiledLine) {
        if (x != 0) w->PutAmount(static_cast<uint16_t>(counter), x);
        // The element is passed over even when x is 0, so the vehicle amount has a fixed place
        // after the entries: with two entries (485 and 486) x belongs to 487 and the vehicles to
        // 488. With three entries x takes 488 and the vehicle amount is in the total only.
        ++counter;
        if (counter <= kLastFiledLine && vehicles55 != 0) w->PutAmount(static_cast<uint16_t>(counter), vehicles55);
      }
      // With only the Quebec summary bit set, neither printing nor filing is on, and this total is
      // all the pass writes.
      if (w && totalField && !(output & kStmtOutQuebecFiling)) w->PutAmount(totalField, total);
      if (print && group) w->EndGroup(group);
    }
  }

  if (income) *income = totals[0];
  if (expenses) *expenses = totals[1];
  if (adjustments) *adjustments = totals[2];
}

// Returns whether the section has any Labour-Costs entry. Both results are cleared first, so they
// read 0 after a false return. The two results cover entries of labour type 1 only, while the
// written sum covers every entry.
bool SumLabourCosts(cStatementSet* set, int32_t ownershipKind, const char* name, uint32_t output, int64_t* total,
                    int64_t* personal, uint8_t pageIndex, const char* startText, const char* endText, bool quiet) {
  if (total) *total = 0;
  if (personal) *personal = 0;
  cClientCtx* ctx = set ? set->context : nullptr;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (!doc || !Present(doc, kVarLabourCosts)) return false;

  const StatementWork& work = set->work;
  const bool farmingOrFishing = IsFarmingOrFishing(work);
  const int32_t type = StatementType(doc);
  if (farmingOrFishing) ctx->AddCount(kCounterEfileFederal, kReasonClaimingLabourCostsRespectFarming);

  cFormWriter* w = ctx->writerSlot ? *ctx->writerSlot : nullptr;
  const bool print = w && (output & kPrintOutput);
  // Printing wins when both kinds of output are asked for, since one call writes either the page
  // or the filing elements. The code prefix is therefore set for filing alone.
  const bool filing = w && !print && (output & kStmtOutQuebecFiling);
  CodePrefixScope prefix(filing ? w : nullptr, LabourPrefix(type));

  const char* const* client = doc->PersonTexts();
  auto clientText = [&](int slot) -> const char* { return client && client[slot] ? client[slot] : ""; };
  auto put = [&](uint16_t field, const char* t) {
    if (t && *t) w->PutText(field, t, 0);
  };

  if (print) {
    w->BeginPage(kLabourPage, pageIndex, 0);
    if (ctx->keyArea)
      SetKeyWord(ctx->keyArea, 4 * kFormCountLabour, KeyWord(ctx->keyArea, 4 * kFormCountLabour) + 1);
    if (farmingOrFishing) ctx->AddCount(kCounterSituations, kSituationKeyValue);
    put(1, name);
    put(11, ctx->displayName);
    put(110, startText);
    put(111, endText);
    const char* pin = work.pinQuebec ? work.pinQuebec : "";
    // The kind of ownership selects both the mark and the number beside it: kinds 3 and 4 show the
    // Quebec number of the statement, the others the person's SIN.
    switch (ownershipKind) {
      case 2:
        w->PutMark(132);
        w->PutSIN(112, clientText(kIdTextSin), ' ');
        break;
      case 3:
        w->PutMark(200);
        put(212, pin);
        break;
      case 4:
        w->PutMark(150);
        put(151, pin);
        break;
      default:
        w->PutMark(130);
        w->PutSIN(12, clientText(kIdTextSin), ' ');
        break;
    }
    put(14, work.street);
    put(16, work.city);
    put(15, work.postalCode);
    w->BeginGroup(kLabourGroup);
  }

  int64_t all = 0;
  int n = 0;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarLabourCosts, mode);
       mode = kFindNext | kFindInSection) {
    ++n;
    // The position and the amount are taken before the group's fields are read, because each of
    // those searches changes the current item.
    const uint32_t marker = doc->LastItemPosition();
    const int64_t a = doc->CurrentItem()->amount;
    // These defaults stand for an entry without a group: type 0 keeps it out of both results, and
    // a share of 0 means no personal part.
    int32_t labourType = 0;
    double share = 0.0;
    std::string worker, address, postCode, sin, qst;
    if (doc->IsGroupStart()) {
      if (doc->FindField(kVarLabourType, kFindRestart | kFindInGroup)) labourType = doc->CurrentItem()->integer;
      worker = GroupText(doc, kVarWorker);
      address = GroupText(doc, kVarWorkerAddress);
      postCode = GroupText(doc, kVarWorkerPostCode);
      sin = GroupText(doc, kVarWorkerSin);
      qst = GroupText(doc, kVarWorkerQst);
      if (doc->FindField(kVarPersonalClaim, kFindRestart | kFindInGroup)) {
        // The claimed part is a fraction from 0 to 1: beyond either end the
        // personal part would exceed the amount or raise the labour costs.
        double claim = doc->CurrentItem()->number;
        claim = claim < 0.0 ? 0.0 : claim > 1.0 ? 1.0 : claim;
        // The personal part is what is not claimed: a claim of 0.75 leaves a share of 0.25, which
        // is 10000 of an amount of 40000. Without a claim entry the share stays 0.
        share = 1.0 - claim;
      }
      doc->Seek(marker);  // the next entry is searched after this one
    }

    if (print) {
      put(20, worker.c_str());
      put(22, address.c_str());
      put(23, postCode.c_str());
      put(901, sin.c_str());
      put(911, qst.c_str());
      w->PutAmount(921, a);
    } else if (filing && n <= kMaxFiledWorkers) {
      // The last character numbers the worker: the ninth is 9, the tenth A and the thirteenth D.
      // The tenth worker's SIN, name and amount thus go to 90A, 91A and 92A. Later workers are not
      // filed singly but still count in the sums.
      const char suffix = n <= 9 ? static_cast<char>('0' + n) : static_cast<char>('A' + n - 10);
      char code[4] = {'9', '0', suffix, 0};
      if (!sin.empty()) {
        // Only an 11-character SIN text is checked and normalised.
        char digits[kSinDigitsSize] = "";
        // The buffer starts empty, so a text of another length leaves it empty and no SIN element
        // is written.
        if (sin.size() == 11) ValidateSin(sin.c_str(), digits, sizeof digits);
        if (digits[0]) w->WriteTiaText(code, digits, sizeof digits);
      }
      code[1] = '1';
      w->WriteTiaText(code, worker.c_str(), 30);
      code[1] = '2';
      w->WriteTiaNumber(code, a, nullptr);
    }
    if (labourType == 1) {
      if (total) *total += a;
      if (personal) *personal += ApplyRate(a, share);
    }
    // Unlike the results above, this sum takes in every labour type: 3000 of type 1 and 2000 of
    // another give a total of 3000 but 5000 in field 950.
    all += a;
  }

  if (!farmingOrFishing && n > kWorkersBeforeDiagnostic && !quiet) {
    ctx->AddCount(kCounterEfileQuebec, kReasonMore13LabourCostsItems);
    // Rentals set value 1 and other types value 2; the OR lets the marks of several statements
    // stand side by side.
    if (CurResults) CurResults[kResBitStatementsEngine] |= type != kStatementTypeRental ? 2 : 1;
  }

  if (filing) {
    w->PutAmount(950, all);
    // The filed code is not the ownership kind itself: kind 2 is filed as 3, kind 3 as 2 and any
    // other kind as 1.
    w->PutInt(900, ownershipKind == 2 ? 3 : ownershipKind == 3 ? 2 : 1);
  } else if (print) {
    w->PutAmount(950, all);
    // The person's 10-character identifier text (the signature date).
    put(30, ctx->dateText);
    const int32_t* codes = doc->PersonIntegers();
    // Values 2 and 4 print the office number, 1 and 3 the other one. Any other value, or a person
    // without integers, leaves field 31 unwritten.
    const int32_t printPhone = codes ? codes[kIdCodePrintPhone] : 0;
    if (printPhone == 2 || printPhone == 4)
      put(31, clientText(kIdTextPhoneOffice));
    else if (printPhone == 1 || printPhone == 3)
      put(31, clientText(kIdTextPhone));
    w->EndGroup(kLabourGroup);
  }
  return true;
}
