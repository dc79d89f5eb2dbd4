// The statements of gifts of capital property: page "S78" of the federal
// return and page "A58" of the Quebec return.  Each lists the gifted
// shares, bonds and land with the part of each gain that the gift covers,
// and closes with the totals the capital gains calculations kept.
#include <algorithm>

#include "common/money.h"
#include "investments/capgainpages.h"
#include "investments/capgainpages_rows.h"
#include "investments/dispositions.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/jurisdictionscope.h"
#include "person/personslots.h"
#include "person/resultlines.h"

using namespace capgainpages;

namespace {

// Type.cg of the kind-17 records that are gifted land.
constexpr int32_t kTypeGiftedLand = 15;

// A record is on the statement when it has proceeds, a gain and gift mark 2.
bool Gifted(const Disposition& d) { return HasProceeds() && d.gain > 0 && HasGiftMark2(); }

// The gift columns of a row: gift base, gifted part and rest.
void GiftColumns(uint16_t baseField, uint16_t partField, uint16_t restField, int64_t gain, int64_t giftBase,
                 int64_t part) {
  PutAmount(baseField, giftBase);
  PutAmount(partField, part);
  // The part can exceed the gain when the gift base is larger than the proceeds, so the rest stops
  // at 0. Example: gain 400, gift base 250 and proceeds 1000 give a part of 400 x 250 / 1000 = 100
  // and a rest of 300.
  PutAmount(restField, FloorAtZero(gain - part));
}

// While no gift record was counted, CapGiftedPart takes the whole gain of a share row; from the
// first counted record on, each row is prorated by gift base over proceeds. The bond and land rows
// pass false instead and are prorated in either case.
bool SharesWholeGain() { return CurResults[kResGiftRecordCount] <= 0; }

void PutShares(uint16_t field) {
  // The count tells a missing number from an entered one, so a record without a number of shares
  // leaves the field untouched.
  if (SectionValues.numberCounts[kNumberShares] != 0) PutDecimal(field, SectionValues.numbers[kNumberShares]);
}

// The gain of gifted land: proceeds less outlays and cost, never below 0.
int64_t LandGain(const Disposition& d) { return FloorAtZero(d.proceeds - (Amount(kAmountExpenses) + d.acbShown)); }

}  // namespace

// Decides from the stored worksheet lines and results whether the page exists, then takes its rows
// from the records and its totals from the stored lines. Without the print flag no page or group
// is opened and no row is written; just the calls for fields 6822 to 6826 remain.
void outFedS78(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const FedCapGainsLines& s = p.FedCapGains;
  // One nonzero amount is enough, negative ones included; display option 1 forces the page even
  // when it is empty. The options are numbered from 1, hence the - 1 on the index.
  const bool exists = s.line193 != 0 || s.Worksheet(6826) != 0 || s.worksheet8000 != 0 ||
                      CurResults[kResGiftSharesRestFed] != 0 || CurResults[kResGiftLandRest] != 0 ||
                      p.DisplayFlags[kDisplayFlagCapGainPages - 1] == 1;
  if (!exists) return;
  ReturnJurisdictionScope federal(0);
  const bool print = (flags & kCapPagePrint) != 0;
  if (print) {
    BeginPage("S78", 0, 0);
    p.CapGiftsS78PageCount += 1;
  }

  // Gifted shares and fund units.
  if (print) {
    BeginGroup(1200);
    // Both kinds fill the same fields of one group, so the kind 3 rows come first and the kind 24
    // rows follow them.
    for (int32_t kind : {3, 24}) {
      // Two sources meet in a row: d holds the figures the dispositions calculation worked out,
      // while Text, Amount and PutShares read SectionValues, which holds the record now loaded.
      // Those reads belong inside the callback, before the walk moves to the next record.
      EachDisposition(kind, [](const Disposition& d) {
        if (!Gifted(d)) return;
        PutShares(206);
        PutText(207, Text(kTextDescription));
        PutText(201, Text(kTextDateAcquired));
        PutAmount(202, d.proceeds);
        PutAmount(203, d.acbShown);
        PutAmount(204, Amount(kAmountExpenses));
        PutAmountAlways(205, d.gain);
        GiftColumns(2060, 2070, 2080, d.gain, d.giftBase,
                    CapGiftedPart(d.gain, d.giftBase, d.proceeds, SharesWholeGain()));
      });
    }
    EndGroup(1200);
  }
  // Called outside the print blocks because it receives the flags itself and also has to run in a
  // pass that does not print.
  PutCapGainLinePair(flags, 6822, s.Worksheet(6822), 6823, s.Worksheet(6823));

  if (print) {
    // Gifted bonds and similar property.
    BeginGroup(2200);
    EachDisposition(5, [](const Disposition& d) {
      if (!Gifted(d)) return;
      PutAmount(226, Amount(kAmountFaceValue));
      PutText(227, Text(kTextMaturityDate));
      PutText(228, Text(kTextDescription));
      PutText(221, Text(kTextDateAcquired));
      PutAmount(222, d.proceeds);
      PutAmount(223, d.acbShown);
      PutAmount(224, Amount(kAmountExpenses));
      PutAmountAlways(225, d.gain);
      GiftColumns(2260, 2270, 2280, d.gain, d.giftBase, CapGiftedPart(d.gain, d.giftBase, d.proceeds, false));
    });
    EndGroup(2200);
    // Gifted land.
    BeginGroup(2250);
    EachDisposition(17, [](const Disposition& d) {
      // Kind 17 holds other property too, so the type is tested before the gift conditions.
      if (Integer(kIntegerType) != kTypeGiftedLand || !Gifted(d)) return;
      // The row shows this recomputed gain and prorates it, but Gifted still tests d.gain.
      // Example: proceeds 100000, outlays 5000 and cost 60000 give 35000; with a cost of 98000 the
      // result of -3000 becomes 0.
      const int64_t land = LandGain(d);
      PutText(22, Text(kTextDescription));
      PutText(23, Text(kTextDateAcquired));
      PutAmount(24, d.proceeds);
      PutAmount(25, d.acbShown);
      PutAmount(26, Amount(kAmountExpenses));
      PutAmount(27, land);
      GiftColumns(60, 70, 80, land, d.giftBase, CapGiftedPart(land, d.giftBase, d.proceeds, false));
    });
    EndGroup(2250);
  }
  PutCapGainLinePair(flags, 6824, s.Worksheet(6824), 6825, s.Worksheet(6825));
  if (print) PutAmount(8000, s.worksheet8000);

  // Totals.
  if (print) BeginGroup(3200);
  PutAmount(6826, s.Worksheet(6826));
  if (print) {
    PutAmountAlways(233, s.Worksheet(6825) + s.Worksheet(6823));
    // Example: 6823 at 500, 6825 at 300 and 6826 at 600 give 800 in field 233 and 200 here. The
    // floor matters when 6826 is above the sum of the two.
    PutAmountAlways(235, FloorAtZero(s.Worksheet(6825) - s.Worksheet(6826) + s.Worksheet(6823)));
    PutAmountAlways(236, s.line193);
    EndGroup(3200);
  }
}

// Takes no flags: once the page exists it is printed in full. The rows are worked out from the
// records, but the totals come from the person's capital gains area and are not summed from the
// rows, so a change to the row rules does not move them.
void outQueA58() {
  PersonRecord& p = CurrentRecord();
  const CapGainsArea& area = p.CapArea;
  // Form 27000 line 91: the gifts at the inclusion rate, the Quebec
  // counterpart of federal schedule line 193.
  constexpr int kQueGiftsLine = 91;
  const int64_t queLine193 = p.QueCapGainLines[kQueGiftsLine];
  const int64_t limit = p.QueGiftLimitingAmount;
  const int64_t otherRest = area.GiftOtherRest[kCapGainsQuebec];
  const bool exists = queLine193 != 0 || limit != 0 || otherRest != 0 || CurResults[kResGiftSharesRestQue] != 0 ||
                      p.DisplayFlags[kDisplayFlagCapGainPages - 1] == 1;
  if (!exists) return;
  ReturnJurisdictionScope quebec(1);
  BeginPage("A58", 0, 0);
  p.QueCapGiftsA58PageCount += 1;

  const int64_t sharesPart = area.GiftSharesGain[kCapGainsQuebec];
  const int64_t otherPart = area.GiftOtherGain[kCapGainsQuebec];

  BeginGroup(1200);
  for (int32_t kind : {3, 24}) {
    EachDisposition(kind, [](const Disposition& d) {
      if (!Gifted(d)) return;
      PutText(207, Text(kTextDescription));
      PutShares(206);
      PutText(201, Text(kTextDateAcquired));
      PutAmount(202, d.proceeds);
      PutAmount(204, Amount(kAmountExpenses));
      PutAmount(203, d.acbShown);
      PutAmountAlways(205, d.gain);
      GiftColumns(2060, 2070, 2080, d.gain, d.giftBase, CapGiftedPart(d.gain, d.giftBase, d.proceeds, SharesWholeGain()));
    });
  }
  PutAmount(6823, sharesPart);
  EndGroup(1200);

  BeginGroup(2200);
  EachDisposition(5, [](const Disposition& d) {
    if (!Gifted(d)) return;
    PutText(228, Text(kTextDescription));
    PutAmount(226, Amount(kAmountFaceValue));
    PutText(227, Text(kTextMaturityDate));
    PutText(221, Text(kTextDateAcquired));
    PutAmount(222, d.proceeds);
    PutAmount(224, Amount(kAmountExpenses));
    PutAmount(223, d.acbShown);
    PutAmountAlways(225, d.gain);
    GiftColumns(2260, 2270, 2280, d.gain, d.giftBase, CapGiftedPart(d.gain, d.giftBase, d.proceeds, false));
  });
  EndGroup(2200);

  BeginGroup(2250);
  EachDisposition(17, [](const Disposition& d) {
    if (Integer(kIntegerType) != kTypeGiftedLand || !Gifted(d)) return;
    const int64_t land = LandGain(d);
    PutText(247, Text(kTextDescription));
    PutText(241, Text(kTextDateAcquired));
    PutAmount(242, d.proceeds);
    PutAmount(244, Amount(kAmountExpenses));
    PutAmount(243, d.acbShown);
    PutAmountAlways(245, land);
    GiftColumns(60, 70, 80, land, d.giftBase, CapGiftedPart(land, d.giftBase, d.proceeds, false));
  });
  PutAmount(6825, otherPart);
  PutAmount(8000, otherRest);
  EndGroup(2250);

  // Totals: the limited part never exceeds the gifted parts.
  const int64_t total = sharesPart + otherPart;
  // Example: a total of 800 with a limit of 600 gives 600 and leaves 200 for field 235; with a
  // limit of 1000 it gives 800 and leaves 0. As the smaller of the two is taken, the difference
  // cannot be negative and needs no floor.
  const int64_t limited = std::min(total, limit);
  BeginGroup(3200);
  PutAmount(250, sharesPart);
  PutAmount(251, otherPart);
  PutAmountAlways(233, total);
  PutAmountAlways(6826, limited);
  PutAmountAlways(235, total - limited);
  PutAmountAlways(236, queLine193);
  EndGroup(3200);
}
