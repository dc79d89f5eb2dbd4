// The statement of investment income and carrying charges, and the row
// writers the statements share.
#include "specialforms/statementpages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "investments/incomeslips.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kQuebec = 1;
constexpr int32_t kSpouseHoldsRest = 1;  // Spouse-Share
// Shares below this count as none, so a slip the owner holds in full gives the other holder no
// row: 1 less 1.0 is 0.
constexpr double kSmallestShare = 1e-10;
constexpr int32_t kSecuritiesKind = 30;
// The walks stop after this kind. It must not fall below kSecuritiesKind, or the securities pass
// would never run, and a slip with a higher listed kind gets no row from them.
constexpr int32_t kLastSlipKind = 30;
constexpr int32_t kIncomeTypeGain = 1;

// Client-data variables of the statement.
constexpr uint16_t kVarDividends = 15002;      // Dividends
constexpr uint16_t kVarDividendUs = 12649;     // Dividend-$US
constexpr uint16_t kVarOtherInvest = 15011;    // Other-Invest
constexpr uint16_t kVarSafetyDeposit = 14557;  // SafetyDeposit
constexpr uint16_t kVarOthInvExp = 15010;      // Oth-Inv-Exp
constexpr uint16_t kVarIntCarCharge = 13251;   // IntCarCharge
constexpr uint16_t kVarCarChargeCf = 14560;    // CarCharge-CF
constexpr uint16_t kVarInterestKind = 12515;   // Interest (section 2)
constexpr uint16_t kVarAmountInt = 12517;      // Amount.int
constexpr uint16_t kVarAmountUs = 12519;       // Amount-$US
constexpr int32_t kInterestSection = 2;
constexpr uint16_t kSlipIdSecurities = 14484;  // Id-Securities
constexpr uint16_t kSlipIncomeType = 14482;    // Income-Type

// Interest kinds of section 2: half of kinds 6 and 9 is the person's; kind
// 8 is not on the Quebec statement.
constexpr int32_t kInterestHalvedA = 6;
constexpr int32_t kInterestHalvedB = 9;
constexpr int32_t kInterestNotQuebec = 8;

// Line codes of the recorded line sources.
constexpr int32_t kSourceT3Fed = 121, kSourceT3Que = 130;
constexpr int32_t kSourceT5Fed = 1211, kSourceT5Que = 1301;
constexpr int32_t kSourcePartnership = 122;
constexpr int32_t kSourceCarryingFed = 2211, kSourceCarryingQue = 2311;
constexpr int32_t kSourceInterestFed = 2212, kSourceInterestQue = 2312;

// A rate this close to 1 converts nothing worth showing.
bool IsUnitRate(double rate) { return rate >= 0.9999999 && rate <= 1.0000001; }

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// Slip kinds in US dollars and the kinds they are listed as.
int32_t ListedKind(int32_t kind) {
  // The walks match on the mapped kind, so a kind 6 slip is listed in the pass for kind 1 and gets
  // that kind's label.
  switch (kind) {
    case 6: return 1;
    case 12: return 3;
    case 13: return 4;
    default: return kind;
  }
}
bool IsUsKind(int32_t kind) { return kind == 6 || kind == 12 || kind == 13; }

// Copies the text of the entry GetField found last (its companion text when
// it has one, else its value) into out.
void EntryText(char* out, size_t size, bool companion) {
  // The output starts empty so that an entry without text leaves a valid empty string. size must
  // be at least 1, since size - 1 is the copy limit.
  out[0] = 0;
  const char* text = companion ? CurrentField.companion : CurrentField.value;
  const uint32_t length = companion ? CurrentField.companionLength : CurrentField.valueTextLength;
  if (!text) return;
  const size_t n = std::min<size_t>(length, size - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}

// Puts text in field, or the two-letter code when text is empty.
void PutLabel(uint16_t field, const char* text, const char* defaultCode) {
  if (text[0] != 0) {
    PutText(field, text);
  } else if (defaultCode && defaultCode[0] != 0) {
    PutCode(field, defaultCode);
  }
}

// A slip of a walk: its kind, payer, share and exchange rate.
struct StatementSlip {
  int32_t kind = 0;  // as listed (US dollar kinds mapped)
  bool usKind = false;
  double share = 1.0;
  double rate = 1.0;
  char payer[kFieldTextCopy] = {};
};

// Reads the loaded slip of owner.  own: the owner's share ("Own-%Share",
// 1.0 without one); else the other holder's part of a joint slip (1 less
// the owner's share, only when the slip says the spouse holds the rest).
// False when the slip has no usable share this way.
bool ReadStatementSlip(int32_t owner, bool own, StatementSlip& s) {
  // s is cleared first, but a rejected slip returns with part of it filled, so callers must test
  // the result before they look at s.
  s = StatementSlip{};
  int32_t kind = 0;
  if (GetField(owner, kSlipKindField, kFieldRestart | kFieldInSection)) kind = CurrentField.integer;
  s.kind = ListedKind(kind);
  // Must use the kind as entered: after the mapping, a US dollar slip of kind 12 looks the same as
  // one of kind 3.
  s.usKind = IsUsKind(kind);
  // A share that is no number counts as none, as in the slip walk.
  double ownShare = 1.0;
  const bool hasShare =
      GetField(owner, kSlipOwnShare, kFieldRestart | kFieldInSection) != 0 && !std::isnan(CurrentField.number);
  if (hasShare) ownShare = CurrentField.number;
  if (own) {
    s.share = ownShare;
  } else {
    // Without a stated share there is nothing to split. With 0.6 entered and the spouse holding
    // the rest, this side gets 1.0 - 0.6 = 0.4.
    if (!hasShare) return false;
    if (!GetField(owner, kSlipSpouseShare, kFieldRestart | kFieldInSection) ||
        CurrentField.integer != kSpouseHoldsRest) {
      return false;
    }
    s.share = 1.0 - ownShare;
  }
  // Written as a negated test so that a NaN would fail too. It also drops zero and negative
  // shares, such as 1.0 - 1.5 = -0.5.
  if (!(s.share >= kSmallestShare)) return false;
  s.share = std::min(s.share, 1.0);
  double exchange = 0.0;
  if (GetField(owner, kSlipExchange, kFieldRestart | kFieldInSection)) exchange = CurrentField.number;
  // The slip's own rate wins, whatever the kind. A missing, zero, negative or non-finite one falls
  // back to the person's rate for US dollar kinds, and otherwise the rate stays 1.0.
  if (std::isfinite(exchange) && exchange > 0.0) {
    s.rate = exchange;
  } else if (s.usKind) {
    const double us = PersonSlots[owner].UsConversionFactor;
    if (std::isfinite(us) && us > 0.0) s.rate = us;
  }
  if (GetField(owner, kSlipName, kFieldRestart | kFieldInSection)) EntryText(s.payer, sizeof s.payer, false);
  return true;
}

// The first amount of a slip field; false when it is not entered.
bool SlipAmount(int32_t owner, uint16_t field, int64_t& amount) {
  // amount keeps its old value when the field is absent, so callers set it to 0 first.
  if (!GetField(owner, field, kFieldRestart | kFieldInSection)) return false;
  amount = CurrentField.amount;
  return true;
}

// The conversion text of a slip amount at a rate other than 1.
void PutConversion(uint16_t field, bool usKind, int64_t amount, double rate) {
  if (IsUnitRate(rate)) return;
  char text[96];
  // Amounts are in cents, so 12345 at 1.35 is shown as 123.45, padded to ten places, followed by
  // "x 1.3500 =". The "US$" mark depends on the kind, not on the rate.
  std::snprintf(text, sizeof text, "%s%10.2f x %.4f =", usKind ? "US$ " : "", static_cast<double>(amount) / 100.0,
                rate);
  PutText(field, text);
}

// The slips of owner in kind order; visit(slip) for each usable slip.
template <typename Visit>
void WalkSlipsByKind(int32_t owner, bool own, Visit visit) {
  if (owner < 0 || owner > 1 || PersonSlots[owner].sectionCounts[kIncomeSlipSection] == 0) return;
  // Goes through the whole section once per kind, which lists the slips by kind without sorting
  // them; within a kind they keep the section's order. A slip with no kind reads as 0 and matches
  // no pass.
  for (int32_t kind = 1; kind <= kLastSlipKind; ++kind) {
    for (int32_t mode = kSectionFirst; GetSection(owner, kIncomeSlipSection, mode); mode = kSectionNext) {
      StatementSlip s;
      // Reading comes first since it fills s.kind. The slip stays loaded during visit, which lets
      // the callback read more of its fields.
      if (!ReadStatementSlip(owner, own, s) || s.kind != kind) continue;
      visit(s);
    }
  }
}

// The taxable dividends of the slips of owner at the walk's share.
void WriteDividendSlips(int32_t owner, bool own, int32_t jurisdiction) {
  WalkSlipsByKind(owner, own, [&](const StatementSlip& s) {
    int64_t taxable = 0;
    // A taxable amount entered on the slip is used as it stands, even when it is 0; only a slip
    // without one has its actual dividends grossed up.
    if (!SlipAmount(owner, kSlipDividendTax, taxable)) {
      int64_t actual = 0;
      SlipAmount(owner, kSlipDividendAct, actual);
      taxable = ApplyRate(actual, YearParams.SlipDividendGrossUpRate);
    }
    // Share and exchange rate are applied together, while the conversion text shows the share
    // already taken: 100.00 at share 0.5 and rate 1.4 gives 70.00, explained as 50.00 x 1.4000.
    const int64_t amount = ApplyRate(taxable, s.share * s.rate);
    if (amount == 0) return;
    char label[2 * kFieldTextCopy];
    BuildSlipLabel(label, sizeof label, s.share, jurisdiction, s.kind, s.payer);
    PutText(100, label);
    PutConversion(102, s.usKind, ApplyRate(taxable, s.share), s.rate);
    PutAmountAlways(120, amount);
  });
}

// The section-2 interest entries of the person.
int64_t WriteInterestEntries(int32_t person, int32_t jurisdiction) {
  int64_t total = 0;
  if (PersonSlots[person].sectionCounts[kInterestSection] == 0) return 0;
  const double us = PersonSlots[person].UsConversionFactor;
  char text[kFieldTextCopy];
  for (int32_t smode = kSectionFirst; GetSection(person, kInterestSection, smode); smode = kSectionNext) {
    int32_t kind = 0;
    // Read before the amounts, because their reads replace CurrentField. An instance without a
    // kind stays at 0 and is neither halved nor left out.
    if (GetField(person, kVarInterestKind, kFieldRestart | kFieldInSection)) kind = CurrentField.integer;
    if (jurisdiction == kQuebec && kind == kInterestNotQuebec) continue;
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarAmountInt, mode);
         mode = kFieldNext | kFieldInSection) {
      const int64_t full = CurrentField.amount;
      const bool halved = kind == kInterestHalvedA || kind == kInterestHalvedB;
      // Whole-cent division drops the odd cent: 100.01 becomes 50.00, while the text beside it
      // shows the full 100.01 x 50%.
      const int64_t amount = halved ? full / 2 : full;
      if (amount == 0) continue;
      EntryText(text, sizeof text, true);
      PutText(200, text);
      if (halved) {
        char half[64];
        std::snprintf(half, sizeof half, "%.2f x 50%% =", static_cast<double>(full) / 100.0);
        PutText(202, half);
      }
      PutAmountAlways(121, amount);
      total += amount;
    }
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarAmountUs, mode);
         mode = kFieldNext | kFieldInSection) {
      const int64_t dollars = CurrentField.amount;
      const int64_t amount = ApplyRate(dollars, us);
      if (amount == 0) continue;
      EntryText(text, sizeof text, true);
      PutText(200, text);
      char conversion[96];
      std::snprintf(conversion, sizeof conversion, "US$ %10.2f x %.4f =", static_cast<double>(dollars) / 100.0, us);
      PutText(202, conversion);
      PutAmountAlways(121, amount);
      total += amount;
    }
  }
  return total;
}

// The interest of the slips of owner; at the securities kind the gains of
// the securities slips stand for them while the securities part of the
// interest line is not yet shown (once per walk).
int64_t WriteInterestSlips(int32_t owner, bool own, int32_t jurisdiction, int64_t& securitiesLeft) {
  int64_t total = 0;
  if (owner < 0 || owner > 1 || PersonSlots[owner].sectionCounts[kIncomeSlipSection] == 0) return 0;
  for (int32_t kind = 1; kind <= kLastSlipKind; ++kind) {
    // While gains are left to show, this pass writes the gain rows and skips the interest of the
    // securities slips; with nothing left it treats them like the other kinds. If 500.00 is due
    // and the person's rows show 300.00, the spouse walk starts with 200.00 and asks for gain rows
    // as well.
    if (kind == kSecuritiesKind && securitiesLeft > 0) {
      int64_t shown = 0;
      // The other holder's part is asked for as -1 - owner, since slot 0 has no negative of its
      // own. The call walks the slip section itself, so it has to stay outside the section loop
      // below.
      WriteT5008IncomeRows(own ? owner : -1 - owner, &shown);
      securitiesLeft -= shown;
      total += shown;
      continue;
    }
    for (int32_t mode = kSectionFirst; GetSection(owner, kIncomeSlipSection, mode); mode = kSectionNext) {
      StatementSlip s;
      if (!ReadStatementSlip(owner, own, s) || s.kind != kind) continue;
      int64_t interest = 0;
      SlipAmount(owner, kSlipInterest, interest);
      const int64_t amount = ApplyRate(interest, s.share * s.rate);
      if (amount == 0) continue;
      char label[2 * kFieldTextCopy];
      BuildSlipLabel(label, sizeof label, s.share, jurisdiction, s.kind, s.payer);
      PutText(200, label);
      PutConversion(202, s.usKind, ApplyRate(interest, s.share), s.rate);
      PutAmountAlways(121, amount);
      total += amount;
    }
  }
  return total;
}

void PutCodeAmount(uint16_t textField, uint16_t amountField, const char* code, int64_t amount) {
  if (amount == 0) return;
  PutCode(textField, code);
  PutAmount(amountField, amount);
}

}  // namespace

char* BuildSlipLabel(char* buffer, size_t size, double share, int32_t jurisdiction, int32_t kind, const char* payer) {
  if (!buffer || size == 0) return buffer;
  const char* code = "";
  // Expects the kind as listed, after ListedKind: a raw 6 or 12 finds no case. A kind without a
  // code is labelled with the payer alone.
  switch (kind) {
    case 1: code = jurisdiction == kQuebec ? "~DGZ16" : "T3"; break;
    case 2: code = jurisdiction == kQuebec ? "~DGZ25" : "T4PS"; break;
    case 3: code = jurisdiction == kQuebec ? "~DGZ3" : "T5"; break;
    case 4: code = jurisdiction == kQuebec ? "~DGZ15" : "T5013"; break;
    case 9: code = jurisdiction == kQuebec ? "" : "T4RIF"; break;
    case 30: code = jurisdiction == kQuebec ? "~DGZ18" : "T5008"; break;
    default: break;
  }
  const bool hasPayer = payer && payer[0] != 0;
  int n = std::snprintf(buffer, size, "%s%s%s", code, hasPayer && code[0] != 0 ? " - " : "", hasPayer ? payer : "");
  // The share is added only when the first part fitted whole. Kind 3 on the federal return with
  // payer ABC and share 0.6 gives "T5 - ABC (60.00% ~DVU)".
  if (n >= 0 && static_cast<size_t>(n) < size && share < 1.0) {
    std::snprintf(buffer + n, size - static_cast<size_t>(n), " (%.2f%% ~DVU)", share * 100.0);
  }
  return buffer;
}

int64_t WriteEntryRows(int32_t person, uint16_t textField, uint16_t amountField, uint16_t variable,
                       const char* defaultCode) {
  if (person < 0 || person > 1) return 0;
  const double us = PersonSlots[person].UsConversionFactor;
  const bool dollars = variable == kVarDividendUs;
  const uint32_t list = DictCache.GetListId(variable);
  int64_t total = 0;
  char text[kFieldTextCopy];
  for (int32_t mode = kFieldRestart; GetField(person, variable, mode); mode = kFieldNext) {
    const int64_t entered = CurrentField.amount;
    const int64_t amount = dollars ? ApplyRate(entered, us) : entered;
    if (amount == 0) continue;
    if (list != 0 && CurrentField.companionChoice != 0) {
      PutCodedValue(textField, static_cast<uint16_t>(list), static_cast<uint16_t>(CurrentField.companionChoice));
    } else {
      EntryText(text, sizeof text, true);
      PutLabel(textField, text, defaultCode);
    }
    // The conversion goes to field 102 whatever textField is, which suits the dividend rows, where
    // the label is in field 100.
    if (dollars && !IsUnitRate(us)) {
      char conversion[96];
      std::snprintf(conversion, sizeof conversion, "US$ %10.2f x %.4f =", static_cast<double>(entered) / 100.0, us);
      PutText(102, conversion);
    }
    PutAmountAlways(amountField, amount);
    total += amount;
  }
  return total;
}

int64_t WriteLineSourceRows(int32_t jurisdiction, int32_t lineCode, uint16_t textField, uint16_t amountField,
                            const char* prefix, const char* defaultCode) {
  int64_t total = 0;
  const int32_t person = CurrentSlot();
  for (const LineSource* s = NextLineSource(person, 1); s; s = NextLineSource(person, 0)) {
    if (s->jurisdiction != static_cast<uint32_t>(jurisdiction) || s->line != static_cast<uint32_t>(lineCode)) continue;
    if (s->amount1 == 0) continue;
    char label[kLineSourceNameSize + 64] = {};
    const size_t nameLength = strnlen(s->name, kLineSourceNameSize);
    // A source without a name keeps an empty label, so it loses its prefix and share too and takes
    // the default code.
    if (nameLength != 0) {
      const int n = std::snprintf(label, sizeof label, "%s%.*s", prefix ? prefix : "", static_cast<int>(nameLength),
                                  s->name);
      if (n >= 0 && static_cast<size_t>(n) < sizeof label && s->share < 1.0f) {
        std::snprintf(label + n, sizeof label - static_cast<size_t>(n), " (%.2f%%)",
                      static_cast<double>(s->share) * 100.0);
      }
    }
    PutLabel(textField, label, defaultCode);
    PutAmount(amountField, s->amount1);
    total += s->amount1;
  }
  return total;
}

void WriteT5008IncomeRows(int32_t person, int64_t* total) {
  // A negative person asks for the other holder's part of the joint slips
  // of slot -1 - person.
  const bool own = person >= 0;
  // Undoes the coding of WriteInterestSlips: -1 gives slot 0 and -2 gives slot 1.
  const int32_t owner = own ? person : -1 - person;
  if (owner < 0 || owner > 1 || PersonSlots[owner].sectionCounts[kIncomeSlipSection] == 0) return;
  const int32_t jurisdiction = ReturnJurisdiction == kQuebec ? kQuebec : 0;
  for (int32_t smode = kSectionFirst; GetSection(owner, kIncomeSlipSection, smode); smode = kSectionNext) {
    StatementSlip s;
    if (!ReadStatementSlip(owner, own, s) || s.kind != kSecuritiesKind) continue;
    char id[kFieldTextCopy] = {};
    if (GetField(owner, kSlipIdSecurities, kFieldRestart | kFieldInSection)) EntryText(id, sizeof id, false);
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(owner, kSlipIncomeType, mode);
         mode = kFieldNext | kFieldInSection) {
      // MarkGroup makes the group of this income type the one that the kFieldInGroup reads below
      // look in; an entry for which it fails is skipped. One slip can give several rows.
      if (CurrentField.integer != kIncomeTypeGain || !MarkGroup(owner)) continue;
      int64_t values[3] = {0, 0, 0};
      const uint16_t fields[3] = {kSlipProceedsDisp, kSlipOutlaysExpenses, kSlipCostValue};
      for (int i = 0; i < 3; ++i) {
        if (GetField(owner, fields[i], kFieldRestart | kFieldInGroup)) values[i] = CurrentField.amount;
      }
      // A part that is missing counts as 0. Proceeds of 1000.00 less outlays of 20.00 and cost of
      // 700.00 leave 280.00, or 140.00 at share 0.5. A loss comes out negative, still gets its row
      // and lowers the total.
      const int64_t amount = ApplyRate(values[0] - values[1] - values[2], s.share);
      if (amount == 0) continue;
      char label[2 * kFieldTextCopy];
      BuildSlipLabel(label, sizeof label, s.share, jurisdiction, kSecuritiesKind, id);
      PutText(200, label);
      PutAmount(121, amount);
      if (total) *total += amount;
    }
  }
}

void WriteInvestmentIncomeStatement(int32_t jurisdiction) {
  const bool quebec = jurisdiction == kQuebec;
  // Has to be set before the rows, because WriteT5008IncomeRows has no jurisdiction argument and
  // takes it from here; it is not put back afterwards.
  ReturnJurisdiction = quebec ? kQuebec : 0;
  const int32_t self = CurrentSlot();
  const int32_t spouse = 1 - self;
  const bool couple = CoupleFlag == 1;
  PersonRecord& p = PersonSlots[self];
  const int64_t* r = p.results;
  SectionCtxGuard guard;

  BeginPage(quebec ? "A16" : "S16", 0, 0);

  // Taxable dividends.
  BeginGroup(1000);
  // The Quebec page lists the entered dividends even when its dividend line is 0; the federal page
  // lists them only below, with a non-zero line and no election.
  if (quebec) {
    WriteEntryRows(self, 100, 120, kVarDividends, "");
    WriteEntryRows(self, 100, 120, kVarDividendUs, "");
  }
  if (r[quebec ? kQueLine128TaxableDividends : kLine120TaxableDividends] != 0) {
    if (!quebec && p.DividendElection == 0) {
      WriteEntryRows(self, 100, 120, kVarDividends, "");
      WriteEntryRows(self, 100, 120, kVarDividendUs, "");
    }
    WriteDividendSlips(self, true, jurisdiction);
    if (couple) {
      // A joint slip is kept in one holder's data, so the spouse's slips are walked as well, for
      // the part that belongs to this person.
      WriteDividendSlips(spouse, false, jurisdiction);
      // With the spouse's election the spouse's dividends follow under their own code: the rest of
      // this person's joint slips, the entered amounts, then the spouse's own share of the
      // spouse's slips. A joint slip of which this person holds 60% therefore shows 60% above the
      // code and 40% below it.
      if (!quebec && PersonSlots[spouse].DividendElection != 0) {
        PutCode(100, "WQ");
        WriteDividendSlips(self, false, jurisdiction);
        WriteEntryRows(spouse, 100, 120, kVarDividends, "WQ");
        WriteEntryRows(spouse, 100, 120, kVarDividendUs, "WQ");
        WriteDividendSlips(spouse, true, jurisdiction);
      }
    }
  }
  EndGroup(1000);

  // Interest and other investment income; R is what the rows show.
  BeginGroup(2000);
  int64_t shown = WriteInterestEntries(self, jurisdiction);
  int64_t securitiesLeft = r[kResT5008Type1Gain];
  shown += WriteInterestSlips(self, true, jurisdiction, securitiesLeft);
  if (couple) shown += WriteInterestSlips(spouse, false, jurisdiction, securitiesLeft);
  shown += WriteLineSourceRows(jurisdiction, quebec ? kSourceT3Que : kSourceT3Fed, 200, 121,
                               quebec ? "~DGZ16 - " : "T3 - ", "F1");
  shown += WriteLineSourceRows(jurisdiction, quebec ? kSourceT5Que : kSourceT5Fed, 200, 121,
                               quebec ? "~DGZ3  - " : "T5 - ", "F1");
  // The slip boxes the distribution books on the line (securities gains
  // have their own rows).
  const int64_t booked = quebec ? r[kResSlipLine130Que] : r[kResSlipLine121Fed] - r[kResT5008Type1Gain];
  PutCodeAmount(200, 121, "CL", booked);
  shown += booked;
  if (GetField(self, kVarOtherInvest, kFieldRestart)) shown += WriteEntryRows(self, 200, 121, kVarOtherInvest, "64");
  if (r[kResFedForeignIncomeKind2] != 0) {
    PutText(200, "~DVV ~D89");
    PutAmountAlways(121, r[kResQueForeignIncomeKind2]);
    shown += r[kResQueForeignIncomeKind2];
  } else {
    PutCode(200, "VV");
  }
  const int64_t line = r[quebec ? kQueLine130InterestIncome : kLine121InterestIncome];
  // The last row brings the group up to the line: a line of 1000.00 with 940.00 shown gets a row
  // of 60.00. Rows that exceed the line give 0, and then no row is written. Each row above must be
  // added to shown, or its amount would be counted again here.
  PutCodeAmount(200, 121, "64", std::max<int64_t>(line - shown, 0));
  EndGroup(2000);

  // Partnership income.
  if (!quebec) {
    BeginGroup(3000);
    WriteLineSourceRows(0, kSourcePartnership, 300, 122, "T5013 - ", "");
    EndGroup(3000);
  }

  // Carrying charges and interest expenses.
  BeginGroup(4000);
  // The two codes in field 401 split the group: charges follow this one, interest expenses follow
  // the second.
  PutCode(401, "VZ");
  if (!quebec) {
    WriteEntryRows(self, 400, 221, kVarSafetyDeposit, "");
    WriteEntryRows(self, 400, 221, kVarOthInvExp, "96");
  } else if (r[kQueLine231] != 0) {
    WriteEntryRows(self, 400, 221, kVarCarChargeCf, "");
  }
  const int64_t slipCharges = r[quebec ? kResQueCarryingCharges : kResFedCarryingCharges];
  WriteLineSourceRows(jurisdiction, quebec ? kSourceCarryingQue : kSourceCarryingFed, 400, 221, "T5013 - ", "F1");
  PutCodeAmount(400, 221, "65", slipCharges);
  PutCode(401, "X9");
  WriteEntryRows(self, 400, 221, kVarIntCarCharge, "95");
  WriteLineSourceRows(jurisdiction, quebec ? kSourceInterestQue : kSourceInterestFed, 400, 221, "T5013 - ", "F1");
  EndGroup(4000);
}
