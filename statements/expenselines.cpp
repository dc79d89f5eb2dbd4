/*
 * Writes the expense amounts of one pass to numbered form fields through a StatementOut, reading
 * the working values (E by expense code, plus single sums such as w.O and w.V) without changing
 * them. The federal entry point picks one section by the pass: business, farming or fishing. The
 * Quebec entry point takes the business pass only and shifts its line numbers by the statement's
 * field base. In both, the output bits choose between itemized detail rows on a page and one
 * summed other-expense amount in a filing. A detail row is a name field followed by its amount
 * under repeated field numbers, so the calls of a row must stay together and in order.
 */
#include "statements/expenselines.h"

#include <cstdlib>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/prtenum.h"
#include "output/formwriter.h"
#include "statements/farmprogram/farmitems.h"
#include "statements/docentries.h"

namespace {

// Client-data variables of the statement section.
constexpr uint16_t kVarExpenses = 12727;
constexpr uint16_t kVarFarmExpenses = 12731;
constexpr uint16_t kVarProgramExpenses = 13656;       // Farm-Expense
constexpr uint16_t kVarProgramOtherExpenses = 13551;  // Oth-Farm-Exp
constexpr uint16_t kVarCommodity = 13648;
constexpr uint16_t kVarPurchases = 13644;

// Index into PersonIntegers(); the value 1 found there selects English.
constexpr int kClientCodeLanguage = 31;

// Choice lists of the other-expense detail.
constexpr uint16_t kListReserves = 72;
// The index c of E[c] in the business pass is also the code in this list, so a row is named by the
// index itself. The farming pass does the same with kListFarmExpenses.
constexpr uint16_t kListExpenses = 74;
constexpr uint16_t kListFarmExpenses = 179;
constexpr uint16_t kListCommodities = 181;

// The federal detail fields: code or description, amount, personal part.
constexpr uint16_t kDetailName = 800;
constexpr uint16_t kDetailAmount = 9270;
constexpr uint16_t kDetailPersonal = 901;

// The personal part of x at the business-use rate of code k.
int64_t Personal(const StatementExpenseWork& w, int64_t x, int k) { return ApplyRate(x, 1.0 - w.r[k]); }

// The text of code in a choice list, in the person's language; empty when
// the list has none (or no texts are open).  The text is owned here and
// freed before returning.
std::string ChoiceText(uint32_t list, int32_t code, int32_t language) {
  // A negative code has to stop here: the cast to unsigned below would turn -1 into 4294967295.
  if (!CurrentEnumTexts || code < 0) return std::string();
  // The result may be null. The copy below tests for that and std::free accepts null, so both
  // outcomes share one path.
  char* text = CurrentEnumTexts->GetText(static_cast<int32_t>(list), static_cast<uint32_t>(code), 30, language);
  std::string kept = text ? std::string(text) : std::string();
  std::free(text);
  return kept;
}

// ---- Federal sections ----

void FederalExpensesSection(cStatementSet* set, const StatementExpenseWork& w, const StatementOut& out) {
  // set and w.totals are dereferenced untested; outFederalExpenseLines returns before this call
  // when either is null.
  const StatementWork& k = set->work;
  const int64_t* E = w.E;
  const bool rental = k.rental != 0;
  const bool fishing = k.fishing != 0;
  const bool farming = k.farming != 0;
  const int64_t terminalLoss = w.totals->amount[kCcaTerminalLoss];
  const int64_t class12 = w.totals->amount[kCcaQuebecClass12];

  out.Put(8521, E[1]);
  out.Put(8590, E[2]);
  out.Put(8760, E[51] + E[31]);
  out.Put(9275, E[3]);
  out.Put(9224, E[5]);
  out.Put(8690, E[6]);
  out.Put(8710, E[28] + E[27] + E[7]);
  // A rental adds w.L to code 9, other kinds w.LB. Fishing is kept out of this field; its w.LB
  // goes to the TN row on the page or into the filing total below.
  if (!w.quebecPass && !fishing && !farming) out.Put(8960, E[9] + (rental ? w.L : w.LB));
  out.Put(8871, E[10]);
  out.Put(8523, E[56] + E[11] + E[4]);
  if (!farming) out.Put(9281, E[12] + w.V);
  out.Put(8810, E[14]);
  out.Put(8811, E[32]);
  out.Put(8860, E[15] + E[34]);
  out.Put(9180, E[16]);
  out.Put(8910, E[17]);
  out.Put(9060, E[18]);
  out.Put(9200, E[8] + E[19]);
  out.Put(9220, E[21] + E[20]);

  // The page bit wins: with both bits set the detail rows are written and the single filing total
  // of the else branch is not.
  if (w.output & kStmtOutFederalPage) {
    if (rental) {
      // The personal-part column.  A code-5 expense has no column of its own
      // and shares field 9224 with the travel personal part.
      out.Put(9204, Personal(w, E[1], 1));
      // Personal applies 1 - r: at a business-use rate of 0.8, an expense of 1000 has a personal
      // part of 200.
      out.Put(9213, Personal(w, E[6], 6));
      // Each code has its own rate, so the parts are worked out one by one and then added; one
      // rate on the sum would be wrong whenever the rates differ.
      out.Put(9214, Personal(w, E[28], 28) + Personal(w, E[27], 27) + Personal(w, E[7], 7));
      // w.N is added as it stands, with no rate applied here, while w.V two lines below goes under
      // the rate of code 12 together with E[12].
      out.Put(9215, Personal(w, E[9], 9) + w.N);
      out.Put(9216, Personal(w, E[10], 10));
      out.Put(9218, Personal(w, E[12] + w.V, 12));
      out.Put(9219, Personal(w, E[14], 14));
      out.Put(9320, Personal(w, E[15], 15) + Personal(w, E[34], 34));
      out.Put(9221, Personal(w, E[16], 16));
      out.Put(9223, Personal(w, E[18], 18));
      out.Put(9224, Personal(w, E[19], 19) + Personal(w, E[8], 8));
      out.Put(9225, Personal(w, E[20], 20) + Personal(w, E[21], 21));
    } else if (fishing && w.LB != 0) {
      out.Code(kDetailName, "TN");
      out.Put(kDetailAmount, w.LB);
    }

    // Other-expense detail pairs.
    ForEachKeptEntry(DocumentOf(set), kVarExpenses, [&](const FieldValue& f) {
      // Only code 26 is listed entry by entry with the client's own description. The coded
      // expenses below get one row per code, from the totals in E.
      if (f.companionChoice != 26) return;
      out.DescriptionOr98(kDetailName, f);
      out.Put(kDetailAmount, f.amount);
      if (rental) out.PutAlways(kDetailPersonal, Personal(w, f.amount, 26));
    });
    static const int kCodes[] = {29, 30, 33, 39, 40};
    for (int c : kCodes) {
      // A rental lists just codes 39 and 40 of these; the filing total below makes the same split.
      if (rental && c != 39 && c != 40) continue;
      if (E[c] == 0) continue;
      out.Coded(kDetailName, kListExpenses, static_cast<uint16_t>(c));
      out.Put(kDetailAmount, E[c]);
      if (rental) out.Put(kDetailPersonal, Personal(w, E[c], c));
    }
    if (!rental && terminalLoss != 0) {
      out.Code(kDetailName, "HL");
      out.Put(kDetailAmount, terminalLoss);
    }
    if (w.R12 != 0) {
      out.Coded(kDetailName, kListReserves, 12);
      out.Put(kDetailAmount, w.R12);
    }
    if (w.R15 != 0) {
      out.Coded(kDetailName, kListReserves, 15);
      out.Put(kDetailAmount, w.R15);
    }
    // The Quebec page writes its own code-70 row without this test of the statement kind.
    if (class12 != 0 && !(k.other || k.professional || k.commission)) {
      out.Code(kDetailName, "70");
      out.Put(kDetailAmount, class12);
    }
  } else if ((w.output & kStmtOutFederalFiling) && !farming) {
    // The filing has one amount for what the page itemizes. With w.O 500, E[39] 40 and E[40] 10 a
    // rental files 550; other kinds also add the terminal loss and codes 29, 30 and 33.
    int64_t other = w.O;
    if (rental)
      other += E[39] + E[40];
    else
      other += terminalLoss + E[29] + E[30] + E[33] + E[39] + E[40];
    if (fishing) other += w.LB;
    out.Put(kDetailAmount, other);
  }
}

// E is indexed by the codes of the pass, so an index does not carry over between sections: E[5]
// goes to field 9804 here, to 9224 in the business section and to 9138 in the fishing section.
void FederalFarmingSection(cStatementSet* set, const StatementExpenseWork& w, const StatementOut& out) {
  const StatementWork& k = set->work;
  const int64_t* E = w.E;
  const bool program = k.programFarming != 0;
  const int64_t terminalLoss = w.totals->amount[kCcaTerminalLoss];

  out.Put(9795, E[22] + E[1]);
  out.Put(9796, E[25] + E[2]);
  out.Put(9661, E[3]);
  out.Put(9797, E[4]);
  out.Put(9764, E[13]);
  out.Put(9760, E[14]);
  out.Put(9804, E[5]);
  out.Put(9805, E[26] + E[11]);
  out.Put(9819, E[24] + E[23] + w.V);
  out.Put(9808, E[35] + E[31]);
  out.Put(9809, E[29]);
  out.Put(9810, E[16]);
  out.Put(9811, E[17]);
  out.Put(9814, E[41] + E[18]);
  out.Put(9820, E[27]);
  out.Put(9798, E[6]);
  out.Put(9799, E[7]);
  out.Put(9711, E[37] + E[40] + E[39] + E[8]);
  out.Put(9662, E[9]);
  out.Put(9802, E[10]);
  out.Put(9712, E[12]);
  out.Put(9663, E[15]);
  out.Put(9664, E[19]);
  out.Put(9803, E[30]);
  out.Put(9713, E[21]);
  out.Put(9938, w.J2);
  out.Put(9937, w.J1);

  if (w.output & kStmtOutFederalPage) {
    cClientDoc* doc = DocumentOf(set);
    if (w.O != 0) {
      static const uint16_t kFields[] = {kVarFarmExpenses, kVarProgramExpenses, kVarProgramOtherExpenses};
      for (uint16_t field : kFields) {
        ForEachKeptEntry(doc, field, [&](const FieldValue& f) {
          // Code 28 is listed with the client's description from all three variables. The five
          // other codes count only in kVarProgramExpenses, because a number belongs to its
          // variable's list: kVarProgramOtherExpenses is coded by list 180, not 179.
          const int32_t c = f.companionChoice;
          if (c == 28) {
            out.DescriptionOr98(kDetailName, f);
            out.Put(kDetailAmount, f.amount);
          } else if (field == kVarProgramExpenses && (c == 19 || c == 20 || c == 22 || c == 33 || c == 34)) {
            out.Coded(kDetailName, kListFarmExpenses, static_cast<uint16_t>(c));
            out.Put(kDetailAmount, f.amount);
          }
        });
      }
      // Only a negative w.P gives a row, with the sign turned: -300 is written as 300 under code
      // 24.
      if (w.P < 0) {
        out.Code(kDetailName, "24");
        out.Put(kDetailAmount, -w.P);
      }
    }
    if (program) {
      static const int kCodes[] = {32, 36, 42};
      for (int c : kCodes) {
        if (E[c] == 0) continue;
        out.Coded(kDetailName, kListFarmExpenses, static_cast<uint16_t>(c));
        out.Put(kDetailAmount, E[c]);
      }
      // The purchases of commodities that count as other expenses (not
      // feed, livestock or seed), one line per commodity.
      ForEachEntry(doc, kVarCommodity, [&](const FieldValue& f) {
        const int32_t commodity = f.integer;
        // One row per group: entries that do not start a group are passed over, so its purchases
        // are summed once. The inner loop is given only the document, so it depends on where this
        // loop stands.
        if (!doc->IsGroupStart()) return;
        uint16_t itemField = 0;
        uint32_t index = 0, category = 0;
        // An item missing from the commodity table gets no row, and category is read only after a
        // successful lookup.
        if (!LookupFarmItem(commodity, kFarmTableCommodities, &itemField, &index, &category))
          return;
        if (category == kFarmCategoryFeed || category == kFarmCategoryLivestock || category == kFarmCategorySeed)
          return;
        int64_t purchases = 0;
        ForEachGroupEntry(doc, kVarPurchases, [&](const FieldValue& p) { purchases += p.amount; });
        if (purchases == 0) return;
        out.Coded(kDetailName, kListCommodities, static_cast<uint16_t>(commodity));
        out.Put(kDetailAmount, purchases);
      });
    }
  }

  // The total comes from the working values, not from the rows above: w.O 400 and a terminal loss
  // of 100 give 500 in 9790, repeated in 29790 on the page.
  out.Put(9790, terminalLoss + w.O);
  if (w.output & kStmtOutFederalPage) out.Put(29790, terminalLoss + w.O);
}

void FederalFishingSection(const StatementExpenseWork& w, const StatementOut& out) {
  const int64_t* E = w.E;
  out.Put(9138, E[5]);
  out.Put(9062, E[1]);
  out.Put(9136, E[4]);
  out.Put(8760, E[6]);
  out.Put(9137, E[7]);
  if (w.output & kStmtOutFederalPage) {
    out.Put(906, E[8]);
    out.Put(907, E[12]);
    out.Put(908, E[13]);
    // Fields 909 and 910 show the two sides of the net amount. With E[8] 100, E[12] 50, E[13] 200
    // and E[9] 80, 909 gets 350, 910 gets 80, and both 28693 and 8963 get 270.
    out.Put(909, E[13] + E[8] + E[12]);
    out.Put(910, E[9]);
    out.Put(28693, E[13] - E[9] + E[8] + E[12]);
  }
  out.Put(9224, E[3]);
  out.Put(8523, E[2]);
  out.Put(8963, E[13] - E[9] + E[8] + E[12]);
}

}  // namespace

void outFederalExpenseLines(cStatementSet* set, const StatementExpenseWork& work) {
  if (!set || !work.totals) return;
  if (!(work.output & (kStmtOutFederalPage | kStmtOutFederalFiling))) return;
  const StatementOut out{WriterOf(set)};
  if (!out.w) return;
  switch (work.pass) {
    case kExpensePassBusiness:
      FederalExpensesSection(set, work, out);
      break;
    case kExpensePassFarming:
      // Only this pass is checked against its statement flag here; the business section reads the
      // flags itself and the fishing section uses none.
      if (set->work.farming) FederalFarmingSection(set, work, out);
      break;
    case kExpensePassFishing:
      FederalFishingSection(work, out);
      break;
    default:
      break;
  }
}

void outQuebecExpenseLines(cStatementSet* set, const StatementExpenseWork& work) {
  if (!set || !work.totals || work.pass != kExpensePassBusiness) return;
  const uint32_t output = work.output;
  const bool page = (output & kStmtOutQuebecPage) != 0;
  const bool filing = (output & kStmtOutQuebecFiling) != 0;
  const bool summary = (output & kStmtOutQuebecSummary) != 0;
  if (!page && !filing && !summary) return;
  const StatementWork& k = set->work;
  const bool rental = k.rental != 0;
  // Rental takes precedence: with a business flag set as well, the statement is still written as a
  // rental, so one form's lines come out, not a mix.
  const bool business = !rental && (k.other || k.professional || k.commission);
  if (!rental && !business) return;  // farming and fishing use the federal forms
  const StatementOut out{WriterOf(set)};
  if (!out.w) return;
  cClientDoc* doc = DocumentOf(set);

  const int64_t* E = work.E;
  const CcaTotals& cca = *work.totals;
  const int32_t base = k.quebecFieldBase;
  auto Q = [base](int n) { return static_cast<uint16_t>(base + n); };

  // 1. TP-80 lines.
  if (business) {
    out.Put(Q(202), E[2]);
    out.Put(Q(204), E[31]);
    out.Put(Q(206), E[3]);
    out.Put(Q(208), E[5]);
    out.Put(Q(218), work.Mq);
    out.Put(Q(220), E[12] + work.V);
    out.Put(Q(222), E[14]);
    out.Put(Q(224), E[30]);
    out.Put(Q(226), E[32]);
    out.Put(Q(232), E[17]);
    out.Put(Q(236), E[19]);
    out.Put(Q(240), cca.amount[kCcaClaimed]);
    out.Put(Q(242), cca.amount[kCcaTerminalLoss]);
    out.Put(Q(244), cca.amount[kCcaEligibleAllowance]);
  }
  // 2. Lines of both forms.
  out.Put(Q(200), E[1]);
  out.Put(Q(210), E[6]);
  out.Put(Q(212), E[28] + E[27] + E[7]);
  out.Put(Q(214), E[9] + (rental ? work.L : work.LB));
  out.Put(Q(216), E[10]);
  out.Put(Q(228), E[15] + E[34]);
  out.Put(Q(230), E[16]);
  out.Put(Q(234), E[18]);
  out.Put(Q(238), E[21] + E[20]);
  // 3. TP-128 personal parts.
  if (rental) {
    if (page || filing) {
      out.Put(Q(300), Personal(work, E[1], 1));
      out.Put(Q(310), Personal(work, E[6], 6));
      out.Put(Q(312), Personal(work, E[28], 28) + Personal(work, E[27], 27) + Personal(work, E[7], 7));
      out.Put(Q(316), Personal(work, E[10], 10));
      out.Put(Q(328), Personal(work, E[15], 15) + Personal(work, E[34], 34));
      out.Put(Q(334), Personal(work, E[18], 18));
      out.Put(Q(338), Personal(work, E[20], 20) + Personal(work, E[21], 21));
    }
    out.Put(Q(314), Personal(work, E[9], 9) + work.N);
    out.Put(Q(330), Personal(work, E[16], 16));
  }

  // The coded other expenses of the form, ascending.
  static const int kRentalCodes[] = {12, 14, 19, 33, 39, 40};
  // Codes 12, 14 and 19 are missing here because the business form has lines for them (220, 222
  // and 236); a rental has none, so they count among its other expenses.
  static const int kBusinessCodes[] = {33, 39, 40};
  const int* codes = rental ? kRentalCodes : kBusinessCodes;
  // The counts repeat the array lengths by hand and must change with them.
  const int codeCount = rental ? 6 : 3;

  // A local copy, as work is const. Both branches below add the coded totals to it, so it is
  // complete only after their loops.
  int64_t O = work.O;
  int64_t W = 0;  // the personal part of the other expenses
  if (page) {
    // 4. The detail lines of the page.
    ForEachKeptEntry(doc, kVarExpenses, [&](const FieldValue& f) {
      if (f.companionChoice != 26) return;
      out.DescriptionOr98(Q(247), f);
      // An entry with a zero amount keeps its description but gets no amount fields.
      if (f.amount != 0) {
        out.Put(Q(246), f.amount);
        if (rental) out.Put(Q(346), Personal(work, f.amount, 26));
      }
      if (rental) W += Personal(work, f.amount, 26);
    });
    if (work.R12 != 0) {
      out.Coded(Q(247), kListReserves, 12);
      out.Put(Q(246), work.R12);
    }
    if (work.R15 != 0) {
      out.Coded(Q(247), kListReserves, 15);
      out.Put(Q(246), work.R15);
    }
    const int64_t class12 = cca.amount[kCcaQuebecClass12];
    if (class12 != 0) {
      out.Code(Q(247), "70");
      out.Put(Q(246), class12);
    }
    if (work.attendantCare != 0) {
      out.Code(Q(247), "JJ");
      out.Put(Q(246), work.attendantCare);
    }
    for (int i = 0; i < codeCount; ++i) {
      const int c = codes[i];
      if (E[c] == 0) continue;
      out.Coded(Q(247), kListExpenses, static_cast<uint16_t>(c));
      out.Put(Q(246), E[c]);
      O += E[c];
      if (rental) {
        const int64_t part = Personal(work, E[c], c);
        out.Put(Q(346), part);
        W += part;
      }
    }
  } else {
    // 5. One total of the other expenses (e-filing and summary pages).
    for (int i = 0; i < codeCount; ++i) {
      const int c = codes[i];
      if (E[c] == 0) continue;
      O += E[c];
      if (rental) W += Personal(work, E[c], c);
    }
    if (O != 0) {
      if (filing) {
        // Attendant care has priority: when there is any, it names the whole total and the
        // client's entries are not searched.
        if (work.attendantCare != 0) {
          // Any language value but 1 gives the French text, including the 0 used when there is no
          // document.
          const int32_t language = doc ? doc->PersonIntegers()[kClientCodeLanguage] : 0;
          out.Description("24A", language == 1 ? "Attendant care expenses" : "Services d'un prepose", 30);
        } else {
          // The filing holds one description for the whole total, taken from the first entry that
          // qualifies. The callback returns nothing, so this flag makes the later calls return at
          // once.
          bool decided = false;
          ForEachEntry(doc, kVarExpenses, [&](const FieldValue& f) {
            // An entry is passed over only when both of its amounts are zero.
            if (decided || (f.amount == 0 && f.secondAmount == 0)) return;
            const int32_t c = f.companionChoice;
            if (c == 26) {
              decided = true;
              // A false result means the client's description gave no text, and the fixed word
              // takes its place.
              if (!out.Description("24A", DescriptionOf(f), 70)) out.Description("24A", "AUTRE", 30);
            } else if (c == 33 || c == 39 || c == 40 || (rental && (c == 12 || c == 14 || c == 19))) {
              decided = true;
              const int32_t language = doc->PersonIntegers()[kClientCodeLanguage];
              // The name comes from the list recorded in the entry, whereas the page rows always
              // use kListExpenses.
              out.Description("24A", ChoiceText(f.choiceList, c, language), 30);
            }
          });
        }
      }
      // There is no loop over the code-26 entries here, so their personal part is taken from the
      // total E[26] in one step.
      if (rental) W += Personal(work, E[26], 26);
      out.Put(Q(246), O);
    }
    if (rental && filing) out.Put(Q(346), W);
  }

  // 6. The empty mark of the detail field.
  if (page && O == 0) out.Text(Q(247), std::string(1, '\x7F'));

  // 7. Totals.
  if (rental) {
    if (page) out.Put(Q(250), work.T);
    if (page || summary) {
      out.Put(Q(350), work.U);
      out.Put(Q(370), PositiveDiff(work.T, work.U));
    }
  } else if (page && work.T != 0) {
    // One call covers two fields, 248 as it stands and 248 shifted by the base; a zero total
    // writes neither.
    out.w->PutAmountPair(248, Q(248), work.T);
  }
}
