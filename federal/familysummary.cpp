#include "federal/familysummary.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/numtext.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "federal/plansummary.h"
#include "output/idfields.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "person/taxrates.h"

namespace {

constexpr uint16_t kEmptyGroup = 9999;
constexpr uint16_t kChoiceListProvince = 1;
// FormatRate code of the rate texts: "%.1f%%".
constexpr int32_t kRateTextCode = 5;
// Fields of two columns lie 50 apart.
constexpr uint16_t kColumnStep = 50;
// The line budget of page E01, without and with a Quebec return.
constexpr int32_t kBudgetFederal = 37;
constexpr int32_t kBudgetQuebec = 7;
// A display name longer than this goes to the long-name field.
constexpr size_t kShortNameLength = 40;
// The address row shows the first line of the address flowed this wide.
constexpr uint32_t kAddressWidth = 60;
constexpr uint32_t kAddressLines = 4;

// Identification texts of the address and telephone rows not named in the
// person record.
constexpr int kIdTextPhoneOffice = 7;
constexpr int kIdTextCellular = 10;
constexpr int kIdTextEmail = 25;
constexpr int kIdTextFaxOffice = 28;
constexpr int kIdTextPager = 35;

// The codes of the column headings of the amount groups.
constexpr const char* kHeadingPerson = "28";
constexpr const char* kHeadingTotal = "29";

// The address and telephone rows: the row code and the identification text
// (the address and the province are composed).
enum class RowText { kAddress, kProvince, kIdText };
struct ContactRow {
  const char* code;
  RowText kind;
  int idText;
};
constexpr ContactRow kContactRows[] = {
    {"58", RowText::kAddress, 0},
    {"59", RowText::kIdText, kIdTextCity},
    {"60", RowText::kProvince, 0},
    {"61", RowText::kIdText, kIdTextPostCode},
    {"62", RowText::kIdText, kIdTextCountry},
    {"51", RowText::kIdText, kIdTextPhone},
    {"52", RowText::kIdText, kIdTextPhoneOffice},
    {"55", RowText::kIdText, kIdTextFax},
    {"56", RowText::kIdText, kIdTextFaxOffice},
    {"53", RowText::kIdText, kIdTextCellular},
    {"54", RowText::kIdText, kIdTextPager},
    {"57", RowText::kIdText, kIdTextEmail},
};

// The first line of the pieces flowed into lines of kAddressWidth, in
// buffer (size bytes), as a cTextLines of that width and kAddressLines
// lines gives it after TrimEnd, without the line table and lines it
// allocates and frees for every address row: a line starts at the first
// non-blank character, so line 0 is the first kAddressWidth characters
// after the leading blanks.  The end trim reaches line 0 only when no later
// line holds a non-blank character (a later line starts at one, so any
// non-blank after line 0 keeps it whole), and not at all when the text
// ends exactly with line 0 (the trim then finds no current line).
static_assert(kAddressLines >= 2, "a later line must exist to keep line 0 whole");
void FirstAddressLine(const char* const (&pieces)[5], char* buffer, size_t size) {
  char line[kAddressWidth + 1];
  size_t n = 0;
  bool more = false;      // a character after line 0
  bool moreText = false;  // a non-blank character after line 0
  for (const char* piece : pieces) {
    for (const char* c = piece; *c != '\0' && !moreText; ++c) {
      if (n == 0 && *c == ' ') continue;
      if (n < kAddressWidth) {
        line[n++] = *c;
      } else {
        more = true;
        moreText = *c != ' ';
      }
    }
  }
  if (n < kAddressWidth || (more && !moreText)) {
    while (n > 0 && line[n - 1] == ' ') --n;
  }
  line[n] = '\0';
  CopyText(buffer, line, static_cast<uint32_t>(size));
}

// The text of a contact row for the person in slot, in buffer (size bytes).
const char* ContactText(const ContactRow& row, int32_t slot, char* buffer, size_t size) {
  switch (row.kind) {
    case RowText::kAddress: {
      // Apartment "-" (only with an apartment), street, a blank and the box.
      const char* apartment = PersonIdText(slot, kIdTextApartment);
      const char* pieces[] = {apartment, apartment[0] != '\0' ? "-" : "", PersonIdText(slot, kIdTextStreet), " ",
                              PersonIdText(slot, kIdTextPoBox)};
      FirstAddressLine(pieces, buffer, size);
      return buffer;
    }
    case RowText::kProvince: {
      // Only the provinces and territories of the mailing address list.
      const uint32_t code = PersonSlots[slot].IdNumbers[kIdValueProvince];
      buffer[0] = '\0';
      // "~E1/" and the code's digits, written directly: no format is parsed.
      constexpr char kCodedPrefix[] = "~E1/";
      constexpr size_t kPrefixLength = sizeof kCodedPrefix - 1;
      if (((code >= 1 && code <= 12) || code == 18) && size > kPrefixLength + 2) {
        std::memcpy(buffer, kCodedPrefix, kPrefixLength);
        char* end = std::to_chars(buffer + kPrefixLength, buffer + size - 1, code).ptr;
        *end = '\0';
      }
      return buffer;
    }
    case RowText::kIdText: return PersonIdText(slot, row.idText);
  }
  return "";
}

void PutRate(uint16_t field, double rate) { PutText(field, FormatRate(rate, kRateTextCode)); }

// The rate texts of both columns (no total).
void PutRateColumns(uint16_t field, int32_t current, bool couple, double (*rate)(int32_t kind, int32_t slot),
                    int32_t kind) {
  PutRate(field, rate(kind, current));
  if (couple) PutRate(static_cast<uint16_t>(field + kColumnStep), rate(kind, 1 - current));
}

double AverageRate(int32_t kind, int32_t slot) { return AverageTaxRate(kind, slot); }

void PutHeadings(bool couple, uint16_t personField, uint16_t totalField) {
  if (!couple) return;
  PutCode(personField, kHeadingPerson);
  PutCode(totalField, kHeadingTotal);
}

void WriteTitlePage(int32_t slot) {
  BeginPage("T20", 0, 0);
  const char* name = PersonSlots[slot].displayNames[kDisplayNameFirstLast];
  PutText(std::strlen(name) > kShortNameLength ? 11 : 10, name);
  PutCode(100, SummaryLayoutCode(EditionCode, LayoutCode));
}

}  // namespace

int32_t PadGroups(int32_t n) {
  for (int32_t i = 0; i < n; ++i) PutEmptyGroup(kEmptyGroup);
  return n;
}

const char* SummaryLayoutCode(int32_t editionCode, int32_t layoutCode) {
  switch (editionCode) {
    case 2:
    case 3: return "L0";
    case 18:
    case 19: return "L3";
    case -10:
    case -11: return "L4";
    case -12: return "L5";
    case -14: return "L6";
    case -52: return layoutCode == 4 ? "M0" : "M2";
    default: return layoutCode == 4 ? "L8" : "L7";
  }
}

void outFamilySummary() {
  SummaryStateGuard guard;
  ReturnJurisdiction = 0;
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t other = 1 - cur;
  const bool couple = CoupleFlag == 1;
  const PersonRecord& me = PersonSlots[cur];
  const PersonRecord& them = PersonSlots[other];

  WriteTitlePage(cur);

  BeginPage("E01", 0, 0);
  const bool q = me.QuebecReturn != 0 || (couple && them.QuebecReturn != 0);
  int32_t budget = q ? kBudgetQuebec : kBudgetFederal;

  // The run date, " v" and the version, copied as they are instead of
  // through a format; both texts and the two characters always fit.
  char runText[64];
  static_assert(sizeof RunDateText + sizeof VersionText + 2 <= sizeof runText);
  const size_t dateLength = ::strnlen(RunDateText, sizeof RunDateText);
  const size_t versionLength = ::strnlen(VersionText, sizeof VersionText);
  std::memcpy(runText, RunDateText, dateLength);
  std::memcpy(runText + dateLength, " v", 2);
  std::memcpy(runText + dateLength + 2, VersionText, versionLength);
  runText[dateLength + 2 + versionLength] = '\0';
  PutText(350, runText);
  if (budget > 5 && !q) budget -= PadGroups(4);

  // Identification and contact rows.
  BeginGroup(1001);
  if (couple) PutCode(300, kHeadingPerson);
  for (int32_t k = 0; k <= (couple ? 1 : 0); ++k) {
    const int32_t slot = k == 0 ? cur : other;
    const uint16_t base = static_cast<uint16_t>(kColumnStep * k);
    PutText(1 + base, PersonSlots[slot].displayNames[kDisplayNameFirstLast]);
    PutText(4 + base, PersonIdText(slot, kIdTextSin));
    PutText(5 + base, PersonIdText(slot, kIdTextBirthDate));
    PutCodedValue(6 + base, kChoiceListProvince, static_cast<uint16_t>(PersonSlots[slot].IdNumbers[kIdValueProvResidence]));
  }
  for (const ContactRow& row : kContactRows) {
    char mine[kAddressWidth + 8];
    char theirs[kAddressWidth + 8];
    const char* a = ContactText(row, cur, mine, sizeof mine);
    const char* b = couple ? ContactText(row, other, theirs, sizeof theirs) : "";
    if (a[0] == '\0' && b[0] == '\0') continue;
    PutCode(1001, row.code);
    PutText(7, a);
    if (couple) PutText(57, b);
    budget -= 1;
  }
  if (budget > 0) budget -= PadGroups(std::clamp(budget / 3, 1, 4));

  BeginGroup(3001);
  if (!q) budget -= PadGroups(std::min(budget / 4, 2));
  EndGroup(3001);

  // The federal return.
  const SummaryColumns fed = CurrentSummaryColumns(couple ? 1 : 0, kColumnStep, false);
  BeginGroup(q ? 3002 : 3000);
  PutHeadings(couple, 301, 302);
  PutSummaryEntryRow(fed, 10, kLine150TotalIncome);
  PutSummaryEntryRow(fed, 11, kLine236NetIncome);
  PutSummaryEntryRow(fed, 12, kLine400);  // taxable income floored at 0
  PutRateColumns(13, cur, couple, SummaryMarginalRate, 0);
  PutRateColumns(42, cur, couple, AverageRate, 0);
  PutSummaryRow(fed, 14, [](const PersonRecord& p) {
    return p.results[kLine435TotalPayable] - p.results[kLine440RefundableAbatement];
  });
  PutSummaryEntryRow(fed, 15, kLine483RefundBalanceOwing);
  EndGroup(q ? 3002 : 3000);

  if (!q) budget -= PadGroups(std::min(budget / 2, 3));

  // The following year.
  BeginGroup(q ? 4002 : 4000);
  // The minimum tax of the year that can be carried forward (the minimum
  // tax worksheet's row 117), beside the carry-over: the worksheet's
  // minimum amount (row 59) is not shown, since it is above 0 for most
  // persons who owe no minimum tax.
  PutSummaryEntryRow(fed, 17, kResMinTaxAmountFamilySummary);
  PutSummaryEntryRow(fed, 18, kResMinTaxCarryOverApplied);
  PutSummaryEntryRow(fed, 19, kResNextYearRrspDeductionLimit);
  PutSummaryEntryRow(fed, 20, kResUndeductedRrspContributionsLeft);
  PutSummaryEntryRow(fed, 43, kResCgLifetimeRemaining);
  // The cumulative net investment loss: expenses less income.
  PutSummaryRow(fed, 21, [](const PersonRecord& p) {
    return p.results[kResCnilExpenseTotal] - p.results[kResCnilIncomeTotal];
  });
  PutSummaryEntryRow(fed, 22, kResAnnualChildBenefitEstimate);
  PutSummaryEntryRow(fed, 23, kResGstCreditAnnualEstimate);
  PutSummaryRow(fed, 24, [](const PersonRecord& p) {
    const int64_t* r = p.results;
    return r[kResFedInstalment2] + r[kResFedInstalment1] + r[kResFedInstalment0] + r[kResFedInstalment3];
  });
  EndGroup(q ? 4002 : 4000);

  if (!q) return;

  if (budget > 0) budget -= PadGroups(std::max(budget / 2, 1));

  // The Quebec return.
  const SummaryColumns que = CurrentSummaryColumns(couple ? 1 : 0, kColumnStep, true);
  BeginGroup(5000);
  PutHeadings(couple, 311, 312);
  PutSummaryEntryRow(que, 25, kQueLine199TotalIncome);
  PutSummaryEntryRow(que, 28, kResQueNetIncomeProvisional);
  PutSummaryEntryRow(que, 26, kQueLine275NetIncome);
  PutSummaryEntryRow(que, 27, kResTaxableIncomeFloored0Bracket);
  PutRateColumns(29, cur, couple, SummaryMarginalRate, 1);
  PutRateColumns(44, cur, couple, AverageRate, 1);
  PutSummaryEntryRow(que, 30, kQueLine450Total);
  PutSummaryRow(que, 31, [](const PersonRecord& p) {
    return p.results[kQueLine479BalanceOwing] - p.results[kQueLine478Refund];
  });
  EndGroup(5000);

  BeginGroup(6000);
  PutSummaryEntryRow(que, 33, kResQueCapGainsField33);
  PutSummaryEntryRow(que, 34, kResEntry96);
  PutSummaryEntryRow(que, 35, kQueForm24000Line20);
  // The family amount of page N53 and the Quebec family income credit show
  // for both persons, filer or not.
  PutSummaryEntryRow(fed, 36, kResQueFamilyAmount);
  PutSummaryEntryRow(fed, 37, kResQueFamilyIncomeCreditAfter);
  PutSummaryRow(que, 45, [](const PersonRecord& p) {
    return PositiveDiff(p.results[kQueLine292], p.results[kResRemainingLifetimeLimit]);
  });
  PutSummaryEntryRow(que, 38, kResQueCumulativeNetInvestLoss);
  PutSummaryRow(que, 40, [](const PersonRecord& p) {
    const int64_t* r = p.results;
    return r[kResQueInstalment2] + r[kResQueInstalment1] + r[kResQueInstalment0] + r[kResQueInstalment3];
  });
  EndGroup(6000);

  if (budget > 0) PadGroups(1);

  // Both returns together.
  BeginGroup(2000);
  PutSummaryRow(fed, 9, [](const PersonRecord& p) {
    const int64_t* r = p.results;
    return static_cast<int64_t>(p.QuebecReturn) * (r[kQueLine479BalanceOwing] - r[kQueLine478Refund]) +
           r[kLine483RefundBalanceOwing];
  });
  PutRateColumns(41, cur, couple, AverageRate, 2);
  // The combined marginal rate goes by person slot: the applicant's under
  // field 46 on either person's page.
  for (int32_t s = 0; s <= (couple ? 1 : 0); ++s) {
    PutRate(static_cast<uint16_t>(46 + kColumnStep * s), SummaryMarginalRate(1, s) + SummaryMarginalRate(0, s));
  }
  EndGroup(2000);
}
