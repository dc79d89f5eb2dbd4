// The income section of the TP-1 return (lines 98 to 199, page Q02) and
// the transmission's itemisation of some of its lines by slip.
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/codelists.h"
#include "calc/quefamilycredit.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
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

// Client data read here.
constexpr uint16_t kVarOtherEmploymentIncome = 14307;  // OthEmployInc
constexpr uint16_t kVarOtherPropertyIncome = 12254;    // Oth-Prop-Inc
constexpr uint16_t kVarOtherIncome = 15004;            // Other-Income
constexpr uint16_t kVarOapOverride = 15045;            // OAP-OV
constexpr int32_t kSectionSlips = 92;
constexpr int kSlotAmendedSlip = 6;    // AmendedSlip, integers
constexpr int kSlotCppQppIncome = 68;  // CPP-QPP-Inc, amounts
constexpr int kSlotPension = 130;      // Pension, amounts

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
  for (const auto& k : kKinds)
    if (Amount(c.r[k.entry]) != 0) d = k.text;
  if (d.empty() && GetCodeSummary(c.person, kListLine107) == kCodeSundry) d = kSundry;
  return d;
}

std::string Line154Description(const Call& c) {
  if (GetCodeSummary(c.person, kListLine154) != kCodeOtherIncome) return "";
  std::string d = FirstCompanion(c.person, kVarOtherPropertyIncome);
  if (d.empty()) d = FirstCompanion(c.person, kVarOtherIncome);
  return d.empty() ? kSundry : d;
}

// Field 1141: a recent year written in the text of the first OAP-OV item.
void OapYear(const Call& c) {
  if (GetField(c.person, kVarOapOverride, kFieldRestart) == 0 || !CurrentField.companion) return;
  const std::string text(CurrentField.companion, CurrentField.companionLength);
  char year[5];
  if (FindRecentYear(text.c_str(), year)) WriteTiaText("1141", year, 30);
}

// Lines 119 and 122 by slip: letters A and B.
void SlipItems(const Call& c) {
  char letter119 = 'A';
  char letter122 = 'A';
  for (int32_t m = kSectionFirst; (letter119 <= 'B' || letter122 <= 'B') && GetSection(c.person, kSectionSlips, m);
       m = kSectionNext) {
    if (letter119 <= 'B') {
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

}  // namespace

void WriteIncomeSection(const Call& c) {
  const int64_t* r = c.r;
  if (c.P()) BeginPage("Q02", 0, 0);
  if (c.In(kPCE)) {
    const bool claims = CalcQueFamilyIncomeCredit(c.person, 0) == 1;
    SelectPerson(c.person);
    const bool alone = claims && c.Value(1) == 1;
    if (claims) c.P() ? PutMark(90) : PutSmallNumberAlways(90, 1);
    if (alone) c.P() ? PutMark(92) : PutSmallNumberAlways(92, 1);
  }
  WriteRows(c, kLines98To119);
  if (c.In(kPCE) && Amount(r[kResMark94PageQ02Zero]) != 0) PutMark(94);
  WriteAmount(c, 101, r[kQueLine101EmploymentIncome], How::kAmount, 0);
  const int64_t line105 = Amount(r[kQueLine105]);
  WriteAmount(c, c.W() ? 102 : 105, line105, How::kAmount, 0);
  if (c.E() && line105 != 0) {
    PutAmount(1052, Amount(r[kResEmploymentOtherSlipAmount844]));
    PutAmount(1051, Amount(r[kResEmploymentOtherSlipAmount1206]));
  }
  const int64_t line107 = Amount(r[kQueLine107OtherEmploymentIncome]);
  WriteAmount(c, 107, line107, How::kAmount, 0);
  if (c.In(kPCE) && line107 != 0) {
    const std::string d = Line107Description(c);
    WriteLineCodes(106, 1071, kListLine107, 1, d.c_str(), c.mode, 70);
  }
  if (c.E()) {
    cTiaPrefix prefix('F');
    PutAmount(9916, Amount(r[kResAmountDeductedEmploymentIncomeLine]));
  }
  WriteRows(c, kLines111To119);
  if (c.E()) OapYear(c);
  WriteRows(c, kLines114To119);
  WriteRows(c, kLine122);
  if (c.E()) SlipItems(c);
  WriteRows(c, kLine128);
  if (c.E()) {
    cTiaPrefix prefix('F');
    WriteRows(c, kFederalItems);
    if (Amount(r[kLine235SocialBenefitsRepayment]) != 0) PutAmount(236, FloorAtZero(Amount(r[kLine236NetIncome])));
    WriteRows(c, kFederalItems2);
    if (c.p.age > 64 && Amount(r[kLine113OldAgeSecurity]) == 0) PutMark(9917);
  }
  if (c.E())
    PutAmount(5344, FloorAtZero(Amount(r[kResEntry1308]) - Amount(r[kResEntry1448])) +
                        Amount(r[kResPensionIncomeCutA]) + Amount(r[kResPensionIncomeCutB]));
  WriteRows(c, kLines130To139);
  const int64_t line136 = Amount(r[kQueLine136]);
  if (line136 != 0) {
    WriteAmount(c, 136, line136, How::kFlags, kFlagNegativeAllowed);
    if (c.E() && (r[kResBitStatementsEngine] & 1) != 0) PutAmountAlways(1363, 1);
  }
  WriteRows(c, kLines142To154);
  if (Amount(r[kQueLine154OtherIncome]) != 0 && c.In(kPCE)) {
    if (GetCodeSummary(c.person, kListLine154) == 0) AddCode(c.person, kListLine154, kCodeOtherIncome);
    const std::string d = Line154Description(c);
    WriteLineCodes(153, 1541, kListLine154, 2, d.c_str(), c.mode, 70);
  }
  const int64_t line199 = Amount(r[kQueLine199TotalIncome]);
  if (c.W()) {
    PutAmountAlways(199, line199);
  } else {
    PutAmountFlags(199, line199, 0x402);
  }
}

}  // namespace quereturn
