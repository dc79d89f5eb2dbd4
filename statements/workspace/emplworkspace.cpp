// The work space in the home, in employment mode (section 141, the
// employment expenses statement) and in business mode (section 35, the
// current business statement).  Every call recomputes from the client data;
// an output call fills its own block the same way as the calculation call.
#include "statements/workspace/emplworkspace.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/idtext.h"
#include "common/money.h"
#include "output/efile/x12segment.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/netincome.h"

namespace {

// Client-data variables.
constexpr uint16_t kVarHomeExpenses = 14197;     // Home-Expens. (141)
constexpr uint16_t kVarHomeOtherQu = 14198;      // Home-OtherQu (141)
constexpr uint16_t kVarHomeOwnUseEmpl = 14199;   // Home-Own_Use (141)
constexpr uint16_t kVarHomeCfEmpl = 14200;       // Home-Off-CF. (141)
constexpr uint16_t kVarExpensesE = 14191;        // Expenses.e
constexpr uint16_t kVarExpClaimE = 14194;        // Exp-%Claim.e
constexpr uint16_t kVarAllowanceEx = 14372;      // Allowance.ex
constexpr uint16_t kVarHomeOffExp = 13435;       // Home-Off-Exp (35)
constexpr uint16_t kVarHomeOthExpQ = 13803;      // Home-OthExpQ (35)
constexpr uint16_t kVarHomeOwnUse = 13436;       // Home-Own-Use (35)
constexpr uint16_t kVarHomeHeatUse = 14322;      // Home-HeatUse (35)
constexpr uint16_t kVarHomeOffCf = 12294;        // Home-Off-CF (35)
constexpr uint16_t kVarHomeSituation = 14721;    // Home-Situation (35)
constexpr uint16_t kVarTouristPermit = 14493;    // Tourist-Permit
constexpr uint16_t kVarAssistName = 14381;       // Assist-name (141), the marker of its group
constexpr uint16_t kVarAssistSin = 14383;        // Assist-SIN (in the Assist-name group)
constexpr int kClientQstRebateIncome = 87;       // QSTrebateInc among the client amounts
constexpr int kSlotHomeOtherQu = 15;             // Home-OtherQu among the section amounts
constexpr int kSlotHomeOthExpQ = 57;             // Home-OthExpQ among the section amounts

constexpr int kCategories = 70;
constexpr int kExpenseCategories = 71;  // Expenses.e: 0 to 70
constexpr uint16_t kExpenseList = 74;
constexpr uint32_t kFlagFederalGroup = 0x02;
constexpr uint32_t kFlagQuebecPrint = 0x08;
constexpr uint32_t kFlagQuebecEfile = 0x20;
constexpr uint32_t kFlagQuebecVariant = 0x40;

// TP-59: the description element of the other costs and its texts; the
// assistant's segments (their codes carry the form's prefix already).
constexpr char kOtherCostsCode[] = "1001";
constexpr uint32_t kDescriptionWidth = 70;
constexpr uint32_t kShortTextWidth = 30;
constexpr char kOtherText[] = "AUTRE";
constexpr char kTelephoneText[] = "TELEPHONE";
constexpr char kAssistNameCode[] = "X1102";
constexpr char kAssistSinCode[] = "X1101";
constexpr size_t kAssistNameWidth = 30;  // as the form's other client texts
constexpr size_t kSinTextLength = 11;

double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }

// The block amount (6 to 9) that collects a category.
int GroupOf(int32_t c) {
  if (c == 37 || c == 38 || c == 49) return 6;
  if (c == 6 || c == 16) return 7;
  if (c == 9) return 8;
  return 9;
}

// The section percentage at slot as a share within 0 and 1 (0 when absent).
double SectionShare(cClientDocBase* doc, uint16_t code, bool* given) {
  *given = stmtread::First(doc, code);
  return *given ? Clamp01(doc->CurrentItem()->number) : 0.0;
}

struct Figures {
  int64_t h[kCategories] = {};
  int64_t ht = 0, hq = 0, f6 = 0;
  int64_t e[kExpenseCategories] = {};
  int64_t a2 = 0, a4 = 0, a5 = 0;
  double u = 0.0, bu = 1.0;
  int64_t c = 0, cf = 0, cf1 = 0, cf2 = 0;
  int64_t p = 0, base = 0, t = 0, roomPrime = 0;
  // Business mode, Quebec figures.
  int64_t oq = 0, hh = 0, hp = 0, hb = 0, nh = 0, nb = 0, ql = 0;
  bool situation = false;
  // Employment mode, Quebec figures.
  int64_t qb = 0, qp = 0, qh = 0, qs = 0, od = 0, qi = 0, r2 = 0, limited = 0, u1 = 0;
  bool otherQuCounted = false;  // the Home-OtherQu entries are in HQ
};

int64_t H(const Figures& f, int c) { return f.h[c]; }

void ReadEntries(cClientDocBase* doc, uint16_t code, Figures& f, EmplHomeBlock* block) {
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, code, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    const int64_t amount = v->amount;
    const int32_t c = v->companionChoice;
    f.ht += amount;
    if (c >= 0 && c < kCategories) f.h[c] += amount;
    const int g = GroupOf(c);
    block->amount[g] += amount;
    block->amount[g + 4] += ApplyRate(amount, f.u);
    if (c == 6 || c == 16 || c == 26) f.f6 += ApplyRate(amount, f.bu);
  }
}

// Is the Quebec halving lifted: Home-Situation 1, or a Tourist-Permit of 1
// in the marker group that follows the item where the search stopped.  (No
// search for the business name before it: the Home-Situation search from
// the section start sets the cursor, group mark and current item whatever
// stood before, and the last item position is read only right after a
// search that found one.)
bool HalvingLifted(cClientDocBase* doc, bool* situation) {
  *situation = false;
  if (stmtread::First(doc, kVarHomeSituation))
    *situation = doc->CurrentItem()->integer == 1;
  if (*situation) return true;
  if (doc->IsGroupStart() && doc->FindField(kVarTouristPermit, kFindRestart | kFindInGroup))
    return doc->CurrentItem()->integer == 1;
  return false;
}

void AddNote(cClientCtx* ctx) { ctx->AddCount(kCounterNotes, kNoteAllowanceEmploymentExpensesClaimedExceeds); }

void Employment(cClientCtx* ctx, cClientDocBase* doc, bool federal, int64_t room, EmplHomeBlock* block, int64_t b,
                int64_t cl, int64_t rx, Figures& f) {
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarAllowanceEx, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice == 5) f.a5 += v->amount;
    if (v->companionChoice == 4) f.a4 += v->amount;
    if (v->companionChoice == 2) f.a2 += v->amount;
  }
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarExpensesE, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice >= 0 && v->companionChoice < kExpenseCategories) f.e[v->companionChoice] += v->amount;
  }
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarExpClaimE, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    const int32_t c = v->companionChoice;
    if (v->number < 0.0 || v->number > 1.0 || c < 0 || c >= kExpenseCategories) continue;
    f.e[c] = ApplyRate(f.e[c], v->number);
  }

  // Allowance check, then the employment formulas of amounts 6 to 9.
  const int64_t s8 = H(f, 9) + H(f, 21) + H(f, 26) + H(f, 37) + H(f, 38) + H(f, 49) + H(f, 53) + H(f, 54);
  if (f.a5 > s8 || f.a4 > H(f, 6) + H(f, 16)) AddNote(ctx);
  // With nothing in the categories the allowance pays for, no share of it
  // reduces them (no division by zero).
  const double r5 = s8 > 0 ? std::min(static_cast<double>(f.a5) / static_cast<double>(s8), 1.0) : 0.0;
  block->amount[6] = ApplyRate(H(f, 37) + H(f, 38) + H(f, 49), 1.0 - r5);
  block->amount[7] = std::max<int64_t>(H(f, 6) + H(f, 16) - f.a4, 0);
  block->amount[8] = ApplyRate(H(f, 9), 1.0 - r5);
  block->amount[9] = ApplyRate(H(f, 21) + H(f, 26) + H(f, 53) + H(f, 54), 1.0 - r5);

  const int64_t* sectionAmounts = doc->SectionAmounts();
  if (!federal && sectionAmounts && sectionAmounts[kSlotHomeOtherQu] != 0) {
    f.otherQuCounted = true;
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOtherQu, mode);
         mode = kFindNext | kFindInSection) {
      const int64_t a = doc->CurrentItem()->amount;
      if (a == 0) continue;
      f.ht += a;
      f.hq += a;
    }
  }
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeCfEmpl, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (federal) {
      f.cf += v->amount;
      if (v->companionChoice == 1) f.cf1 += v->amount;
    } else {
      if (v->companionChoice == 1) f.cf1 += v->secondAmount;
      if (v->companionChoice == 2) f.cf2 = v->secondAmount;
    }
  }

  f.roomPrime = std::max<int64_t>(room, 0);
  const int64_t k6 = ApplyRate(H(f, 6) + H(f, 16) + H(f, 53), f.bu);
  if (federal) {
    f.p = ApplyRate(f.ht, f.u);
    f.base = std::max<int64_t>(f.ht - f.p - (f.a4 + f.a5), 0);
    f.t = f.c + f.cf + f.base;
    if (k6 - f.a4 < 0) AddNote(ctx);
    if (ApplyRate(H(f, 9) + H(f, 21) + H(f, 26) + H(f, 37) + H(f, 38) + H(f, 54), f.bu) - f.a5 < 0) AddNote(ctx);
    block->amount[0] = std::min(f.t, f.roomPrime);
    const int64_t k1 = std::max<int64_t>(k6 - f.a4, 0) + f.cf1;
    block->amount[2] = std::max<int64_t>(k1 - f.roomPrime, 0);
    block->amount[3] = std::max<int64_t>(std::max<int64_t>(f.t - f.roomPrime, 0) - block->amount[2], 0);
    block->amount[4] = 0;
    return;
  }
  f.qb = H(f, 9) + H(f, 21) + H(f, 26) + H(f, 37) + H(f, 38) + H(f, 54) + f.hq;
  f.qp = ApplyRate(f.qb, f.u);
  const int64_t qh = f.qb - f.qp + f.cf2 - f.a5;
  if (qh < 0) AddNote(ctx);
  f.qh = std::max<int64_t>(qh, 0);
  const int64_t qs = f.e[14] + f.e[18] + f.e[20] + f.e[21] + f.e[32] - f.a2;
  if (qs < 0) AddNote(ctx);
  f.qs = std::max<int64_t>(qs, 0);
  f.u1 = k6;
  CurResults[kResQueWorkSpaceCarryForward] = f.cf1;
  f.od = CurResults[kResOtherQueEmploymentDeductionGathered] + CurResults[kResRepaidAmountCode30Second];
  const int64_t* client = doc->PersonAmounts();
  f.qi = CurResults[kQueLine101EmploymentIncome] + (client ? client[kClientQstRebateIncome] : 0);
  f.r2 = std::max<int64_t>(f.qi - (f.od + f.qs + cl + rx), 0);
  f.limited = f.qb - f.qp != 0 ? std::min(f.qh, f.r2) : f.qh;
  const int64_t x = std::min(b, std::max<int64_t>(f.r2 - f.qh, 0));
  block->amount[2] = std::max<int64_t>(f.cf1 - x - f.a4 + f.u1, 0);
  block->amount[0] = f.limited + f.qs;
  block->amount[3] = std::max<int64_t>(f.qh - f.limited, 0);
  block->amount[4] = std::max<int64_t>(f.r2 - f.qh, 0);
}

void Business(cClientDocBase* doc, bool federal, bool farmingOrFishing, int64_t room, EmplHomeBlock* block,
              Figures& f) {
  if (stmtread::First(doc, kVarHomeOffCf)) f.cf = doc->CurrentItem()->amount;
  if (stmtread::First(doc, kVarHomeOthExpQ)) {
    const int64_t* amounts = doc->SectionAmounts();
    f.oq = amounts ? amounts[kSlotHomeOthExpQ] : 0;
  }
  f.hh = H(f, 37) + H(f, 38);
  bool heatGiven = false;
  const double heat = SectionShare(doc, kVarHomeHeatUse, &heatGiven);
  const double hr = (!federal && heatGiven) ? heat : f.u;
  f.hp = ApplyRate(f.hh, hr);
  f.hb = f.hh - f.hp;
  const double q = HalvingLifted(doc, &f.situation) ? 1.0 : 0.5;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOffExp, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice != 37 && v->companionChoice != 38) f.nh += v->amount;
  }

  if (federal || farmingOrFishing) {
    f.p = ApplyRate(f.ht, f.u);
    f.base = std::max<int64_t>(f.ht - f.p, 0);
    f.t = f.c + f.cf + f.base;
  } else {
    f.p = ApplyRate(f.nh, f.u);
    f.nb = f.nh - f.p;
    f.ql = ApplyRate(f.nb, q);
    f.t = f.c + f.ql + f.cf + f.oq + f.hb;
  }
  f.roomPrime = std::max<int64_t>(room, 0);
  block->amount[0] = std::min(f.t, f.roomPrime);
  block->amount[1] = std::max<int64_t>(f.t - block->amount[0], 0);
  block->amount[5] += std::min(f.f6, block->amount[0]);
  block->amount[4] = 0;
}

void PutNonZero(cFormWriter* w, uint16_t field, int64_t amount) {
  if (amount != 0) w->PutAmount(field, amount);
}

// Group 2000: the work space of form T777 or of the federal statement page.
void WriteFederalGroup(cFormWriter* w, cClientDocBase* doc, bool employment, const Figures& f,
                       const EmplHomeBlock& block, int64_t b, int64_t cl) {
  w->BeginGroup(2000);
  if (!employment) PutNonZero(w, 840, H(f, 37));
  PutNonZero(w, 841, employment ? H(f, 20) + H(f, 37) + H(f, 38) : H(f, 20) + H(f, 38));
  PutNonZero(w, 843, H(f, 9));
  PutNonZero(w, 842, H(f, 6));
  PutNonZero(w, 845, H(f, 16) + H(f, 53));
  PutNonZero(w, 844, H(f, 52));
  if (H(f, 7) != 0 || H(f, 26) != 0 || H(f, 54) != 0) {
    const uint16_t code = employment ? kVarHomeExpenses : kVarHomeOffExp;
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, code, mode);
         mode = kFindNext | kFindInSection) {
      const FieldValue* v = doc->CurrentItem();
      const int32_t c = v->companionChoice;
      if (c == 26) {
        if (!v->label || v->label[0] == '\0' || w->PutText(846, v->label, 0) == 0) w->PutCode(846, "98");
      } else if (c == 7 || c == 54) {
        w->PutCoded(846, kExpenseList, static_cast<uint16_t>(c));
      } else {
        continue;
      }
      w->PutAmount(847, v->amount);
    }
  }
  if (H(f, 21) != 0) {
    w->PutCoded(846, kExpenseList, 21);
    w->PutAmount(847, H(f, 21));
  }
  PutNonZero(w, 848, f.p);
  PutNonZero(w, 856, f.ht);
  PutNonZero(w, 860, f.a4 + f.a5);
  PutNonZero(w, 849, f.base);
  PutNonZero(w, 855, f.c);
  PutNonZero(w, 850, f.cf);
  w->PutAmount(851, f.t);
  if (employment) {
    w->PutAmount(2851, f.t);
    w->PutAmount(859, b);
    w->PutAmount(857, cl);
    w->PutAmountPair(8530, 853, f.roomPrime);
  } else {
    w->PutAmount(853, block.amount[0]);
  }
  w->PutAmount(852, f.roomPrime);
  PutNonZero(w, 854, employment ? block.amount[2] + block.amount[3] : block.amount[1]);
  w->EndGroup(2000);
}

// The Quebec groups of a business statement (print 1900 and 1430, or the
// e-file amounts under the caller's code prefix).
void WriteQuebecBusiness(cFormWriter* w, cClientDocBase* doc, uint32_t flags, int32_t fieldBase, const Figures& f,
                         const EmplHomeBlock& block) {
  const bool print = (flags & kFlagQuebecPrint) != 0;
  const bool printOrEfile = (flags & (kFlagQuebecPrint | kFlagQuebecEfile)) != 0;
  const bool printOrVariant = (flags & (kFlagQuebecPrint | kFlagQuebecVariant)) != 0;
  auto F = [fieldBase](int offset) { return static_cast<uint16_t>(fieldBase + offset); };
  if (print) w->BeginGroup(1900);
  PutNonZero(w, F(500), f.hh);
  PutNonZero(w, F(501), f.hp);
  if (print) PutNonZero(w, F(502), f.hb);
  if (printOrEfile) {
    PutNonZero(w, F(505), H(f, 6));
    PutNonZero(w, F(506), H(f, 9));
    PutNonZero(w, F(508), H(f, 52));
  }
  PutNonZero(w, F(510), H(f, 16));
  if ((H(f, 26) != 0 || H(f, 21) != 0) && printOrEfile) {
    if (print) {
      if (H(f, 26) != 0) {
        for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOffExp, mode);
             mode = kFindNext | kFindInSection) {
          const FieldValue* v = doc->CurrentItem();
          if (v->companionChoice != 26) continue;
          if (!v->label || v->label[0] == '\0' || w->PutText(5121, v->label, 0) == 0) w->PutCode(5121, "98");
          PutNonZero(w, F(512), v->amount);
        }
      }
      if (H(f, 21) != 0) {
        w->PutCoded(5121, kExpenseList, 21);
        PutNonZero(w, F(512), H(f, 21));
      }
    } else {
      PutNonZero(w, F(512), H(f, 26) + H(f, 21));
    }
  }
  PutNonZero(w, F(516), f.p);
  PutNonZero(w, F(524), f.c);
  if (printOrVariant) {
    PutNonZero(w, F(514), f.nh);
    PutNonZero(w, F(518), f.nb);
  }
  if (f.situation) w->PutMark(F(517));
  PutNonZero(w, F(522), f.ql);
  if (print) {
    w->EndGroup(1900);
    w->BeginGroup(1430);
  }
  if (f.oq != 0) {
    if (print) {
      for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOthExpQ, mode);
           mode = kFindNext | kFindInSection) {
        const FieldValue* v = doc->CurrentItem();
        if (v->amount == 0) continue;
        if (v->companionLength != 0) w->PutText(5261, v->companion, v->companionLength);
        w->PutAmount(F(526), v->amount);
      }
    } else {
      PutNonZero(w, F(526), f.oq);
    }
  }
  PutNonZero(w, F(528), f.cf);
  if (printOrVariant) PutNonZero(w, F(530), f.t);
  if (print && f.t != 0) PutNonZero(w, F(532), f.roomPrime);
  if (printOrVariant) {
    PutNonZero(w, F(534), block.amount[1]);
    PutNonZero(w, F(536), block.amount[0]);
  }
  if (print) w->EndGroup(1430);
}

// One row of the TP-59 groups: the print field (0: none) and the e-file
// amount field (0: none) of one amount, written when not 0.
void PutRow(cFormWriter* w, bool print, uint16_t printField, uint16_t efileField, int64_t amount) {
  if (amount == 0) return;
  if (print && printField != 0) w->PutAmount(printField, amount);
  if (!print && efileField != 0) w->PutAmount(efileField, amount);
}

// The same for an e-file element whose code is a tag behind the prefix.
void PutTagRow(cFormWriter* w, bool print, uint16_t printField, const char* tag, int64_t amount) {
  if (amount == 0) return;
  if (print)
    w->PutAmount(printField, amount);
  else
    w->WriteTiaNonZero(tag, amount, nullptr);
}

// The whole text of a text item (its words after the first are not a
// companion), bounded by its length in the stream.
std::string WholeText(const FieldValue& v) {
  return v.value ? std::string(v.value, strnlen(v.value, v.valueTextLength)) : std::string();
}

std::string CompanionText(const FieldValue& v) {
  return v.companion ? std::string(v.companion, strnlen(v.companion, v.companionLength)) : std::string();
}

// The TIA segment of code (as given), an empty element and a client text
// cut to width; nothing for a text that is empty or blank once guarded.
void PutClientSegment(cFormWriter* w, const char* code, std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  text.erase(text.find_last_not_of(' ') + 1);
  std::string guarded = text;
  GuardX12Element(guarded);
  if (guarded.find_first_not_of(' ') == std::string::npos) return;
  const char* elements[] = {code, "", text.c_str()};
  w->WriteSegment(kSegTIA, elements, 3);
}

// The TP-59 rows of the other costs (category 26, the telephone of
// category 21 and the Home-OtherQu entries): print, a description, the
// amount and its personal part per row; e-file, the one description
// element "1001" that the first of them gives.
void WriteOtherCosts(cFormWriter* w, cClientDocBase* doc, bool print, const Figures& f) {
  bool described = false;
  const auto describe = [&](const char* text, uint32_t width) {
    if (!described && text && text[0] != '\0') described = w->WriteTiaText(kOtherCostsCode, text, width);
  };
  const auto amounts = [&](int64_t amount) {
    PutRow(w, print, 110, 0, amount);
    PutRow(w, print, 116, 0, ApplyRate(amount, f.u));
  };
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeExpenses, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice != 26) continue;
    const bool hasText = v->label && v->label[0] != '\0';
    if (print) {
      if (!hasText || w->PutText(1101, v->label, 0) == 0) w->PutCode(1101, "98");
      amounts(v->amount);
    } else if (!described) {
      // Only the first entry's description is filed.
      if (hasText) describe(v->label, kDescriptionWidth);
      describe(kOtherText, kShortTextWidth);
    }
  }
  if (H(f, 21) != 0) {
    if (print) {
      w->PutCoded(1101, kExpenseList, 21);
      amounts(H(f, 21));
    } else {
      describe(kTelephoneText, kShortTextWidth);
    }
  }
  if (!f.otherQuCounted) return;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOtherQu, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->amount == 0) continue;
    const std::string text = CompanionText(*v);
    if (print) {
      if (!text.empty()) w->PutText(1101, text.c_str(), 0);
      amounts(v->amount);
    } else if (!described) {
      describe(text.c_str(), kShortTextWidth);
      describe(kOtherText, kShortTextWidth);
    }
  }
}

// The assistant's name and, in its group, number: print texts 92 and 91;
// e-file the segments "X1102" and "X1101", the number only when it is a
// valid social insurance number (filed as its nine digits).
void WriteAssistants(cFormWriter* w, cClientDocBase* doc, bool print) {
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarAssistName, mode);
       mode = kFindNext | kFindInSection) {
    const uint32_t marker = doc->LastItemPosition();
    const std::string name = WholeText(*doc->CurrentItem());
    std::string sin;
    if (doc->IsGroupStart()) {
      if (doc->FindField(kVarAssistSin, kFindRestart | kFindInGroup)) sin = WholeText(*doc->CurrentItem());
      doc->Seek(marker);  // the next name is searched after this one
    }
    if (print) {
      if (!name.empty()) w->PutText(92, name.c_str(), 0);
      if (!sin.empty()) w->PutText(91, sin.c_str(), 0);
      continue;
    }
    PutClientSegment(w, kAssistNameCode, name, kAssistNameWidth);
    char digits[kSinDigitsSize] = "";
    if (sin.size() == kSinTextLength && ValidateSin(sin.c_str(), digits, sizeof digits))
      PutClientSegment(w, kAssistSinCode, digits, kSinDigitsSize - 1);
  }
}

// The work-space groups of form TP-59 (Quebec pass, employment mode):
// print groups 7000, 8000 and 9000 (flags 0x08), or the same amounts as
// e-file elements under the prefix the caller has set (flags 0x20).
void WriteQuebecEmployment(cFormWriter* w, cClientDocBase* doc, uint32_t flags, const Figures& f,
                           const EmplHomeBlock& block, int64_t cl, int64_t rx) {
  const bool print = (flags & kFlagQuebecPrint) != 0;
  if (!print && (flags & kFlagQuebecEfile) == 0) return;
  // Group 7000: the costs of the home and their personal parts.
  if (print) w->BeginGroup(7000);
  const int categories[] = {54, 37, 38, 9};
  const char* costTags[] = {"100A", "100B", "100C", "100D"};
  const char* personalTags[] = {"102A", "102B", "102C", "102D"};
  for (int i = 0; i < 4; ++i)
    PutTagRow(w, print, static_cast<uint16_t>(106 + i), costTags[i], H(f, categories[i]));
  for (int i = 0; i < 4; ++i)
    PutTagRow(w, print, static_cast<uint16_t>(112 + i), personalTags[i], ApplyRate(H(f, categories[i]), f.u));
  WriteOtherCosts(w, doc, print, f);
  if (print) {
    PutRow(w, true, 111, 0, f.qb);
    PutRow(w, true, 117, 0, f.qp);
    PutRow(w, true, 118, 0, f.qb - f.qp);
  } else {
    const int64_t other = H(f, 21) + H(f, 26) + f.hq;
    w->WriteTiaNonZero("100E", other, nullptr);
    w->WriteTiaNonZero("102E", ApplyRate(other, f.u), nullptr);
  }
  PutRow(w, print, 119, 107, f.a5);
  PutRow(w, print, 120, 0, std::max<int64_t>(f.qb - f.qp - f.a5, 0));
  PutRow(w, print, 121, 105, f.cf2);
  PutRow(w, print, 123, 0, f.qh);
  if (print) {
    w->EndGroup(7000);
    w->BeginGroup(8000);
  }
  // Group 8000: the supplies and the assistant's salary.
  PutRow(w, print, 7, 111, f.e[21]);
  PutRow(w, print, 8, 109, f.e[18]);
  PutRow(w, print, 9, 110, f.e[20]);
  PutRow(w, print, 10, 112, f.e[14] + f.e[32]);
  PutRow(w, print, 12, 0, f.e[14] + f.e[18] + f.e[20] + f.e[21] + f.e[32]);
  PutRow(w, print, 13, 114, f.a2);
  PutRow(w, print, 141, 0, f.qs);
  WriteAssistants(w, doc, print);
  if (print) {
    w->EndGroup(8000);
    w->BeginGroup(9000);
  }
  // Group 9000: the income limit of the work space.
  PutRow(w, print, 124, 116, f.qi);
  PutRow(w, print, 125, 0, cl);
  PutRow(w, print, 126, 118, rx);
  PutRow(w, print, 1119, 0, f.qs);
  PutRow(w, print, 120, 120, f.od);
  if (print) {
    const int64_t deductions = f.od + f.qs + cl + rx;
    if (deductions != 0) w->PutAmountPair(1281, 128, deductions);
    w->PutAmountPair(1291, 129, f.r2);
  }
  PutRow(w, print, 1122, 123, f.limited);
  PutRow(w, print, 132, 0, block.amount[0]);
  PutRow(w, print, 1124, 0, f.qh);
  PutRow(w, print, 1125, 0, f.limited);
  PutRow(w, print, 130, 127, block.amount[3]);
  if (print) w->EndGroup(9000);
}

}  // namespace

void EmplWorkSpace(cClientCtx* ctx, bool federal, bool farmingOrFishing, uint32_t flags, int32_t fieldBase,
                   bool employment, int64_t room, EmplHomeBlock* block, const CcaTotals* homeCca, int64_t base,
                   int64_t claimBefore, int64_t quebecRestriction) {
  if (!ctx || !ctx->document || !block) return;
  cClientDocBase* doc = ctx->document;
  Figures f;
  bool given = false;
  f.u = SectionShare(doc, employment ? kVarHomeOwnUseEmpl : kVarHomeOwnUse, &given);
  f.bu = 1.0 - f.u;

  ReadEntries(doc, employment ? kVarHomeExpenses : kVarHomeOffExp, f, block);
  if (!employment && !federal && stmtread::First(doc, kVarHomeOthExpQ)) {
    const int64_t* amounts = doc->SectionAmounts();
    if (amounts && amounts[kSlotHomeOthExpQ] != 0) {
      for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOthExpQ, mode);
           mode = kFindNext | kFindInSection) {
        const int64_t a = doc->CurrentItem()->amount;
        if (a == 0) continue;
        f.ht += a;
        f.hq += a;
      }
    }
  }

  // The home's capital cost allowance.
  if (homeCca) {
    const int64_t* t = homeCca->amount;
    f.c = t[kCcaTerminalLoss] - t[kCcaEligibleIncome] - t[kCcaRecapture] + t[kCcaEligibleAllowance] +
          t[kCcaClaimed];
  }
  block->amount[14] += f.c;
  block->amount[15] += ApplyRate(f.c, f.u);
  f.f6 += ApplyRate(f.c, f.bu);

  if (employment) {
    Employment(ctx, doc, federal, room, block, base, claimBefore, quebecRestriction, f);
  } else {
    Business(doc, federal, farmingOrFishing, room, block, f);
  }

  if (flags == 0 || !ctx->writerSlot || !*ctx->writerSlot) return;
  cFormWriter* w = *ctx->writerSlot;
  if (federal) {
    if (flags & kFlagFederalGroup) WriteFederalGroup(w, doc, employment, f, *block, base, claimBefore);
    return;
  }
  if (employment)
    WriteQuebecEmployment(w, doc, flags, f, *block, claimBefore, quebecRestriction);
  else if (flags & (kFlagQuebecPrint | kFlagQuebecEfile | kFlagQuebecVariant))
    WriteQuebecBusiness(w, doc, flags, fieldBase, f, *block);
}
