#include "statements/balancesheet.h"

#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "statements/docentries.h"
#include "clientdata/statementdata.h"
#include "statements/netincome.h"

namespace {

constexpr uint32_t kOutFederalPage = 0x02;
constexpr uint32_t kOutFederalFiling = 0x10;
constexpr uint32_t kOutQuebecPage = 0x08;
constexpr uint32_t kOutQuebecFiling = 0x20;
constexpr uint32_t kOutQuebecSummary = 0x40;
constexpr uint32_t kOutQuebecAny = kOutQuebecPage | kOutQuebecFiling | kOutQuebecSummary;

// Client-data variables of a balance sheet entry and its group.
constexpr uint16_t kVarBalanceSheet = 12734;  // Balance-Sh, its value the entry's code
constexpr uint16_t kVarAmount = 13880;        // Amount.b, its companion the amount's kind
constexpr uint16_t kVarDescription = 13535;   // Descript.b
constexpr uint16_t kVarLocation = 13544;      // Location.b
constexpr uint16_t kVarCreditor = 13548;      // Creditor.b
constexpr uint16_t kVarBookValue = 13549;     // Book-Value
constexpr uint16_t kVarPostalCode = 13553;    // PostalCode

// Codes of a Balance-Sh entry.
constexpr int32_t kCodeAssetsFirst = 15;  // 15 to 17: amounts by kind
constexpr int32_t kCodeAssetsLast = 17;
constexpr int32_t kCodeProperty = 18;
constexpr int32_t kCodeLoan = 19;
constexpr int32_t kCodeOtherDebt = 20;
constexpr int32_t kCodeAddress = 21;
constexpr int kMostLoans = 2;

// Equity fields of the federal forms.
constexpr uint16_t kFieldEquityA = 9931;
constexpr uint16_t kFieldEquityB = 9932;
constexpr uint16_t kFieldEquityE = 9933;

bool IsAssetsCode(int32_t code) { return code >= kCodeAssetsFirst && code <= kCodeAssetsLast; }

// A field at offset from the Quebec field base, in 16-bit field arithmetic.
uint16_t At(int32_t base, int32_t offset) { return static_cast<uint16_t>(base + offset); }

std::string TextOf(const FieldValue& v) {
  return v.value ? std::string(v.value, v.valueTextLength) : std::string();
}

// Calls take(code) for every Balance-Sh entry of the statement with its group
// entered (the group mark is cleared when the entry has none); the walk of
// the entries goes on from the entry whatever take read inside the group.
template <class Take>
void ForEachBalanceEntry(cClientDoc* doc, Take take) {
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarBalanceSheet, mode);
       mode = kFindNext | kFindInSection) {
    const int32_t code = doc->CurrentItem()->integer;
    const uint32_t at = doc->LastItemPosition();
    doc->IsGroupStart();
    take(code);
    doc->Seek(at);
  }
}

// The first item of code in the entered group; false when there is none.
bool FirstInGroup(cClientDoc* doc, uint16_t code) { return doc->FindField(code, kFindRestart | kFindInGroup); }

std::string FirstText(cClientDoc* doc, uint16_t code) {
  return FirstInGroup(doc, code) ? TextOf(*doc->CurrentItem()) : std::string();
}

int64_t FirstAmount(cClientDoc* doc, uint16_t code) {
  return FirstInGroup(doc, code) ? doc->CurrentItem()->amount : 0;
}

}  // namespace

void outBalanceSheet(cStatementSet* set, uint32_t flags) {
  cClientDoc* doc = DocumentOf(set);
  if (!doc) return;
  const StatementOut out{WriterOf(set)};
  const int32_t base = set->work.quebecFieldBase;
  const bool quebec = (flags & kOutQuebecAny) != 0;
  const bool page = (flags & kOutQuebecPage) != 0;

  int64_t s5 = 0, s7 = 0, s8 = 0, s12 = 0;
  int done18 = 0, done19 = 0, done20 = 0, done21 = 0;
  ForEachBalanceEntry(doc, [&](int32_t code) {
    if (IsAssetsCode(code)) {
      if (!quebec) return;
      ForEachGroupEntry(doc, kVarAmount, [&](const FieldValue& v) {
        switch (v.companionChoice) {
          case 1: out.Put(At(base, 65), v.amount); break;
          case 11: out.Put(At(base, 67), v.amount); break;
          case 9: out.Put(At(base, 73), v.amount); break;
          case 10: out.Put(At(base, 75), v.amount); break;
          case 5: s5 += v.amount; break;
          case 7: s7 += v.amount; break;
          case 8: s8 += v.amount; break;
          case 12: s12 += v.amount; break;
          default: break;
        }
      });
    } else if (code == kCodeProperty) {
      if (!page || done18 >= 1) return;
      out.Text(At(base, 80), FirstText(doc, kVarDescription));
      out.Text(At(base, 180), FirstText(doc, kVarLocation));
      ++done18;
    } else if (code == kCodeLoan) {
      // The form has room for two loans.
      if (!page || done19 >= kMostLoans) return;
      const int32_t o = 2 * done19;
      out.Text(At(base, 82 + o), FirstText(doc, kVarDescription));
      out.Text(At(base, 182 + o), FirstText(doc, kVarCreditor));
      out.Put(At(base, 83 + o), FirstAmount(doc, kVarBookValue));
      ++done19;
    } else if (code == kCodeOtherDebt) {
      if (!page || done20 >= 1) return;
      out.Text(At(base, 86), FirstText(doc, kVarDescription));
      out.Text(At(base, 186), FirstText(doc, kVarCreditor));
      out.Put(At(base, 87), FirstAmount(doc, kVarBookValue));
      ++done20;
    } else if (code == kCodeAddress) {
      if (!page || done21 >= 1) return;
      out.Text(At(base, 90), FirstText(doc, kVarDescription));
      out.Text(At(base, 190), FirstText(doc, kVarPostalCode));
      ++done21;
    }
  });
  if (!quebec) return;
  out.Put(At(base, 69), s12 + s5);
  // Nothing when kinds 12 and 5 exceed kinds 8 and 7.
  out.Put(At(base, 71), PositiveDiff(s8 + s7, s12 + s5));
}

void outEquityTotals(cStatementSet* set, uint32_t flags) {
  cClientDoc* doc = DocumentOf(set);
  if (!doc) return;
  int64_t a = 0, b = 0, e = 0;
  ForEachBalanceEntry(doc, [&](int32_t code) {
    if (!IsAssetsCode(code)) return;
    // A kind-6 amount replaces what kinds 7 and 8 added before it in its
    // group and stops them for the rest of the group.
    bool first = true;
    ForEachGroupEntry(doc, kVarAmount, [&](const FieldValue& v) {
      switch (v.companionChoice) {
        case 6: a = v.amount; first = false; break;
        case 7: case 8: if (first) a += v.amount; break;
        case 9: b += v.amount; break;
        case 10: e += v.amount; break;
        default: break;
      }
    });
  });
  if (!(flags & (kOutFederalPage | kOutFederalFiling))) return;
  const StatementOut out{WriterOf(set)};
  out.Put(kFieldEquityA, a);
  out.Put(kFieldEquityB, b);
  out.Put(kFieldEquityE, e);
}
