// The income section of the TP-1 return (lines 98 to 199, page Q02) and
// the transmission's itemisation of some of its lines by slip.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "calc/codelists.h"
#include "calc/quefamilycredit.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quereturn.h"
#include "quebec/pages/quereturnrows.h"

namespace quereturn {
namespace {

constexpr int8_t kOpt = kCounterOptimizations;

// Code lists of lines 107 and 154, and the code of "other income".
constexpr int32_t kListLine107 = 1;
constexpr int32_t kListLine154 = 2;
constexpr int32_t kCodeOtherIncome = 14;
constexpr int32_t kCodeSundry = 5;

// PersonRecord::statementTypeFlags: the flag of the rental statements
// (type 7).
constexpr int kRentalStatementFlag = 5;

// Client data read here.
constexpr uint16_t kVarOtherEmploymentIncome = 14307;  // OthEmployInc
constexpr uint16_t kVarOtherPropertyIncome = 12254;    // Oth-Prop-Inc
constexpr uint16_t kVarOtherIncome = 15004;            // Other-Income
constexpr uint16_t kVarOapOverride = 15045;            // OAP-OV
constexpr int32_t kSectionSlips = 92;
// The kSlot numbers index the SectionValues arrays that GetSection fills for the current slip, and
// the words after each say which array (integers, amounts or numbers). The kVar numbers are field
// codes for GetField. The two are not interchangeable, even where they describe the same box.
constexpr int kSlotAmendedSlip = 6;    // AmendedSlip, integers
constexpr int kSlotCppQppIncome = 68;  // CPP-QPP-Inc, amounts
constexpr int kSlotPension = 130;      // Pension, amounts

constexpr int kSlotSlipKind = 17;     // T-Slip, integers
constexpr int kSlotExchange = 2;      // Exchange.t, numbers
constexpr int kSlotOwnShare = 5;      // Own-%Share, numbers
constexpr int kSlotSpouseShare = 16;  // Spouse-Share, integers
constexpr uint16_t kVarDividendActual = 12428;  // Dividend-Act
constexpr uint16_t kVarDividendTaxable = 12429;  // Dividend-Tax
constexpr uint16_t kVarInterest = 12431;         // Interest.t
constexpr uint16_t kVarSlipOtherIncome = 12432;  // Other-Income.t, companion code (list 136)
constexpr uint16_t kVarEligibleRetiring = 13205;  // Elig-Ret-All (list 125)
constexpr uint16_t kVarNonEligibleRetiring = 14060;  // Non-Elig-Ret
constexpr uint16_t kVarRespEducation = 14059;        // RESP-Educat
constexpr uint16_t kVarLumpSum = 13203;              // Lump-Sum-Pmt (list 149)
constexpr uint16_t kVarWithdrawal = 13212;           // Withdrawal.t (list 18)
constexpr uint16_t kVarDeemedRrif = 13983;           // Deem-RRIFinc (list 27)
constexpr uint16_t kVarDeemedRrsp = 13213;           // Deem-RRSPinc (list 18)
constexpr uint16_t kVarRefundPremiums = 13210;       // Ref-Premiums (list 18)
constexpr int kSlotSlipTax = 162;      // PIT.t, amounts
constexpr uint16_t kVarAnnuities = 13209;   // Annuities, companion code
constexpr uint16_t kVarTaxableAmount = 13214;  // Taxable-Amt, companion code
constexpr uint16_t kVarPension = 13202;     // Pension
constexpr uint16_t kVarCppQppIncome = 13217;  // CPP-QPP-Inc
constexpr int32_t kSlipBenefits = 10;
constexpr int32_t kSlipDividends = 3;
constexpr int32_t kSlipUsDividends = 12;
constexpr int32_t kSlipPensions = 7;
constexpr int32_t kSlipRrsp = 8;
constexpr int32_t kSlipRrif = 9;
// Used by DividendAndInterestItems only when the slip has no positive taxable amount: an actual
// dividend of 800.00 then counts as 1000.00.
constexpr double kDividendGrossUp = 1.25;

const char* const kSundry = "DIVERS";

// Lines 98 to 119.
constexpr LineRow kLines98To119[] = {
    {98, kQueLine98QppContributionsDeducted, kPCE, How::kAmount, 0, {}},
    {100, kQueLine100, kPCE, How::kAmount, 0, {}},
};
constexpr LineRow kLines111To119[] = {
    {111, kQueLine111Copy, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLines114To119[] = {
    {114, kLine113OldAgeSecurity, kAll, How::kAmount, 0, {}},
    {119, kQueLine119, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine122[] = {
    {122, kQueLine122, kAll, How::kAmount, 0, {}},
};
constexpr LineRow kLine128[] = {
    {128, kQueLine128TaxableDividends, kAll, How::kAmount, 0, {{kOpt, kOptQuebecTaxableDividendsSpouseClaimed}}},
};
// Federal amounts the transmission carries with the prefix F.
constexpr LineRow kFederalItems[] = {
    {152, kLine152, kE, How::kAmount, 0, {}},
    {235, kLine235SocialBenefitsRepayment, kE, How::kAmount, 0, {}},
};
// Kept apart from kFederalItems because amount 236 goes between 235 and 240, and it depends on a
// test that a row cannot express.
constexpr LineRow kFederalItems2[] = {
    {240, kLine240, kE, How::kAmount, 0, {}},
    {245, kLine245, kE, How::kAmount, 0, {}},
    {246, kLine246, kE, How::kAmount, 0, {}},
    {262, kLine262, kE, How::kAmount, 0, {}},
};
constexpr LineRow kLines130To139[] = {
    {130, kQueLine130InterestIncome, kAll, How::kAmount, 0, {}},
    {139, kQueLine139, kPWC, How::kAmount, 0, {}},
};
constexpr LineRow kLines142To154[] = {
    {142, kQueLine142SupportPaymentsReceived, kAll, How::kAmount, 0, {}},
    {147, kQueLine147, kAll, How::kAmount, 0, {}},
    {148, kQueLine148OtherPensionBenefit, kAll, How::kAmount, 0, {}},
    {164, kQueLine164BusinessIncomeTotal, kPWC, How::kAmount, 0, {}},
    {154, kQueLine154OtherIncome, kAll, How::kAmount, 0, {}},
};

// The companion text of the first item of code with one; "" when none.
std::string FirstCompanion(int32_t person, uint16_t code) {
  // The first call restarts the search and the later ones, with mode 0, continue it. No section
  // flag is given, so the search is not tied to a current slip. The text is copied by pointer and
  // length because CurrentField is shared and the next GetField may change it.
  for (int32_t mode = kFieldRestart; GetField(person, code, mode) != 0; mode = 0) {
    if (CurrentField.companion && CurrentField.companionLength != 0)
      return std::string(CurrentField.companion, CurrentField.companionLength);
  }
  return "";
}

// The description of line 107: the user's text of the other employment
// income, replaced by the text of the last kind of slip amount present.
std::string Line107Description(const Call& c) {
  std::string d = FirstCompanion(c.person, kVarOtherEmploymentIncome);
  // Order is priority here, lowest first. The literal with "cup." is split after its escape
  // because a hex escape takes in every hex digit that follows, and c is one; joined up, it would
  // no longer be the single byte E9.
  static const struct {
    int entry;
    const char* text;
  } kKinds[] = {
      {kResEmploymentOtherSlipAmount1282, "T4A Autres revenu d'emploi"},
      {kResClergyDeduction, "Pension de clerg\xE9 "},
      {kResEmploymentOtherSlipAmount1607, "Jeton de pr\xE9sence d'admin."},
      {kResEmploymentAmountAddedTp1, "R\xE9" "cup. de la disp. d'un v\xE9h."},
      {kResEmploymentEarningsSubtractedQuePensionable, "Salaire de juge provincial"},
  };
  // There is no break, so a later kind overwrites an earlier one and also the user's own text.
  // With both the first and the last amount present, the result is "Salaire de juge provincial".
  for (const auto& k : kKinds)
    if (Amount(c.r[k.entry]) != 0) d = k.text;
  // With any other summary code the description stays empty, and WriteLineCodes then has only the
  // list's own words to use.
  if (d.empty() && GetCodeSummary(c.person, kListLine107) == kCodeSundry) d = kSundry;
  return d;
}

// Gives a text only for summary code 14. It tries the user's text for other property income, then
// the one for other income, then the first pension slip with a known companion code, and last
// kSundry. Each step runs only while d is still empty, so the order of the steps is the priority.
std::string Line154Description(const Call& c) {
  if (GetCodeSummary(c.person, kListLine154) != kCodeOtherIncome) return "";
  std::string d = FirstCompanion(c.person, kVarOtherPropertyIncome);
  if (d.empty()) d = FirstCompanion(c.person, kVarOtherIncome);
  // Testing d.empty() before GetSection means no slip is read once a text is known, whether from
  // the user or from an earlier slip.
  for (int32_t m = kSectionFirst; d.empty() && GetSection(c.person, kSectionSlips, m); m = kSectionNext) {
    if (SectionValues.integers[kSlotSlipKind] != kSlipPensions) continue;
    // The section flag keeps the search inside the current slip. The restart flag is given only on
    // the first call; repeating it would return the same first item again.
    for (int32_t mode = kFieldRestart | kFieldInSection; d.empty() && GetField(c.person, kVarSlipOtherIncome, mode) != 0;
         mode = kFieldInSection) {
      // Any other code leaves d empty, so the search goes on to the next item and then to the next
      // slip.
      switch (CurrentField.companionChoice) {
        case 13: d = "Subventions de recherche"; break;
        case 16: d = "Alloc. de formation"; break;
        case 39: d = "Alloc. de fin de carri\xE8re"; break;
        default: break;
      }
    }
  }
  return d.empty() ? kSundry : d;
}

// Field 1141: a recent year written in the text of the first OAP-OV item.
void OapYear(const Call& c) {
  // The pointer is tested first because building a std::string from a null pointer is undefined.
  if (GetField(c.person, kVarOapOverride, kFieldRestart) == 0 || !CurrentField.companion) return;
  // FindRecentYear takes a terminated text without a length, so the companion is copied into a
  // string that ends in a zero byte.
  const std::string text(CurrentField.companion, CurrentField.companionLength);
  char year[5];
  if (FindRecentYear(text.c_str(), year)) WriteTiaText("1141", year, 30);
}

// Lines 119 and 122 by slip: letters A and B.
void SlipItems(const Call& c) {
  char letter119 = 'A';
  char letter122 = 'A';
  // The scan goes on while either line still has a letter left. Once both are past B, further
  // slips are not itemised.
  for (int32_t m = kSectionFirst; (letter119 <= 'B' || letter122 <= 'B') && GetSection(c.person, kSectionSlips, m);
       m = kSectionNext) {
    if (letter119 <= 'B') {
      // The amount and the amended mark of one slip share a letter, so the letter advances once,
      // after both. A slip with no amount but an amended value of 2 writes just the mark and still
      // uses the letter.
      bool wrote = false;
      const int64_t income = SectionValues.amounts[kSlotCppQppIncome];
      if (income != 0) {
        WriteTiaNumber(ItemCode(119, letter119), income, nullptr);
        wrote = true;
      }
      const int32_t amended = SectionValues.integers[kSlotAmendedSlip];
      if (amended == 2 || amended == 3) {
        WriteTiaNumber(ItemCode(119, letter119, "1"), 1, nullptr);
        wrote = true;
      }
      if (wrote) ++letter119;
    }
    if (letter122 <= 'B' && Amount(c.r[kQueLine122]) != 0 && SectionValues.amounts[kSlotPension] != 0) {
      WriteTiaNumber(ItemCode(122, letter122), SectionValues.amounts[kSlotPension], nullptr);
      ++letter122;
    }
  }
}

// The item's values of code in the current slip, in order: f(item).
template <typename F>
void ForEachItem(int32_t person, uint16_t code, F f) {
  // f receives the shared CurrentField, not a copy, so it must not call GetField: that would
  // replace the item it is reading and disturb the position of this loop.
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, code, mode) != 0; mode = kFieldInSection)
    f(CurrentField);
}

// The second (Quebec) amount of the slip's first item of code; 0 when none.
int64_t SecondAmount(int32_t person, uint16_t code) {
  // Restarts the search on each call, so calls for different fields can come in any order. Second
  // and later items of the same field are not looked at.
  return GetField(person, code, kFieldRestart | kFieldInSection) != 0 ? CurrentField.secondAmount : 0;
}

bool CodeIn(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

// A family of itemised TIA codes: a line and its letters first to last.
class Letters {
 public:
  Letters(int line, char first, char last) : line_(line), next_(first), last_(last) {}
  // next_ stands one past last_ when the range is used up: for A to D it ends at E.
  bool Room() const { return next_ <= last_; }
  // Writes amount under the next letter when there is one and amount is
  // not zero.
  void NonZero(int64_t amount) {
    // A zero amount uses no letter, so the letters stay consecutive. Once the range is full,
    // further amounts are dropped without notice. Negative amounts do pass this test.
    if (!Room() || amount == 0) return;
    WriteTiaNonZero(ItemCode(line_, next_), amount, nullptr);
    ++next_;
  }

 private:
  int line_;
  char next_;
  char last_;
};

// Lines 128 and 130 by slip: the person's dividend slips, then the slips
// of the other person that this person shares.
void DividendAndInterestItems(const Call& c) {
  // These ranges are created before the loop over persons, so both persons' slips draw on the same
  // letters. If this person's slips fill A to C, the spouse's shared slips have only D left.
  Letters dividends(128, 'A', 'D');
  Letters interest(130, 'A', 'D');
  Letters other(130, 'E', 'H');
  // The second pass needs a couple. It finds the other person as 1 - c.person, which relies on the
  // two persons being numbered 0 and 1.
  const int passes = CoupleFlag != 0 ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int32_t person = pass == 0 ? c.person : 1 - c.person;
    const PersonRecord& owner = PersonSlots[person];
    // Taken from the owner of the slips, so on the second pass the other person's conversion
    // setting decides. A rate of 1.0 leaves the amounts as entered.
    const double us = owner.IdNumbers[kIdValueUsConvert] == 1 ? YearParams.UsDollarRate : 1.0;
    for (int32_t m = kSectionFirst; GetSection(person, kSectionSlips, m); m = kSectionNext) {
      const int32_t kind = SectionValues.integers[kSlotSlipKind];
      if (kind != kSlipDividends && kind != kSlipUsDividends) continue;
      // The count tells an entered share of 0 from a missing one. A missing share means the whole
      // slip, 1.0, while an entered 0 leaves nothing for the owner.
      const bool owned = SectionValues.numberCounts[kSlotOwnShare] != 0;
      double share = owned ? SectionValues.numbers[kSlotOwnShare] : 1.0;
      if (pass == 1) {
        // The other person's slip counts here only when a share was entered and the spouse flag is
        // 1. This person then gets the rest: an owner's share of 0.6 leaves 0.4.
        if (!owned || SectionValues.integers[kSlotSpouseShare] != 1) continue;
        share = 1.0 - share;
      }
      // Currency conversion is folded into the share, so one ApplyRate does both. A kind 12 slip
      // uses the year's rate and ignores its own exchange field; a kind 3 slip uses its own rate
      // if it has one. A half share at 1.30 becomes 0.65.
      if (kind == kSlipUsDividends) {
        share *= us;
      } else if (SectionValues.numberCounts[kSlotExchange] != 0) {
        share *= SectionValues.numbers[kSlotExchange];
      }
      // The taxable amount is preferred, and the grossed-up actual amount replaces it only when it
      // is zero or negative. A negative actual amount is floored to 0, which writes nothing and
      // uses no letter.
      int64_t dividend = SecondAmount(person, kVarDividendTaxable);
      if (dividend <= 0) dividend = ApplyRate(FloorAtZero(SecondAmount(person, kVarDividendActual)), kDividendGrossUp);
      dividends.NonZero(ApplyRate(dividend, share));
      interest.NonZero(ApplyRate(FloorAtZero(SecondAmount(person, kVarInterest)), share));
      ForEachItem(person, kVarSlipOtherIncome, [&](const FieldValue& f) {
        if (f.secondAmount > 0) other.NonZero(ApplyRate(f.secondAmount, share));
      });
    }
  }
}

// Line 154 by slip, three letter ranges.
void OtherIncomeItems(const Call& c) {
  // One pass over the slips fills all three ranges, whatever the order of the slip kinds. Pension
  // slips feed the first two, RRSP slips the last two and RRIF slips the third. Within a slip, the
  // order of the calls decides which amount gets the earlier letter.
  Letters first(154, 'A', 'D');
  Letters second(154, 'E', 'H');
  Letters third(154, 'I', 'J');
  const int32_t person = c.person;
  for (int32_t m = kSectionFirst; GetSection(person, kSectionSlips, m); m = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotSlipKind];
    if (kind == kSlipPensions) {
      ForEachItem(person, kVarSlipOtherIncome, [&](const FieldValue& f) {
        if (CodeIn(f.companionChoice, {1, 9, 13, 14, 18, 33, 34, 37, 43, 44, 45, 47})) first.NonZero(f.secondAmount);
      });
      ForEachItem(person, kVarEligibleRetiring, [&](const FieldValue& f) {
        if (f.companionChoice == 1) first.NonZero(f.secondAmount);
      });
      first.NonZero(SecondAmount(person, kVarNonEligibleRetiring));
      first.NonZero(SecondAmount(person, kVarRespEducation));
      ForEachItem(person, kVarSlipOtherIncome, [&](const FieldValue& f) {
        if (f.companionChoice == 12 || f.companionChoice == 29) second.NonZero(f.secondAmount);
      });
      // Lump sums, withdrawals and deemed income are taken from amount, while the other items of
      // this function come from secondAmount. Swapping the two would itemise a different figure.
      ForEachItem(person, kVarLumpSum, [&](const FieldValue& f) {
        if (f.companionChoice != 4) second.NonZero(f.amount);
      });
    } else if (kind == kSlipRrsp) {
      ForEachItem(person, kVarWithdrawal, [&](const FieldValue& f) {
        if (f.companionChoice == 2) second.NonZero(f.amount);
      });
      ForEachItem(person, kVarDeemedRrsp, [&](const FieldValue& f) {
        if (f.companionChoice == 22) third.NonZero(f.amount);
      });
      ForEachItem(person, kVarRefundPremiums, [&](const FieldValue& f) {
        if (f.companionChoice == 3) third.NonZero(f.secondAmount);
      });
      ForEachItem(person, kVarSlipOtherIncome, [&](const FieldValue& f) {
        if (f.companionChoice == 4 || f.companionChoice == 36) third.NonZero(FloorAtZero(f.secondAmount));
      });
    } else if (kind == kSlipRrif) {
      ForEachItem(person, kVarDeemedRrif, [&](const FieldValue& f) {
        if (f.companionChoice == 2) third.NonZero(f.amount);
      });
      ForEachItem(person, kVarSlipOtherIncome, [&](const FieldValue& f) {
        if (f.companionChoice == 4 || f.companionChoice == 36) third.NonZero(FloorAtZero(f.secondAmount));
      });
    }
  }
}

// Any item of code in the current slip whose companion code and amount
// pass test.
template <typename T>
bool AnyItem(int32_t person, uint16_t code, T test) {
  // Returns at the first match and leaves the search part way through the items. The next search
  // must therefore begin with kFieldRestart, as each one here does.
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, code, mode) != 0; mode = kFieldInSection)
    if (test(CurrentField.companionChoice, CurrentField)) return true;
  return false;
}

// The slip's income tax withheld counts with the retiring allowances and
// other pension-slip income (TIA 451, letters up to D).
bool PensionSlipIncome(int32_t person) {
  // The code list resembles the first one in OtherIncomeItems but also has 15, so a slip can have
  // its tax itemised here without its code 15 income being itemised there. Keep that difference in
  // mind when changing either list.
  return AnyItem(person, kVarSlipOtherIncome,
                 [](int32_t code, const FieldValue& f) {
                   return CodeIn(code, {1, 9, 13, 14, 15, 18, 33, 34, 37, 43, 44, 45, 47}) && f.secondAmount > 0;
                 }) ||
         AnyItem(person, kVarEligibleRetiring,
                 [](int32_t code, const FieldValue& f) { return code == 1 && f.secondAmount != 0; }) ||
         SecondAmount(person, kVarNonEligibleRetiring) != 0 || SecondAmount(person, kVarRespEducation) != 0;
}

// ... with the annuities, pensions and plan withdrawals (letters E to H).
bool AnnuityOrPlanIncome(int32_t person, int32_t kind) {
  // Builds a test for AnyItem: positive asks for an amount above zero, otherwise any nonzero
  // amount will do. The returned test holds an initializer_list, whose array lives only until the
  // end of the full expression, so use it directly inside the AnyItem call and do not store it.
  auto codes = [](std::initializer_list<int32_t> list, bool positive) {
    return [list, positive](int32_t code, const FieldValue& f) {
      return CodeIn(code, list) && (positive ? f.secondAmount > 0 : f.secondAmount != 0);
    };
  };
  // Accepts an item whatever its code or amount, so the mere presence of a pension item is enough.
  auto any = [](int32_t, const FieldValue&) { return true; };
  switch (kind) {
    case kSlipPensions:
      return AnyItem(person, kVarAnnuities, [](int32_t, const FieldValue& f) { return f.secondAmount != 0; }) ||
             AnyItem(person, kVarSlipOtherIncome, codes({12, 29}, true)) ||
             AnyItem(person, kVarLumpSum, [](int32_t code, const FieldValue&) { return code != 4; }) ||
             AnyItem(person, kVarPension, any);
    // For withdrawals and deemed income the code alone decides, even with a zero amount; the other
    // three tests also need a fitting secondAmount. Code 38 counts here although OtherIncomeItems
    // does not itemise it.
    case kSlipRrsp:
      return AnyItem(person, kVarAnnuities, codes({5, 7}, false)) ||
             AnyItem(person, kVarWithdrawal, [](int32_t code, const FieldValue&) { return code == 2; }) ||
             AnyItem(person, kVarDeemedRrsp, [](int32_t code, const FieldValue&) { return code == 22; }) ||
             AnyItem(person, kVarRefundPremiums, codes({3}, false)) ||
             AnyItem(person, kVarSlipOtherIncome, codes({4, 36, 38}, true));
    case kSlipRrif:
      return AnyItem(person, kVarTaxableAmount, [](int32_t code, const FieldValue&) { return code == 1 || code == 3; }) ||
             AnyItem(person, kVarDeemedRrif, [](int32_t code, const FieldValue&) { return code == 2; }) ||
             AnyItem(person, kVarSlipOtherIncome, codes({4, 36, 38}, true));
    case kSlipBenefits:
      return AnyItem(person, kVarCppQppIncome, [](int32_t, const FieldValue& f) { return f.secondAmount > 0; });
    default: return false;
  }
}

}  // namespace

// letter is the first free letter for the first pass, so a caller that has already used A passes B
// and leaves room for three slips. A letter past D skips that pass, but the second still runs.
void SlipTaxItems(const Call& c, char letter) {
  for (int32_t m = kSectionFirst; letter < 'E' && GetSection(c.person, kSectionSlips, m); m = kSectionNext) {
    const int64_t tax = SectionValues.amounts[kSlotSlipTax];
    if (tax > 0 && SectionValues.integers[kSlotSlipKind] == kSlipPensions && PensionSlipIncome(c.person))
      WriteTiaNumber(ItemCode(451, letter++), tax, nullptr);
  }
  // The second pass starts at E whatever the first one used, and reads the slips again from the
  // beginning. The passes are independent: a pension slip that meets both tests gets an item in
  // each range.
  letter = 'E';
  for (int32_t m = kSectionFirst; letter <= 'H' && GetSection(c.person, kSectionSlips, m); m = kSectionNext) {
    const int64_t tax = SectionValues.amounts[kSlotSlipTax];
    if (tax > 0 && AnnuityOrPlanIncome(c.person, SectionValues.integers[kSlotSlipKind]))
      WriteTiaNumber(ItemCode(451, letter++), tax, nullptr);
  }
}

// Writes the lines in a fixed order, mixing row tables with the lines that need a calculation or a
// condition. The slip items follow the lines they belong to, and the tests on c decide what is
// written for the current mode.
void WriteIncomeSection(const Call& c) {
  const int64_t* r = c.r;
  if (c.P()) BeginPage("Q02", 0, 0);
  if (c.In(kPCE)) {
    const bool claims = CalcQueFamilyIncomeCredit(c.person, 0) == 1;
    // Selects this person again after the credit calculation, so the lines below do not depend on
    // whom that calculation left selected.
    SelectPerson(c.person);
    // c.Value(1) is read only when the credit is claimed, so mark 92 never appears without mark
    // 90.
    const bool alone = claims && c.Value(1) == 1;
    if (claims) c.P() ? PutMark(90) : PutSmallNumberAlways(90, 1);
    if (alone) c.P() ? PutMark(92) : PutSmallNumberAlways(92, 1);
  }
  WriteRows(c, kLines98To119);
  if (c.In(kPCE) && Amount(r[kResMark94PageQ02Zero]) != 0) PutMark(94);
  WriteAmount(c, 101, r[kQueLine101EmploymentIncome], How::kAmount, 0);
  const int64_t line105 = Amount(r[kQueLine105]);
  // The same amount goes out under number 102 or 105, depending on the output.
  WriteAmount(c, c.W() ? 102 : 105, line105, How::kAmount, 0);
  if (c.E() && line105 != 0) {
    PutAmount(1052, Amount(r[kResEmploymentOtherSlipAmount844]));
    PutAmount(1051, Amount(r[kResEmploymentOtherSlipAmount1206]));
  }
  const int64_t line107 = Amount(r[kQueLine107OtherEmploymentIncome]);
  WriteAmount(c, 107, line107, How::kAmount, 0);
  if (c.In(kPCE) && line107 != 0) {
    const std::string d = Line107Description(c);
    // One digit means the code is written with "%d", so code 5 appears as "5". The description
    // goes to TIA 1071, padded to 70.
    WriteLineCodes(106, 1071, kListLine107, 1, d.c_str(), c.mode, 70);
  }
  if (c.E()) {
    // The prefix object is confined to this block so that only amount 9916 carries the F; the
    // Quebec lines that follow must not.
    cTiaPrefix prefix('F');
    PutAmount(9916, Amount(r[kResAmountDeductedEmploymentIncomeLine]));
  }
  WriteRows(c, kLines111To119);
  if (c.E()) OapYear(c);
  WriteRows(c, kLines114To119);
  WriteRows(c, kLine122);
  if (c.E()) SlipItems(c);
  WriteRows(c, kLine128);
  if (c.E()) DividendAndInterestItems(c);
  if (c.E()) {
    cTiaPrefix prefix('F');
    WriteRows(c, kFederalItems);
    if (Amount(r[kLine235SocialBenefitsRepayment]) != 0) PutAmount(236, FloorAtZero(Amount(r[kLine236NetIncome])));
    WriteRows(c, kFederalItems2);
    // Marks a person of 65 or more who has no old age security amount.
    if (c.p.age > 64 && Amount(r[kLine113OldAgeSecurity]) == 0) PutMark(9917);
  }
  // The difference is floored before the two cuts are added, so an excess in the subtracted entry
  // cannot reduce them: 500 less 800 gives 0, and cuts of 100 and 50 make the amount 150.
  if (c.E())
    PutAmount(5344, FloorAtZero(Amount(r[kResEntry1308]) - Amount(r[kResEntry1448])) +
                        Amount(r[kResPensionIncomeCutA]) + Amount(r[kResPensionIncomeCutB]));
  WriteRows(c, kLines130To139);
  // TP-1 line 168 (gross rental income) and line 136 (net rental income):
  // written when either has an amount or the person has a rental statement.
  // Line 168 is the gross of the rental statements and partnership slips;
  // its override is applied here, to the amount shown.
  int64_t line168 = Amount(r[kQueLine168GrossRentalIncome]);
  // Must come before the test below, so that an overridden amount helps decide whether the rental
  // lines are written, as well as what they show.
  GetLineOverride(kFormTP1, 168, &line168);
  const int64_t line136 = Amount(r[kQueLine136]);
  if (line168 != 0 || line136 != 0 || c.p.statementTypeFlags[kRentalStatementFlag] != 0) {
    if (c.In(kPCE)) PutAmount(168, line168);
    // The flag lets a rental loss through as a negative amount.
    WriteAmount(c, 136, line136, How::kFlags, kFlagNegativeAllowed);
    if (c.E() && (r[kResBitStatementsEngine] & 1) != 0) PutAmountAlways(1363, 1);
    // TIA 1361 and 1362 carry the two texts of line 136 that the statement
    // summary keeps; no statement step gives the summary a text for the
    // line, so they are empty and never written.
  }
  WriteRows(c, kLines142To154);
  if (Amount(r[kQueLine154OtherIncome]) != 0 && c.In(kPCE)) {
    // A total can exist with no code in the list. Code 14 is added first because
    // Line154Description returns nothing for any other code and WriteLineCodes writes nothing for
    // an empty list.
    if (GetCodeSummary(c.person, kListLine154) == 0) AddCode(c.person, kListLine154, kCodeOtherIncome);
    const std::string d = Line154Description(c);
    WriteLineCodes(153, 1541, kListLine154, 2, d.c_str(), c.mode, 70);
    if (c.E()) OtherIncomeItems(c);
  }
  const int64_t line199 = Amount(r[kQueLine199TotalIncome]);
  if (c.W()) {
    PutAmountAlways(199, line199);
  } else {
    PutAmountFlags(199, line199, 0x402);
  }
}

}  // namespace quereturn
