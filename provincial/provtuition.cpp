/*
 * Works out one person's tuition and education schedule for one province: it adds up fees, school
 * months and carry-forward from the person's entries, applies line overrides, then splits the
 * total into the claim, the transfer and what carries to next year. The figures are kept in that
 * person's results array. An output call runs the same arithmetic again but takes the claim from
 * the stored result, so a call with flags 0 has to come first. The transfer also reads the other
 * person's results, so those must be ready beforehand.
 */
#include "provincial/provtuition.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provcreditlines.h"
#include "provincial/provstate.h"

namespace {

using namespace provstate;  // the jurisdiction codes

constexpr uint32_t kBankruptcyPreReturn = 1;    // no carry-forward out of the return before a bankruptcy
constexpr int32_t kPersonTypeDependant = 3;

// Tuition and education (section 11).
constexpr int32_t kSectionTuition = 11;
constexpr uint16_t kVarTuitionFees = 13103;
constexpr uint16_t kVarTuitionCf = 13979;
constexpr uint16_t kVarSchoolMonths = 16001;
constexpr int32_t kMonthsFullTime = 1;
constexpr int32_t kMonthsPartTime = 3;
constexpr int64_t kMonthsInYear = 12;
// Amounts are in cents, so this is 100.00. The tests are strict: entries of 100.00 and 150.00 add
// only the 150.00.
constexpr int64_t kFeesMinimum = 100'00;  // fees of an entry, and in total, must exceed it

// Transfer choices (TransferOV.t).
constexpr int32_t kChoiceNone = 2;
constexpr int32_t kChoiceLimited = 6;
constexpr int32_t kChoiceDependant = 7;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLines = 0x00c;
constexpr uint32_t kColumns = 0x400;

struct ProvinceTerms {
  int64_t fullTime;
  int64_t partTime;
  int64_t transferMax;
};

ProvinceTerms Terms(int32_t p) {
  const YearParameters& y = YearParams;
  switch (p) {
    case kNewfoundland: case kPrinceEdwardIsland: case kNovaScotia: case kBritishColumbia:
      return {y.ProvEducationFullTimeBase, y.ProvEducationPartTimeBase, y.TuitionTransferMax};
    case kAlberta:
      return {y.AlbertaEducationFullTime, y.AlbertaEducationPartTime, y.TuitionTransferMax};
    case kOntario:
      return {y.OntarioEducationFullTime, y.OntarioEducationPartTime, y.OntarioTuitionTransferMax};
    default:
      return {y.EducationAmountFullTime, y.EducationAmountPartTime, y.TuitionTransferMax};
  }
}

const char* PageCode(int32_t p) {
  switch (p) {
    case kAlberta: return "P70";
    case kBritishColumbia: return "P71";
    case kManitoba: return "P72";
    case kNewBrunswick: return "P73";
    case kNewfoundland: return "P74";
    case kNovaScotia: return "P75";
    case kNorthwestTerritories: return "P76";
    case kNunavut: return "P77";
    case kOntario: return "P78";
    case kPrinceEdwardIsland: return "P79";
    case kSaskatchewan: return "P80";
    default: return "P81";
  }
}

// The layout groups of the multi-jurisdiction page: g0, g1, g2, g3.
struct LayoutGroups {
  uint16_t g0, g1, g2, g3;
};
LayoutGroups Layout(int32_t p) {
  switch (p) {
    case kNewfoundland: case kNovaScotia: case kNewBrunswick: return {1118, 0, 1001, 1222};
    case kAlberta: case kBritishColumbia: return {1003, 0, 1001, 1002};
    case kYukon: case kNunavut: return {1004, 1114, 1001, 1222};
    case kOntario: return {1003, 0, 1006, 1002};
    case kManitoba: return {1118, 0, 1001, 1008};
    case kSaskatchewan: return {1003, 0, 1001, 1005};
    default: return {1004, 0, 1001, 1007};  // Northwest Territories
  }
}

// The carry-forward of one Tuition-CF entry for province p.
int64_t CarriedIn(int32_t p, int32_t residence, bool multiJuris, int64_t previous) {
  // CurrentField is shared state, so this must run straight after a GetField call that found an
  // entry.
  const FieldValue& f = CurrentField;
  const int32_t column = static_cast<int32_t>(f.jurisdictionIndex);
  // With several jurisdictions the entry's column counts only for the residence province, and only
  // when it is present and not zero; otherwise the entry's general amount is used.
  if (multiJuris) {
    if (p == residence && f.presentByJurisdiction[p] != 0 && f.amountsByJurisdiction[p] != 0)
      return f.amountsByJurisdiction[p];
    return f.amount;
  }
  if (column <= 0 || column >= kJurisdictionSlots) return f.amount;
  const int64_t columnAmount = f.amountsByJurisdiction[column];
  switch (residence) {
    case kNewfoundland: case kPrinceEdwardIsland: case kNovaScotia:
      return std::min(f.amount, columnAmount);
    case kBritishColumbia: case kAlberta: case kManitoba: case kSaskatchewan: case kNorthwestTerritories:
    case kNunavut:
      return f.amount;
    default:
      // For the remaining residences the column counts when it is their own, or whatever it is for
      // a resident of Ontario. Otherwise the entry is passed over by handing back the value held
      // so far.
      if (residence == column || residence == kOntario) return columnAmount;
      return previous;
  }
}

}  // namespace

void CalcProvTuitionOf(int32_t slot, int32_t p, int32_t mode, uint32_t flags) {
  (void)mode;
  if (!provcredit::IsCreditProvince(p)) return;
  PersonRecord& me = PersonSlots[slot];
  int64_t* r = me.results;
  const int32_t person = slot;
  const int32_t residence = provcredit::Residence(me);
  const bool multiJuris = me.MultiJurisFlag != 0;
  const ProvinceTerms terms = Terms(p);
  const int32_t form = ProvinceFormBase(p);
  const bool output = flags != 0;

  int64_t carriedIn = 0;
  int64_t fees = 0;
  // Months are counted in 64 bits and a negative entry counts as none.
  int64_t fullMonths = 0;
  int64_t partMonths = 0;
  // Walks the person's sections 11; kFieldInSection keeps the inner reads to the section just
  // selected. A carry-forward entry replaces or keeps the value so far, while fees and months add
  // up across sections.
  for (int32_t s = kSectionFirst; GetSection(person, kSectionTuition, s); s = kSectionNext) {
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarTuitionCf, m) != 0;
         m = kFieldNext | kFieldInSection)
      carriedIn = CarriedIn(p, residence, multiJuris, carriedIn);
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarTuitionFees, m) != 0;
         m = kFieldNext | kFieldInSection) {
      const FieldValue& f = CurrentField;
      // A province-specific amount wins as soon as it is present, even when it is 0.
      const int64_t amount = f.presentByJurisdiction[p] != 0 ? f.amountsByJurisdiction[p] : f.amount;
      if (amount > kFeesMinimum) fees += amount;
    }
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarSchoolMonths, m) != 0;
         m = kFieldNext | kFieldInSection) {
      const int64_t months = std::max<int64_t>(CurrentField.integer, 0);
      if (CurrentField.companionChoice == kMonthsFullTime) fullMonths += months;
      if (CurrentField.companionChoice == kMonthsPartTime) partMonths += months;
    }
  }
  if (fees <= kFeesMinimum) fees = 0;
  // Tested before the limits below, which would hide the excess.
  if (fullMonths + partMonths > kMonthsInYear) me.WarningCounters[kWarnTotalNumberMonthsAttendanceSchool] += 1;
  // Full-time months are kept first and part-time months get what remains of the year: 10
  // full-time and 5 part-time become 10 and 2.
  fullMonths = std::min(fullMonths, kMonthsInYear);
  partMonths = std::max<int64_t>(std::min(partMonths, kMonthsInYear - fullMonths), 0);

  int64_t partAmount = partMonths * terms.partTime;
  int64_t fullAmount = fullMonths * terms.fullTime;
  // Drops the education amounts but not the fees. It comes before the overrides, so an override
  // can still set those lines.
  if (ResidencyTestFailed(me.ResidencyFlags)) {
    partAmount = 0;
    fullAmount = 0;
  }
  GetLineOverride(form, 5914, &fees, slot);
  GetLineOverride(form, 5916, &partAmount, slot);
  GetLineOverride(form, 5918, &fullAmount, slot);

  const int64_t current = fees + partAmount + fullAmount;
  const int64_t available = current + carriedIn;
  // The carry-forward uses the room first, then the current year. With 2,000 carried in, 5,000
  // current and 4,000 of room, 2,000 of each is used and the claim is 4,000; under a ceiling of
  // 5,000 that leaves 3,000 transferable.
  const int64_t room = PositiveDiff(r[kLine400], r[kResBaseProvCredits]);
  const int64_t carriedInUsed = std::min(carriedIn, room);
  const int64_t roomLeft = PositiveDiff(room, carriedInUsed);
  const int64_t currentUsed = std::min(current, roomLeft);

  // Line 5856: the amount claimed this year.
  int64_t claim = output ? r[kResProvTuitionEducationClaimed] : currentUsed + carriedInUsed;
  // The override changes the claim and so the carry-forward, but not the transferable amount,
  // which is based on currentUsed.
  GetLineOverride(form, 5856, &claim, slot);
  r[kResProvTuitionEducationClaimed] = claim;

  const int64_t cap = std::min(current, terms.transferMax);
  const int64_t transferable = PositiveDiff(cap, currentUsed);
  // Only the residence province stores this result, so the schedule of another province can't
  // overwrite it. Manitoba for a non-resident reads it back as S, so the residence's schedule has
  // to run first.
  const bool ownsTransferable =
      p == residence && residence != kNewBrunswick && residence != kQuebec && residence != kYukon;
  if (ownsTransferable) r[kResTransferableTuitionAmount] = transferable;

  const int32_t choice = me.TuitionTransferChoice;
  const bool dependant = me.personType == kPersonTypeDependant;
  const int64_t limit = r[kResProvTuitionTransferLimit];
  if (choice >= 3 && choice <= 7) {
    r[kResProvTuitionAvailableTransferSpouse] = std::min(transferable, limit);
  } else {
    r[kResProvTuitionAvailableTransferSpouse] = dependant && choice == kChoiceNone ? 0 : transferable;
  }

  // Line 5920: the part transferred to the spouse or a parent.
  const int64_t* other = PersonSlots[1 - person].results;
  const MemberBlock* block = me.memberBlock;
  const bool manitobaOutside = p == kManitoba && residence != kManitoba;
  const int64_t S = r[kResTransferableTuitionAmount];
  int64_t transferred = 0;
  if (dependant || choice == kChoiceDependant) {
    if (choice == kChoiceNone) {
      transferred = 0;
    } else if (block != nullptr && (manitobaOutside ? output : block->TuitionAllocated[1] != -1)) {
      // An allocation of -1 stands for none made, and the limit decides instead. For Manitoba
      // without residence the allocation is used in output calls alone, whatever its value.
      transferred = block->TuitionAllocated[1];
    } else {
      transferred = manitobaOutside ? MinAmount(3, transferable, S, limit) : std::min(transferable, limit);
    }
  } else if (manitobaOutside) {
    transferred = MinAmount(3, transferable, S, other[kResEntry1602]);
  } else {
    transferred = std::min(transferable, choice == kChoiceLimited ? limit : other[kResEntry1602]);
  }
  GetLineOverride(form, 5920, &transferred, slot);
  if (choice >= 3 && choice <= 7 && limit != kNotComputed && transferred < limit)
    me.WarningCounters[kWarnAmountTransferTuitionEducationExpenses] += 1;

  // Manitoba without residence keeps no carry-forward: with unclaimed at 0, carriedOut is 0 too.
  // Elsewhere 7,000 available less a claim of 4,000 and a transfer of 1,000 carries 2,000.
  const int64_t unclaimed = manitobaOutside ? 0 : PositiveDiff(available, claim);
  int64_t carriedOut = PositiveDiff(unclaimed, transferred);
  if (me.IdNumbers[kIdValueBankruptcy] == kBankruptcyPreReturn) carriedOut = 0;
  r[kResProvTuitionCarriedForwardNext] = carriedOut;

  if (!output) return;

  // The page.
  uint32_t f = flags;
  // The multi-jurisdiction request turns into the full page for the residence province and the
  // column page for the others; the assignment drops the other flag bits too.
  if ((f & kColumns) != 0) f = p == residence ? kPrint : kColumns;
  uint8_t mark = 0;
  // With nothing claimed, transferred or carried out, the page still appears, with mark 1, if an
  // amount was available; with none available it is left out.
  if (claim == 0 && transferred == 0 && carriedOut == 0) {
    if (available == 0) return;
    mark = 1;
  }
  const bool print = (f & kPrint) != 0;
  const bool columns = (f & kColumns) != 0;
  if (!print && !columns && (mark == 1 || (f & kLines) == 0)) return;
  const bool layoutA = columns && (p == kPrinceEdwardIsland || p == kNorthwestTerritories);
  const bool layoutB = columns && !layoutA;
  const LayoutGroups g = Layout(p);
  bool open2000 = false;
  bool openLayout = false;
  if (print || columns) {
    if (print) {
      BeginPage(PageCode(p), 0, mark);
    } else {
      BeginPage(p == kPrinceEdwardIsland ? "SE4" : "SE5", 0, mark);
    }
    BeginGroup(2000);
    open2000 = true;
    if (columns) PutCodedValue(102, 1, static_cast<uint16_t>(p));
    // Prince Edward Island stays in group 2000; the others close it and nest g3 inside g2, which
    // is why the closing code at the end depends on open2000 and openLayout.
    if (columns && p != kPrinceEdwardIsland) {
      EndGroup(2000);
      open2000 = false;
      PutEmptyGroup(g.g0);
      if (g.g1 != 0) PutEmptyGroup(g.g1);
      BeginGroup(g.g2);
      PutAmount(1, carriedIn);
      BeginGroup(g.g3);
      openLayout = true;
    }
    if (print) PutAmount(1, carriedIn);
  }
  if (print || columns || ((f & kLines) != 0 && !multiJuris)) {
    PutAmount(5914, fees);
    PutAmount(5916, partAmount);
    PutAmount(5918, fullAmount);
  }
  const int64_t X = manitobaOutside ? S : available;
  if (print || columns) {
    PutSmallNumber(31, static_cast<int32_t>(partMonths));
    PutAmountAlways(32, terms.partTime);
    PutSmallNumber(41, static_cast<int32_t>(fullMonths));
    PutAmountAlways(42, terms.fullTime);
    PutAmount2(5, 51, current);
    PutAmount(6, available);
    PutAmount(7, r[kLine400]);
    PutAmount(8, r[kResBaseProvCredits]);
    PutAmount(9, room);
    if (layoutA) PutAmount(10, std::min(available, room));
    if (print || layoutB) {
      PutAmount2(10, 110, carriedInUsed);
      PutAmount(11, roomLeft);
      PutAmount(12, currentUsed);
      PutAmountAlways(13, claim);
      PutAmountAlways(141, terms.transferMax);
      PutAmount(14, cap);
      PutAmount(15, currentUsed);
      PutAmount(16, transferable);
    }
    if (print) {
      PutAmount(17, X);
      if (!manitobaOutside) {
        PutAmount(18, claim);
        PutAmount(19, unclaimed);
      }
    } else if (p == kManitoba) {
      PutAmount(17, X);
      PutAmount(5920, transferred);
    }
  }
  // X is S for Manitoba without residence, else the available amount; when it is 0, these closing
  // lines stay off.
  if (X != 0) {
    if ((!multiJuris && (f & (kPrint | kLines)) != 0) || (columns && !layoutA))
      PutAmountAlways(5920, transferred);
    if (print) {
      if (multiJuris && p == residence) PutAmount(5920, transferred);
      PutAmountAlways(21, carriedOut);
    }
  }
  if (openLayout) {
    EndGroup(g.g3);
    EndGroup(g.g2);
  }
  if (open2000) EndGroup(2000);
}

void CalcProvTuition(int32_t p, int32_t mode, uint32_t flags) {
  CalcProvTuitionOf(CurrentPerson == 1 ? 1 : 0, p, mode, flags);
}
