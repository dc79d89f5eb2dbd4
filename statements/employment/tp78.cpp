// Quebec form TP-78, the musician's instruments, the forestry worker's
// power saw and the apprentice mechanic's tools: pages "AA4" or TIA
// elements under the prefix "Q", with the employer's certificate of the
// conditions of employment read from section 94.
#include <cstdio>
#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "statements/cca/ccaschedule.h"
#include "statements/employment/quebecforms.h"

namespace queempl {
namespace {

constexpr uint16_t kVarVehicleExp = 14195;  // Vehicle-Exp. (section 141)

// The employer's certificate: section 94 and its variables.
constexpr int32_t kSectionConditions = 94;
constexpr uint16_t kVarEmployId = 13423;       // Employ-ID (list 174), a group marker
constexpr uint16_t kVarT2200 = 13272;          // T2200
constexpr uint16_t kVarPhone = 13664;          // Phone-Num, in the Employ-ID group
constexpr uint16_t kVarQstId = 14415;          // QST-Id, in the Employ-ID group
constexpr uint16_t kVarEmployDate = 13275;     // Employ-Date (date, code of list 162)
constexpr uint16_t kVarConditions = 14626;     // Que-Conditions (list 353), a group marker
constexpr uint16_t kVarMotorVehicle = 14634;      // Motor-vehicle.t2 (amount, code of list 352)
constexpr uint16_t kVarTravel = 14635;         // Travel-Expense.t
constexpr uint16_t kVarOther = 14636;          // Other.t22
constexpr int kSlotEmployId = 0;   // SectionValues.integers
constexpr int kSlotT2200 = 2;      // SectionValues.texts
constexpr int kSlotPosition = 4;   // SectionValues.texts
constexpr int32_t kEmployerCertifying[] = {9, 11};
constexpr int32_t kDateStart = 1;
constexpr int32_t kDateEnd = 2;
constexpr int32_t kConditionAmounts = 3;  // the condition whose group holds the amounts
constexpr int32_t kConditionTools = 21;
constexpr int32_t kFirstAmountCode = 12;  // codes 12, 13, 14: the three sums
constexpr int kAmountCodes = 3;
// Size of the table of conditions found. Values outside 0 to 63 are skipped when read, and each
// value listed in kLines must stay below this bound because it indexes the table unchecked.
constexpr int kConditionValues = 64;
constexpr char kDefaultToolsText[] = "OUTILS";

// Print groups of page "AA4".
enum : uint16_t {
  kGroupIdentity = 1000,
  kGroupInstruments = 1100,
  kGroupCca = 1200,
  kGroupSawCost = 1300,
  kGroupSawOther = 1400,
  kGroupTools = 1500,
  kGroupCertificate = 1600,
};

enum class Tp78Kind { kNone, kInstruments, kPowerSaw, kTools };

// Kind 3 is the power saw whatever its duties, while kinds 4 and 6 need the matching duties code
// as well. Other combinations give kNone, for which WriteTp78 writes nothing.
Tp78Kind KindOf(const EmplExpenseWork& w) {
  if (w.kind == 3) return Tp78Kind::kPowerSaw;
  if (w.kind == 4 && w.duties == 6) return Tp78Kind::kInstruments;
  if (w.kind == 6 && w.duties == 8) return Tp78Kind::kTools;
  return Tp78Kind::kNone;
}

// The whole text of the item read last (its value runs to the item's end).
std::string ItemText() {
  // The result is a copy because CurrentField is refilled by the next GetField, and callers go on
  // reading while they still hold the text.
  const FieldValue& f = CurrentField;
  return f.value ? std::string(f.value, f.valueTextLength) : std::string(f.text);
}

// Looks in the section the reader stands on, so it has to run while that is the statement's own
// section, before WriteCertificate moves to section 94. It also moves the reader and refills
// CurrentField.
bool HasVehicle() { return GetField(CurrentPerson, kVarVehicleExp, kFieldRestart | kFieldInSection) != 0; }

// Saves the section context of the statement and puts it back (the client
// document following it) on every way out.
class SectionCtxScope {
 public:
  // A null result from SaveSectionCtx is kept as it is: Saved() then reports false and the
  // destructor leaves the context alone.
  explicit SectionCtxScope(cClientCtx* ctx) : ctx_(ctx), saved_(SaveSectionCtx()) {}
  ~SectionCtxScope() {
    if (!saved_) return;
    RestoreSectionCtx(&saved_);
    // The document is resynchronised after the restore, not before, because it follows whatever
    // section context is current at that moment.
    Resync();
  }
  // Copying is barred because two scopes holding the same saved context would both restore it.
  SectionCtxScope(const SectionCtxScope&) = delete;
  SectionCtxScope& operator=(const SectionCtxScope&) = delete;
  bool Saved() const { return saved_ != nullptr; }
  void Resync() const {
    if (ctx_ && ctx_->document) ctx_->document->Resync();
  }

 private:
  cClientCtx* ctx_;
  SavedSectionCtx* saved_;
};

// Finds the first section-94 instance whose employer certifies (Employ-ID
// 9 or 11); false, the reader elsewhere, when none does.
bool FindCertificate(const SectionCtxScope& scope) {
  // On success the loop stops with the reader still on the matching section. WriteCertificate
  // depends on this: its GetField calls and SectionValues reads name no section and take the
  // current one.
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kSectionConditions, mode); mode = kSectionNext) {
    scope.Resync();
    // An instance without an Employ-ID is passed over before its integer slot is read, since the
    // slot would hold no identifier of that instance.
    if (SectionValues.integerCounts[kSlotEmployId] == 0) continue;
    const int32_t id = SectionValues.integers[kSlotEmployId];
    for (int32_t v : kEmployerCertifying)
      if (id == v) return true;
  }
  return false;
}

// The tools text of the certificate: the description of the last Tool-Cost
// entry of the tax year, "OUTILS" when it has none, kept in the person's
// record for the TP-64.3 form.
const char* KeepToolsText(const EmplExpenseWork& w) {
  PersonRecord& person = CurrentRecord();
  const char* text = w.lastToolText && w.lastToolText[0] ? w.lastToolText : kDefaultToolsText;
  // The copy is cut to the size of the record's field, and the returned pointer refers to that
  // field, not to w or to a local buffer. The page or filing therefore shows the same, possibly
  // shortened, text that the record keeps.
  std::snprintf(person.QueToolsText, sizeof person.QueToolsText, "%s", text);
  return person.QueToolsText;
}

// Step 6: the employer's certificate in group 1600 (opened by the caller).
void WriteCertificate(const EmplExpenseWork& w, const FormOut& out, bool powerSaw) {
  // Works inside a SectionCtxScope, so the statement's section is back before the group is closed
  // and the caller goes on. Conditions and sums start out clear: without a certificate the form
  // still gets its kind mark and the "else" mark of each condition line, but no certificate texts
  // or dates.
  const int32_t p = CurrentPerson;
  bool conditions[kConditionValues] = {};
  int64_t sums[kAmountCodes] = {};
  {
    const SectionCtxScope scope(out.ctx);
    // The search is not even started when the context could not be saved, since there would be no
    // way back to the statement's section.
    const bool found = scope.Saved() && FindCertificate(scope);
    if (found) {
      if (GetField(p, kVarT2200, kFieldRestart | kFieldInSection)) {
        const std::string t2200 = ItemText();
        if (out.print) out.Text(1, t2200.c_str());
        out.TiaClientText("Q51", t2200.c_str(), t2200.size(), kTiaClientTextWidth);
      }
      // MarkGroup has to follow the read of Employ-ID: it marks the group of the item just read,
      // and the in-group reads of the phone number and QST-Id below are confined to it.
      if (GetField(p, kVarEmployId, kFieldRestart | kFieldInSection) && MarkGroup(p)) {
        if (out.print) out.Text(1100, SectionValues.texts[kSlotT2200]);
        if (GetField(p, kVarPhone, kFieldRestart | kFieldInGroup)) {
          const std::string phone = ItemText();
          if (out.print) out.Text(2, phone.c_str());
          char digits[kPhoneDigitsSize];
          FormatPhoneDigits(phone.c_str(), digits, sizeof digits, nullptr, 0);
          // The printed page shows the phone number as entered, while the filing takes the
          // formatted digits and leaves the element out when they start with 0. The segment is
          // written directly, with its full code Q52.
          if (out.efile && out.w && digits[0] != '0') {
            const char* elements[] = {"Q52", digits};
            out.w->WriteSegment(kSegTIA, elements, 2);
          }
        }
        if (GetField(p, kVarQstId, kFieldRestart | kFieldInGroup)) {
          const std::string qstId = ItemText();
          if (out.print) out.Text(3, qstId.c_str());
          out.TiaClientText("Q53", qstId.c_str(), qstId.size(), kTiaClientTextWidth);
        }
      }
      for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kVarEmployDate, m);
           m = kFieldNext | kFieldInSection) {
        const FieldValue& f = CurrentField;
        const int32_t code = f.companionChoice;
        // Codes other than start and end are skipped here, so the two-way choices below can treat
        // whatever is not a start date as the end date.
        if (code != kDateStart && code != kDateEnd) continue;
        if (out.print && out.w) out.w->PutText(code == kDateStart ? 10 : 11, f.text, f.valueLength);
        out.TiaClientDate(code == kDateStart ? "Q54" : "Q55", f.text, f.valueLength);
      }
    }
    if (out.print) out.Mark(powerSaw ? 20 : 21);
    if (out.efile) out.Small(powerSaw ? 56 : 57, 1);
    if (found) {
      for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kVarConditions, m);
           m = kFieldNext | kFieldInSection) {
        // The value is copied out first because MarkGroup and the in-group reads below work on the
        // same reader, and those reads replace CurrentField.
        const int32_t value = CurrentField.integer;
        if (value >= 0 && value < kConditionValues) conditions[value] = true;
        if (value != kConditionAmounts || !MarkGroup(p)) continue;
        // The three variables share one set of sums: the code of an entry, not its variable,
        // selects the sum. Code 13 adds to sums[1] from any of them, and that sum goes to print
        // field 41 and element 61B. Entries with codes outside 12 to 14 are not added.
        for (uint16_t var : {kVarMotorVehicle, kVarTravel, kVarOther}) {
          for (int32_t g = kFieldRestart | kFieldInGroup; GetField(p, var, g); g = kFieldNext | kFieldInGroup) {
            const int32_t code = CurrentField.companionChoice;
            if (code >= kFirstAmountCode && code < kFirstAmountCode + kAmountCodes)
              sums[code - kFirstAmountCode] += CurrentField.amount;
          }
        }
      }
    }
    struct ConditionLine {
      int32_t value;
      uint16_t mark, elseMark, element;
    };
    // Columns are the condition, the mark when it is set, the mark when it is not, and the filing
    // element. Condition 18 prints mark 22 and files element 58 when set; otherwise it prints mark
    // 23 and files nothing.
    static constexpr ConditionLine kLines[] = {{18, 22, 23, 58}, {20, 24, 25, 59}, {21, 26, 27, 60}, {3, 28, 29, 61}};
    for (const ConditionLine& line : kLines) {
      const bool set = conditions[line.value];
      if (out.print) out.Mark(set ? line.mark : line.elseMark);
      if (out.efile && set) out.Small(line.element, 1);
      // The tools text is stored in the person's record only on this path, so a certificate
      // without condition 21 leaves QueToolsText as it was.
      if (set && line.value == kConditionTools) {
        const char* tools = KeepToolsText(w);
        out.TiaClientText("Q601", tools, std::strlen(tools), kTiaClientTextWidth);
      }
    }
    const char* sumCodes[kAmountCodes] = {"61A", "61B", "61C"};
    for (int i = 0; i < kAmountCodes; ++i) {
      if (out.print) out.Put(static_cast<uint16_t>(40 + i), sums[i]);
      out.TiaNonZero(sumCodes[i], sums[i]);
    }
    if (out.print) {
      // The sign date, or the run date unless the setup leaves it out.
      const char* sign = CurIdTexts ? CurIdTexts[kIdTextSignDate] : nullptr;
      // Only a sign date of exactly 10 characters is used; any other length falls through to the
      // run date. The limit of 11 is enough to tell 10 from longer without scanning the whole
      // text.
      if (sign && strnlen(sign, 11) == 10) {
        out.Text(50, sign);
      } else if (TitlesValueChar != '2') {
        out.Text(50, RunDateText);
      }
      // Has to stay inside the scope, while SectionValues still belongs to the certificate's
      // section.
      if (found) out.Text(51, SectionValues.texts[kSlotPosition]);
    }
  }
  out.End(kGroupCertificate);
}

// Step 3: the musician's instruments.
void WriteInstruments(const EmplExpenseWork& w, const FormOut& out) {
  // Fields 5 to 8 and 12 serve both page and filing. The income, room and total lines and the CCA
  // group exist on the page only, hence the early return for the filing.
  const int64_t* it = w.instrumentTotals;
  const int64_t ccaClaimed = w.cca.amount[kCcaClaimed];
  if (out.print) {
    out.Group(kGroupInstruments);
    out.Put(1, w.incomeEmpl);
    out.Put(2, w.quebecQ1 + w.home[1].amount[0]);
    out.Pair(4, 44, w.instrumentRoom, true);
  }
  out.Put(5, it[9]);
  out.Put(6, it[17]);
  out.Put(7, it[6]);
  out.Put(8, ccaClaimed);
  out.Put(12, w.special);
  if (!out.print) return;
  // The sum of fields 5 to 8 above; a change to one of those lines has to be made here too.
  out.Put(9, ccaClaimed + it[6] + it[17] + it[9]);
  out.Put(10, w.allowance[6]);
  out.Pair(111, 11, w.instruments);
  out.Group(kGroupCca);
  // The schedule is run for the records it writes. Its totals land in this local and are not read
  // again, so field 8 keeps the claim computed by the pass.
  CcaTotals cca{};
  CcaScheduleArgs args{};
  args.jurisdiction = 1;
  args.statementType = 6;
  args.output = kStmtOutFederalPage;
  args.selection = 0xec01;  // class and vehicle records of every CCA type, counted and written
  args.totals = &cca;
  args.businessProportion = 1.0;
  args.groupFlag = 1;
  args.days = YearParams.DaysInYear;
  args.list = &CurrentRecord().ccaClasses;
  CalcCcaSchedule(args);
  out.End(kGroupCca);
  // Each kind also accounts for the page groups it does not use, by writing them empty, so a new
  // print group has to be added to all three writers.
  for (uint16_t g : {kGroupSawCost, kGroupSawOther, kGroupTools, kGroupCertificate}) out.Empty(g);
}

// Step 4: the forestry worker's power saw.
void WritePowerSaw(const EmplExpenseWork& w, const FormOut& out) {
  // sg is the sum of fields 16 to 20, and sr is category 24 less the resale value. With sg 150.00,
  // category 24 at 900.00 and a resale value of 200.00, sr is 700.00 and field 26 shows 850.00.
  const int64_t sg = NetCategory(w, 22) + NetCategory(w, 9) + NetCategory(w, 17) + NetCategory(w, 23) + NetCategory(w, 6);
  const int64_t n24 = NetCategory(w, 24);
  const int64_t sr = PositiveDiff(n24, w.resaleValue);
  if (out.print) {
    out.Empty(kGroupInstruments);
    out.Empty(kGroupCca);
    out.Group(kGroupSawCost);
  }
  out.Put(16, NetCategory(w, 22));
  out.Put(17, NetCategory(w, 9));
  out.Put(18, NetCategory(w, 17));
  out.Put(19, NetCategory(w, 23));
  out.Put(20, NetCategory(w, 6));
  if (out.print) {
    out.Pair(221, 21, sg);
    out.End(kGroupSawCost);
    out.Group(kGroupSawOther);
  }
  out.Put(22, n24);
  out.Put(23, w.resaleValue);
  out.Put(30, w.special);
  if (out.print) {
    out.Pair(224, 24, sr);
    out.Put(26, sr + sg);
    out.Put(27, w.allowance[7]);
    out.End(kGroupSawOther);
    out.Empty(kGroupTools);
    out.Group(kGroupCertificate);
  }
  // The print group opened above is closed once on either path: WriteCertificate ends it itself,
  // and the other branch ends it here.
  if (w.categoryClaim > 0 && !HasVehicle()) {
    WriteCertificate(w, out, true);
  } else {
    out.End(kGroupCertificate);
  }
}

// Step 5: one page of the apprentice mechanic's tools for year index y.
void WriteTools(const EmplExpenseWork& w, const FormOut& out, int y, bool oncePerCall) {
  // Index 0 is the tax year and higher indexes are earlier years. The figures of the whole claim
  // go out once, those of the single year on every page.
  const EmplToolYear& year = w.toolYears[y];
  if (out.print) {
    for (uint16_t g : {kGroupInstruments, kGroupCca, kGroupSawCost, kGroupSawOther}) out.Empty(g);
    out.Group(kGroupTools);
    // A year number stored in the entry wins over the one derived from the index: with a TaxYear
    // of 2020, index 2 and no stored year give 2018. An entry that is not a tool year gives 0.
    const int32_t yearNumber = year.isToolYear ? (year.year != 0 ? year.year : TaxYear - y) : 0;
    out.Small(1000, yearNumber);
  }
  if (oncePerCall) {
    // Without a tool cost in the pass, income and cap are passed as 0, and field 38, derived from
    // that income, follows. The carry-forward brought in does not depend on the cost.
    const bool cost = w.toolCost != 0;
    const int64_t income = cost ? w.incomeEmpl : 0;  // I
    const int64_t cap = cost ? w.toolCap : 0;        // CP
    out.Put(401, w.toolCarryForwardIn);
    out.Put(35, cap);
    out.Put(36, w.toolCost);
    out.Put(37, income);
    out.Put(41, w.special);
    if (out.print) {
      out.Put(38, ApplyRate(income, YearParams.QueToolsIncomeRate));
      out.Put(39, w.toolThreshold);
      out.Put(42, w.toolCarryForward);
      out.Put(240, PositiveDiff(w.toolCost, w.toolThreshold));
      out.Put(1041, w.toolCarryForwardIn);
      out.Pair(1042, 40, w.toolTotal, true);
    }
  }
  out.Put(43, year.proceeds);
  out.Put(44, year.disposedCost);
  out.PutAlways(50, year.income);
  if (out.print) {
    const bool taxYear = y == 0;
    out.Put(244, year.disposedCost);
    // For the tax year the amounts come from the pass itself, for an earlier year from its own
    // entry in toolYears.
    out.Put(340, taxYear ? w.toolExcess : year.share);
    if (w.toolCost != 0) out.Put(236, taxYear ? w.toolCost : year.cost);
    out.Put(45, taxYear ? year.deductionPart : year.costLessAdjusted);
    out.Pair(246, 46, year.adjustedCost);
    out.End(kGroupTools);
    out.Group(kGroupCertificate);
  }
  // Each tools page writes the certificate again. That works because the scope restores the
  // statement's section after every page and the search restarts from the first section 94.
  if (!HasVehicle()) {
    WriteCertificate(w, out, false);
  } else {
    out.End(kGroupCertificate);
  }
}

}  // namespace

// Picks the kind, then writes one page or set of elements, or one page per tool year for the
// apprentice mechanic. The reader must stand on the statement's section on entry, since HasVehicle
// looks there.
void WriteTp78(const EmplExpenseWork& w, const FormOut& out, int* tp78KindSixPages) {
  const Tp78Kind kind = KindOf(w);
  if (kind == Tp78Kind::kNone) return;
  // A tool year count of 0 still gives one page, so a claim without any counted tool year is
  // shown.
  const int pages = kind == Tp78Kind::kTools ? (w.toolYearCount > 1 ? w.toolYearCount : 1) : 1;
  // The filing is left out when both the special deduction and the tool income are 0, and also
  // when the claim spans several tool years.
  if (out.efile && ((w.special == 0 && w.toolIncome == 0) || pages != 1)) return;
  // A single page whose only tool year is the year before shows that year.
  const bool onlyYearBefore = pages == 1 && w.toolYears[1].isToolYear && !w.toolYears[0].isToolYear;
  PersonRecord& person = CurrentRecord();
  const TiaPrefixScope prefix(out.w, kTp78Prefix, out.efile);
  // The second bound keeps the index within the tool years even if the count were larger.
  for (int i = 0; i < pages && i < kEmplToolYears; ++i) {
    const int y = kind != Tp78Kind::kTools ? 0 : (onlyYearBefore ? 1 : i);
    if (out.print) {
      // A single page is numbered by the statement's instance, several pages by their position
      // from 0.
      out.w->BeginPage("AA4", static_cast<uint8_t>(pages == 1 ? w.instance : i), 0);
      SetKeyWord(person.keyArea, kKeyTp78FormCount, KeyWord(person.keyArea, kKeyTp78FormCount) + 1);
      if (kind == Tp78Kind::kTools && tp78KindSixPages) ++*tp78KindSixPages;
      out.Group(kGroupIdentity);
      out.Text(100, out.ctx->displayName);
      if (out.w) out.w->PutSIN(101, CurIdTexts ? CurIdTexts[kIdTextSin] : nullptr, ' ');
      out.End(kGroupIdentity);
    }
    switch (kind) {
      case Tp78Kind::kInstruments: WriteInstruments(w, out); break;
      case Tp78Kind::kPowerSaw: WritePowerSaw(w, out); break;
      // The whole-claim figures follow the page position, not the year index, so a single page
      // showing the year before (index 1) still carries them.
      case Tp78Kind::kTools: WriteTools(w, out, y, i == 0); break;
      case Tp78Kind::kNone: break;
    }
  }
}

}  // namespace queempl
