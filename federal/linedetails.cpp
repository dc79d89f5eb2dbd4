/*
 * Writes the supporting detail of the federal lines for the current person, from amounts already
 * in that person's results and from the input fields. Lines made of many small components are
 * described by constant tables, which one routine walks and hands to a group writer that skips
 * zero amounts and keeps a running sum; the others have writers of their own that open a line
 * group around their fields. The section and field readers leave what they find in the shared
 * CurrentField, so each value is used before the next read. outFedLineDetails fixes the order of
 * the statement and decides which writers run.
 */
#include "federal/linedetails.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "calc/calcforms.h"
#include "calc/familyclaims.h"
#include "calc/resources.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/benefitrepay.h"
#include "federal/fedforms.h"
#include "federal/linesources.h"
#include "federal/roundforms.h"
#include "investments/invpages.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "specialforms/foreignblocks.h"
#include "statements/statementset.h"

namespace {

constexpr uint16_t kGroupLine = 1001;      // the component line groups

constexpr uint32_t kQuebecCode = 1;
constexpr int kIdValueHobbyFarm = 47;  // farming is not a chief source of income
constexpr int32_t kFrench = 2;

constexpr int32_t kSectionSchool = 11;
constexpr int32_t kSectionT4F = 35;
constexpr int32_t kSectionEmploymentExpenses = 141;
constexpr int32_t kSectionDues = 156;
constexpr uint16_t kVarSchoolMonths = 16001;
constexpr uint16_t kVarDues = 13102;
constexpr uint16_t kVarT4F = 12775;
constexpr uint16_t kVarOtherIncome = 15004;
constexpr uint16_t kVarOtherFit = 13859;
constexpr uint16_t kVarNonResIt = 13526;

// Turns CurrentPerson into the index 0 or 1 that the field and section readers take; a value other
// than 1 counts as 0.
int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

// ---- Component line groups ----

// What a row of a component group shows.
enum class RowKind : uint8_t {
  kSum,          // the sum of its entries (a second entry may be -1)
  kNegative,     // the negative of its entry
  kNegMinOf,     // the negative of the smaller of its two entries
  kNegFloored,   // the negative of its entry, floored at 0
  kRemainder,    // the line less every amount listed before
  kSlips,        // the slip rows of the line
  kOtherIncome,  // one row per value of Other-Income, under its description
  kScholarship,  // the negative of the smaller of the scholarships and the exemption
  kLlp,          // the LLP income under "81" or "78" by the LLP-ineligible count
};

// One table row: the code shown in field 121 and the result entries its amount comes from. A null
// code makes GroupWriter::Row write the list and value pair instead, so a row without a code needs
// either that pair or a kind that supplies its own text or code.
struct ComponentRow {
  RowKind kind;
  const char* code;  // two-character code; null for a coded value
  uint16_t list;     // coded value: its code list and code
  uint16_t value;
  int entry1;
  int entry2;  // -1 none
};

// An ordinary row: the amount is the first entry, plus the second when one is given. The default
// of -1 matters because 0 is a valid result index.
constexpr ComponentRow Code(const char* code, int entry, int second = -1) {
  return {RowKind::kSum, code, 0, 0, entry, second};
}
constexpr ComponentRow Coded(uint16_t list, uint16_t value, int entry) {
  return {RowKind::kSum, nullptr, list, value, entry, -1};
}
// A row whose kind needs its own treatment in WriteComponentLine. Kinds that read no entry, such
// as kSlips and kRemainder, leave the entries at -1, so their case there must not index the
// results with them.
constexpr ComponentRow Special(RowKind kind, const char* code = nullptr, int entry = -1, int second = -1) {
  return {kind, code, 0, 0, entry, second};
}

// How field 160 is made.
enum class TotalKind : uint8_t { kLine, kSumOfRows };

struct ComponentLine {
  int32_t line;
  const char* lineCode;  // field 180
  int totalEntry;
  TotalKind total;
  bool openAtFirstRow;  // begin the page and group only at the first row
  const ComponentRow* rows;
  size_t rowCount;
};

// Extended entries live in the same results array as the named ones, from kExtendedResultsBase on,
// so a row can mix both.
constexpr int Ext(int n) { return kExtendedResultsBase + n; }

// The remainder row has to stay last: it shows the line total less the rows already written. With
// a total of 1000, rows of 300 and 500 and a deduction row of -50, the running sum is 750 and "CS"
// shows 250. A row placed after it would be counted twice, once by itself and once inside the
// remainder.
constexpr ComponentRow kLine104Rows[] = {
    Code("CI", Ext(85)),
    Code("CJ", kResOtherEmploymentIncomeComponent1562),
    Code("CK", kResEarnedIncomePartA),
    Code("GB", kResClergyDeduction),
    Code("CM", kResOtherEmploymentIncomeComponent1281),
    Code("CN", kResEmploymentIncomeComponent),
    Code("CO", kResOtherEmploymentIncomeComponent1015),
    Code("CP", Ext(87), Ext(27)),
    Code("CR", kResEarnedIncomePartD),
    Code("BV", kResOtherEmploymentIncomeComponent),
    Special(RowKind::kNegative, "82", kResAmountDeductedEmploymentIncomeLine),
    Coded(136, 17, kResOtherEmploymentIncomeComponent1276),
    Code("CL", kResEarnedIncomePartB),
    Special(RowKind::kRemainder, "CS"),
};

constexpr ComponentRow kLine114Rows[] = {
    Special(RowKind::kSlips),
};

constexpr ComponentRow kLine115Rows[] = {
    Code("IE", kResEntry1324),
    Code("IF", kResPensionIncomeCutB),
    Code("IL", kResSaskatchewanPensionPlanIncomeKind),
    Code("ID", kResSaskatchewanPensionPlanIncomeKinds),
    Special(RowKind::kSlips),
};

// The LLP row has no code here because it depends on the person's data; WriteComponentLine picks
// it when the row is written.
constexpr ComponentRow kLine129Rows[] = {
    Special(RowKind::kSlips),
    Code("GV", kResHbpIncomeInclusion),
    Special(RowKind::kLlp, nullptr, kResLlpIncomeInclusionFed),
};

// The rows with "XL", "WD" and "50" do not simply copy a result: each is worked out by its kind
// when written. The scholarship row names only the scholarships, since the exemption is looked up
// from the person's school months.
constexpr ComponentRow kLine130Rows[] = {
    Code("FA", kResTaxableGrants),
    Code("06", kResPartnershipGroup10Income),
    Code("FD", Ext(32)),
    Code("FE", Ext(31)),
    Code("FF", Ext(33)),
    Code("FG", Ext(25)),
    Code("ID", kResSaskatchewanPensionPlanIncomeKind1434),
    Code("FW", kResEntry1536),
    Coded(10, 3, kResEntry1273),
    Code("FV", Ext(49)),
    Special(RowKind::kNegMinOf, "XL", Ext(10), kResDeathBenefitAmount),
    Special(RowKind::kNegFloored, "WD", kResResourceNegativeClasses),
    Code("66", kResEntry243),
    Special(RowKind::kOtherIncome),
    Special(RowKind::kSlips),
    Special(RowKind::kScholarship, "50", kResScholarships),
};

constexpr ComponentRow kLine229Rows[] = {
    Code("WC", kResEntry1431, kResEntry1430),
    Code("HS", kResEmploymentExpensesDeductionAmount),
    Code("Z2", kResEntry461),
    Code("CX", kResEarnedIncomeComponent1653),
    Coded(98, 4, kResRepaidAmountCode4),
    Coded(98, 30, kResRepaidAmountCode30),
    Coded(98, 11, kResRepaidAmountCode11),
    Coded(54, 33, kResEntry1116),
    Code("HR", Ext(81)),
    Special(RowKind::kSlips),
};

// "DF" stands twice: the repaid amounts of code 3 and the benefits
// subtracted carry the same code on the statement.
constexpr ComponentRow kLine232Rows[] = {
    Code("DF", kResRepaidAmountCode3),
    Code("DG", kResRepaidAmountCode6),
    Code("DH", kResRepaidAmountCode291640),
    Code("DI", kResRepaidAmountCode5),
    Code("DJ", kResRepaidAmountCode7),
    Code("DL", Ext(0)),
    Code("DM", kResCnil6808ItemA),
    Code("DN", kResResourcePools5To7),
    Code("BE", kResOtherDeductionsDetailAmount),
    Code("DP", kResCnil6808ItemB),
    Code("DQ", kResCnil6808ItemC),
    Code("DR", kResRepaidAmountCode27, kResEntry1559),
    Code("DF", kResOtherDeductionsComponentSubtractedBenefits),
    Code("DT", kResIndianExemptIncomeCode6),
    Code("DU", kResIndianExemptIncomeCopyLine),
    Code("DV", Ext(47)),
    Coded(98, 12, kResRepaidAmountCode12),
    Coded(98, 13, kResRepaidAmountCode13),
    Coded(98, 14, kResRepaidAmountCode14),
    Coded(98, 15, kResRepaidAmountCode15),
    Coded(98, 16, kResRepaidAmountCode16),
    Code("DW", Ext(53)),
    Code("01", kForm19000Line6836Total),
    Coded(98, 28, kResRepaidAmountCode28),
    Coded(98, 31, kResRepaidAmountCode31Second),
    Special(RowKind::kSlips),
};

constexpr ComponentRow kLine256Rows[] = {
    Code("10", kResProvLine6054Total),
    Code("HW", kResTotalIncomeFlooredCappedVow),
    Coded(209, 1, kResAdditionalDeductionCode1Fed),
    Coded(209, 8, kResAdditionalDeductionCode8Fed),
    Coded(297, 2, kResEntry215),
};

// Takes the row count from the array type, so a table can grow without a separate count to keep in
// step. The entry keeps a pointer to the rows, which therefore need static storage.
template <size_t N>
constexpr ComponentLine Line(int32_t line, const char* code, int total, TotalKind kind, const ComponentRow (&rows)[N],
                             bool openAtFirstRow = false) {
  return {line, code, total, kind, openAtFirstRow, rows, N};
}

constexpr ComponentLine kComponentLines[] = {
    Line(104, "D0", kLine104OtherEmploymentIncome, TotalKind::kLine, kLine104Rows, true),
    Line(114, "I1", kLine114CppQppBenefits, TotalKind::kLine, kLine114Rows),
    Line(115, "I7", kLine115OtherPensions, TotalKind::kLine, kLine115Rows),
    Line(129, "I8", kLine129RrspIncome, TotalKind::kLine, kLine129Rows),
    Line(130, "FZ", kLine130OtherIncome, TotalKind::kLine, kLine130Rows),
    Line(229, "HP", kLine229DeductionsTotal, TotalKind::kLine, kLine229Rows),
    Line(232, "DD", kLine232OtherDeductions, TotalKind::kLine, kLine232Rows),
    Line(256, "DX", kLine256AdditionalDeductions, TotalKind::kSumOfRows, kLine256Rows),
};

const ComponentLine& ComponentLineOf(int32_t line) {
  for (const ComponentLine& l : kComponentLines)
    if (l.line == line) return l;
  return kComponentLines[0];
}

// Writes the component group of a line; the page and the group are begun
// before the first row (or at once), and the group ends only when begun.
class GroupWriter {
 public:
  // Only a reference to the line is kept, so the ComponentLine must outlive the writer; the
  // entries of kComponentLines do.
  GroupWriter(const ComponentLine& line) : line_(line) {
    if (!line_.openAtFirstRow) Open();
  }
  // Can be called before every row: only the first call writes the page, the group start and the
  // heading fields. The flag is set here and never cleared, so one writer makes at most one group.
  void Open() {
    if (open_) return;
    open_ = true;
    BeginFedLinePage(line_.line);
    BeginGroup(kGroupLine);
    PutCode(180, line_.lineCode);
    // Twelve characters hold the longest 32-bit number with its sign and the terminator.
    char number[12];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(line_.line));
    PutText(9980, number);
  }
  // The zero test comes before Open, so a line that opens at its first row writes nothing at all
  // when its rows are all zero. Negative amounts are written and lower the running sum.
  void Row(const ComponentRow& row, int64_t amount) {
    if (amount == 0) return;
    Open();
    if (row.code)
      PutCode(121, row.code);
    else
      PutCodedValue(121, row.list, row.value);
    PutAmountAlways(130, amount);
    rows_ += amount;
  }
  void TextRow(const char* text, int64_t amount) {
    if (amount == 0) return;
    Open();
    PutText(121, text);
    PutAmountAlways(130, amount);
    rows_ += amount;
  }
  // Opens the group even if the line has no slips. The slip amounts are written by ListLineSlips
  // and do not enter the running sum, so a table using kRemainder or kSumOfRows would not account
  // for them.
  void Slips() {
    Open();
    ListLineSlips(line_.line, 0);
  }
  // Does nothing when no row opened the group, which keeps the begin and end of the group paired.
  void Close(int64_t total) {
    if (!open_) return;
    PutAmountAlways(160, total);
    EndGroup(kGroupLine);
  }
  int64_t rows() const { return rows_; }

 private:
  const ComponentLine& line_;
  bool open_ = false;
  int64_t rows_ = 0;
};

// Walks the table of the line in order, turns each row into an amount by its kind, and lets the
// group writer drop the zeros. The table order is both the printed order and the order in which
// the running sum grows, on which the remainder and the sum of rows depend.
void WriteComponentLine(int32_t lineNumber) {
  const ComponentLine& line = ComponentLineOf(lineNumber);
  const int64_t* r = CurResults;
  const int32_t person = Person();
  GroupWriter group(line);
  for (size_t i = 0; i < line.rowCount; ++i) {
    const ComponentRow& row = line.rows[i];
    switch (row.kind) {
      case RowKind::kSum:
        group.Row(row, r[row.entry1] + (row.entry2 >= 0 ? r[row.entry2] : 0));
        break;
      case RowKind::kNegative:
        group.Row(row, -r[row.entry1]);
        break;
      case RowKind::kNegMinOf:
        // Entries of 500 and 10000 give -500: the reduction shown never exceeds the income it is
        // taken from.
        group.Row(row, -MinAmount(2, r[row.entry1], r[row.entry2]));
        break;
      case RowKind::kNegFloored:
        // Shows only a negative entry, turned positive: -300 gives 300, while 300 gives -300, is
        // floored to 0 and so writes no row.
        group.Row(row, FloorAtZero(-r[row.entry1]));
        break;
      case RowKind::kRemainder:
        // May come out negative when the rows add up to more than the line; it is then written as
        // such, and only an exact match leaves the row out.
        group.Row(row, r[line.totalEntry] - group.rows());
        break;
      case RowKind::kSlips:
        group.Slips();
        break;
      case RowKind::kOtherIncome:
        for (int32_t mode = kFieldRestart; GetField(person, kVarOtherIncome, mode) != 0; mode = kFieldNext) {
          // The buffer starts zeroed and at most one byte less than its size is copied, so the
          // text ends properly whatever length the companion has. Without a companion the
          // description is empty, and a nonzero amount is still written.
          char description[kFieldTextCopy] = {};
          if (CurrentField.companion)
            std::memcpy(description, CurrentField.companion,
                        strnlen(CurrentField.companion, CurrentField.companionLength < sizeof description - 1
                                                            ? CurrentField.companionLength
                                                            : sizeof description - 1));
          group.TextRow(description, CurrentField.amount);
        }
        break;
      case RowKind::kScholarship:
        group.Row(row, -MinAmount(2, r[row.entry1], ScholarshipExemptionOf(person)));
        break;
      case RowKind::kLlp: {
        // The table row is constant and has no code, so a temporary row carries the chosen one;
        // passing the table row itself would write a coded value from list 0.
        const ComponentRow shown = Code(LlpIneligibleCount() != 0 ? "81" : "78", row.entry1);
        group.Row(shown, r[row.entry1]);
        break;
      }
    }
  }
  // The total is read only after the loop, since group.rows() is complete only then.
  group.Close(line.total == TotalKind::kSumOfRows ? group.rows() : r[line.totalEntry]);
}

// A group of its own: the page, the group id (the line) and its end.
struct LineGroup {
  // The destructor ends the group, so whatever a writer puts out during the object's lifetime
  // falls inside it, on every way out of the function. The line number doubles as the group id and
  // must fit in 16 bits.
  explicit LineGroup(int32_t line) : line_(static_cast<uint16_t>(line)) {
    BeginFedLinePage(line);
    BeginGroup(line_);
  }
  ~LineGroup() { EndGroup(line_); }
  uint16_t line_;
};

// The amounts of a variable inside the instances of a section whose
// companion code is one of code1, code2.
int64_t SectionAmounts(int32_t person, int32_t section, uint16_t var, int32_t code1, int32_t code2) {
  // Stays 0 when the person has no such section. A caller that wants a single code passes it
  // twice; the test is an "or", so no amount is counted double.
  int64_t total = 0;
  for (bool found = GetSection(person, section, kSectionFirst); found;
       found = GetSection(person, section, kSectionNext))
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, var, mode) != 0;
         mode = kFieldNext | kFieldInSection)
      if (CurrentField.companionChoice == code1 || CurrentField.companionChoice == code2) total += CurrentField.amount;
  return total;
}

}  // namespace

// ---- Page ----

void BeginFedLinePage(int32_t line) {
  // Other line numbers leave the current page as it is.
  const bool detailLine = (line >= 100 && line <= 499) || line == 3181 || line == 3182;
  if (!detailLine) return;
  // Successive lines share the page: a new one is begun only when the current code does not start
  // with "S45". Only three characters are compared, so a longer code with that start also counts
  // as the same page.
  if (std::strncmp(CurrentPageCode(), "S45", 3) == 0) return;
  BeginPage("S45", 0, 0);
}

// ---- Relationship labels ----

const char* RelationshipLabel(int32_t relationship) {
  // English and French, the French in code page 850 (0x8A is e grave).
  static const char* const kLabels[][2] = {
      {"Family head", "Chef de famille"},
      {"Spouse", "Conjoint"},
      {"Son", "Fils"},
      {"Daughter", "Fille"},
      {"Brother", "Fr\x8Are"},
      {"Sister", "Soeur"},
      {"Niece", "Ni\x8A" "ce"},
      {"Nephew", "Neveu"},
      {"Father", "P\x8Are"},
      {"Mother", "M\x8Are"},
      {"Grandmother", "Grand-m\x8Are"},
      {"Grandfather", "Grand-p\x8Are"},
      {"Grandson", "Petit-fils"},
      {"Granddaughter", "Petite-fille"},
      {"Common-law spouse", "Conjoint de fait"},
      {"Aunt", "Tante"},
      {"Uncle", "Oncle"},
  };
  // The relationship number is the position in the table counted from 1, so rows may be added at
  // the end but not reordered. In a French text, a letter from a to f right after the \x8A escape
  // must start a new literal, as in the label for niece, or it would be read as part of the
  // escape.
  constexpr int32_t kCount = static_cast<int32_t>(sizeof kLabels / sizeof kLabels[0]);
  // Keeps the index within the table: 0, negative numbers and numbers past the last row get this
  // text in either language.
  if (relationship < 1 || relationship > kCount) return "Unknown";
  const bool french = CurrentRecord().IdNumbers[kIdValueLanguage] == kFrench;
  return kLabels[relationship - 1][french ? 1 : 0];
}

// ---- Writers ----

void outFedLine104Details() { WriteComponentLine(104); }
void outFedLine114Details() { WriteComponentLine(114); }
void outFedLine115Details() { WriteComponentLine(115); }
void outFedLine129Details() { WriteComponentLine(129); }
void outFedLine130Details() { WriteComponentLine(130); }
void outFedLine232Details() { WriteComponentLine(232); }
void outFedLine256Details() { WriteComponentLine(256); }

void outFedLine229Details() {
  // The employment expenses statement goes before the line's own group.
  if (GetSection(Person(), kSectionEmploymentExpenses, kSectionFirst)) {
    EmplExpenses(0, kEmplLineDetail, 0, nullptr);
    // Set back to 0 after the expenses statement, so that the line's own group is written with
    // that value whatever the call left there.
    ReturnJurisdiction = 0;
  }
  WriteComponentLine(229);
}

void outFedLine122Group() {
  LineGroup group(122);
  outFedLine122Details(0);
}

void outFedLine141FarmLoss() {
  // The worksheet is printed from copies: the calculation's amounts stay.
  int64_t* r = CurResults;
  int64_t restricted = r[kResRestrictedFarmLoss1033];
  int64_t farmingLine = r[kLine141NetFarmingIncome];
  int64_t claimed = r[kResRestrictedFarmLossCarryForward];
  LineGroup group(141);
  // The last three amounts go in by address and can be changed by the call, which is why they are
  // copies; the first two are passed by value.
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears], r[kResFedNetFarmingIncomeRestricted], &restricted,
                         &farmingLine, &claimed, 1);
}

void outFedLine212Details() {
  const int32_t person = Person();
  const int64_t slips = CurResults[kResUnionDuesT4Slips];
  // The person's own dues, with those paid abroad that the foreign-country
  // blocks keep.
  int64_t ownDues = SectionAmounts(person, kSectionDues, kVarDues, 1, 3);
  // Adds to the dues of codes 1 and 3, so field 321 holds both kinds in one amount.
  for (int32_t i = 0; i < kForeignCountryBlocks; ++i) ownDues += ForeignCountryBlockDues(person, i);
  const int64_t otherDues = SectionAmounts(person, kSectionDues, kVarDues, 2, 2);
  LineGroup group(212);
  PutAmount(320, slips);
  PutAmount(321, ownDues);
  PutAmount(322, otherDues);
  PutAmountAlways(325, slips + ownDues + otherDues);
}

void outFedLine224Details() {
  CalcResourceDeductions(0, 1, 0, 0, 0);
  ReturnJurisdiction = 0;
}

void outFedLine305Details() {
  const int64_t line305 = CurResults[kLine305EligibleDependant];
  // Returns before the group object exists, so a zero line leaves no empty group.
  if (line305 == 0) return;
  LineGroup group(305);
  // The member blocks may be absent, hence the null test in the loop condition. The search stops
  // at the first member chosen as the eligible dependant, so one net income at most is written.
  for (int32_t m = 0; MemberBlocks != nullptr && m < MemberCount; ++m)
    if (MemberBlocks[m].EligibleDependantChoice == 1) {
      PutAmountAlways(10, MemberBlocks[m].NetIncome);
      break;
    }
  PutAmountAlways(111, line305);
}

void outFedLine306Details() {
  LineGroup group(306);
  // Called while the group is open, so that what it writes for the dependants comes before the
  // line total.
  CalcDependantAmounts(0x80);
  PutAmountAlways(541, CurResults[kLine306InfirmDependants]);
}

void outFedLine315Details() {
  LineGroup group(315);
  outSupportedPerson(0x80);
  PutAmountAlways(30, CurResults[kLine315Caregiver]);
}

void outFedLine324Details() {
  const int32_t person = Person();
  LineGroup group(324);
  for (int32_t m = 0; MemberBlocks != nullptr && m < MemberCount; ++m) {
    // Starts at -1, which matches neither person index, so a child for whom no parent is reported
    // is skipped.
    int32_t parent = -1;
    const int64_t transferred = TransferredChildTuition(m, &parent);
    if (transferred == 0 || parent != person) continue;
    const MemberBlock& b = MemberBlocks[m];
    // One byte longer than the stored name and zeroed, because a name that fills its field need
    // not have a terminator.
    char first[kMemberNameSize + 1] = {};
    char last[kMemberNameSize + 1] = {};
    std::memcpy(first, b.firstName, strnlen(b.firstName, kMemberNameSize));
    std::memcpy(last, b.lastName, strnlen(b.lastName, kMemberNameSize));
    PutText(300, first);
    PutText(301, last);
    // The block keeps two names; the third name text is the member's name
    // as the pages show it, first name and last name.
    std::string name = first;
    // The space goes in only when both names are present, so a member with a single name gets no
    // stray blank.
    if (!name.empty() && last[0] != '\0') name += ' ';
    name += last;
    PutText(302, name.c_str());
    PutText(303, RelationshipLabel(b.Relationship));
    PutAmountAlways(304, b.TuitionTransferAmounts[2]);
    PutAmountAlways(305, b.TuitionTransferAmounts[3]);
    PutAmountAlways(306, b.TuitionTransferAmounts[2] + b.TuitionTransferAmounts[3]);
    PutAmountAlways(313, transferred);
  }
  // The line total follows the children and is written even if none of them was listed.
  PutAmountAlways(324, CurResults[kLine324TuitionAmountsTransferred]);
}

void outFedLine437Details() {
  const int32_t person = Person();
  LineGroup group(437);
  outLineSourceList(0, 437);
  for (int32_t mode = kFieldRestart; GetField(person, kVarOtherFit, mode) != 0; mode = kFieldNext) {
    char description[kFieldTextCopy] = {};
    if (CurrentField.companion)
      std::memcpy(description, CurrentField.companion,
                  strnlen(CurrentField.companion, CurrentField.companionLength < sizeof description - 1
                                                      ? CurrentField.companionLength
                                                      : sizeof description - 1));
    // Taken out of the shared field record before anything is written for this row.
    const int64_t amount = CurrentField.amount;
    PutText(351, description);
    PutAmount(352, amount);
  }
  // These amounts have no description of their own to show, so each goes under the fixed code
  // "TP".
  for (int32_t mode = kFieldRestart; GetField(person, kVarNonResIt, mode) != 0; mode = kFieldNext) {
    const int64_t amount = CurrentField.amount;
    PutCode(351, "TP");
    PutAmount(352, amount);
  }
  // The result only decides whether the block appears; the amounts come from the sections, one row
  // for each value with companion code 5.
  if (CurResults[kResT4fTaxDeducted] != 0) {
    PutCodedValue(350, 33, 4);
    for (bool found = GetSection(person, kSectionT4F, kSectionFirst); found;
         found = GetSection(person, kSectionT4F, kSectionNext))
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarT4F, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        if (CurrentField.companionChoice != 5) continue;
        const int64_t amount = CurrentField.amount;
        PutCode(351, "F0");
        PutAmount(352, amount);
      }
  }
  if (CurResults[kResPartnershipTaxDeducted] != 0) {
    PutText(350, "T5013                       ");
    PutAmount(352, CurResults[kResPartnershipTaxDeducted]);
  }
}

// Adds up the school months with companion codes 1 and 3 over all the school sections and uses
// them only as a yes or no. Eight months under code 1 select the student exemption, as one month
// would; months under other codes alone, or no school section, select the ordinary one.
int64_t ScholarshipExemptionOf(int32_t person) {
  int32_t months = 0;
  for (bool found = GetSection(person, kSectionSchool, kSectionFirst); found;
       found = GetSection(person, kSectionSchool, kSectionNext))
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarSchoolMonths, mode) != 0;
         mode = kFieldNext | kFieldInSection)
      if (CurrentField.companionChoice == 1 || CurrentField.companionChoice == 3) months += CurrentField.integer;
  return months > 0 ? YearParams.ScholarshipExemptionStudent : YearParams.ScholarshipExemption;
}

// ---- The statement ----

void outFedLineDetails() {
  PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  // Needs no test of the line, unlike the component lines below: its group is not opened until a
  // nonzero row comes up.
  outFedLine104Details();
  if (r[kLine114CppQppBenefits] != 0) outFedLine114Details();
  if (r[kLine115OtherPensions] != 0) outFedLine115Details();
  if (r[kLine122PartnershipIncome] != 0) outFedLine122Group();
  outBusinessLineSources(0, 126);
  if (r[kLine129RrspIncome] != 0) outFedLine129Details();
  if (r[kLine130OtherIncome] != 0) outFedLine130Details();
  for (int32_t line : {135, 137, 139, 141}) outBusinessLineSources(0, line);
  // Needs both a restricted farming loss, a result below zero, and the indicator that farming is
  // not a chief source of income.
  if (r[kResFedNetFarmingIncomeRestricted] < 0 && p.IdNumbers[kIdValueHobbyFarm] == 1) outFedLine141FarmLoss();
  outBusinessLineSources(0, 143);
  if (r[kLine212UnionDues] != 0) outFedLine212Details();
  if (r[kLine224ResourceDeductions] != 0 || r[kResCnil6811Source] != 0 || r[kResResourcePools5To7] != 0)
    outFedLine224Details();
  if (r[kLine229DeductionsTotal] != 0) outFedLine229Details();
  if (r[kLine232OtherDeductions] != 0) outFedLine232Details();
  if (r[kResEmploymentInsuranceBenefitRepayment] != 0) CalcEIBenefitRepayment(1);
  if (r[kLine256AdditionalDeductions] != 0) outFedLine256Details();
  CalcSocialBenefitsRepayment(1);
  if (r[kLine324TuitionAmountsTransferred] != 0) outFedLine324Details();
  if (r[kLine305EligibleDependant] != 0) outFedLine305Details();
  if (r[kLine306InfirmDependants] != 0) outFedLine306Details();
  if (r[kLine315Caregiver] != 0) outFedLine315Details();
  if (p.FedDisability != 0 && p.age < 18) CalcDisabilityAmount(1);
  if (r[kLine318Dependant] != 0) CalcFedLine318(1);
  if (r[kLine249SecurityOptionsDeductions] != 0) CalcFedLine249(1);
  // The pension income amount: line 314, line 115 or the other pension
  // income of the pension amount.
  if (r[kLine314PensionIncome] != 0 || r[kLine115OtherPensions] != 0 || r[kResPensionIncomeOther] != 0)
    outFedLine314Details(1);
  if (r[kLine414LabourSponsoredFunds] != 0) CalcFedLine414(r[kLine406BasicTax], 1);
  CalcMedicalSupplement(CurrentPerson == 1 ? 1 : 0, r[kLine332MedicalExpenses], 1);
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];
  // The range test must stay ahead of the PoliticalCredits lookup, which it keeps inside the
  // array. Quebec is left out here.
  if (province != kQuebecCode && province < static_cast<uint32_t>(kExtPoliticalJurisdictions) &&
      p.PoliticalCredits[province] != 0)
    CalcPoliticalCredit(static_cast<int32_t>(province), 1);
  if (p.PoliticalCredits[0] != 0) CalcPoliticalCredit(0, 1);
  if (r[kLine437TotalIncomeTax] != 0) outFedLine437Details();
  // The call needs somewhere to put its two results, but nothing here uses them afterwards.
  int64_t estimate = 0;
  int64_t second = 0;
  CalcInstalmentEstimate(0, &estimate, &second, 2);
}
