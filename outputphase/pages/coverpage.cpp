/*
 * Writes the cover page "N30" of the current person: a run header, then numbered groups of notes,
 * codes and amounts that depend on the person's results, counters, flags and input sections.
 * WriteCoverPageN30 fixes the order of the groups and calls the helpers, which read results
 * through R and input through GetSection, GetField and MarkGroup. Those readers leave what they
 * found in the shared SectionValues and CurrentField, so a value has to be used or copied before
 * the next read replaces it. One check on the page depends on what the earlier walks left in
 * SectionValues, so moving a helper can change the output.
 */
#include "outputphase/pages/coverpage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calc/calcforms.h"
#include "calc/codelists.h"
#include "calc/investlines.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/specialpages.h"
#include "statements/statementset.h"

// Indexed by the reason number, two characters and a terminator per entry; the number after a row
// is the index of its first entry. An entry's position is its meaning, so the blank pairs must
// stay: removing one would shift the codes behind it. For example, the row marked 32 has "G8" as
// its ninth entry, index 40, which is kReasonG8.
const char EfileReasonCodes[kEfileReasonCodeCount][3] = {
    "EB", "EC", "ED", "EE", "EF", "EG", "EH", "EI", "EJ", "EK", "EL", "EP", "EQ", "ER", "ES", "ET",  // 0
    "EU", "EV", "EW", "EX", "EY", "EZ", "E0", "E1", "E2", "E4", "E5", "E6", "E7", "E8", "E9", "EM",  // 16
    "EN", "EO", "H1", "HG", "H3", "H5", "H6", "H7", "G8", "H9", "H0", "JK", "I4", "I5", "I6", "JL",  // 32
    "JM", "JC", "JD", "JE", "JF", "JG", "JH", "JI", "JN", "JO", "JP", "JQ", "JR", "JS", "JT", "JU",  // 48
    "JV", "JW", "JX", "JY", "JZ", "J1", "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J9", "KA", "KB",  // 64
    "KC", "KD", "KE", "KG", "KF", "KJ", "KK", "HX", "HY", "HZ", "KI", "KL", "KM", "KN", "KO", "KP",  // 80
    "KQ", "KR", "KS", "KT", "KT", "KT", "KT", "KT", "KT", "KU", "KV", "KW", "KX", "KY", "KZ", "P5",  // 96
    "P6", "A4", "A5", "A6", "A7", "A8", "A9", "AM", "AN", "HH", "AQ", "AT", "AU", "DY", "  ", "  ",  // 112
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "CG",  // 128
    "HC", "FB", "FC", "GU", "G6", "G7", "  ", "  ", "  ", "  ", "A8", "  ", "  ", "  ", "  ", "  ",  // 144
    "  ", "  ", "HM", "EO", "  ", "HT", "--",  // 160
};

namespace {

// Record-stream fields and sections the page walks.
constexpr uint16_t kFieldNotesWeb = 14400;
constexpr uint16_t kFieldOverride = 14208;
constexpr uint16_t kFieldCustomField = 12828;
constexpr uint16_t kFieldProgress = 12502;
constexpr uint16_t kFieldNote = 12346;
constexpr uint16_t kFieldPrebankInfo = 13999;
constexpr uint16_t kFieldAmountPre = 13997;
constexpr uint16_t kFieldExpenses = 12727;
constexpr uint16_t kFieldLabourCosts = 13600;
constexpr uint16_t kFieldLabourType = 13601;
constexpr uint16_t kFieldSchedOnly = 13624;
constexpr uint16_t kFieldVehicleExp = 13608;
constexpr uint16_t kFieldCcaClassCar = 13607;
constexpr uint16_t kFieldLiquidate = 13761;
constexpr uint16_t kFieldCcaClass = 13572;
constexpr int32_t kSectionPreBankruptcy = 15;
constexpr int32_t kSectionSupportedPersons = 18;
constexpr int32_t kSectionNote5012 = 19;
constexpr int32_t kSectionCapitalProperty = 25;
constexpr int32_t kSectionBusiness = 35;
constexpr int32_t kSectionIncomeHistory = 49;
constexpr int32_t kSectionProgress = 72;
constexpr int32_t kSectionDrugInsurance = 93;
constexpr int32_t kSectionCustomSchedule = 99;
constexpr int32_t kSectionDisability = 139;
constexpr int32_t kSectionNote5311 = 155;
constexpr int32_t kSectionConsent = 176;

// Section area slots.
constexpr int kSlotCustomSched = 1;     // integer: Custom-Sched
// Slots are counted separately for the integers, amounts and texts of SectionValues, and a slot's
// meaning depends on the section read last. Integer slot 1 is Custom-Sched in section 99 but
// Income-Hist in section 49, while text slot 1 is a description.
constexpr int kSlotItemTotal = 0;       // amount: Item
constexpr int kSlotConsentYears = 2;    // integer: Consent-Years
constexpr int kSlotAuthorize = 3;       // integer: Authorize
constexpr int kSlotConsentRep = 8;      // integer: Consent.rep
constexpr int kSlotDescription = 1;     // text: Descript.cg
constexpr int kSlotCapitalGainKind = 5; // integer: Capital-Gain
constexpr int kSlotAcb = 2;             // amount: ACB.cg
constexpr int kSlotStockOption = 22;    // amount: StockOp-Ben
constexpr int kSlotExemptBalance = 10;  // amount: ExempGainBal
constexpr int kSlotHistoryYear = 1;     // integer: Income-Hist
constexpr int kSlotHistoryNetIncome = 3;  // amount: Net-Income.h (the second value in the slot after)
constexpr int kSlotDrugInsurance = 0;   // integer: Drug-Insur

// Values tested.
constexpr int32_t kProgressAcceptedFederal = 8;
// Chosen by jurisdiction in WriteEfileReasons: 8 selects the notes for the federal list, 20 those
// for the Quebec list.
constexpr int32_t kProgressAcceptedQuebec = 20;
constexpr int32_t kProgressCodeWu = 3;
constexpr int32_t kProgressCodeWv = 19;
constexpr int32_t kOverrideLineNeverListed1 = 438;
constexpr int32_t kOverrideLineNeverListed2 = 20454;
constexpr int32_t kCustomSchedListed = 2;
constexpr int32_t kAuthorizeConsent = 3;
constexpr int32_t kExpensesLabourStart = 9;
constexpr int32_t kCcaClass45 = 45;
constexpr int32_t kChildCareRowsShown = 30;
constexpr int32_t kBankruptcyPre = 1;
constexpr int32_t kBankruptcyPost = 2;
constexpr uint32_t kStatusChanged = 2;
constexpr uint32_t kProvinceQuebec = 1;
constexpr int32_t kDrugInsuranceCode = 12;
constexpr int32_t kAdultAge = 18;
// Bits 0, 2, 3 and 4; one of them set is enough for note 5311, whatever the age.
constexpr uint8_t kResidencyNote5311Bits = 0x1d;
// Bits 0 and 4; either one makes the page show the e-file reasons.
constexpr uint16_t kSetupEfileBits = 0x11;
constexpr uint16_t kSetupQuebecFilingOffered = 0x80;
constexpr int64_t kFlags1940Note6350 = 0x01;
constexpr int64_t kFlags1940PropertyTax = 0x02;
constexpr int64_t kFlags1940Note1028 = 0x08;
constexpr int32_t kLastSupportedYear = 2005;
// Has to stay equal to the position of "G8" in EfileReasonCodes, because EfileReasonCodeOf
// replaces the code by this index.
constexpr int kReasonG8 = 40;
// The position of a year here is also its position in the sums of WriteNetIncomeHistoryGroups, and
// so decides the field it is written under.
constexpr int32_t kHistoryYears[3] = {2002, 2003, 2004};

// Choice and code lists of the coded values.
constexpr uint16_t kListFormLines = 152;
constexpr uint16_t kListPrebankInfo = 206;
constexpr uint16_t kListPrebankAmounts = 207;

// Size of the local line buffers, terminator included; longer text is cut to 319 characters.
constexpr size_t kLineSize = 320;

// Null and a zero-length text count as the same, so callers need no separate null test.
bool Empty(const char* text) { return text == nullptr || text[0] == 0; }

// Reads the results of the person who is current at the time of the call. The entry is used as an
// index without a check, so it must be a valid result number.
int64_t R(int entry) { return CurResults[entry]; }

// Writes a group without fields: the group number alone carries the message.
void Note(uint16_t group) { PutEmptyGroup(group); }

// A group opened at its first item and closed after its last.
class LazyGroup {
 public:
  // Construction writes nothing. There is no destructor that closes the group, so the owner must
  // reach Close on each path that follows an Open.
  explicit LazyGroup(uint16_t group) : group_(group) {}
  // Can be called before each item; the first call begins the group and later ones do nothing
  // until Close.
  void Open() {
    if (!open_) BeginGroup(group_);
    open_ = true;
  }
  // Does nothing if no item came, which keeps empty groups off the page.
  void Close() {
    if (open_) EndGroup(group_);
    open_ = false;
  }

 private:
  uint16_t group_;
  bool open_ = false;
};

// The layout code chosen by the edition code.
const char* LayoutText() {
  // For -53, -51 and -50, and with another pair of results for -52, LayoutCode decides as well. An
  // edition that is not listed gives an empty text, so the header line then ends with the blank
  // after the version.
  switch (EditionCode) {
    case 2:
    case 3:
      return "~DL0";
    case 18:
    case 19:
      return "~DL3";
    case -53:
    case -51:
    case -50:
      return LayoutCode == 4 ? "~DL8" : "~DL7";
    case -52:
      return LayoutCode == 4 ? "~DM0" : "~DM2";
    case -14:
      return "~DL6";
    case -12:
      return "~DL5";
    case -11:
    case -10:
      return "~DL4";
    default:
      return "";
  }
}

void WriteRunHeader() {
  char text[kLineSize];
  BeginGroup(20100);
  PutText(101, LogDirectory);
  // "~DP0 <time> <date> ~DP1 <version> <layout>", joined without a
  // formatted print and cut to the line as snprintf would.
  const char* const pieces[] = {"~DP0 ", RunTimeText, " ", RunDateText, " ~DP1 ", VersionText, " ", LayoutText()};
  // Position of the next character, shared by the pieces, so each piece continues where the one
  // before it stopped.
  size_t n = 0;
  for (const char* piece : pieces) {
    // The test n + 1 < sizeof text keeps one byte free for the terminator: with 320 bytes at most
    // 319 characters are copied, and the remaining pieces add nothing once the line is full.
    for (; *piece != '\0' && n + 1 < sizeof text; ++piece) text[n++] = *piece;
  }
  text[n] = '\0';
  PutText(102, text);
  if (TestTransmission == 'T') {
    // The build's own date ("Mmm dd yyyy") and time ("hh:mm:ss").
    std::snprintf(text, sizeof text, "Calculations performed using ORTAVO-compiled: %s %s  - Test  mode%s", __DATE__,
                  __TIME__, RunMode == 1 ? " - RunAlone mode" : "");
    PutText(102, text);
  }
  EndGroup(20100);
}

// Lists the overridden form lines with their amounts from two sources, the override fields and the
// custom schedules. Both share one group, which is opened by whichever yields the first item.
void WriteOverrides() {
  const int32_t p = CurrentPerson;
  LazyGroup group(101);
  // The usual walk over a field: kFieldRestart asks for the first value, kFieldNext for the
  // following ones, and the loop ends when GetField finds no more. CurrentField holds the value
  // just found.
  for (int32_t m = kFieldRestart; GetField(p, kFieldOverride, m); m = kFieldNext) {
    const int32_t line = CurrentField.companionChoice;
    if (line == kOverrideLineNeverListed1 || line == kOverrideLineNeverListed2) continue;
    group.Open();
    PutCodedValue(1012, kListFormLines, static_cast<uint16_t>(line));
    PutAmountAlways(1013, CurrentField.amount);
  }
  if (CurrentRecord().sectionCounts[kSectionCustomSchedule] != 0) {
    for (int32_t s = kSectionFirst; GetSection(p, kSectionCustomSchedule, s); s = kSectionNext) {
      // Only schedules with Custom-Sched 2 are listed. Item is one amount per instance, so an
      // instance that names three form lines writes the same amount three times, once under each
      // line.
      if (SectionValues.integers[kSlotCustomSched] != kCustomSchedListed) continue;
      for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kFieldCustomField, m);
           m = kFieldNext | kFieldInSection) {
        group.Open();
        PutCodedValue(1012, kListFormLines, static_cast<uint16_t>(CurrentField.integer));
        PutAmountAlways(1013, SectionValues.amounts[kSlotItemTotal]);
      }
    }
  }
  group.Close();
}

// Every Note.pr value of the current section instance under field.
void PutInstanceNotes(uint16_t field) {
  // Needs a section instance made current by GetSection, since the walk is limited to that
  // instance. It overwrites CurrentField, so callers must finish with their own field value first.
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kFieldNote, m);
       m = kFieldNext | kFieldInSection)
    PutText(field, CurrentField.text);
}

// The notes of the first Progress instance whose first Progress value has
// companion code.
void PutAcceptedProgressNotes(int32_t code) {
  // Only the first Progress value of an instance is compared, so a match further down in the
  // instance does not count. The walk stops at the first matching instance, even if that one has
  // no notes.
  for (int32_t s = kSectionFirst; GetSection(CurrentPerson, kSectionProgress, s); s = kSectionNext) {
    if (GetField(CurrentPerson, kFieldProgress, kFieldRestart | kFieldInSection) &&
        CurrentField.companionChoice == code) {
      PutInstanceNotes(510);
      return;
    }
  }
}

// Runs once for the federal return and, if there is a Quebec return, once more for Quebec. Group
// numbers are a base plus the jurisdiction: 5000, 5200 and 5300 for federal, 5001, 5201 and 5301
// for Quebec.
void WriteEfileReasons() {
  PersonRecord& r = CurrentRecord();
  const int32_t last = r.QuebecReturn ? 1 : 0;
  for (int32_t j = 0; j <= last; ++j) {
    const int32_t* reasons = r.EfileReasons[j];
    const uint16_t g = static_cast<uint16_t>(j);
    Note(5300 + g);
    bool any = false;
    // Looks at all reasons regardless of the state, because the "written" groups below require
    // that there are none.
    for (int i = 0; i < kEfileReasonCount; ++i) any = any || reasons[i] != 0;
    if (r.EfileState[j] != 0) {
      LazyGroup group(5000 + g);
      for (int i = 0; i < kEfileReasonCount; ++i) {
        if (reasons[i] == 0) continue;
        group.Open();
        PutCode(510, EfileReasonCodeOf(i));
        // The progress notes go under the same field 510 as the codes, so they must be written
        // right after the code they explain and before the next one.
        if (i == kReasonInfoPages)
          PutAcceptedProgressNotes(j == 0 ? kProgressAcceptedFederal : kProgressAcceptedQuebec);
      }
      group.Close();
    }
    // A return counts as written without remarks only if its state says so and no reason is set; a
    // single reason suppresses this group and the text that goes with it.
    if (r.EfileState[j] == kEfileStateWritten && !any) {
      Note(5200 + g);
      // The federal text is shown unless the setup's channel is 2 or 4.  The
      // setup channel is read, not the channel of the transmission prepared
      // last: after a Quebec transmission that one holds the Quebec mode.
      if (j == 0 && !Empty(r.extraText) && EfileChannel != 2 && EfileChannel != 4) {
        BeginGroup(5202);
        PutText(10, r.extraText);
        EndGroup(5202);
      }
      if (j == 1 && !Empty(CurIdTexts[kIdTextFirst])) {
        BeginGroup(5203);
        PutText(10, CurIdTexts[kIdTextFirst]);
        EndGroup(5203);
      }
    }
    if (reasons[kReasonBusinessPartnerIncomeAdjustments] != 0 || reasons[kReasonClaimingCcaPartnerLevel] != 0)
      Note(5302);
    if (reasons[kReasonRegardingForeignRentalIncomeWithout] != 0 ||
        reasons[kReasonForeignRentalIncomeWithoutProviding] != 0)
      Note(5333);
    if (j == 1 && !Empty(CurIdTexts[kIdTextFirst])) {
      // The setup option is the default. Each consent section with Authorize 3 replaces it, so
      // with several such sections the last one decides.
      int32_t years = SetupOptions[5];
      for (int32_t s = kSectionFirst; GetSection(CurrentPerson, kSectionConsent, s); s = kSectionNext) {
        if (SectionValues.integers[kSlotAuthorize] != kAuthorizeConsent) continue;
        const bool hasYears = SectionValues.integerCounts[kSlotConsentYears] != 0;
        const bool hasRep = SectionValues.integerCounts[kSlotConsentRep] != 0;
        // The counts tell a missing entry from an entered one. A representative without consent
        // years is taken as 1, which leads to note 5011; in the other cases the consent years slot
        // is used as it stands.
        years = hasRep && !hasYears ? 1 : SectionValues.integers[kSlotConsentYears];
      }
      if (years == 1 || years == 3 || years == 4) Note(5011);
    }
  }
  if (r.sectionCounts[kSectionNote5012] != 0) Note(5012);
}

void WriteQuebecNotes() {
  const PersonRecord& r = CurrentRecord();
  if ((SetupFlags & kSetupQuebecFilingOffered) == 0) Note(1110);
  if (R(kResEntry932) != 0) Note(5306);
  // Needs both a capital gains amount and a negative federal schedule result; a negative result
  // alone gives no note.
  if (r.CapGainsAmounts[0] != 0 && R(kForm3000Line199CapGainsSchedule) < 0) Note(1120);
  // With amounts of zero or more, the smaller one is nonzero only if both are: 300 and 500 give
  // the note, 0 and 500 do not.
  if (R(kQueForm27000Line98) < 0 && std::min(r.CapGainsAmounts[1], r.CapGainsAmounts[2]) != 0) Note(1121);
  if (R(kResEntry375) != 0) {
    BeginGroup(1117);
    PutAmountAlways(11171, R(kResEntry375));
    EndGroup(1117);
  }
}

// The pre-bankruptcy amounts of the first section-15 instance, by
// information code 1 to 12.
void WritePreBankruptcyAmounts() {
  const int32_t p = CurrentPerson;
  // Also makes the section current, which the in-section walks below rely on; without a section
  // nothing is written.
  if (!GetSection(p, kSectionPreBankruptcy, kSectionFirst)) return;
  LazyGroup group(1026);
  // The fields are walked again for each code, so the lines come out in code order rather than
  // input order, and codes outside 1 to 12 are left out.
  for (int32_t k = 1; k <= 12; ++k) {
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kFieldPrebankInfo, m);
         m = kFieldNext | kFieldInSection) {
      if (CurrentField.integer != k) continue;
      group.Open();
      PutCodedValue(1001, kListPrebankInfo, static_cast<uint16_t>(k));
      // The amounts belong to the group of the information code just found, which MarkGroup has to
      // select before they can be read. If it fails, the code's own line has already been written
      // and stands without amounts.
      if (!MarkGroup(p)) continue;
      for (int32_t g = kFieldRestart | kFieldInGroup; GetField(p, kFieldAmountPre, g); g = kFieldNext | kFieldInGroup) {
        // An amount without a kind has no entry to be listed under and is skipped.
        if (CurrentField.companionChoice == 0) continue;
        PutText(1001, "{blob}");
        PutCodedValue(1002, kListPrebankAmounts, static_cast<uint16_t>(CurrentField.companionChoice));
        PutAmountAlways(1003, CurrentField.amount);
      }
    }
  }
  group.Close();
}

void WriteProgressNotes() {
  const int32_t p = CurrentPerson;
  LazyGroup group(1020);
  for (int32_t s = kSectionFirst; GetSection(p, kSectionProgress, s); s = kSectionNext) {
    // Only the first Progress value decides whether the instance is listed, and it must be found
    // before companionChoice is read, as CurrentField would otherwise belong to an earlier read.
    if (!GetField(p, kFieldProgress, kFieldRestart | kFieldInSection)) continue;
    const char* code = CurrentField.companionChoice == kProgressCodeWu   ? "WU"
                       : CurrentField.companionChoice == kProgressCodeWv ? "WV"
                                                                         : nullptr;
    if (!code) continue;
    char line[kLineSize];
    // Takes at most ten characters of the field's text. The line has to be built before
    // PutInstanceNotes runs, because that walk replaces CurrentField.
    std::snprintf(line, sizeof line, "~d%s - %.10s", code, CurrentField.text);
    group.Open();
    PutText(1201, line);
    PutInstanceNotes(1201);
  }
  group.Close();
}

void WriteCapitalPropertyLines() {
  LazyGroup group(1022);
  for (int32_t s = kSectionFirst; GetSection(CurrentPerson, kSectionCapitalProperty, s); s = kSectionNext) {
    // A reference to the shared area, not a copy, so it shows the instance that GetSection read
    // last.
    const SectionArea& v = SectionValues;
    const int32_t kind = v.integers[kSlotCapitalGainKind];
    if (kind != 11 && kind != 21 && kind != 12 && kind != 18) continue;
    // Tests the counts and not the amounts, so a property is skipped only if none of the three was
    // entered; an entered zero still gets a line.
    if (v.amountCounts[kSlotAcb] == 0 && v.amountCounts[kSlotStockOption] == 0 &&
        v.amountCounts[kSlotExemptBalance] == 0)
      continue;
    group.Open();
    const char* description = v.texts[kSlotDescription] ? v.texts[kSlotDescription] : "";
    PutText(303, description);
    PutText(403, description);
    // One sum is passed for both field numbers: an option benefit of 2,000 and a cost base of
    // 10,000 give 12,000.
    PutAmount2(301, 401, v.amounts[kSlotStockOption] + v.amounts[kSlotAcb]);
    PutAmount2(302, 402, v.amounts[kSlotExemptBalance]);
  }
  group.Close();
}

// True when the marked group holds field with the value as its first value.
bool GroupValue(uint16_t field, int32_t value) {
  // MarkGroup must have succeeded first. Later values of the field in the group are ignored, and
  // CurrentField is overwritten.
  return GetField(CurrentPerson, field, kFieldRestart | kFieldInGroup) && CurrentField.integer == value;
}

// Gathers four findings over all business sections and writes the notes after the walk, so each
// note appears at most once however many businesses match.
void WriteBusinessNotes() {
  const int32_t p = CurrentPerson;
  bool started = false, labour = false, schedOnly = false, class45 = false;
  for (int32_t s = kSectionFirst; GetSection(p, kSectionBusiness, s); s = kSectionNext) {
    if (!started) {
      // Looks for expense code 9. Once found, started stays set for the following instances too,
      // so the labour type may be found in the same business or in a later one.
      for (int32_t m = kFieldRestart | kFieldInSection; !started && GetField(p, kFieldExpenses, m);
           m = kFieldNext | kFieldInSection)
        started = CurrentField.companionChoice == kExpensesLabourStart;
    }
    // Each labour cost has its own group, and one labour type of 1 in one of them is enough.
    if (started && !labour) {
      for (int32_t m = kFieldRestart | kFieldInSection; !labour && GetField(p, kFieldLabourCosts, m);
           m = kFieldNext | kFieldInSection) {
        if (!MarkGroup(p)) continue;
        for (int32_t g = kFieldRestart | kFieldInGroup; !labour && GetField(p, kFieldLabourType, g);
             g = kFieldNext | kFieldInGroup)
          labour = CurrentField.integer == 1;
      }
    }
    if (GetField(p, kFieldSchedOnly, kFieldRestart | kFieldInSection) && CurrentField.integer == 1) schedOnly = true;
    // Class 45 and Liquidate 1 must stand in the same vehicle group. The !class45 in the loop
    // condition ends the search at the first match, so a later group cannot reset the flag.
    for (int32_t m = kFieldRestart | kFieldInSection; !class45 && GetField(p, kFieldVehicleExp, m);
         m = kFieldNext | kFieldInSection) {
      if (MarkGroup(p)) class45 = GroupValue(kFieldCcaClassCar, kCcaClass45) && GroupValue(kFieldLiquidate, 1);
    }
    for (int32_t m = kFieldRestart | kFieldInSection; !class45 && GetField(p, kFieldCcaClass, m);
         m = kFieldNext | kFieldInSection) {
      // Here the walked field is itself the class, so only Liquidate is left to look up in its
      // group. The class must be tested first, because GroupValue replaces CurrentField.
      if (CurrentField.integer == kCcaClass45 && MarkGroup(p)) class45 = GroupValue(kFieldLiquidate, 1);
    }
  }
  if (labour) Note(21039);
  if (schedOnly) Note(1040);
  if (class45) Note(1041);
}

void WriteFamilyNotes() {
  const PersonRecord& r = CurrentRecord();
  const int64_t e171 = R(kResChildCareWeeksCount);
  const int64_t e516 = R(kLine214ChildCare);
  const bool spouse = CoupleFlag == 1;
  const bool children = DependantsPresent != 0 && ChildCareRowCount != 0;
  // A limit equal to the least amount is taken as the one that set the claim. If both limits equal
  // it, notes 1124 and 1125 can appear together.
  if (e171 == 0 && R(kResChildCareEarnedIncomeLimit) == R(kResChildCareAmountLeastExpenses) && e516 > 0) Note(1124);
  if (R(kResChildCareLimitsTotal) == R(kResChildCareAmountLeastExpenses) && e516 > 0) Note(1125);
  // Notes 1126 and 1127 cover a claim of zero despite children with child care rows: 1126 for the
  // higher income spouse of a couple, 1127 for a person without a spouse. They exclude each other.
  if (e171 == 0 && spouse && OtherResults[kResUnusedEntry] == 0 && e516 == 0 && IsHigherIncomeSpouse() && children)
    Note(1126);
  if (e171 == 0 && !spouse && e516 == 0 && children) Note(1127);
  // The tests below mirror the federal ones with Quebec results and are skipped without a Quebec
  // return.
  if (!r.QuebecReturn) return;
  const int64_t e261 = R(kQueLine455ChildCare);
  const int64_t e823 = R(kQueForm23000Line18ChildCare);
  if (e171 == 0 && R(kQueForm23000Line90ChildCare) == e823 && e261 > 0) Note(1130);
  if (R(kQueForm23000Line90ChildCare) == R(kQueForm23000Line50ChildCareLimits) && e261 > 0) Note(1131);
  if (e171 == 0 && spouse && ApplicantHasLargerChildCare() && e823 == 0 && e261 == 0 && children) Note(1132);
  if (e171 == 0 && !spouse && e823 == 0 && children) Note(1133);
  // Unlike most of the notes above, this one looks at neither the weeks nor the claim, only at the
  // children and the pre-bankruptcy return.
  if (children && r.IdNumbers[kIdValueBankruptcy] == kBankruptcyPre) Note(1134);
}

bool AnyMemberMarked() {
  // The blocks may not exist, in which case no member counts as marked.
  if (!MemberBlocks) return false;
  // Bounded by both the member count and the size of the table, so a count above kMaxDependants
  // does not read past it.
  for (int32_t i = 0; i < MemberCount && i < kMaxDependants; ++i)
    if (MemberBlocks[i].claimMarker != 0) return true;
  return false;
}

// Groups 6100 and 6200: the medical expenses below the threshold, federal
// (3% of net income, at most the year's ceiling) and Quebec (3% of family
// income).
void WriteMedicalThresholdGroups() {
  const YearParameters& y = YearParams;
  // Requires that the other person's results claim no medical expenses and that there is tax
  // payable.
  if (OtherResults[kLine330MedicalExpensesClaimed] == 0 && R(kLine435TotalPayable) > 0) {
    BeginGroup(6100);
    const int64_t t = std::min(ApplyRate(R(kLine236NetIncome), y.MedicalThresholdRate), y.MedicalThresholdMax);
    // What is missing to reach the threshold. At 3%, a net income of 40,000 gives 1,200 if the
    // ceiling is higher; with expenses of 900, 300 is written under 6103. At or above the
    // threshold the group stays empty.
    const int64_t d = t - R(kLine330MedicalExpensesClaimed);
    if (d > 0) {
      PutAmount(6101, t);
      PutAmount(6102, R(kLine330MedicalExpensesClaimed));
      PutAmount(6103, d);
    }
    EndGroup(6100);
  }
  if (OtherResults[kResQueMedicalExpensesClaimed] == 0 && R(kQueLine450Total) > 0) {
    BeginGroup(6200);
    // Unlike the federal threshold, this one has no ceiling and is based on family income.
    const int64_t t = ApplyRate(R(kQueForm22000Line14FamilyIncome), y.MedicalThresholdRate);
    const int64_t d = t - R(kResQueMedicalExpensesClaimed);
    if (d > 0) {
      PutAmount(6201, t);
      PutAmount(6202, R(kResQueMedicalExpensesClaimed));
      PutAmount(6203, d);
    }
    EndGroup(6200);
  }
}

void WriteQuebecGroup6300() {
  const YearParameters& y = YearParams;
  const PersonRecord& r = CurrentRecord();
  // Written for the applicant only, so a couple gets the group once.
  if (r.personType != kPersonApplicant || r.IdNumbers[kIdValueProvResidence] != kProvinceQuebec) return;
  // The flag in either person's results suppresses the group for both.
  if ((PersonSlots[0].results[kResResidenceFlags] & kFlags1940PropertyTax) != 0 ||
      (PersonSlots[1].results[kResResidenceFlags] & kFlags1940PropertyTax) != 0)
    return;
  const int64_t income = R(kQueForm22000Line18FamilyIncomeAbove);
  // Same as asking whether income times Q3 / Q2 is below Q1, for positive rates. The doubles keep
  // the fraction of the quotient, and an income exactly at the limit gets no group.
  if (!(static_cast<double>(income) <
        static_cast<double>(y.CoverQueQ1Amount) * y.CoverQueQ2Rate / y.CoverQueQ3Rate))
    return;
  BeginGroup(6300);
  // The $1 is written in cents.
  const int64_t adults = CoupleFlag + 1;
  PutAmount(6301, ApplyRate(income, y.CoverQueQ3Rate / y.CoverQueQ2Rate) + adults * y.CoverQueQ4PerAdult + 100);
  EndGroup(6300);
}

// Each code gets a group of its own, with the same group and field number that WriteProgressNotes
// uses for its lines.
void PutCodeGroup(const char* code) {
  BeginGroup(1020);
  PutCode(1201, code);
  EndGroup(1020);
}

void WriteCodeGroups() {
  const PersonRecord& r = CurrentRecord();
  // Pairs a warning counter with its code; the order of the rows is the order on the page. A
  // further warning that depends on nothing but its counter needs only a row here.
  static constexpr struct {
    int row;
    const char* code;
  } kWarningCodes[] = {
      {kWarnLimitedAgeAmountMaximumAllowable, "AV"},
      {kWarnLimitedPensionIncomeAmountMaximum, "AX"},
      {kWarnLimitedDisabilityAmountMaximumAllowable, "AY"},
      {kWarnLimitedTuitionEducationAmountsMaximum, "B1"},
      {kWarnLimitedSeniorSupplementaryAmountMaximum, "CF"},
      {kWarnIndicatedT4PageExemptPaying, "FJ"},
      {kWarnIndicatedT4PageExemptPaying96, "FK"},
      {kWarnIndicatedT4PageExemptPaying97, "FL"},
      {kWarnIndicatedT4PageExemptPaying98, "FM"},
      {kWarnNotEligibleNorthernResidentsDeduction, "F8"},
      {kWarnT1273Section8ColumnH, "CH"},
  };
  for (const auto& c : kWarningCodes)
    if (r.WarningCounters[c.row] != 0) PutCodeGroup(c.code);
  // Needs two results together, a negative income before adjustments and a positive claim, so it
  // cannot be a row of the table.
  if (R(kResIncomeBeforeAdjustmentsN1First) < 0 && R(kResOptimiserClaimFed) > 0) PutCodeGroup("FH");
  if (r.WarningCounters[kWarnNotEligibleNewfoundlandLabradorSeniors] != 0) PutCodeGroup("HE");
  if (r.WarningCounters[kWarnPercentageLess1Box14] != 0) PutCodeGroup("HI");
  if (r.ErrorCounters[kErrAddressApartmentNumberNoStreet] != 0) PutCodeGroup("HJ");
}

}  // namespace

// Gives null for an index outside the table, so callers with an unchecked index must test the
// result.
const char* EfileReasonCodeOf(int32_t index) {
  if (index < 0 || index >= kEfileReasonCodeCount) return nullptr;
  // Reason 40 becomes "G9" if it is set for the federal return and the setup channel is 1 or 4.
  // The federal reasons of the current person are read even when the code is wanted for the Quebec
  // list, so both lists show the same code.
  if (index == kReasonG8 && CurrentRecord().EfileReasons[kEfileFederal][kReasonG8] != 0 &&
      (EfileChannel == 1 || EfileChannel == 4))
    return "G9";
  return EfileReasonCodes[index];
}

// Two rows, federal and Quebec, each tied to one result. A negative result writes its group with
// that result and six further amounts, which are the same for both rows apart from their field
// numbers.
void WriteNegativeAmountGroups() {
  static constexpr int kShown[6] = {kResEntry313, kResEntry441, kResEntry742,
                                    kResCgPriorG2, kResCgPriorG3, kResCgPriorG4};
  static constexpr struct {
    int key;
    uint16_t group;
    uint16_t keyField;
    uint16_t fields[6];
  } kRows[] = {
      {kForm3000Line199CapGainsSchedule, 5901, 5911, {5913, 5915, 5917, 5923, 5925, 5927}},
      {kQueForm27000Line98, 5903, 5931, {5933, 5935, 5937, 5943, 5945, 5947}},
  };
  for (const auto& row : kRows) {
    if (R(row.key) >= 0) continue;
    BeginGroup(row.group);
    PutAmount(row.keyField, R(row.key));
    // kShown and fields are matched by position, so their orders must be changed together. Zero
    // amounts are written too, which keeps the six places filled.
    for (int i = 0; i < 6; ++i) PutAmountAlways(row.fields[i], R(kShown[i]));
  }
}

void WriteNetIncomeHistoryGroups() {
  const int64_t federal = R(kLine234NetIncomeBefore) - R(kLine235SocialBenefitsRepayment);
  const int64_t quebec = R(kQueLine275NetIncome);
  // Nothing is read if neither income is negative; a single negative one is enough to go on, and
  // the groups below test each again.
  if (federal >= 0 && quebec >= 0) return;
  // The history is read with the first values as given, not the Quebec
  // sub-values.
  const int32_t jurisdiction = ReturnJurisdiction;
  // Has to be set before the sections are read and put back afterwards, since later tests on the
  // page look at ReturnJurisdiction. A return added between the two would leave the wrong value
  // behind.
  ReturnJurisdiction = 0;
  int64_t first[3] = {}, second[3] = {};
  for (int32_t s = kSectionFirst; GetSection(CurrentPerson, kSectionIncomeHistory, s); s = kSectionNext) {
    if (SectionValues.amountCounts[kSlotHistoryNetIncome] == 0) continue;
    for (int i = 0; i < 3; ++i) {
      // Years outside kHistoryYears are ignored, and several entries for one year are added up:
      // 10,000 and 5,000 for 2003 make first[1] 15,000.
      if (SectionValues.integers[kSlotHistoryYear] != kHistoryYears[i]) continue;
      first[i] += SectionValues.amounts[kSlotHistoryNetIncome];
      // The slot after the net income holds its second value, which is used for the Quebec group.
      second[i] += SectionValues.amounts[kSlotHistoryNetIncome + 1];
    }
  }
  ReturnJurisdiction = jurisdiction;
  if (federal < 0) {
    BeginGroup(5236);
    PutAmountAlways(5363, first[0]);
    PutAmountAlways(5365, first[1]);
    PutAmountAlways(5367, first[2]);
    PutAmountAlways(5361, federal);
  }
  if (quebec < 0) {
    BeginGroup(5275);
    PutAmountAlways(5753, second[0]);
    PutAmountAlways(5755, second[1]);
    PutAmountAlways(5757, second[2]);
    PutAmountAlways(5751, quebec);
  }
}

// The person must already be current, with results calculated. Statements run in the order in
// which the groups appear on the page, and the record is not only read: an unsupported year raises
// a warning counter.
void WriteCoverPageN30() {
  PersonRecord& r = CurrentRecord();
  const int32_t p = CurrentPerson;
  const int32_t bankruptcy = static_cast<int32_t>(r.IdNumbers[kIdValueBankruptcy]);

  BeginPage("N30", 0, 0);
  WriteRunHeader();

  if (GetField(p, kFieldNotesWeb, kFieldRestart)) Note(1001);

  // A tax year the engine does not support.
  if (YearParams.YearSupported == 0) {
    r.WarningCounters[kWarnResultsApproximateCalculationsTakeAccount] += 1;
    // A status change or a bankruptcy takes precedence over the year. Otherwise an unsupported
    // 2007 gives note 1109 and an unsupported 1999 gives 1123.
    if (r.status == kStatusChanged || bankruptcy != 0)
      Note(1122);
    else
      Note(TaxYear > kLastSupportedYear ? 1109 : 1123);
  }

  if (R(kResEntry216) != 0) Note(1107);
  // Tests whether a net income was entered, not its amount.
  if (CurInputCounts[kIdAmountNetIncome] != 0 || CurInputCounts[kIdAmountQueNetIncome] != 0) Note(1100);

  WriteOverrides();
  if ((SetupFlags & kSetupEfileBits) != 0) WriteEfileReasons();

  char digits[16];
  // A missing number is passed as an empty text rather than null. The digits are not used
  // afterwards; only the result of the check matters.
  if (CheckSin(CurIdTexts[kIdTextSin] ? CurIdTexts[kIdTextSin] : "", digits, sizeof digits) == 0) Note(9101);

  if (r.QuebecReturn) WriteQuebecNotes();
  if (bankruptcy == kBankruptcyPost && r.sectionCounts[kSectionPreBankruptcy] != 0) WritePreBankruptcyAmounts();

  // Shows the limit and the real count side by side: 34 rows give 30 and 34, while exactly 30 rows
  // give no group.
  if (ChildCareRowCount > kChildCareRowsShown) {
    BeginGroup(1027);
    PutSmallNumberAlways(1010, kChildCareRowsShown);
    PutSmallNumberAlways(1011, ChildCareRowCount);
    EndGroup(1027);
  }

  if (R(kQueForm22000Line20PersonLivingAlone) != 0) {
    if (MaritalStatusClass(p) == 2 || AnyMemberMarked()) Note(5307);
    // The first text of the section values as the walks above left it:
    // empty after a walk that ran to its end, else the first text of the
    // instance the last walk stopped at.
    if (Empty(SectionValues.texts[0])) Note(1021);
  }

  if (r.WarningCounters[kWarnFederalSurtaxCalculatedLine10] != 0) Note(25305);
  WriteProgressNotes();
  WriteCapitalPropertyLines();
  if (r.NoteCounters[kNoteRrspDeductionClaimingFederalExceeds] != 0) Note(5303);
  // The counter alone is not enough: one of the three comparisons of Quebec results must hold as
  // well.
  if (r.QuebecReturn && r.NoteCounters[kNoteRrspDeductionClaimingQuebecExceeds] != 0 &&
      (R(kLine137NetProfessionalIncome) - OtherResults[kQueLine431] > R(kQueLine401TaxTaxableIncome) ||
       R(kResQuePoliticalContributionCreditTp) + R(kQueLine424Credit) > R(kQueForm25000Line412) ||
       (R(kQueLine214) > 0 && R(kQueLine430) <= 0)))
    Note(5304);
  if (r.WarningCounters[kWarnVerifyAmountLabourSponsoredVenture] != 0) Note(35305);
  if (r.WarningCounters[kWarnDiscrepancyBetweenLine208Schedule] != 0) Note(5308);
  if (R(kResEntry124) != 0) Note(5309);
  if (r.NoteCounters[kNoteAmountQuebecEmploymentExpensesClaimed] != 0 &&
      (R(kResResidenceFlags) & kFlags1940Note1028) != 0)
    Note(1028);
  if (r.NoteCounters[kNoteAllowanceEmploymentExpensesClaimedExceeds] != 0) Note(1022);
  if (R(kResEntry869) != 0) Note(1029);
  if (r.status == kStatusChanged && (R(kResEntry987) != 0 || R(kResEntry1001) != 0 || R(kResEntry1328) != 0))
    Note(1032);
  if (PositiveDiff(R(kResMemberClaimAmountAlt), R(kResEntry1833)) != 0 && R(kLine145SocialAssistancePayments) == 0)
    Note(1034);
  if (r.sectionCounts[kSectionDisability] != 0) {
    if (R(kLine316Disability) == 0) Note(1108);
    if (R(kQueLine376Disability) == 0) Note(1103);
  }
  // Depends on the jurisdiction that is set when the page is written, so note 1035 is possible
  // only while it is 1.
  if (ReturnJurisdiction == 1 && R(kResT4FCompanionCodes34) - R(kResT4FCompanionCode3Amounts) > 0 &&
      r.sectionCounts[kSectionBusiness] == 0 &&
      R(kLine308CppQppContributions) != R(kQueLine351QppContributionsAllowed))
    Note(1035);
  // Line 120 holds more or less than the person's own dividends: the
  // spouse's dividends of the election, or the user's override.
  if (R(kLine120TaxableDividends) != OwnFedDividends(r)) Note(1036);
  if (R(kResMarkMovingDistanceUnder40) != 0) Note(1037);
  if (r.CapGainsAmounts[3] != 0 || r.CapGainsAmounts[4] != 0) Note(1038);
  WriteBusinessNotes();

  if (R(kLine457EmployeeGstHst) != 0) {
    BeginGroup(21115);
    PutAmount(11152, R(kResGstHstRebateTakenOff));
    PutAmount(11151, R(kLine457EmployeeGstHst));
    // The rebate left after the part taken off: 70 with 20 taken off gives 50.
    PutAmount(11153, PositiveDiff(R(kLine457EmployeeGstHst), R(kResGstHstRebateTakenOff)));
    EndGroup(21115);
  }
  WriteFamilyNotes();

  if (R(kResQcDutyFourCount) != 0) Note(1113);
  if (R(kResCountCaregiverRecordsEligible) != 0) Note(1105);
  if (r.sectionCounts[kSectionSupportedPersons] != 0) {
    if (R(kResCountSupportedRelativesQualifyingAge) != 0) Note(1106);
    if (R(kResCountSupportedPeriodsComplete) != 0) Note(1107);
  }
  // Either the age or one of the residency bits is enough, so a person under 18 can get the note
  // too.
  if (r.sectionCounts[kSectionNote5311] != 0 &&
      (r.age >= kAdultAge || (r.ResidencyFlags & kResidencyNote5311Bits) != 0))
    Note(5311);
  // At most one of the two notes is written; 5312 wins if both counters are set.
  if (r.WarningCounters[kWarnAllocationBusinessIncomeMultipleJurisdictions] != 0)
    Note(5312);
  else if (r.WarningCounters[kWarnAutomaticallyAllocatesBusinessIncomeProvince] != 0)
    Note(5313);
  if (R(kQueLine462) != 0 && R(kQueLine442FirstAdvAgePers) == 0 && GetCodeSummary(p, 5) == 17) Note(1129);
  if (R(kResQueMinTaxCarryOverTotal) != 0) Note(1205);
  // WriteEfileReasons lists no Quebec codes while the state is 0, so this reason gets its own code
  // group here.
  if (r.EfileReasons[kEfileQuebec][kReasonFileTp643General] != 0 && r.EfileState[kEfileQuebec] == 0)
    PutCodeGroup("KF");
  if (R(kResEntry132) != 0 && CoupleFlag == 1) Note(4400);
  if (R(kResEntry405) != 0) Note(1128);

  WriteNegativeAmountGroups();
  WriteNetIncomeHistoryGroups();
  WriteTaxShelterIds(p);

  // GetSection stands after the result tests and before the slot is read: it fills SectionValues,
  // which would otherwise still hold an earlier section. Only the first drug insurance section
  // counts.
  if (r.IdNumbers[kIdValueProvResidence] == kProvinceQuebec &&
      (R(kResQueMedicalTotal1207) != 0 ||
       (R(kResEmploymentOtherSlipAmount844) != 0 && R(kResQueMedicalTotal) != 0)) &&
      GetSection(p, kSectionDrugInsurance, kSectionFirst) &&
      SectionValues.integers[kSlotDrugInsurance] == kDrugInsuranceCode)
    Note(5500);
  ListZeroStatements(r.statementSet);

  WriteMedicalThresholdGroups();
  if ((R(kResResidenceFlags) & kFlags1940Note6350) != 0) Note(6350);
  WriteQuebecGroup6300();
  WriteCodeGroups();

  // Never written for a pre-bankruptcy return. After a status change it depends on the return
  // type, which must be 1; without a change the type is not asked for.
  if (R(kResEntry985) != 0 && bankruptcy != kBankruptcyPre &&
      (r.status != kStatusChanged || StatusChangeReturnType(p) == 1))
    Note(6360);
  if (R(kQueLine456MemberCleared) > 0) Note(6362);
}
