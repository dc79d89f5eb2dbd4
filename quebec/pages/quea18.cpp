#include "quebec/pages/quea18.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/quetaxable.h"

namespace {

constexpr int32_t kForm26000 = 26000;
constexpr uint32_t kPrint = 0x01;
constexpr uint32_t kEfile = 0x08;
constexpr uint32_t kPreBankruptcyReturn = 1;
// Numbered from 1, so the flag is read at index kDisplayA18 - 1.
constexpr int kDisplayA18 = 3;
constexpr int kKeyA18PageCount = 91 * 4;
constexpr int kKeyA41PageCount = 136 * 4;
constexpr int kKeyA42PageCount = 137 * 4;
// The pre-bankruptcy record of form 26000 lines: added, information code 9.
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kPreBankruptInfoA18 = 9;
constexpr int32_t kQuebec = 1;

int64_t g_lines[1000];

int64_t R(int entry) { return CurResults[entry]; }

// A line without a pre-bankruptcy code: its value, then its override.
int64_t Plain(int32_t line, int64_t value) {
  GetLineOverride(kForm26000, line, &value);
  // The value is stored after the override, so every total built from it works with the overridden
  // amount.
  g_lines[line] = value;
  return value;
}

// A line carried across a bankruptcy year: its value, its override, the
// pre-bankruptcy amount, and the override once more.  The second time the
// override was already applied to the amount: only a replacing one.
int64_t Carried(int32_t line, int32_t code, int64_t value, int32_t write) {
  GetLineOverride(kForm26000, line, &value);
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfoA18, code, &value, write);
  GetReplacingLineOverride(kForm26000, line, &value);
  g_lines[line] = value;
  return value;
}

// Form lines 20 to 70, in the order of computation.
void ComputeIncomeLines(int32_t write) {
  const int64_t l20 = Carried(20, 36, R(kResEmploymentOtherSlipAmount), write);
  Carried(14, 35, R(kQueLine105), write);
  const int64_t l22 = Carried(22, 37, R(kResLine113Copy), write);
  const int64_t l24 = Carried(24, 38, R(kQueLine128TaxableDividends) / 5, write);
  // One fifth of the taxable dividends, by integer division that drops the remainder: 1004 gives
  // 200. The page shows the undivided amount in field 224.
  const int64_t l26 = Carried(26, 39, R(kQueLine142SupportPaymentsReceived), write);
  const int64_t l28 = Carried(28, 92, R(kQueLine147), write);
  const int64_t l29 = Carried(29, 93, R(kQueLine148OtherPensionBenefit), write);
  const int64_t l30 = Carried(30, 96, R(kResComponentQueChildCareLine), write);
  const int64_t l33 = Carried(
      33, 99, R(kResEntry1796) + R(kResWorkIncomeAmountMedicalChild) + R(kResEntry1448) + R(kResEntry1075), write);
  const int64_t l34 = Plain(34, l33 + l30 + l29 + l28 + l26 + l24 + l22 + l20);
  const int64_t l10 = Carried(10, 33, R(kQueLine199TotalIncome), write);
  Carried(12, 34, R(kQueLine101EmploymentIncome), write);
  const int64_t l16 = Plain(16, g_lines[12] + g_lines[14]);
  const int64_t l18 = Plain(18, l10 - l16);
  const int64_t l36 = Plain(36, l18 - l34);

  int64_t l52 = 0;
  GetLineOverride(kForm26000, 52, &l52);
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfoA18, 53, &l52, write);
  g_lines[52] = l52;
  const int64_t l54 = Carried(54, 46, R(kQueLine225SupportPaymentsDeductible), write);
  const int64_t l56 = Carried(56, 48, R(kQueLine231), write);
  const int64_t l58 = Carried(58, 49, R(kQueLine234), write);
  int64_t repaid = R(kResRepaidAmountCode6) + R(kResRepaidAmountCode291640) + R(kResRepaidAmountCode27) +
                   R(kResRepaidAmountCode16Second) + R(kResRepaidAmountCode15Second) +
                   R(kResRepaidAmountCode13Second) + R(kResRepaidAmountCode12Second) + R(kResRepaidAmountCode7Second);
  if (l30 <= 0) repaid += R(kResRepaidAmountCode14Second);
  const int64_t l42 = Carried(42, 50, repaid, write);
  const int64_t l44 = Carried(44, 45, R(kResCopyEmploymentInsuranceRepayment), write);
  const int64_t l45 = Carried(45, 100,
                              R(kResPensionTotal) + R(kResEntry1864) + R(kResEntry1652) +
                                  R(kResHalfQppContributionsPayable) + R(kResEntry1004) + R(kResEntry14) +
                                  R(kExtOtherDeductionSecond),
                              write);
  const int64_t l60 = Carried(60, 79,
                              FloorAtZero(R(kQueLine293DeductionExemptIncome) -
                                          (R(kResIndianExemptIncomeCode21) + R(kResIndianExemptIncomeCleared) +
                                           R(kResIndianExemptIncomeCode20))),
                              write);
  const int64_t l62 = Carried(62, 54,
                              R(kResAdditionalDeductionCode6Que) + R(kResPartnershipMemberDeduction) +
                                  R(kResAdditionalDeductionCode1Que) + R(kResPensionIncomeCutA) +
                                  R(kResQueForeignIncomeDeductionB) + R(kResAdditionalDeductionCode4Que) +
                                  R(kResAdditionalDeductionCode10Que),
                              write);
  const int64_t l68 = Plain(68, l62 + l60 + l45 + l44 + l42 + l58 + l56 + l54);
  Plain(70, l36 - l68);
}

}  // namespace

// Gives the value left by the last computing pass of outQueA18, and 0 for a number outside the
// table or a line that pass did not set.
int64_t QueA18Line(int32_t line) { return line >= 0 && line < 1000 ? g_lines[line] : 0; }

void outQueA18(uint32_t flags) {
  if (!QueA18Computes()) return;
  PersonRecord& p = CurrentRecord();
  const YearParameters& y = YearParams;
  const bool print = (flags & kPrint) != 0;
  const bool efile = (flags & kEfile) != 0;
  std::fill(std::begin(g_lines), std::end(g_lines), 0);

  // TP-1 line 293: recomputed for a person with exempt income.  Inside the
  // calculation the line's override applies to the amount of this pass;
  // the output's call finds it already applied: only a replacing one.
  int64_t& line293 = CurResults[kQueLine293DeductionExemptIncome];
  if (p.IdNumbers[kIdValueIndian] != 0) {
    line293 = QueExemptIncomeAmount();
    GetLineOverride(kFormTP1, 293, &line293);
  } else if (!efile) {
    GetLineOverride(kFormTP1, 293, &line293);
  } else {
    GetReplacingLineOverride(kFormTP1, 293, &line293);
  }

  ComputeIncomeLines(print ? 1 : 0);
  const int64_t l70 = g_lines[70];

  // The two bands of the contribution.
  int64_t l80 = 0, l81 = 0, l82 = 0, l83 = 0, l85 = 0, l86 = 0, l87 = 0, l982 = 0;
  if (l70 > 0) {
    l80 = l81 = l70;
    l82 = FloorAtZero(l70 - y.QueA18LowerThreshold);
    l982 = ApplyRate(l82, 0.01);
    l83 = std::min(l982, y.QueA18LowerCap);
    l85 = FloorAtZero(l70 - y.QueA18UpperThreshold);
    l86 = std::min(ApplyRate(l85, 0.01), y.QueA18UpperCap);
    l87 = l86 + y.QueA18LowerCap;
  }
  l80 = Plain(80, l80);
  l82 = Plain(82, l82);
  l83 = Plain(83, l83);
  l81 = Plain(81, l81);
  l85 = Plain(85, l85);
  l86 = Plain(86, l86);
  l87 = Plain(87, l87);
  l982 = Plain(982, l982);

  // Result 853: the contribution; 0 in a pre-bankruptcy return.
  int64_t contribution = l70 <= y.QueA18UpperThreshold ? l83 : l87;
  if (p.IdNumbers[kIdValueBankruptcy] == kPreBankruptcyReturn) contribution = 0;
  GetLineOverride(kFormTP1, 354, &contribution);
  CurResults[kResEntry853] = contribution;

  // Which output: the page when it shows something, else the e-file items
  // of a contribution.
  bool page = print && (g_lines[36] != 0 || l70 != 0 || p.DisplayFlags[kDisplayA18 - 1] == 1);
  if (!page) {
    if (contribution <= 0 || !efile) return;
    page = print;
  }
  if (page) {
    BeginPage("A18", 0, contribution <= 0 ? 1 : 0);
    // Only a page with a contribution is counted; one shown for its amounts alone is not.
    if (contribution > 0) SetKeyWord(p.keyArea, kKeyA18PageCount, KeyWord(p.keyArea, kKeyA18PageCount) + 1);
    PutCertificationNumber(7000, kQuebec);
    PutAmount(12, g_lines[12]);
    PutAmount(14, g_lines[14]);
    PutAmount2(16, 216, g_lines[16]);
  }
  // Stays set for all the fields that follow and is cleared at the end. An early return added
  // between the two would leave the prefix on whatever is written next.
  if (efile) TiaCodePrefix = "F";
  PutAmount(18, g_lines[18]);
  PutAmount(20, g_lines[20]);
  PutAmount(26, g_lines[26]);
  PutAmount(30, g_lines[30]);
  if (page) {
    PutAmount(10, g_lines[10]);
    PutAmount(22, g_lines[22]);
    PutAmount(224, CurResults[kQueLine128TaxableDividends]);
    PutAmount(24, g_lines[24]);
    PutAmount(28, g_lines[28]);
    PutAmount(29, g_lines[29]);
    PutAmount2Always(34, 234, g_lines[34]);
    PutAmount(54, g_lines[54]);
    PutAmount(58, g_lines[58]);
    PutAmount(56, g_lines[56]);
    PutAmount2Always(68, 268, g_lines[68]);
  }
  PutAmount(33, g_lines[33]);
  PutAmountAlways(36, g_lines[36]);
  PutAmount(42, g_lines[42]);
  PutAmount(44, g_lines[44]);
  PutAmount(45, g_lines[45]);
  PutAmount(52, g_lines[52]);
  PutAmount(60, g_lines[60]);
  PutAmount(62, g_lines[62]);
  PutAmountFlags(70, l70, kFlagNegativeAllowed);

  if (l70 > y.QueA18LowerThreshold && l70 <= y.QueA18MiddleThreshold) {
    if (page) {
      PutAmount(80, l80);
      PutAmount(82, l82);
      PutAmount(982, l982);
      PutAmount(83, l83);
    } else {
      PutAmount(76, l80);
      PutAmount(80, l982);
      PutAmount(82, l83);
    }
  } else if (l70 > y.QueA18MiddleThreshold && l70 <= y.QueA18UpperThreshold) {
    PutAmount(page ? 83 : 82, y.QueA18LowerCap);
  } else if (l70 > y.QueA18UpperThreshold) {
    if (page) {
      PutAmount(81, l81);
      PutAmount(85, l85);
      PutAmount(86, l86);
      PutAmount(87, l87);
    } else {
      PutAmount(761, l81);
      PutAmount(801, l86);
    }
  }
  if (efile) TiaCodePrefix = "";
}

namespace {

constexpr int32_t kSectionTaxi = 130;
constexpr uint16_t kVarIncomeTaxi = 14390;
constexpr uint16_t kVarOwnerPermit = 14151;
constexpr uint16_t kVarOtherHolder = 14160;
constexpr uint16_t kVarDaysTaxi = 14392;
constexpr uint16_t kVarHolderFirstName = 14161;
constexpr uint16_t kVarHolderStreet = 14162;
constexpr uint16_t kVarHolderCity = 14163;
constexpr uint16_t kVarHolderProvince = 14164;
constexpr uint16_t kVarHolderPostCode = 14165;
constexpr uint16_t kVarHolderSin = 14166;
constexpr int kSlotTaxiKind = 0;       // "Taxi", integer slot
constexpr int kSlotOtherHolder = 0;    // "Other-Holder", text slot
constexpr int kSlotDriverPermit = 1;   // "DriverPermit", text slot
constexpr int32_t kTaxiDriver = 1;
constexpr int32_t kTaxiOwner = 2;
constexpr size_t kPermitListRoom = 300;  // the list holds at most 299 characters
constexpr uint16_t kListProvinces = 1;

// The n-th item (from 1) of code in the section instance found last.
bool NthItem(int32_t person, uint16_t code, uint32_t n) {
  // Restarts at the beginning of the instance and steps forward n times, so n = 3 is one restart
  // read and two continuing reads. Callers read group fields between items, which moves the
  // reading position; counting afresh makes their loops independent of that. On success
  // CurrentField holds the item.
  int32_t mode = kFieldRestart | kFieldInSection;
  for (uint32_t i = 0; i < n; ++i, mode = kFieldInSection)
    if (GetField(person, code, mode) == 0) return false;
  return true;
}

// The owner permits of the instance: the count, the days and the list of
// their texts (of every permit, or of those with days only).
struct Permits {
  int64_t count = 0;
  int64_t days = 0;
  std::string list;
};

void AppendPermit(std::string& list, const std::string& text) {
  const size_t separator = list.empty() ? 0 : 2;
  // Two characters are reserved for the separator even when the list is empty. At 290 characters a
  // 7-character permit still fits, making 299, and one of 8 is left out. A permit that does not
  // fit is skipped whole, and a shorter one after it may still be added.
  if (list.size() + text.size() + 2 >= kPermitListRoom) return;
  if (separator) list += ", ";
  list += text;
}

Permits ReadPermits(int32_t person, bool onlyWithDays) {
  Permits out;
  for (uint32_t n = 1; NthItem(person, kVarOwnerPermit, n); ++n) {
    // Copied before the days are read, because that read replaces CurrentField.
    const std::string text(CurrentField.value, CurrentField.valueLength);
    ++out.count;
    int64_t days = 0;
    if (MarkGroup(person) && GetField(person, kVarDaysTaxi, kFieldRestart | kFieldInGroup) != 0)
      days = std::max<int64_t>(CurrentField.integer, 0);  // a count of days is never negative
    out.days += days;
    // The filter affects the list only: count and days cover every permit in both modes.
    if (!onlyWithDays || days != 0) AppendPermit(out.list, text);
  }
  return out;
}

// The first item of code in the marked group, as text ("" when none).
std::string GroupText(int32_t person, uint16_t code) {
  if (GetField(person, code, kFieldRestart | kFieldInGroup) == 0) return std::string();
  return std::string(CurrentField.text);
}
int32_t GroupInteger(int32_t person, uint16_t code) {
  return GetField(person, code, kFieldRestart | kFieldInGroup) != 0 ? CurrentField.integer : 0;
}

void PutIdentity(const PersonRecord& p, bool abbreviation) {
  PutText(100, p.IdTexts[kIdTextLastName]);
  PutText(101, p.IdTexts[kIdTextFirstName]);
  PutText(102, p.IdTexts[kIdTextSin]);
  PutText(110, p.IdTexts[kIdTextStreet]);
  PutText(111, p.IdTexts[kIdTextCity]);
  const uint32_t province = p.IdNumbers[kIdValueProvince];
  // Page A42 takes the abbreviation, page A41 the coded province, which is left out when the
  // number is 0.
  if (abbreviation)
    PutText(112, ProvinceAbbrev(province));
  else if (province != 0)
    PutCodedValue(112, kListProvinces, static_cast<uint16_t>(province));
  PutText(113, p.IdTexts[kIdTextPostCode]);
}

// The other holders of the instance (group 2000 of pages A41 and A42).
void PutOtherHolders(int32_t person, const PersonRecord& p, const std::string& list, bool pageA42) {
  PutText(300, p.displayNames[kDisplayNameLastFirst]);
  PutText(301, list.c_str());
  for (uint32_t n = 1; NthItem(person, kVarOtherHolder, n); ++n) {
    // Kept as a copy because the group reads below overwrite CurrentField. A holder whose group
    // cannot be marked is skipped.
    const std::string holder(CurrentField.text);
    if (!MarkGroup(person)) continue;
    const std::string first = GroupText(person, kVarHolderFirstName);
    // The two pages swap these fields: A41 has the holder in 310 and the first name in 311, A42
    // the reverse. The address fields also move, from 320 and up to 210 and up.
    if (!first.empty()) PutText(pageA42 ? 310 : 311, first.c_str());
    PutText(pageA42 ? 311 : 310, holder.c_str());
    PutText(312, GroupText(person, kVarHolderSin).c_str());
    PutText(pageA42 ? 210 : 320, GroupText(person, kVarHolderStreet).c_str());
    PutText(pageA42 ? 211 : 321, GroupText(person, kVarHolderCity).c_str());
    const int32_t province = GroupInteger(person, kVarHolderProvince);
    if (pageA42)
      PutText(212, ProvinceAbbrev(static_cast<uint32_t>(province)));
    else if (province > 0)
      PutCodedValue(322, kListProvinces, static_cast<uint16_t>(province));
    PutText(pageA42 ? 213 : 323, GroupText(person, kVarHolderPostCode).c_str());
    PutDateOrToday(330);
  }
}

}  // namespace

void outQueA41A42(uint32_t flags) {
  const int32_t person = CurrentPerson;
  PersonRecord& p = CurrentRecord();
  const YearParameters& y = YearParams;
  const bool print = (flags & kPrint) != 0;
  const bool efile = (flags & kEfile) != 0;

  // Only the first instance is used. NthItem reads in the section found last, so finding another
  // section before the loops below are done would redirect them.
  const bool found = p.sectionCounts[kSectionTaxi] != 0 && GetSection(person, kSectionTaxi, kSectionFirst);
  const int32_t kind = found ? SectionValues.integers[kSlotTaxiKind] : 0;
  const std::string driverPermit = found ? SectionValues.texts[kSlotDriverPermit] : "";
  const bool otherHolder = found && SectionValues.texts[kSlotOtherHolder][0] != 0;

  // Taxi income by kind 1 to 3; other kinds count nowhere.
  int64_t income[4] = {0, 0, 0, 0};
  if (found) {
    for (uint32_t n = 1; NthItem(person, kVarIncomeTaxi, n); ++n) {
      const int32_t k = CurrentField.companionChoice;
      if (k >= 1 && k <= 3) income[k] += CurrentField.amount;
    }
  }
  const int64_t s = income[1] + income[2] + income[3];

  int64_t permitAmount = 0;
  Permits permits;
  // A driver gets one permit amount and leaves permits empty, so the per-day amount is 0 and page
  // A42 is not reached. Any other kind gets the amount once for each owner permit.
  if (kind == kTaxiDriver) {
    permitAmount = y.QueTaxiPermitAmount;
  } else if (found) {
    permits = ReadPermits(person, false);
    permitAmount = y.QueTaxiPermitAmount * permits.count;
  }
  int64_t* r = CurResults;
  // Each result is the lesser of two limits. With made-up figures, two permits at 500 allow 1000,
  // and 2% of an income of 40000 is 800, so the refund is 800. The day amount compares the permit
  // count times a cap with the days times a prorated rate.
  r[kResTaxiRefund] = std::min(permitAmount, ApplyRate(s, y.QueTaxiIncomeRate));
  r[kResTaxiDayAmountOwnerPermits] = std::min(permits.count * y.QueTaxiPermitDayCap,
                                              ApplyRate(permits.days, y.QueTaxiDayRate * p.ProrationFactor2));
  const int64_t refund = r[kResTaxiRefund];
  const int64_t perDay = r[kResTaxiDayAmountOwnerPermits];
  // Both results are already stored, so a call without output flags serves as the calculation.
  if (!print && !efile) return;

  if (print && (refund != 0 || permitAmount != 0 || s != 0)) {
    BeginPage("A41", 0, refund == 0 ? 1 : 0);
    if (refund != 0) {
      SetKeyWord(p.keyArea, kKeyA41PageCount, KeyWord(p.keyArea, kKeyA41PageCount) + 1);
      p.SituationFlags[kCountPageA41] += 1;
    }
    BeginGroup(1000);
    PutIdentity(p, false);
  }

  // Printing takes precedence here: with both flags set, only the page fields of this part are
  // written.
  if (kind == kTaxiDriver) {
    if (print) {
      PutMark(114);
      PutText(115, driverPermit.c_str());
    } else if (efile) {
      if (!driverPermit.empty()) WriteTiaText("4621", driverPermit.c_str(), 30);
      PutAmount(4623, refund);
    }
  } else if (kind == kTaxiOwner && found) {
    bool first = true;
    for (uint32_t n = 1; NthItem(person, kVarOwnerPermit, n); ++n) {
      const std::string text(CurrentField.text);
      if (print) {
        if (first) PutMark(116);
        PutText(200, text.c_str());
        PutAmount(4624, perDay);
      } else if (efile && !text.empty()) {
        // Only the first permit with a number is filed, cut to 15
        // characters; the segment writer blanks the separators in it.
        char padded[32];
        PadText(text.c_str(), 15, 15, padded);
        // Code 4622 pairs with the per-day amount in 4624, and 4621 with the refund in 4623. A
        // permit number is written only for an amount that is not 0.
        if (refund != 0 && perDay != 0) {
          WriteX12Segment(kSegTIA, "4622", "", padded, nullptr);
          WriteX12Segment(kSegTIA, "4621", "", padded, nullptr);
          PutAmount(4624, perDay);
          PutAmount(4623, refund);
        } else if (refund != 0) {
          WriteX12Segment(kSegTIA, "4621", "", padded, nullptr);
          PutAmount(4623, refund);
        } else if (perDay != 0) {
          WriteX12Segment(kSegTIA, "4622", "", padded, nullptr);
          PutAmount(4624, perDay);
        }
        break;
      }
      first = false;
    }
  }
  // An e-file-only call ends here; the rest completes page A41, whose group 1000 is still open.
  if (!print) return;

  EndGroup(1000);
  BeginGroup(2000);
  if (otherHolder) PutOtherHolders(person, p, permits.list, false);
  EndGroup(2000);
  BeginGroup(3000);
  if (kind == kTaxiDriver) {
    PutAmount(1, y.QueTaxiPermitAmount);
  } else if (permits.count != 0) {
    PutSmallNumberAlways(401, static_cast<int32_t>(permits.count));
    PutAmount(402, permitAmount);
  }
  // Fields 5 and 10 are the two limits compared for the refund, and field 11 is the lesser of
  // them, written even when 0.
  PutAmount(5, permitAmount);
  PutAmount(6, income[1]);
  PutAmount(7, income[2]);
  PutAmount(8, income[3]);
  PutAmount2(9, 12, s);
  PutAmount(10, ApplyRate(s, y.QueTaxiIncomeRate));
  PutAmountAlways(11, refund);
  EndGroup(3000);
  BeginGroup(4000);
  PutDateOrToday(601);
  PutText(602, p.IdTexts[kIdTextPhone]);
  EndGroup(4000);

  if (perDay == 0) return;
  BeginPage("A42", 0, 0);
  SetKeyWord(p.keyArea, kKeyA42PageCount, KeyWord(p.keyArea, kKeyA42PageCount) + 1);
  // Read again so that page A42 lists only permits with days. The total in field 1 can still come
  // from the first reading, since the filter does not change the day count.
  const Permits withDays = found ? ReadPermits(person, true) : Permits{};
  BeginGroup(1000);
  PutIdentity(p, true);
  PutText(200, withDays.list.c_str());
  EndGroup(1000);
  BeginGroup(2000);
  if (otherHolder) PutOtherHolders(person, p, withDays.list, true);
  EndGroup(2000);
  BeginGroup(3000);
  PutSmallNumber(1, static_cast<int32_t>(permits.days));
  PutAmount(3, perDay);
  EndGroup(3000);
}
