/*
 * Writes the Quebec dependants schedule (pages A01 and A02) and the child care schedule (A05 and
 * A06) of the current person from the family member blocks and the result lines. Flag bits choose
 * print, cover or e-file output: print opens pages, the cover adds an offset to many field
 * numbers, and e-file puts a shared code prefix before them. Both entry points walk the members,
 * fill a fixed number of rows and handle what does not fit. The prefix is global, so each entry
 * point sets it and must leave it empty on every way out. Printing also raises the page count that
 * the cover tests.
 */
#include "quebec/pages/quedependants.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/childcare.h"
#include "calc/familyclaims.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "quebec/schedules/form22000.h"
#include "quebec/stages/queline22.h"

// Copies a name without blanks and without the listed punctuation, which is blanked first and then
// dropped. The text is cut to 39 characters before that, so a long name loses its end even if the
// rest would fit; maxLength limits only the characters kept. "St-Jean & Co." becomes "StJeanCo". A
// null text or a maxLength of 0 or less gives an empty result. out must have room for the
// characters kept plus the end mark.
void FilterNameChars(char* out, int32_t maxLength, const char* text) {
  constexpr size_t kTaken = 39;
  if (!out) return;
  out[0] = 0;
  if (!text || maxLength <= 0) return;
  const size_t longest = std::min(static_cast<size_t>(maxLength), kTaken);
  char copy[kTaken + 1];
  std::snprintf(copy, sizeof copy, "%s", text);
  BlankSpecialChars(copy, "'./&-", 1);
  size_t n = 0;
  for (const char* c = copy; *c && n < longest; ++c)
    if (*c != ' ') out[n++] = *c;
  out[n] = 0;
}

namespace {

constexpr int32_t kPrint = 0x01;
constexpr int32_t kCover = 0x04;
constexpr int32_t kEfile = 0x08;
constexpr int32_t kQuebec = 1;
constexpr int32_t kSectionRelatedParty = 3;
constexpr int kSlotRelatedParty = 2;  // "RelatedParty", integer slot of section 3
constexpr int kSlotRelatedSin = 4;    // "SIN.rp", text slot of section 3
constexpr int32_t kRelatedListA = 5;
constexpr int32_t kRelatedListB = 7;
constexpr int kKeyA01PageCount = 86 * 4;
constexpr int kKeyA05PageCount = 88 * 4;
constexpr uint16_t kListRelation = 113;
constexpr uint16_t kListChildRelation = 356;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kChildCareAge = 16;
// Slightly below 1, so that a product of the two factors that misses 1 only by rounding still
// counts as a full year.
constexpr double kFullProration = 0.9999999;
constexpr uint32_t kPreBankruptcyReturn = 1;
constexpr int32_t kChildRows = 6;
constexpr int32_t kProviderRows = 8;
constexpr int32_t kProviderNameWidth = 13;

int64_t R(int entry) { return CurResults[entry]; }
int32_t OtherSlot() { return CurrentPerson == 1 ? 0 : 1; }
PersonRecord& Other() { return PersonSlots[OtherSlot()]; }
uint16_t U16(int32_t v) { return static_cast<uint16_t>(v); }

// Membership of list A; where both flags are set, RelatedPartyNumbers treats the member as part A
// only.
bool PartA(const MemberBlock& b) { return b.QueStudentTransferFlag != 0; }
bool PartB(const MemberBlock& b) { return b.QueAdultTransferFlag != 0; }
// The summed income wins when it is not zero; otherwise the net income stands in.
int64_t FormIncome(const MemberBlock& b) { return b.QueIncomeSum != 0 ? b.QueIncomeSum : b.QueNetIncome; }

// The person's share of a dependant's amount: by the line both spouses
// claim, by the share the user gave, then prorated for a part year.
double Share(const MemberBlock& b, int entry) {
  const int64_t own = R(entry);
  const int64_t sum = own + Other().results[entry];
  double share = 1.0;
  // Own 3000 and the spouse's 1000 give 0.75. When the two together are not above zero the share
  // stays 1, which also avoids dividing by zero.
  if (sum > 0) share = static_cast<double>(own) / static_cast<double>(sum);
  const double given = b.SharePair1[CurrentPerson == 1 ? 1 : 0];
  // A given share replaces the ratio only inside 0 to 1; outside that range the ratio stands. A
  // given 0.4 with a proration of 0.5 ends as 0.2.
  if (QueSharesGiven != 0 && given >= 0.0 && given <= 1.0) share = given;
  const PersonRecord& p = CurrentRecord();
  const double proration = p.ProrationFactor1 * p.ProrationFactor2;
  if (proration < kFullProration) share *= proration;
  return share;
}

// Besides opening the page, this raises the count that outQueCover tests before it writes K03 and
// the schedules under it.
void BeginSchedulePage(const char* code, int32_t continuation) {
  BeginPage(code, static_cast<uint8_t>(continuation), 0);
  CurrentRecord().QueSchedulePageCount += 1;
  PutCertificationNumber(7000, kQuebec);
}

// The related person's number for list A and the one for list B; an empty string means there is
// none to show.
struct Numbers {
  std::string a;
  std::string b;
};

// Three sources are read in rising priority, each overwriting the one before: the spouse's SIN
// when both persons claim the same line, the section 3 entries with code 5 or 7, and last the
// numbers on the member blocks. Within a source the last match wins.
Numbers RelatedPartyNumbers() {
  Numbers n;
  const PersonRecord& p = CurrentRecord();
  const char* otherSin = Other().IdTexts[kIdTextSin] ? Other().IdTexts[kIdTextSin] : "";
  if (R(kQueForm21000Line27) != 0 && Other().results[kQueForm21000Line27] != 0) n.a = otherSin;
  if (R(kQueForm21000Line45) != 0 && Other().results[kQueForm21000Line45] != 0) n.b = otherSin;
  if (p.sectionCounts[kSectionRelatedParty] != 0) {
    for (bool f = GetSection(CurrentPerson, kSectionRelatedParty, kSectionFirst); f;
         f = GetSection(CurrentPerson, kSectionRelatedParty, kSectionNext)) {
      const int32_t code = SectionValues.integers[kSlotRelatedParty];
      if (code == kRelatedListA) n.a = SectionValues.texts[kSlotRelatedSin];
      if (code == kRelatedListB) n.b = SectionValues.texts[kSlotRelatedSin];
    }
  }
  for (int32_t m = 0; m < MemberCount; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (b.RelatedPartySin[0] == 0) continue;
    if (PartA(b)) {
      if (R(kQueForm21000Line27) != 0) n.a = b.RelatedPartySin;
    } else if (PartB(b) && R(kQueForm21000Line45) != 0) {
      n.b = b.RelatedPartySin;
    }
  }
  return n;
}

// One row n (1 to 6) of list A.
void ListARow(int32_t flags, int32_t m, int32_t n, bool designated) {
  const MemberBlock& b = MemberBlocks[m];
  const YearParameters& y = YearParams;
  const bool print = (flags & kPrint) != 0;
  if (print) {
    PutText(U16(1110 + n), b.lastName);
    PutText(U16(1120 + n), b.firstName);
  }
  PutSinText(U16(1130 + n), b.Sin);
  PutText(U16(1140 + n), b.birthDate);
  if (print && b.Relationship > 0) PutCodedValue(U16(1150 + n), kListRelation, U16(b.Relationship));
  // PutAmount gives back the amount it put, so one call both fills the field and feeds the total
  // below.
  const int64_t studies = PutAmount(U16(1180 + n), b.QueStudentAmount);
  if (b.AgeYears >= kAdultAge) {
    int64_t extra = 0;
    if (designated && QueDependantCount == 0) {
      extra += PutAmount(1174, R(kQueForm21000Line17));
      extra += PutAmount(1194, R(kQueForm21000Line19));
    }
    const int64_t total = y.QueDependantBaseAmount + studies + extra;
    PutAmount(U16(1220 + n), total);
    const int64_t line22 = outQueLine22Details(m, designated ? 1 : 0, 0);
    PutAmount(U16(1240 + n), line22);
    PutAmount(U16(1260 + n), FloorAtZero(total - line22));
  }
  PutAmount(U16(1250 + n), ApplyRate(b.QueDependantAmount, Share(b, kQueForm21000Line27)));
  PutAmount(U16(1230 + n), FloorAtZero(FormIncome(b)));
}

void ListBRow(int32_t flags, int32_t m, int32_t row) {
  const MemberBlock& b = MemberBlocks[m];
  const YearParameters& y = YearParams;
  const bool print = (flags & kPrint) != 0;
  if (print) {
    PutText(U16(1310 + row), b.lastName);
    PutText(U16(1320 + row), b.firstName);
  }
  PutSinText(U16(1330 + row), b.Sin);
  PutText(U16(1340 + row), b.birthDate);
  if (print && b.Relationship > 0) PutCodedValue(U16(1350 + row), kListRelation, U16(b.Relationship));
  // Worked out for the cover too, though the total itself is printed only: the remainder in field
  // 1460 plus the row needs it.
  const int64_t infirm = b.QueInfirmityFlag != 0 ? PutAmount(U16(1380 + row), y.QueInfirmSupplement) : 0;
  const int64_t total = y.QueDependantBaseAmount + infirm;
  if (print) PutAmount(U16(1420 + row), total);
  PutAmount(U16(1430 + row), FormIncome(b));
  const int64_t line22 = outQueLine22Other(m, 0);
  PutAmount(U16(1440 + row), line22);
  PutAmount(U16(1460 + row), FloorAtZero(total - line22));
  PutAmount(U16(1450 + row), ApplyRate(b.QueDependantAmount, Share(b, kQueForm21000Line45)));
}

void ListCRow(int32_t flags, int32_t m, int32_t row) {
  const MemberBlock& b = MemberBlocks[m];
  const bool print = (flags & kPrint) != 0;
  if (print) {
    if (b.Relationship > 0) PutCodedValue(U16(1750 + row), kListRelation, U16(b.Relationship));
    PutAmount(U16(1770 + row), b.QueLine359);
  }
  // Called for print and cover alike, with the flags and row passed on so that it can tell the two
  // apart.
  CalcQueMemberAmount(m, static_cast<uint32_t>(flags), row);
  if (print) {
    PutText(U16(1710 + row), b.lastName);
    PutText(U16(1720 + row), b.firstName);
  }
  PutText(U16(1740 + row), b.birthDate);
  PutSinText(U16(1730 + row), b.Sin);
}

void PutNumber(uint16_t field, const std::string& number) {
  if (!number.empty()) PutSinText(field, number.c_str());
}

// The Quebec e-file items of the schedule go out as "A" + field.
struct PrefixGuard {
  // The destructor sets the empty prefix, not the one found before, so these guards must not be
  // nested. Without the reset, codes of the next schedule would start with "A".
  explicit PrefixGuard(const char* prefix) { TiaCodePrefix = prefix; }
  ~PrefixGuard() { TiaCodePrefix = ""; }
};

}  // namespace

// Rows go out for print and cover only. An e-file run still walks the lists, because running out
// of rows on lists B and C is what raises the e-file reasons; its own output here is the totals.
void outQueA01A02(int32_t flags) {
  PrefixGuard prefix("A");
  PersonRecord& p = CurrentRecord();
  const bool print = (flags & kPrint) != 0;
  const bool cover = (flags & kCover) != 0;
  const bool rows = print || cover;
  const bool amounts = print || (flags & kEfile) != 0;
  // The related numbers have other fields on the cover: list A uses 110 in place of 10, list B 130
  // in place of 30.
  const uint16_t numberOffset = cover ? 100 : 0;
  const Numbers numbers = RelatedPartyNumbers();
  // A number without a claimed amount on its line is not shown.
  const bool showA = !numbers.a.empty() && R(kQueForm21000Line27) != 0;
  const bool showB = !numbers.b.empty() && R(kQueForm21000Line45) != 0;

  if (print) {
    SetKeyWord(p.keyArea, kKeyA01PageCount, KeyWord(p.keyArea, kKeyA01PageCount) + 1);
    BeginSchedulePage("A01", 0);
  }
  if (rows && showA) PutNumber(U16(10 + numberOffset), numbers.a);

  // List A: the designated dependant first, in row 4.
  const int32_t designated =
      QueDesignatedDependant >= 0 && QueDesignatedDependant < MemberCount && PartA(MemberBlocks[QueDesignatedDependant])
          ? QueDesignatedDependant
          : -1;
  // Minors use rows 1 to 3 and the others rows 4 to 6. A designated dependant has already taken
  // row 4, so the others start at 1.
  int32_t page = 0, minors = 0, others = designated >= 0 ? 1 : 0;
  bool listEnded = false;
  if (designated >= 0 && rows) ListARow(flags, designated, 4, true);
  for (int32_t m = 0; m < MemberCount && !listEnded; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (m == designated || !PartA(b)) continue;
    const bool minor = b.QueMinorFlag != 0;
    // Either group running out of rows starts a new page for both. With four minors followed by
    // one adult, the fourth minor opens page 1 in row 1 and the adult goes to row 4 of that page,
    // although row 4 of the first page stayed free.
    if ((minor && minors == 3) || (!minor && others == 3)) {
      // The cover has a single set of rows, so the list ends at the first member that does not
      // fit.
      if (cover && page == 0) {
        listEnded = true;
        break;
      }
      ++page;
      minors = others = 0;
      if (print) {
        BeginSchedulePage("A01", page);
        for (int32_t i = 1; i <= 3; ++i) {
          // Row labels run on across pages: page 1 shows 4, 5 and 6 in both groups, page 2 shows
          // 7, 8 and 9.
          PutSmallNumber(U16(100 + i), 3 * page + i);
          PutSmallNumber(U16(200 + i), 3 * page + i);
        }
        if (showA) PutNumber(10, numbers.a);
      }
    }
    // The second minor gets row 2; the second of the others gets 3 + 2 = 5.
    const int32_t row = minor ? ++minors : 3 + ++others;
    if (rows) ListARow(flags, m, row, false);
  }
  if (amounts) PutAmount(27, R(kQueForm21000Line27));

  // Lists B and C, three and two rows a page.
  if (print) {
    BeginSchedulePage("A02", 0);
    p.SituationFlags[kCountPageA02] += 1;
  }
  if (rows && showB) PutNumber(U16(30 + numberOffset), numbers.b);
  // The cover skips part B members without an amount, so they do not use up its three rows; print
  // and e-file keep them.
  auto inB = [&](const MemberBlock& b) { return PartB(b) && (!cover || print || b.QueDependantAmount != 0); };
  const bool listC = DependantCount > 0 && R(kResQuePersonAmount) != 0;
  auto inC = [&](const MemberBlock& b) { return listC && b.QuePersonAmount != 0; };
  // When list C does not apply its cursor starts at the end, which makes it count as finished from
  // the first turn.
  int32_t nextB = 0, nextC = listC ? 0 : MemberCount, rowsB = 0, rowsC = 0;
  page = 0;
  while (true) {
    while (nextB < MemberCount && !inB(MemberBlocks[nextB])) ++nextB;
    while (nextC < MemberCount && !inC(MemberBlocks[nextC])) ++nextC;
    const bool doneB = nextB >= MemberCount, doneC = nextC >= MemberCount;
    if (doneB && doneC) break;
    // Each turn places at most one member per list, and a full list does not hold up the other.
    const bool placeB = !doneB && rowsB < 3, placeC = !doneC && rowsC < 2;
    if (placeB) {
      ++rowsB;
      if (rows) ListBRow(flags, nextB, rowsB);
      ++nextB;
    }
    if (placeC) {
      ++rowsC;
      if (rows) ListCRow(flags, nextC, rowsC);
      ++nextC;
    }
    // A new page starts only when neither list could place anything. Five members in B and one in
    // C take three turns on the first page; the fourth turn places nothing, and the last two of B
    // become rows 1 and 2 of the next page.
    if (placeB || placeC) continue;
    // Neither list has room left on this page.
    if (rowsB == 3) p.EfileReasons[kEfileQuebec][kReasonClaimingMore3OtherDependants] += 1;
    if (rowsC == 2) p.EfileReasons[kEfileQuebec][kReasonAmountsTransferredMore2Infirm] += 1;
    // No further page exists on the cover. By this point the list B cursor has moved past at least
    // one member, so the test holds and the loop cannot turn forever.
    if (cover && nextB > 0) break;
    // In print the totals go on a full page before the next one opens; the block after the loop
    // reaches only the last page.
    if (amounts) {
      PutAmount(45, R(kQueForm21000Line45));
      PutAmount(90, R(kQueLine386));
    }
    ++page;
    rowsB = rowsC = 0;
    if (print) {
      BeginPage("A02", static_cast<uint8_t>(page), 0);
      PutCertificationNumber(7000, kQuebec);
      for (int32_t i = 1; i <= 3; ++i) PutSmallNumber(U16(400 + i), 3 * page + i);
      PutSmallNumber(501, 3 * page);
      PutSmallNumber(502, 3 * page + 1);
    }
    if (rows && showB) PutNumber(U16(30 + numberOffset), numbers.b);
  }

  if (amounts) {
    PutAmount(45, R(kQueForm21000Line45));
    PutAmount(90, R(kQueLine386));
    if (designated >= 0 && MemberBlocks[designated].QueDependantAmount > 0) {
      PutAmount(171, R(kQueForm21000Line17));
      PutAmount(191, R(kQueForm21000Line19));
    }
  }
}

namespace {

// The amounts of form 23000 (pages A05 and A06).
void ChildCareAmounts(int32_t flags, bool spouse, uint16_t off, bool secondBlock) {
  const bool P = (flags & kPrint) != 0;
  // E covers print and e-file, S print and cover. A field under none of these tests goes out in
  // all three modes.
  const bool E = (flags & (kPrint | kEfile)) != 0;
  const bool S = (flags & (kPrint | kCover)) != 0;
  const PersonRecord& o = Other();
  // Adds the cover offset, so field 13 becomes 313 there. Fields put without F are limited to
  // print or e-file, where the offset is 0.
  auto F = [off](int field) { return static_cast<uint16_t>(field + off); };
  // The first block belongs with page A05 and the second with A06; they are split so that the
  // caller can write the children and open the next page in between.
  if (!secondBlock) {
    if (P) {
      PutAmount(11, R(kQueForm23000Line11ChildCare));
      PutAmount(12, R(kQueForm23000Line12ChildCare));
    }
    PutAmount(F(13), R(kQueForm23000Line13ChildCare));
    if (E) PutAmount(14, R(kQueForm23000Line14ChildCare));
    PutAmount(F(16), R(kQueForm23000Line16ChildCare));
    PutAmount(F(18), R(kQueForm23000Line18ChildCare));
    if (spouse) {
      if (P) {
        PutAmountAlways(21, o.results[kQueForm23000Line11ChildCare]);
        PutAmount(22, o.results[kQueForm23000Line12ChildCare]);
      }
      if (E) PutAmount(24, o.results[kQueForm23000Line14ChildCare]);
      PutAmount(F(23), o.results[kQueForm23000Line13ChildCare]);
      PutAmountAlways(F(28), o.results[kQueForm23000Line18ChildCare]);
      PutAmount(F(26), o.results[kQueForm23000Line16ChildCare]);
    }
    if (E) PutAmount(F(39), R(kQueForm23000Line39ChildCareExpenses));
    PutAmount(F(40), R(kQueForm23000Line40ChildCare));
    PutAmount(F(41), R(kQueForm23000Line41));
    return;
  }
  // Counts, week numbers and the rate share the 64-bit result table with the money amounts and are
  // narrowed here for the small number fields.
  auto Number = [](int entry) { return static_cast<int32_t>(R(entry)); };
  if (P) {
    PutAmount(F(43), R(kQueForm23000Line43ChildCareLimit));
    PutAmount(F(45), R(kQueForm23000Line45ChildCareLimit));
    PutAmount(F(47), R(kQueForm23000Line47ChildCareLimit));
    PutAmountAlways(F(50), R(kQueForm23000Line50ChildCareLimits));
  }
  // A count of children goes out only when its limit is above zero, so no count stands beside an
  // empty limit.
  if (R(kQueForm23000Line43ChildCareLimit) > 0) PutSmallNumberAlways(F(42), Number(kResQueCountInfirmChildren));
  if (R(kQueForm23000Line45ChildCareLimit) > 0) PutSmallNumberAlways(F(44), Number(kResQueCountChildrenUnder7));
  if (R(kQueForm23000Line47ChildCareLimit) > 0) PutSmallNumberAlways(F(46), Number(kResEntry717));
  PutAmount(F(54), R(kQueForm23000Line54ChildCare));
  if (P) {
    PutAmount(52, R(kQueForm23000Line52ChildCare));
    PutAmount(56, R(kQueForm23000Line56ChildCare));
  }
  if (E) PutAmountAlways(58, R(kQueForm23000Line58));
  if (R(kQueForm23000Line70ChildCareEligible) > 0) {
    if (P) {
      // The amount returned decides whether the number of children is printed beside it; a zero
      // amount leaves the number out.
      if (PutAmount(60, R(kQueForm23000Line60WeeklyLimitInfirm)) != 0)
        PutSmallNumber(2, Number(kResQueCountInfirmChildren));
      if (PutAmount(61, R(kQueForm23000Line61WeeklyLimitUnder)) != 0)
        PutSmallNumber(3, Number(kResQueCountChildrenUnder7));
      if (PutAmount(62, R(kQueForm23000Line62WeeklyLimit)) != 0) PutSmallNumber(5, Number(kResEntry717));
      PutAmountAlways(64, R(kQueForm23000Line64WeeklyLimitsTotal));
    }
    PutSmallNumber(F(59), Number(kResQueChildCareSituationKind));
    if (P) {
      const int32_t w = Number(kResQueChildCareWeeksW), m = Number(kResQueChildCareWeeksM);
      PutSmallNumber(F(65), w);
      PutSmallNumber(F(66), m);
      // The same sum fills two fields: 30 and 10 weeks put 40 in both 267 and 67.
      PutSmallNumber(267, w + m);
      PutSmallNumber(67, w + m);
      PutAmountAlways(68, R(kResQueWeeklyLimitTimesWeeks));
      PutAmountAlways(69, std::max(R(kQueForm23000Line18ChildCare), Other().results[kQueForm23000Line18ChildCare]));
    }
    if ((flags & (kPrint | kCover | kEfile)) != 0) PutAmount(F(70), R(kQueForm23000Line70ChildCareEligible));
  }
  if (P) {
    PutAmountAlways(85, R(kQueForm23000Line58));
    PutAmount(86, R(kQueForm23000Line70ChildCareEligible));
  }
  PutAmount(F(88), R(kQueForm23000Line88ChildCareWeeks));
  if (P) {
    PutAmount(F(90), R(kQueForm23000Line90ChildCare));
    PutAmountAlways(F(94), R(kQueForm23000Line94ChildCareCredit));
  }
  if (E) PutSmallNumberAlways(F(92), Number(kResQueChildCareCreditRate));
  if (S) PutAmountAlways(F(96), R(kQueForm23000Line96OtherPerson));
  // Line 98 is TP-1 line 455: its own prefix, then none.
  if (flags == kEfile) TiaCodePrefix = "TC";
  PutAmountAlways(F(98), R(kQueLine455ChildCare));
  // The prefix becomes empty, not "C" again, so the family income part that outQueA05A06 calls
  // next runs without one.
  if (flags == kEfile) TiaCodePrefix = "";
}

// A null SIN, or one that CheckSin does not pass, writes no segment. The code is given whole,
// "C10" for instance, because this writes the segment directly and not through the numbered field
// writers.
void SinSegment(const char* code, const char* sin) {
  char digits[kFieldTextCopy] = "";
  if (!sin || CheckSin(sin, digits, sizeof digits) != 1) return;
  WriteX12Segment(kSegTIA, code, "", digits, nullptr);
}

}  // namespace

void outQueA05A06(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const YearParameters& y = YearParams;
  const bool print = (flags & kPrint) != 0;
  const bool cover = (flags & kCover) != 0;
  const uint16_t off = flags == kCover ? 300 : 0;
  if (flags == kEfile) TiaCodePrefix = "C";
  const bool due = R(kQueForm23000Line18ChildCare) > 0 || R(kQueLine455ChildCare) != 0;
  const uint8_t blank = R(kQueLine455ChildCare) == 0 ? 1 : 0;
  const bool pages = print && due && p.IdNumbers[kIdValueBankruptcy] != kPreBankruptcyReturn;
  if (pages) {
    BeginPage("A05", 0, blank);
    PutCertificationNumber(7000, kQuebec);
    if (R(kQueLine455ChildCare) != 0) {
      SetKeyWord(p.keyArea, kKeyA05PageCount, KeyWord(p.keyArea, kKeyA05PageCount) + 1);
      p.QueSchedulePageCount += 1;
    }
  }
  if (!due) {
    // No guard object is used in this routine, so the early return has to clear the prefix itself.
    TiaCodePrefix = "";
    return;
  }
  const bool spouse = p.coupleCategory == 2 && p.jointClaim != 0;
  const char* ownSin = p.IdTexts[kIdTextSin];
  const char* otherSin = Other().IdTexts[kIdTextSin];
  if (print || cover) {
    if (ownSin) PutSinText(U16(10 + off), ownSin);
    if (spouse && otherSin) PutSinText(U16(20 + off), otherSin);
  } else if (flags == kEfile) {
    SinSegment("C10", ownSin);
    if (spouse) SinSegment("C20", otherSin);
  }
  ChildCareAmounts(flags, spouse, off, false);

  // Children, last member first, and their providers.
  int32_t childRows = 0, providerRows = 0;
  int64_t listed = 0;
  // Keeps the loop inside the provider table even when the row count is larger.
  const int32_t providers = std::min(ChildCareRowCount, kChildCareProviderRows);
  for (int32_t m = MemberCount - 1; m >= 0 && (childRows < kChildRows || providerRows < kProviderRows); --m) {
    const MemberBlock& b = MemberBlocks[m];
    // A child is listed only with child care amounts and a net income no higher than the basic
    // personal amount; an income exactly equal to it still qualifies.
    if (!b.ChildFlag || b.QueChildCareTotal == 0 || b.QueNetIncome > y.QueBasicPersonalAmount) continue;
    // Past 16 only the disability or infirmity flag keeps a child on the list.
    if (!(b.QueDisabilityFlag != 0 || b.AgeYears <= kChildCareAge || b.QueInfirmityFlag != 0)) continue;
    if (childRows < kChildRows) {
      // The child's other print fields are set off from this one: the first child has the name in
      // 2111, the relationship in 2001 and the income in 2911. On the cover 2111 holds the income
      // itself.
      const uint16_t f = U16(2111 + childRows);
      if (print) {
        PutText(f, FormatNamePair(b.lastName, b.firstName));
        if (b.Relationship > 0) PutCodedValue(U16(f - 110), kListChildRelation, U16(b.Relationship));
        PutAmountAlways(U16(f + 800), b.QueNetIncome);
      } else if (cover) {
        PutAmountAlways(f, b.QueNetIncome);
      }
      ++childRows;
    }
    for (int32_t k = 0; k < providers && providerRows < kProviderRows; ++k) {
      const int64_t amount = FamilyChildCareTable[k][kChildCareQueAmount];
      // Provider rows are joined to the child by client number, so a child with three providers
      // takes three rows.
      if (amount == 0 || FamilyChildCareTable[k][kChildCareClient] != static_cast<int64_t>(b.ClientNumber)) continue;
      const ChildCareProviderTexts& t = ChildCareProviderTable[k];
      if (t.name[0] == 0 && t.sin[0] == 0) p.EfileReasons[kEfileQuebec][kReasonChildCareExpensesWithoutIncluding] += 1;
      const int32_t r = providerRows++;
      if (print) PutText(U16(110 + r), b.firstName);
      if (print || cover) {
        PutText(U16(30 + r + off), b.birthDate);
        // Rows are ten fields apart: 3001, 3011 and so on up to 3071 in print. The running sum is
        // needed for the remainder after the loop.
        listed += PutAmount(U16(3001 + off + 10 * r), amount);
        char name[kProviderNameWidth + 1];
        // A name made only of dropped characters comes back empty, and the SIN is put in its
        // place.
        FilterNameChars(name, kProviderNameWidth, t.name);
        if (name[0] != 0)
          PutText(U16(3002 + off + 10 * r), name);
        else
          PutSinText(U16(3002 + off + 10 * r), t.sin);
      }
    }
  }
  if (providerRows == kProviderRows) {
    CurResults[kResCountChildCareProviderOverflow] += 1;
    if (print || cover)
      PutAmountAlways(U16(3081 + off), FloorAtZero(R(kQueForm23000Line39ChildCareExpenses) - listed));
  }
  // Opened only where A05 was, and not before the children are done, since their rows belong to
  // the page before.
  if (pages) BeginPage("A06", 0, blank);
  ChildCareAmounts(flags, spouse, off, true);
  CalcQueA03FamilyIncome(flags, 2);
  TiaCodePrefix = "";
}
