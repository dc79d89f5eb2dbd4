// The Quebec capital gains schedule page "A11" (form 27000 as the Quebec
// capital gains calculation last computed it) and the Quebec business
// investment loss page "A74".
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/businessinvloss.h"
#include "investments/capgainpages.h"
#include "investments/capgainpages_rows.h"
#include "investments/dispositions.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/diagcounters.h"
#include "person/jurisdictionscope.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quecapgains.h"

using namespace capgainpages;

namespace {

// Page A11 counts as seven pages of the person.
constexpr uint32_t kCapScheduleExtraPages = 6;
// Type.cg of the records the schedule lists elsewhere.
constexpr int32_t kTypeListedElsewhere = 12;
// Kind-17 dispositions beyond this many cannot be filed electronically.
constexpr int32_t kEfileKind17Limit = 4;
// Kind-17 proceeds that the e-filing pass sends one by one.
constexpr uint16_t kEfileKind17First = 3;
// From field 3 on, the five amounts take fields 3 to 7; later records are not sent one by one.
constexpr int32_t kEfileKind17Count = 5;
// PrincipalRes.cg of a principal residence.
constexpr int32_t kPrincipalResidence = 1;

// Lines of form 27000 read by number.
constexpr int kLineBusinessInvLossReduction = 28;

// Sends the lines of form 27000 in one fixed order for whichever modes the flags turn on. Print
// opens the groups and lists the records, high fields moves the line numbers up by 7000, and
// e-file sets the code prefix and adds separate proceeds. The modes are independent bits, so a
// step tests the ones it needs. The object refers to the current person's record and holds no copy
// of it, so it is meant for one Write while that person stays current.
class QueSchedule {
 public:
  explicit QueSchedule(int32_t flags)
      : p_(CurrentRecord()),
        q_(p_.QueCapGainLines),
        print_((flags & kCapPagePrint) != 0),
        high_((flags & kCapPageHighFields) != 0),
        efile_((flags & kCapPageEfile) != 0) {}

  void Write();

 private:
  uint16_t Field(int line) const { return static_cast<uint16_t>(high_ ? 7000 + line : line); }
  // A line that comes from a slot shows negatives; the others do not.
  void SlotLine(int line) { PutAmountFlags(Field(line), q_[line], kFlagNegativeAllowed); }
  void Line(int line) { PutAmount(Field(line), q_[line]); }
  // Group and Close do nothing outside the print mode, so the lines between them can be sent in
  // the other modes without a test around each pair.
  void Group(uint16_t id) {
    if (print_) BeginGroup(id);
  }
  void Close(uint16_t id) {
    if (print_) EndGroup(id);
  }
  // The rows of the records of kind that have proceeds and keep(d).
  template <typename Keep, typename Row>
  void Rows(int32_t kind, Keep keep, Row row) {
    // Nothing but printed output depends on these rows, so the other modes skip the walk over the
    // records.
    if (!print_) return;
    EachDisposition(kind, [&](const Disposition& d) {
      if (HasProceeds() && keep(d)) row(d);
    });
  }
  static bool NotElsewhere(const Disposition&) { return Integer(kIntegerType) != kTypeListedElsewhere; }

  // The usual row: description at base + 15, number of shares at base +
  // 10, then date, proceeds, cost base, outlays and the gain.
  static void Row(uint16_t base, const Disposition& d) {
    PutText(static_cast<uint16_t>(base + 15), Text(kTextDescription));
    if (SectionValues.numberCounts[kNumberShares] != 0)
      PutDecimal(static_cast<uint16_t>(base + 10), SectionValues.numbers[kNumberShares]);
    Columns(base, d, d.acbShown);
  }
  // The cost is a parameter because personal property shows at least a floor amount in place of a
  // lower cost, while the other callers pass d.acbShown.
  static void Columns(uint16_t base, const Disposition& d, int64_t costShown) {
    PutText(static_cast<uint16_t>(base + 1), Text(kTextDateAcquired));
    PutAmount(static_cast<uint16_t>(base + 2), d.proceeds);
    PutAmount(static_cast<uint16_t>(base + 3), costShown);
    PutAmount(static_cast<uint16_t>(base + 4), Amount(kAmountExpenses));
    PutAmountAlways(static_cast<uint16_t>(base + 5), d.gain);
  }

  void Kind17Group();
  void Kind6Group();
  void EfileProceeds();

  PersonRecord& p_;
  // Points into the record behind p_. Members are initialized in the order they are declared, so
  // p_ must stay above it.
  const int64_t* q_;
  bool print_;
  bool high_;
  bool efile_;
};

// One walk serves three uses: the printed rows, the sum of proceeds for the high field and the
// count for the e-filing limit. With neither print nor high fields set, nothing is counted, so the
// e-filing reason is not raised either.
void QueSchedule::Kind17Group() {
  if (!print_ && !high_) return;
  Group(1500);
  int64_t proceeds = 0;
  int32_t counted = 0;
  const bool any = p_.CapProceedsBySlot[kCapGainsFederal][kCapSlotKind17] != 0 ||
                   p_.CapGainBySlot[kCapGainsQuebec][kCapSlotKind17] != 0;
  if (any) {
    EachDisposition(17, [&](const Disposition& d) {
      if (!HasProceeds()) return;
      proceeds += d.proceeds;
      // A principal residence counts even when its calculated proceeds are 0, as long as the
      // proceeds entered on the record are not. Other records count by their calculated proceeds
      // alone.
      if (d.proceeds != 0 || (Amount(kAmountProceeds) != 0 && Integer(kIntegerPrincipalRes) == kPrincipalResidence))
        ++counted;
      if (!print_) return;
      // A record under the Quebec principal residence code shows the code in place of its
      // description and leaves out proceeds, cost and outlays. Its date and its gain are still
      // written.
      if (d.HasPageCode("FQ")) {
        PutCode(1515, d.pageCode);
        PutText(1501, Text(kTextDateAcquired));
      } else {
        PutText(1515, Text(kTextDescription));
        PutText(1501, Text(kTextDateAcquired));
        PutAmount(1502, d.proceeds);
        PutAmount(1503, d.acbShown);
        PutAmount(1504, Amount(kAmountExpenses));
      }
      PutAmountAlways(1505, d.gain);
    });
  }
  if (high_) PutAmount(Field(13), proceeds);
  // Adds 1 per pass, not per record: four dispositions add nothing, while five or nine both add 1.
  if (counted > kEfileKind17Limit) p_.EfileReasons[kEfileQuebec][kReasonDisposedFiveMoreImmovablesDepreciable] += 1;
}

void QueSchedule::Kind6Group() {
  // Unlike kind 17, the e-file mode also needs this walk, because the sum of the proceeds is sent
  // there as well.
  if (!print_ && !high_ && !efile_) return;
  Group(1600);
  int64_t proceeds = 0;
  EachDisposition(6, [&](const Disposition& d) {
    if (!HasProceeds()) return;
    proceeds += d.proceeds;
    if (!print_) return;
    // Any page code that is not empty replaces the description here, whereas kind 17 asks for the
    // Quebec code.
    if (d.pageCode != nullptr && d.pageCode[0] != 0) {
      PutCode(1615, d.pageCode);
    } else {
      PutText(1615, Text(kTextDescription));
      Columns(1600, d, std::max(d.acbShown, YearParams.PersonalUsePropertyFloor));
      // Columns has already written the gain to 1605. Without this return it would be written a
      // second time below.
      return;
    }
    PutAmountAlways(1605, d.gain);
  });
  // Goes to 7015 with the high fields and to 15 in an e-file pass without them.
  if (high_ || efile_) PutAmount(Field(15), proceeds);
}

// The proceeds the e-filing pass sends beside the schedule's lines.
void QueSchedule::EfileProceeds() {
  const int64_t* proceeds = p_.CapProceedsBySlot[kCapGainsQuebec];
  // The field numbers start again at 1 under each prefix, so the prefix must be set before the
  // amounts that belong to it. The last one is still in force on return; outQueA11 clears it.
  TiaCodePrefix = "GA0";
  PutAmount(1, proceeds[kCapSlotShares]);
  PutAmount(2, proceeds[kCapSlotKind5]);
  int32_t n = 0;
  EachDisposition(17, [&](const Disposition& d) {
    // The number moves on just for records that are sent, so the fields have no gaps: if the
    // second of three records has no entered proceeds, the first and third go to fields 3 and 4.
    // The return skips a record but does not end the walk.
    if (n >= kEfileKind17Count || !HasProceeds() || Amount(kAmountProceeds) == 0) return;
    PutAmount(static_cast<uint16_t>(kEfileKind17First + n), d.proceeds);
    ++n;
  });
  TiaCodePrefix = "GB0";
  PutAmount(1, proceeds[kCapSlotQueKind24]);
  TiaCodePrefix = "GC0";
  PutAmount(1, proceeds[kCapSlotKind2]);
  PutAmount(2, proceeds[kCapSlotKind4]);
  PutAmount(3, proceeds[kCapSlotKind1]);
}

void QueSchedule::Write() {
  // Set before the first line, since the lines below are sent under it until EfileProceeds changes
  // the prefix.
  if (efile_) TiaCodePrefix = "G";

  // Shares: a gift (mark 2) at a gain, or with none, is on page A58.
  Group(1300);
  // Rows already drops records without proceeds. A gift with a gain of -200 passes this test and
  // is listed here, while one with a gain of 200 is not.
  Rows(
      3, [](const Disposition& d) { return NotElsewhere(d) && !(HasGiftMark2() && d.gain >= 0); },
      [](const Disposition& d) { Row(1300, d); });
  SlotLine(10);

  // Bonds and kind 19: a gain is listed only with proceeds and without
  // gift mark 2; a loss or no gain always.
  Group(1400);
  // These kinds do not go through Rows, which would drop a record without proceeds, and here a
  // loss is listed even then. Example: a gain of -50 without proceeds gets a row, a gain of 50
  // without proceeds does not.
  for (int32_t kind : {5, 19}) {
    if (!print_) break;
    EachDisposition(kind, [](const Disposition& d) {
      if (d.gain > 0 && (!HasProceeds() || HasGiftMark2())) return;
      PutText(1415, Text(kTextDescription));
      PutAmount(1416, Amount(kAmountFaceValue));
      PutText(1417, Text(kTextMaturityDate));
      Columns(1400, d, d.acbShown);
    });
  }
  SlotLine(12);

  Kind17Group();
  // Written after the rows of kind 17 and before Kind6Group opens the next group, so the two calls
  // cannot trade places.
  SlotLine(14);
  Kind6Group();
  SlotLine(16);

  // Listed personal property.
  Group(1700);
  Rows(
      7, [](const Disposition&) { return true; },
      [](const Disposition& d) {
        PutText(1715, Text(kTextDescription));
        Columns(1700, d, std::max(d.acbShown, YearParams.PersonalUsePropertyFloor));
      });
  SlotLine(18);
  Line(19);
  if (print_) {
    if (q_[18] != 0)
      PutAmount2Always(20, 220, q_[20]);
    else
      PutAmount2(20, 220, q_[20]);
    EndGroup(1700);
    BeginGroup(1090);
  }
  Line(22);
  Line(24);
  if (print_) PutAmount(26, q_[26]);
  Line(kLineBusinessInvLossReduction);
  Line(32);
  if (print_) {
    PutAmount(30, q_[30]);
    PutAmount(34, q_[34]);
    EndGroup(1090);
    BeginGroup(1095);
  }
  Line(36);
  Line(38);
  // An e-file pass with neither print nor high fields leaves this line out.
  if (print_ || high_) Line(44);
  if (print_) {
    PutAmount2(40, 240, q_[40]);
    EndGroup(1095);
  }

  // Qualified farm and fishing property (kind 24).
  Group(1900);
  Rows(24, NotElsewhere, [](const Disposition& d) { Row(1900, d); });
  SlotLine(46);
  PutAmountFlags(Field(47), q_[47], kFlagNegativeAllowed);
  PutAmountFlags(Field(48), q_[48], kFlagNegativeAllowed);
  if (print_) PutAmount(50, q_[50]);
  Close(1900);

  // Real estate and depreciable property (kind 2).
  Group(1100);
  Rows(2, NotElsewhere, [](const Disposition& d) { Row(1100, d); });
  SlotLine(52);
  // Kind 4.
  Group(1001);
  // The group is 1001 but the fields start from 1200, so the description is at 1215 and the gain
  // at 1205. These rows have no number of shares.
  Rows(4, NotElsewhere, [](const Disposition& d) {
    PutText(1215, Text(kTextDescription));
    Columns(1200, d, d.acbShown);
  });
  SlotLine(53);
  // Shares and fund units (kind 1).
  Group(1000);
  Rows(1, NotElsewhere, [](const Disposition& d) { Row(1000, d); });
  SlotLine(54);
  if (print_) {
    EndGroup(1000);
    BeginGroup(1003);
  }
  Line(56);
  Line(58);
  if (print_) Line(60);
  Line(63);
  Line(71);
  Line(77);
  if (print_) {
    Line(68);
    Line(80);
    PutAmount(Field(280), q_[80]);
    EndGroup(1003);
    BeginGroup(1006);
  }
  Line(86);
  if (print_) {
    Line(84);
    EndGroup(1006);
    BeginGroup(1007);
  }
  // Line 88: the schedule's parts taken together.
  PutAmount(Field(88), q_[44] + q_[50] + q_[84]);
  Line(92);
  Line(96);
  Line(91);
  Line(98);
  Close(1007);

  // Must stay last: it changes the prefix, and any schedule line sent after it would go out under
  // the wrong code.
  if (efile_) EfileProceeds();
}

}  // namespace

// Writes the lines alone. The test that the schedule exists, the start of the page, the page
// counts and the clearing of the prefix are in outQueA11.
void WriteQueCapGainsSchedule(int32_t flags) { QueSchedule(flags).Write(); }

// Writes the schedule when there is something to show, then passes the same flags on to the
// business investment loss page, which has its own test and can follow even when the schedule is
// left out.
void outQueA11(int32_t flags) {
  ReturnJurisdictionScope quebec(1);
  PersonRecord& p = CurrentRecord();
  const int64_t* q = p.QueCapGainLines;
  constexpr int kLineResult = 98;
  constexpr int kLineOtherGains = 86;
  const bool exists = CurResults[kResCapRecordCount] != 0 || q[kLineResult] != 0 || q[kLineOtherGains] != 0 ||
                      p.DisplayFlags[kDisplayFlagCapGainPages - 1] == 1;
  if (exists) {
    if ((flags & kCapPagePrint) != 0) {
      BeginPage("A11", 0, 0);
      p.QueSchedulePageCount2 += 1;
      p.QueCapGainsA11PageCount += 1;
      PutCertificationNumber(7000, 1);
      p.pageCount += kCapScheduleExtraPages;
    }
    WriteQueCapGainsSchedule(flags);
  }
  // Clears what the e-file pass left behind, so page A74 and later output do not carry a schedule
  // prefix.
  TiaCodePrefix = "";
  // These are the three values outQueA74 stores when it is called with flags 0, so a loss or
  // reduction stored earlier brings up the page.
  if (CurResults[kQueLine234] != 0 || p.QueLine233 != 0 || q[kLineBusinessInvLossReduction] != 0) outQueA74(flags);
}

// ---- Page A74 ----

namespace {

constexpr uint16_t kVarBusInvLoss = 12498;  // Bus-Inv-Loss (section 92)
constexpr uint16_t kVarAbilDetails = 14247;  // ABIL-Details
constexpr uint16_t kVarCorpName = 14248;    // Corp-Name.a
constexpr int32_t kAbilCorporation = 1;     // ABIL-Details value of the corporation's group
constexpr int kSlipTextName = 4;            // Name.t
constexpr size_t kSlipNameMax = 40;
constexpr int32_t kKindBusinessInvLoss = 8;
constexpr int32_t kKindBusinessInvLossOther = 22;
// Rows of the page: three at most, from field 60 in steps of 10.
constexpr int32_t kA74Rows = 3;
constexpr uint16_t kFirstRowField = 60;
constexpr uint16_t kRowStep = 10;
// The address text: "%.40s %.40s %.20s", 102 characters at most.
constexpr size_t kAddressTextSize = 40 + 1 + 40 + 1 + 20 + 1;

bool IsLossKind(int32_t kind) { return kind == kKindBusinessInvLoss || kind == kKindBusinessInvLossOther; }

const char* OrEmpty(const char* t) { return t ? t : ""; }

// The corporation of the first loss record with a corporation group
// (a loan, or proceeds below the outlays and the cost).
void PutCorporationName(int32_t person) {
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionCapitalProperty, mode); mode = kSectionNext) {
    if (!IsLossKind(Integer(kIntegerKind))) continue;
    const bool loan = Amount(kAmountBusinessLoan + 1) > 0;
    // A record without a loan qualifies by its loss. Example: proceeds 1000, outlays 50 and cost
    // 1200 give -250 and the record is searched; with proceeds of 1300 the result is 50 and it is
    // passed over.
    if (!loan && Amount(kAmountProceeds) - Amount(kAmountExpenses) - Amount(kAmountCostBase) >= 0) continue;
    // The first read restarts at the beginning of the section and the later ones go on from there.
    // A group must be marked before the name is read, since that read is limited to the marked
    // group.
    for (int32_t field = kFieldRestart | kFieldInSection; GetField(person, kVarAbilDetails, field) != 0;
         field = kFieldInSection) {
      if (CurrentField.integer != kAbilCorporation || !MarkGroup(person)) continue;
      if (GetField(person, kVarCorpName, kFieldRestart | kFieldInGroup) != 0) {
        // The whole name, blanks included, to the NUL that ends the item.
        PutText(204, OrEmpty(CurrentField.value));
        return;
      }
    }
  }
}

// Running sums and the row count shared by both kinds of source. The sums take in records that get
// no row, so the printed totals can be more than the three rows add up to.
struct LossTotals {
  int64_t cost = 0;
  int64_t expenses = 0;
  int64_t proceeds = 0;
  int64_t loans = 0;
  int64_t loss = 0;
  int32_t rows = 0;

  bool RowFree() const { return rows < kA74Rows; }
  // Rows 0, 1 and 2 start at fields 60, 70 and 80. Ask RowFree first, and raise rows after the
  // fields are written.
  uint16_t RowField() const { return static_cast<uint16_t>(kFirstRowField + rows * kRowStep); }
};

void AddPropertyLosses(int32_t person, bool print, LossTotals& t) {
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionCapitalProperty, mode); mode = kSectionNext) {
    if (!IsLossKind(Integer(kIntegerKind))) continue;
    // The stock option benefit counts as cost. Example: benefit 100, cost base 900, outlays 50 and
    // proceeds 400 give a loss of 50 - 400 + 1000 = 650.
    const int64_t cost = Amount(kAmountStockOption) + Amount(kAmountCostBase);
    const int64_t expenses = Amount(kAmountExpenses);
    const int64_t proceeds = Amount(kAmountProceeds);
    // Cap-GainOV overrides the gain: the loss is its opposite.
    const int64_t loss = HasAmount(kAmountGainOverride) ? -Amount(kAmountGainOverride) : expenses - proceeds + cost;
    t.cost += cost;
    t.expenses += expenses;
    t.proceeds += proceeds;
    t.loans += Amount(kAmountBusinessLoan);
    // With an override, this sum follows the override while cost, expenses and proceeds still
    // follow the entered amounts, so the four totals need not agree with each other.
    t.loss += loss;
    // Tests whether an amount was entered, not its value: an entered 0 gives a row, while a record
    // with just a loan or an override adds to the totals without one.
    const bool amountsGiven = HasAmount(kAmountCostBase) || HasAmount(kAmountStockOption) ||
                              HasAmount(kAmountExpenses) || HasAmount(kAmountProceeds);
    if (!print || !t.RowFree() || !amountsGiven) continue;
    const uint16_t x = t.RowField();
    PutText(x, Text(kTextDescription));
    PutText(static_cast<uint16_t>(x + 1), Text(kTextDateAcquired));
    PutAmount(static_cast<uint16_t>(x + 2), cost);
    PutAmount(static_cast<uint16_t>(x + 3), expenses);
    PutAmount(static_cast<uint16_t>(x + 4), proceeds);
    ++t.rows;
  }
}

// Reads the loss amounts of each income slip by their code and adds them to the same totals. It
// runs after the property records and gets whatever rows they left free.
void AddSlipLosses(int32_t person, bool print, LossTotals& t) {
  constexpr int32_t kCodeProceeds = 1;
  constexpr int32_t kCodeCost = 2;
  constexpr int32_t kCodeExpenses = 3;
  constexpr int32_t kCodeLoan = 4;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionIncomeSlips, mode); mode = kSectionNext) {
    // The buffer is zeroed and one byte longer than the copy, because strncpy adds no NUL when the
    // name has 40 characters or more.
    char name[kSlipNameMax + 1] = {};
    std::strncpy(name, OrEmpty(SectionValues.texts[kSlipTextName]), kSlipNameMax);
    int64_t proceeds = 0;
    int64_t cost = 0;
    int64_t expenses = 0;
    for (int32_t field = kFieldRestart | kFieldInSection; GetField(person, kVarBusInvLoss, field) != 0;
         field = kFieldInSection) {
      const int64_t amount = CurrentField.amount;
      switch (CurrentField.companionChoice) {
        case kCodeProceeds:
          proceeds = amount;
          t.proceeds += amount;
          break;
        case kCodeCost:
          cost = amount;
          t.cost += amount;
          break;
        case kCodeExpenses:
          expenses = amount;
          t.expenses += amount;
          break;
        case kCodeLoan:
          // A loan goes to its own total and does not enter the slip's loss, so a slip with just a
          // loan gets no row.
          t.loans += amount;
          break;
        default:
          break;
      }
    }
    const int64_t loss = expenses - proceeds + cost;
    // Added before the sign is tested, so a slip with a gain lowers the total although it has no
    // row. Example: expenses 20, proceeds 500 and cost 300 give -180.
    t.loss += loss;
    if (loss <= 0 || !print || !t.RowFree()) continue;
    const uint16_t x = t.RowField();
    PutText(x, name);
    PutAmount(static_cast<uint16_t>(x + 2), cost);
    PutAmount(static_cast<uint16_t>(x + 3), expenses);
    PutAmount(static_cast<uint16_t>(x + 4), proceeds);
    ++t.rows;
  }
}

}  // namespace

// Works out the loss, the reduction and the allowable part in every mode, and the flags decide
// what becomes of them. Flags 0 stores the three results and writes nothing, print writes the page
// and stores nothing but its page count, and other flags end without doing either.
void outQueA74(int32_t flags) {
  ReturnJurisdictionScope quebec(1);
  PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const bool print = (flags & kCapPagePrint) != 0;
  const YearParameters& y = YearParams;
  SectionCtxGuard keep;

  if (print) {
    BeginPage("A74", 0, 0);
    p.QueBusInvLossA74PageCount += 1;
    BeginGroup(1050);
    PutText(200, p.displayNames[kDisplayNameFirstLast]);
    PutSinText(202, p.IdTexts[kIdTextSin]);
    const char* country = OrEmpty(p.IdTexts[kIdTextCountry]);
    // Without a country in the address, the abbreviation of the province takes its place.
    if (country[0] == 0) country = ProvinceAbbrev(p.IdNumbers[kIdValueProvince]);
    char address[kAddressTextSize];
    // The precisions bound the text to 40 + 1 + 40 + 1 + 20 characters, which with the NUL fill
    // the buffer of 103. Change them together with kAddressTextSize.
    std::snprintf(address, sizeof address, "%.40s %.40s %.20s", OrEmpty(p.IdTexts[kIdTextStreet]),
                  OrEmpty(p.IdTexts[kIdTextCity]), country);
    PutText(203, address);
    PutText(206, p.IdTexts[kIdTextPostCode]);
    PutCorporationName(person);
  }

  // The capital gains deductions of earlier years, grossed up from the
  // inclusion rate of their period to the full gain.
  const int64_t e8587 = r[kResQueHistExempt8587];
  // The column 4 part is taken out here because it is grossed up at another rate below. Example:
  // 1000 with 400 in column 4 leaves 600 for this rate, so no amount counts twice.
  const int64_t e8889 = PositiveDiff(r[kResQueHistExempt8889], r[kResQueHistExempt8889Col4]);
  const int64_t e8889Col4 = r[kResQueHistExempt8889Col4];
  const int64_t e9099Rest = r[kResQueHistExempt9099Rest];
  const int64_t e9099Col3 = r[kResQueHistExempt9099Col3];
  const int64_t e2000Rest = r[kResQueHistExempt2000Rest];
  const int64_t e2001to2004 =
      r[kResQueHistExempt2001] + r[kResQueHistExempt2002] + r[kResQueHistExempt2003] + r[kResQueHistExempt2004];
  const double rate2000 = QueYear2000InclusionRate(p);
  // Example: at an inclusion rate of one half, a deduction of 500 stands for a gain of 1000.
  const int64_t f1 = GrossUp(e8587, y.CapGainsRate50);
  const int64_t f2 = GrossUp(e8889, y.CapGainsRate23);
  const int64_t f3 = GrossUp(e8889Col4, y.CapGainsRate34);
  const int64_t f4 = GrossUp(e9099Rest, y.CapGainsRate34);
  const int64_t f5 = GrossUp(e9099Col3, y.CapGainsRate34);
  const int64_t f6 = GrossUp(e2000Rest, rate2000);
  const int64_t f7 = GrossUp(e2001to2004, y.CapGainsRate50);
  const int64_t f8 = f1 + f2 + f3 + f4 + f5 + f6 + f7;
  const int64_t f9 = r[kResQueBusinessInvestLossReductionsEarlier];
  // What earlier reductions already used is no longer available: 5000 less 1800 leaves 3200.
  const int64_t f10 = PositiveDiff(f8, f9);

  if (print) BeginGroup(1100);
  LossTotals t;
  // The property records come first and so have first claim on the three rows. Both calls are also
  // needed without print, because the stored results rest on their totals.
  AddPropertyLosses(person, print, t);
  AddSlipLosses(person, print, t);
  const int64_t total = t.loss + t.loans;
  if (print) {
    PutAmount(52, t.cost);
    PutAmount(53, t.expenses);
    PutAmount(54, t.proceeds);
    PutAmount(21, t.loss);
    PutAmount(22, t.loans);
    PutAmount(25, total);
    EndGroup(1100);
  }

  // A total that is no loss (slip gains above the losses) takes no
  // reduction and allows nothing: neither the reduction (form 27000 line
  // 28) nor TP-1 lines 233 and 234 go below 0.
  const int64_t loss = FloorAtZero(total);
  const int64_t reduction = std::min(f10, loss);
  // Example: a loss of 4000 with 3200 available gives a reduction of 3200 and a net of 800, of
  // which the person's inclusion rate is allowed. With 5000 available the reduction stops at 4000
  // and the net is 0.
  const int64_t net = PositiveDiff(loss, reduction);
  const int64_t allowable = ApplyRate(net, PersonInclusionRate(p));

  if (flags == 0) {
    // TP-1 line 233: the business investment loss.
    p.QueLine233 = loss;
    // Form 27000 line 28: the reduction.
    p.QueCapGainLines[kLineBusinessInvLossReduction] = reduction;
    // TP-1 line 234: the allowable business investment loss.
    CurResults[kQueLine234] = allowable;
    return;
  }
  if (!print) return;

  BeginGroup(1200);
  PutAmount(31, reduction);
  PutAmount(35, net);
  PutAmount(37, allowable);
  EndGroup(1200);
  BeginGroup(2000);
  // The fields go in pairs: 101 to 107 hold the deductions and 1 to 7 the same amounts grossed up.
  PutAmount(101, e8587);
  PutAmount(1, f1);
  PutAmount(102, e8889);
  PutAmount(2, f2);
  PutAmount(103, e8889Col4);
  PutAmount(3, f3);
  PutAmount(104, e9099Rest);
  PutAmount(4, f4);
  PutAmount(105, e9099Col3);
  PutAmount(5, f5);
  PutAmount(106, e2000Rest);
  PutAmount(6, f6);
  // This rate is worked out for the person, while the other periods use rates from the year's
  // parameters, so it is shown beside its amounts.
  PutDecimal(66, rate2000);
  PutAmount(107, e2001to2004);
  PutAmount(7, f7);
  PutAmount(8, f8);
  PutAmount(9, f9);
  PutAmount(10, f10);
  EndGroup(2000);
  WriteABILDetails(1);
}
