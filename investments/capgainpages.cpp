// The federal capital gains schedule page "S04": the detail rows of the
// dispositions by category, each category's line pair, the slip, reserve
// and total lines.
#include "investments/capgainpages.h"

#include <algorithm>
#include <cmath>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "investments/capgainpages_rows.h"
#include "investments/dispositions.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/jurisdictionscope.h"
#include "person/personslots.h"
#include "person/resultlines.h"

using namespace capgainpages;

namespace {

// The e-filing pass sends a line of less than a dollar as 1.00 when the
// other member of its pair is at least a dollar.
constexpr int64_t kEfileMinimumAmount = 100;

// Slots of the section-92 slip values in SectionValues.
constexpr int kSlipTextName = 4;        // Name.t
constexpr int kSlipNumberExchange = 2;  // Exchange.t
constexpr int kSlipNumberOwnShare = 5;  // Own-%Share (a fraction)
constexpr int kSlipIntegerSpouseShare = 16;  // Spouse-Share
constexpr int kSlipIntegerKind = 17;    // T-Slip
constexpr uint16_t kVarCapGains = 12436;  // Cap-Gains
constexpr int32_t kSpouseHoldsRest = 1;
// Slip kinds whose amounts are in the person's foreign currency unless the
// slip gives its own rate.
constexpr int32_t kSlipKindsPersonRate[] = {6, 12, 13};
// A share below this is no share.
constexpr double kLeastShare = 1e-10;

// Page S04 counts as seven pages of the person.
constexpr uint32_t kCapScheduleExtraPages = 6;

// The rate FormatRate writes for the inclusion rate of the schedule.
constexpr int32_t kRateFormatInclusion = 10;

// Kind-16 records (gains of other kinds) listed with categories 1 and 2.
constexpr int32_t kKindOtherGains = 16;
bool IsType(int32_t type, int32_t a, int32_t b) { return type == a || type == b; }

// The page's amount fields: PutAmount writes nothing for zero.
void PutShares(uint16_t field) {
  if (SectionValues.numberCounts[kNumberShares] != 0) PutDecimal(field, SectionValues.numbers[kNumberShares]);
}
void PutProvince(uint16_t field) { PutText(field, ProvinceAbbrev(static_cast<uint32_t>(Integer(kIntegerProvince)))); }

// The columns of one detail row, at base + 1 .. base + 5 and the
// description at base + 15.
void PutDetailAmounts(uint16_t base, const Disposition& d) {
  PutText(static_cast<uint16_t>(base + 1), Text(kTextDateAcquired));
  PutAmount(static_cast<uint16_t>(base + 2), d.proceeds);
  PutAmount(static_cast<uint16_t>(base + 3), d.acbShown);
  PutAmount(static_cast<uint16_t>(base + 4), Amount(kAmountExpenses));
  PutAmountAlways(static_cast<uint16_t>(base + 5), d.gain);
}

// A row of shares or fund units (groups 2000 and 2300).
void SharesRow(uint16_t base, const Disposition& d) {
  PutShares(static_cast<uint16_t>(base + 10));
  PutText(static_cast<uint16_t>(base + 15), Text(kTextDescription));
  PutDetailAmounts(base, d);
}
// A row of property with a province (groups 2100, 2200, 2800).
void ProvinceRow(uint16_t base, const Disposition& d) {
  PutText(static_cast<uint16_t>(base + 15), Text(kTextDescription));
  PutProvince(base);
  PutDetailAmounts(base, d);
}

// A row of kind 6 or 7 (groups 2600 and 2700): the cost base shown is at
// least the floor of personal-use property.
void PersonalUseRow(uint16_t base, const Disposition& d) {
  PutText(static_cast<uint16_t>(base + 15), Text(kTextDescription));
  PutText(static_cast<uint16_t>(base + 1), Text(kTextDateAcquired));
  PutAmount(static_cast<uint16_t>(base + 2), d.proceeds);
  PutAmount(static_cast<uint16_t>(base + 3), std::max(d.acbShown, YearParams.PersonalUsePropertyFloor));
  PutAmount(static_cast<uint16_t>(base + 4), Amount(kAmountExpenses));
  PutAmountAlways(static_cast<uint16_t>(base + 5), d.gain);
}

// The kind-16 records of the two types, proceeds or not: description and
// amount.
void OtherGainRows(uint16_t textField, uint16_t amountField, int32_t typeA, int32_t typeB) {
  EachDisposition(kKindOtherGains, [&](const Disposition&) {
    if (!IsType(Integer(kIntegerType), typeA, typeB)) return;
    PutText(textField, Text(kTextDescription));
    PutAmountAlways(amountField, Amount(kAmountOtherGain));
  });
}

// The share of the slips of person (0 or 1) that belongs to the current
// person; false when the slip gives it nothing.
bool SlipShare(bool own, double& share) {
  const bool given = SectionValues.numberCounts[kSlipNumberOwnShare] != 0 &&
                     !std::isnan(SectionValues.numbers[kSlipNumberOwnShare]);
  const double ownShare = SectionValues.numbers[kSlipNumberOwnShare];
  if (own) {
    share = given ? ownShare : 1.0;
  } else {
    share = given && SectionValues.integers[kSlipIntegerSpouseShare] == kSpouseHoldsRest ? 1.0 - ownShare : 0.0;
  }
  if (share < 0.0) return false;
  if (share > 1.0) share = 1.0;
  return share >= kLeastShare;
}

double SlipFactor(const PersonRecord& current) {
  if (SectionValues.numberCounts[kSlipNumberExchange] != 0) return SectionValues.numbers[kSlipNumberExchange];
  const int32_t kind = SectionValues.integers[kSlipIntegerKind];
  for (int32_t k : kSlipKindsPersonRate)
    if (kind == k) return current.UsConversionFactor;
  return 1.0;
}

}  // namespace

void PutCapGainLinePair(int32_t flags, uint16_t proceedsField, int64_t proceeds, uint16_t gainField, int64_t gain) {
  int64_t gainSent = gain;
  int64_t proceedsSent = proceeds;
  if ((flags & kCapPageEfile) != 0) {
    // A line of less than a dollar beside one of a dollar or more is sent
    // as 1.00 in its place (not in addition), so each code goes out once.
    const int64_t absGain = gain < 0 ? -gain : gain;
    if (gainField != 0 && proceeds >= kEfileMinimumAmount && absGain < kEfileMinimumAmount) {
      gainSent = kEfileMinimumAmount;
    }
    if (proceedsField != 0 && absGain >= kEfileMinimumAmount && proceeds < kEfileMinimumAmount) {
      proceedsSent = kEfileMinimumAmount;
    }
  }
  if (gainField != 0) PutAmountFlags(gainField, gainSent, kFlagNegativeAllowed);
  if (proceedsField != 0) PutAmount(proceedsField, proceedsSent);
}

void PutSlipCapGainEntries(uint16_t textField, uint16_t amountField, int32_t code) {
  const int32_t self = CurrentPerson == 1 ? 1 : 0;
  const PersonRecord& current = PersonSlots[self];
  const int32_t persons = CoupleFlag == 1 ? 2 : 1;
  SectionCtxGuard keep;
  for (int32_t n = 0; n < persons; ++n) {
    const int32_t person = n == 0 ? self : 1 - self;
    for (int32_t mode = kSectionFirst; GetSection(person, kSectionIncomeSlips, mode); mode = kSectionNext) {
      double share = 0.0;
      if (!SlipShare(n == 0, share)) continue;
      const double rate = share * SlipFactor(current);
      const char* name = SectionValues.texts[kSlipTextName];
      for (int32_t field = kFieldRestart | kFieldInSection; GetField(person, kVarCapGains, field) != 0;
           field = kFieldInSection) {
        if (CurrentField.companionChoice != code) continue;
        PutText(textField, name ? name : "");
        PutAmountAlways(amountField, ApplyRate(CurrentField.amount, rate));
      }
    }
  }
}

void WriteFedCapGainsLines(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const FedCapGainsLines& s = p.FedCapGains;
  const bool print = (flags & kCapPagePrint) != 0;
  const auto group = [print](uint16_t id) {
    if (print) BeginGroup(id);
  };
  const auto close = [print](uint16_t id) {
    if (print) EndGroup(id);
  };
  const auto rows = [print](int32_t kind, auto row) {
    if (!print) return;
    EachDisposition(kind, [&](const Disposition& d) {
      if (HasProceeds()) row(d);
    });
  };
  // A gift (mark 2) at a gain is reported on the gifts statement instead.
  const auto notGiftedGain = [](const Disposition& d) { return !(d.gain > 0 && HasGiftMark2()); };

  // Shares and fund units (category 1): lines 106 and 107, then the slips'
  // entries of code 2 and the kind-16 gains of types 7 and 9.
  group(2000);
  rows(1, [](const Disposition& d) { SharesRow(2000, d); });
  if (print && s.slotGain[kCapSlotKind1] != 0) {
    PutSlipCapGainEntries(2015, 2005, 2);
    OtherGainRows(2015, 2005, 7, 9);
  }
  close(2000);
  PutCapGainLinePair(flags, 106, s.slotProceeds[kCapSlotKind1], 107, s.slotGain[kCapSlotKind1]);

  // Real estate and depreciable property: lines 109 and 110.
  group(2100);
  rows(2, [](const Disposition& d) {
    if (Integer(kIntegerType) != 11) ProvinceRow(2100, d);
  });
  if (print) {
    PutSlipCapGainEntries(2115, 2105, 1);
    OtherGainRows(2115, 2105, 5, 8);
  }
  close(2100);
  PutCapGainLinePair(flags, 109, s.slotProceeds[kCapSlotKind2], 110, s.slotGain[kCapSlotKind2]);

  // Real estate of type 11: lines 123 and 124.
  group(2200);
  rows(2, [](const Disposition& d) {
    if (Integer(kIntegerType) == 11) ProvinceRow(2200, d);
  });
  close(2200);
  PutCapGainLinePair(flags, 123, s.slotProceeds[kCapSlotKind2Type11], 124, s.slotGain[kCapSlotKind2Type11]);

  // Shares of small businesses and family farm property: lines 131, 132.
  group(2300);
  for (int32_t kind : {3, 24}) {
    rows(kind, [&](const Disposition& d) {
      if (notGiftedGain(d)) SharesRow(2300, d);
    });
  }
  close(2300);
  PutCapGainLinePair(flags, 131, s.slotProceeds[kCapSlotShares], 132, s.slotGain[kCapSlotShares]);

  // Kinds 17 and 4: lines 136 and 138.  A principal residence shows its
  // page code and its gain only.
  group(2500);
  const auto residenceRow = [](const Disposition& d) {
    if (d.HasPageCode("FP")) {
      PutCode(2515, d.pageCode);
      PutAmountAlways(2505, d.gain);
      return;
    }
    PutText(2515, Text(kTextDescription));
    PutProvince(2500);
    PutDetailAmounts(2500, d);
  };
  if (s.slotProceeds[kCapSlotKind17] != 0 || s.slotGain[kCapSlotKind17] != 0) rows(17, residenceRow);
  if (s.slotProceeds[kCapSlotKind4] != 0 || s.slotGain[kCapSlotKind4] != 0) rows(4, residenceRow);
  close(2500);
  PutCapGainLinePair(flags, 136, s.line136, 138, s.line138);

  // Bonds and similar property: lines 151 and 153.
  group(2400);
  rows(5, [&](const Disposition& d) {
    if (!notGiftedGain(d)) return;
    PutAmount(2416, Amount(kAmountFaceValue));
    PutText(2417, Text(kTextMaturityDate));
    PutText(2415, Text(kTextDescription));
    PutDetailAmounts(2400, d);
  });
  close(2400);
  PutCapGainLinePair(flags, 151, s.slotProceeds[kCapSlotKind5], 153, s.slotGain[kCapSlotKind5]);

  // Kind 19: lines 154 and 155.
  group(2800);
  rows(19, [](const Disposition& d) { ProvinceRow(2800, d); });
  close(2800);
  PutCapGainLinePair(flags, 154, s.slotProceeds[kCapSlotKind19], 155, s.slotGain[kCapSlotKind19]);

  // Personal-use property: line 158 (gain only).
  group(2600);
  rows(6, [](const Disposition& d) {
    if (d.HasPageCode("FP")) {
      PutCode(2615, d.pageCode);
      PutAmountAlways(2605, d.gain);
      return;
    }
    PersonalUseRow(2600, d);
  });
  close(2600);
  PutCapGainLinePair(flags, 0, 0, 158, s.slotGain[kCapSlotKind6]);

  // Listed personal property: the loss of other years applied, lines 159,
  // 161 and 173.
  group(2700);
  rows(7, [](const Disposition& d) { PersonalUseRow(2700, d); });
  if (print) PutAmount(2719, s.LppLossApplied);
  PutAmountFlags(159, s.LppNetGain, kFlagNegativeAllowed);
  PutAmountFlags(161, s.line161, kFlagNegativeAllowed);
  PutAmount(173, s.line173);
  close(2700);

  // The slip, reserve and total lines.
  group(2090);
  PutAmountFlags(174, s.line159And174, kFlagNegativeAllowed);
  PutAmountFlags(176, s.line176, kFlagNegativeAllowed);
  PutAmount(178, s.line178);
  if (print) {
    PutAmount(191, s.line191);
    PutAmount(192, s.line192);
    PutAmount(193, s.line193);
    PutAmount(197, s.line197);
  }
  close(2090);

  if (print) {
    BeginGroup(5000);
    PutText(16, FormatRate(p.capitalGainsInclusion[kPersonInclusionRateFederal], kRateFormatInclusion));
    PutAmount(199, CurResults[kForm3000Line199CapGainsSchedule]);
    EndGroup(5000);
  }
}

void outFedS04(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const bool exists = CurResults[kResCapRecordCount] != 0 || CurResults[kForm3000Line199CapGainsSchedule] != 0 ||
                      p.FedCapGains.line173 != 0 || p.DisplayFlags[kDisplayFlagCapGainPages - 1] == 1;
  if (!exists) return;
  ReturnJurisdictionScope federal(0);
  if ((flags & kCapPagePrint) != 0) {
    BeginPage("S04", 0, 0);
    p.CapGainsS04PageCount += 1;
    // The schedule counts as seven pages.
    p.pageCount += kCapScheduleExtraPages;
  }
  WriteFedCapGainsLines(flags);
}
