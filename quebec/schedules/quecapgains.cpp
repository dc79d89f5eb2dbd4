#include "quebec/schedules/quecapgains.h"

#include <algorithm>
#include <cmath>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/resultlines.h"

double QueYear2000InclusionRate(const PersonRecord& p) {
  const double rate = p.capitalGainsInclusion[kYear2000RateQuebec];
  if (!std::isfinite(rate) || rate <= 0.0 || rate > 1.0) return YearParams.CapGainsInclusionRate;
  return rate;
}

namespace {

// Form 27000 of one person: each line is stored and takes its override
// before a later line reads it.
// The input lines that take the Quebec gains of one slot of the
// dispositions.
struct SlotLine {
  int line;
  int slot;
};
constexpr SlotLine kSlotLines[] = {
    {10, kCapSlotShares},    {12, kCapSlotKind5}, {14, kCapSlotKind17},
    {16, kCapSlotKind6},     {18, kCapSlotKind7}, {46, kCapSlotQueKind24},
    {52, kCapSlotKind2},     {53, kCapSlotKind4}, {54, kCapSlotKind1},
};

class Form27000 {
 public:
  explicit Form27000(PersonRecord& p) : p_(p), in_(p.QueCapGainIn) {}

  // A computed line.
  int64_t Line(int line, int64_t amount) {
    p_.QueCapGainLines[line] = amount;
    GetLineOverride(kQueCapGainsForm, line, &p_.QueCapGainLines[line]);
    return p_.QueCapGainLines[line];
  }
  // An input line, from the amount the input loading left and the Quebec
  // gains of the dispositions booked to the line's slot.
  int64_t Input(int line) { return Line(line, in_.lines[line] + SlotGain(line)); }
  int64_t operator[](int line) const { return p_.QueCapGainLines[line]; }

  int64_t SlotGain(int line) const {
    for (const SlotLine& s : kSlotLines)
      if (s.line == line) return p_.CapGainBySlot[kCapGainsQuebec][s.slot];
    return 0;
  }

  // The Quebec opening (D) and year-end (B) reserves of a reserve type.
  int64_t Opening(int type) const { return p_.CapReserveAmounts[kCapGainsQuebec][CapReserveIndex(type)].opening; }
  int64_t YearEnd(int type) const { return p_.CapReserveAmounts[kCapGainsQuebec][CapReserveIndex(type)].yearEnd; }

 private:
  PersonRecord& p_;
  const QueCapGainInputs& in_;
};

}  // namespace

void CalcQueTaxableCapGains() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const QueCapGainInputs& in = p.QueCapGainIn;
  Form27000 f(p);

  // Listed personal property: the losses of other years applied against
  // this year's net gain, within the limit the person set.
  f.Input(18);
  const int64_t lppAvailable = p.LppLossesOtherYears[kCapGainsQuebec];
  const int64_t lppLimit = p.LppLossLimitGiven[kCapGainsQuebec] != 0 ? p.LppLossLimit[kCapGainsQuebec] : kNotComputed;
  f.Line(19, FloorAtZero(MinAmount(3, FloorAtZero(f[18]), lppAvailable, lppLimit)));
  f.Line(20, PositiveDiff(f[18], f[19]));
  p.LppLossLeft = FloorAtZero(FloorAtZero(-f[18]) + lppAvailable - f[19]);

  f.Input(10);
  f.Input(12);
  f.Input(14);
  f.Input(16);
  f.Line(22, in.slipD + in.slipE + in.slipC + r[kResCapGainsSlipA]);
  f.Input(24);
  f.Line(26, f[10] + f[12] + f[14] + f[16] + f[20] + f[22] + f[24]);
  // Line 28 comes from page A74, whose amount the income stage already
  // gave the override: only a replacing one applies again.
  GetReplacingLineOverride(kQueCapGainsForm, 28, &p.QueCapGainLines[28]);
  f.Line(30, f[26] - f[28]);
  f.Line(32, in.secondSharedCost + in.firstSharedCost);
  f.Line(34, f[30] - f[32]);
  f.Line(36, f.Opening(9) + f.Opening(14) + f.Opening(12));
  f.Line(38, f.YearEnd(9) + f.YearEnd(14) + f.YearEnd(12));
  f.Line(40, f[36] - f[38]);
  f.Line(44, f[40] + f[34]);

  for (int line : {46, 52, 53, 54, 47, 48}) f.Input(line);
  f.Line(50, f[46] + f[47] + f[48]);
  f.Line(56, in.slipA + in.slipB);
  f.Input(58);
  f.Line(60, f[52] + f[53] + f[54] + f[56] + f[58]);
  f.Line(63, in.type1Cost + in.type4Cost + in.type2Cost);
  f.Line(68, f[60] - f[63]);
  f.Line(71, f.Opening(3) + f.Opening(4) + f.Opening(2));
  f.Line(77, f.YearEnd(3) + f.YearEnd(4) + f.YearEnd(2));
  f.Line(80, f[71] - f[77]);
  f.Line(84, f[80] + f[68]);
  f.Line(86, in.type27Amount + in.slipF);

  // Gifts at the rate the person had on entry.
  f.Line(91, ApplyRate(FloorAtZero(in.giftG2 + in.giftG1), PersonInclusionRate(p)));
  f.Line(92, f[91] + f[84] + f[50] + f[44]);
  // Line 94 is kept with its override; no line of the form uses it.
  f.Input(94);
  f.Line(96, f[92]);

  const double rate = YearParams.CapGainsInclusionRate;
  p.capitalGainsInclusion[kPersonInclusionRateQuebec] = rate;

  // Form 27000 line 98, which is form 39000 line 84.
  int64_t line98 = ApplyRate(f[96], rate);
  GetLineOverride(kQueCapGainsForm, 98, &line98);
  GetLineOverride(kQueForm39000, 84, &line98);
  p.QueCapGainLines[98] = line98;
  r[kQueForm27000Line98] = line98;

  // TP-1 line 139: taxable capital gains.
  r[kQueLine139] = FloorAtZero(line98);
  GetLineOverride(kFormTP1, 139, &r[kQueLine139]);

  // The taxable gains of the three kinds of property the capital gains
  // deduction and the history keep.
  const double R = PersonInclusionRate(p);
  r[kResTaxableGainsPropertyType2] =
      ApplyRate(in.type2Line58Part - f.YearEnd(2) - in.type2Cost + f.Opening(2) + in.slipA + f[52], R) + in.slipF;
  r[kResTaxableGainsPropertyType1] =
      ApplyRate(in.type1Line58Part - f.YearEnd(3) - in.type1Cost + f.Opening(3) + in.slipB + f[54], R);
  r[kResTaxableGainsPropertyType4] = ApplyRate(f.Opening(4) - f.YearEnd(4) - in.type4Cost + f[53], R) + in.type27Amount;
}
