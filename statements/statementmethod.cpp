// The per-statement method: one statement of section 35 in one view, in
// two passes (compute only with the working flags 0x200, then with the
// caller's flags), then the checks, the filing identification, the
// statement fields, the statement entry and the results lines.
#include "statements/statementmethod.h"

#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/statementx12.h"
#include "output/efile/x12state.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/farmprogram/caispages.h"
#include "statements/industrycodes.h"
#include "statements/losslimits.h"
#include "statements/netincome.h"
#include "statements/statemententry.h"
#include "statements/statementfields.h"
#include "statements/statementhistory.h"
#include "statements/statementresults.h"

namespace {

constexpr int32_t kSectionStatements = 35;

// first, a hyphen and second, cut to the line's room as snprintf would cut
// them (the statements build these lines for every statement of every pass).
template <size_t N>
void JoinAddressLine(char (&out)[N], const char* first, const char* second) {
  CopyText(out, first, N);
  size_t n = std::strlen(out);
  if (n + 1 >= N) return;
  out[n++] = '-';
  CopyText(out + n, second, static_cast<uint32_t>(N - n));
}

// dd-mm-yyyy, each part given already within its width (day and month below
// 100, year below 10,000), zero-padded as "%02u-%02u-%04u" writes them.  Not
// DateValue::Format: that writes an unknown date's day of 100 whole, where
// the statement's period shows it cut to 00.
void PutDateText(char (&out)[11], uint32_t day, uint32_t month, uint32_t year) {
  const auto two = [](char* at, uint32_t v) {
    at[0] = static_cast<char>('0' + v / 10);
    at[1] = static_cast<char>('0' + v % 10);
  };
  two(out, day);
  out[2] = '-';
  two(out + 3, month);
  out[5] = '-';
  two(out + 6, year / 100);
  two(out + 8, year % 100);
  out[10] = '\0';
}
constexpr int32_t kFindSectionNext = 0x04;

// Positions of the statement's values in the section area.
constexpr int kSlotIdentifier = 0;  // Business-Id (texts)
constexpr int kSlotBusiness = 2;    // Business (integers)

// Client-data variables of the statement.
constexpr uint16_t kVarFiscalPeriod = 12742;   // Fisc-Period.
constexpr uint16_t kVarFirstLast = 13529;      // First-Last
constexpr uint16_t kVarCcaClass = 13572;       // CCA-Class
constexpr uint16_t kVarCity = 13612;           // City.bu
constexpr uint16_t kVarProvince = 13613;       // Province.bu
constexpr uint16_t kVarPostCode = 13614;       // PostCode.bu
constexpr uint16_t kVarStreet = 13611;         // Street.bus
constexpr uint16_t kVarApartment = 14624;      // Apartment.bus
constexpr uint16_t kVarNaics = 14356;          // NAICS
constexpr uint16_t kVarFishBoat = 13619;       // Fish-Boat
constexpr uint16_t kVarScheduleOnly = 13624;   // Sched-Only
constexpr uint16_t kVarOwnUse = 13625;         // Own-Use-%
constexpr uint16_t kVarCaisPin = 13740;        // CAIS-PIN
constexpr uint16_t kVarUnits = 13631;          // Num-Units
constexpr uint16_t kVarBusNumber = 13616;      // Bus-Number
constexpr uint16_t kVarQueIdent = 14580;       // Que-Ident-Number
constexpr uint16_t kVarBusPin = 13628;         // Bus-PIN
constexpr uint16_t kVarBusPinQ = 14216;        // Bus-PINQ
constexpr uint16_t kVarYearEnd = 13621;        // Year-End.bus
constexpr uint16_t kVarYearOpen = 13622;       // Year-Open
constexpr uint16_t kVarProduct = 13630;        // Product.bus
constexpr uint16_t kVarBusPartner = 12302;     // Bus-Partner
constexpr uint16_t kVarOwnerOv = 13626;        // Owner-%-OV
constexpr uint16_t kVarOwnership = 13627;      // Ownership.l
constexpr uint16_t kVarFarmstead = 13641;      // Farmstead
constexpr uint16_t kVarAdditIncome = 12474;    // Addit-Income
constexpr uint16_t kVarBusReserve = 12475;     // Bus-Reserve
constexpr uint16_t kVarHomeOffExp = 13435;     // Home-Off-Exp
constexpr uint16_t kVarHomeOthExpQ = 13803;    // Home-OthExpQ
constexpr uint16_t kVarHomeOffCf = 12294;      // Home-Off-CF
constexpr uint16_t kVarNetIncomeOv = 12005;    // Net-Inc-OV.b
constexpr uint16_t kVarVehicleExp = 13608;     // Vehicle-Exp
constexpr uint16_t kVarCcaPartXVII = 13768;    // CCA-PartXVII

// Identification texts of the person's document (client texts and codes).
constexpr int kClientTextApartment = 1;
constexpr int kClientTextCity = 12;
constexpr int kClientTextPostCode = 37;
constexpr int kClientTextStreet = 48;
constexpr int kClientCodeProvince = 37;

// Slots of StatementWork::textStore.
enum TextSlot : int {
  kTextPinFederal,
  kTextPinQuebec,
  kTextBusinessNumber,
  kTextMainProduct,
  kTextCaisPin,
};

// Statement types and fiscal-period codes.
constexpr int32_t kTypeProfessional = 2;
constexpr int32_t kTypeCommission = 3;
constexpr int32_t kTypeRental = 7;
constexpr int32_t kTypeNotAStatement = 6;  // section-35 instances the set does not hold
constexpr int32_t kFiscalNonCalendar = 4;
constexpr int32_t kFiscalCode5 = 5;
constexpr int32_t kFiscalCode6 = 6;
constexpr int32_t kFiscalCode9 = 9;
constexpr int32_t kFiscalLastPeriod = 10;
constexpr int32_t kFirstYear = 1;
constexpr int32_t kLastYear = 2;

// Quebec field bases and the share limits.
constexpr int32_t kQuebecFieldBase = 2000;
constexpr int32_t kQuebecRentalFieldBase = 1000;
constexpr double kLeastShare = 0.000001;
constexpr double kWholeShare = 0.99999;
constexpr int kMostPartners = 4;
constexpr int32_t kCaisPinLength = 8;

// Ownership kinds.
constexpr int32_t kOwnershipSole = 1;
constexpr int32_t kOwnershipPartnership = 2;
constexpr int32_t kOwnershipWithPin = 3;

// The working flags that keep a call going without output.
constexpr uint32_t kKeepGoingFlags = kStmtCount | kStmtKeepGoing | kStmtFederalPass | kStmtComputeOnly |
                                     kStmtQuebecStage;

// Makes the document read the Quebec values for the call when the caller
// chose the Quebec view through the spouse-view switch only; puts it back on
// every way out.
class QuebecViewGuard {
 public:
  explicit QuebecViewGuard(cClientCtx* ctx) : ctx_(ctx) {
    if (ctx_->quebecMode == 0 && SpouseView(ctx_) != 0) {
      ctx_->SetQuebecMode(1);
      set_ = true;
    }
  }
  ~QuebecViewGuard() {
    if (set_) ctx_->SetQuebecMode(0);
  }
  QuebecViewGuard(const QuebecViewGuard&) = delete;
  QuebecViewGuard& operator=(const QuebecViewGuard&) = delete;

 private:
  cClientCtx* ctx_;
  bool set_ = false;
};

// Reads the first values of the document for the time of a few reads.
class FirstValueGuard {
 public:
  explicit FirstValueGuard(cClientCtx* ctx) : ctx_(ctx), previous_(ctx->quebecMode) {
    if (previous_) ctx_->SetQuebecMode(0);
  }
  ~FirstValueGuard() {
    if (previous_) ctx_->SetQuebecMode(static_cast<int32_t>(previous_));
  }
  FirstValueGuard(const FirstValueGuard&) = delete;
  FirstValueGuard& operator=(const FirstValueGuard&) = delete;

 private:
  cClientCtx* ctx_;
  uint32_t previous_;
};

// The diagnostics a statement's identification and fiscal period counted,
// kept so that a read taken from the keeping (below) counts them again.
struct CountedDiagnostics {
  static constexpr int kMost = 16;
  int n = 0;
  bool overflow = false;
  int32_t table[kMost];
  int32_t entry[kMost];
};
CountedDiagnostics* CountRecorder = nullptr;

void Count(cClientCtx* ctx, int32_t table, int32_t entry) {
  ctx->AddCount(table, entry);
  if (CountedDiagnostics* r = CountRecorder) {
    if (r->n == CountedDiagnostics::kMost) {
      r->overflow = true;
    } else {
      r->table[r->n] = table;
      r->entry[r->n] = entry;
      ++r->n;
    }
  }
}

uint32_t GetCount(const cClientCtx* ctx, int32_t table, int32_t entry) {
  if (table < 0 || table >= kContextCounterTables || !ctx->counters[table]) return 0;
  if (entry < 0 || entry >= ctx->counterSizes[table]) return 0;
  return static_cast<uint32_t>(ctx->counters[table][entry]);
}

// Copies length characters of text into the set's text slot (cut at its
// size) and returns the copy.
const char* Keep(StatementWork& w, TextSlot slot, const char* text, size_t length) {
  char* out = w.textStore[slot];
  const size_t n = text ? (length < sizeof(w.textStore[0]) - 1 ? length : sizeof(w.textStore[0]) - 1) : 0;
  if (n) std::memcpy(out, text, n);
  out[n] = '\0';
  return out;
}

// ---- Kept reads ----
// Inside a StatementReadScope the method keeps what the first item of a code
// in the statement's section gives it, and which codes the section lacks (by
// document, section instance, Quebec mode and code).  Such a read depends on
// the document's stream alone, which never changes under the document, so
// the kept items are keyed by the document's generation and serve every
// later scope on it (the next driver call, the transmission's pass).  A kept read makes no search, so
// it leaves the document as the step before left it.  The method makes kept
// reads only in runs that a search from the section start outside any group
// ends before anything else reads the document (the Year-End.bus search after
// the identification, the First-Last walk after the period's start, the
// farmstead search of the net income after the share).  That search sets the
// cursor, the group mark and the current item whatever stood before, and
// nothing reads the rest of what a search leaves: the position of the last
// item found is read only right after a search that found one, and the shared
// occurrence counter only by the next search, which sets it again.

// What the method reads of an item.
struct KeptValue {
  const char* value;  // the first value in the stream
  uint32_t valueTextLength;
  int32_t integer;
  double number;
};
struct KeptItem {
  uint64_t generation;  // the document's; 0: none
  const cClientDoc* doc;
  uint32_t sectionStart;
  uint16_t code;
  bool quebec;  // the document's Quebec mode
  bool found;
  KeptValue item;
};
constexpr size_t kKeptItems = 64;  // direct-mapped by code
KeptItem KeptItems[kKeptItems];
cClientDoc* KeptDoc = nullptr;
uint32_t KeptScope = 0;  // 0: no scope
uint32_t LastKeptScope = 0;

KeptValue ValueOf(const FieldValue& v) { return KeptValue{v.value, v.valueTextLength, v.integer, v.number}; }

// The keeping's entry for code in the section the document stands in, in
// its Quebec mode; *fresh tells whether the entry answers for them.
KeptItem& EntryFor(cClientDoc* d, uint16_t code, bool* fresh) {
  // The Quebec mode decides the values an item gives.
  const bool quebec = d->QuebecMode();
  const uint32_t sectionStart = d->SectionStart();
  KeptItem& e = KeptItems[(code ^ (code >> 6)) & (kKeptItems - 1)];
  *fresh = e.generation == d->Generation() && e.doc == d && e.sectionStart == sectionStart && e.code == code &&
           e.quebec == quebec;
  if (!*fresh) {
    e.generation = 0;
    e.doc = d;
    e.sectionStart = sectionStart;
    e.code = code;
    e.quebec = quebec;
  }
  return e;
}

// Keeps in e what a search just made found (the current item when found).
bool Note(KeptItem& e, cClientDocBase* doc, bool found) {
  e.generation = KeptDoc->Generation();
  e.found = found;
  e.item = found ? ValueOf(*doc->CurrentItem()) : KeptValue{};
  return found;
}

// Whether the keeping answers for doc: a scope is open on it.
bool Keeping(const cClientDocBase* doc) { return KeptScope != 0 && doc == KeptDoc; }

// What the first item of code in the section the document stands in gives
// the method; false when there is none.
bool Kept(cClientDocBase* doc, uint16_t code, KeptValue* out) {
  if (!Keeping(doc)) {
    if (!stmtread::First(doc, code)) return false;
    *out = ValueOf(*doc->CurrentItem());
    return true;
  }
  bool fresh = false;
  KeptItem& e = EntryFor(KeptDoc, code, &fresh);
  if (!fresh) Note(e, doc, stmtread::First(doc, code));
  if (e.found) *out = e.item;
  return e.found;
}

// The first search of a walk over the entries of code: false, without a
// search, when code is kept as absent from the section; else the search
// from the section start (the walk goes on from the entry it found).
bool FirstOfWalk(cClientDocBase* doc, uint16_t code) {
  if (!Keeping(doc)) return stmtread::First(doc, code);
  bool fresh = false;
  KeptItem& e = EntryFor(KeptDoc, code, &fresh);
  if (fresh && !e.found) return false;
  return Note(e, doc, stmtread::First(doc, code));
}

// The text of the first entry of code in the section, kept in slot.
const char* KeepField(cClientDocBase* doc, StatementWork& w, TextSlot slot, uint16_t code) {
  KeptValue v;
  if (!Kept(doc, code, &v)) return Keep(w, slot, "", 0);
  return Keep(w, slot, v.value, v.value ? v.valueTextLength : 0);
}

// The text of the first entry of code in the section as the document holds
// it: a pointer into the person's record stream, which lives as long as the
// document, so that the statement list's entries can keep it while the
// later statements are read; "" when none.
const char* StreamText(cClientDocBase* doc, uint16_t code) {
  KeptValue v;
  if (!Kept(doc, code, &v)) return "";
  return v.value ? v.value : "";
}

bool Empty(const char* text) { return !text || !*text; }

// The value text of an item.
std::string ItemText(const char* value, uint32_t valueTextLength) {
  return value ? std::string(value, valueTextLength) : std::string();
}

// The integer of the first entry of code; *found tells whether there is one.
int32_t FieldInteger(cClientDocBase* doc, uint16_t code, bool* found = nullptr) {
  KeptValue v;
  const bool any = Kept(doc, code, &v);
  if (found) *found = any;
  return any ? v.integer : 0;
}

// Moves the document onto the statement the pass works on; false when there
// is none.  A fresh search (first or next) passes over type-6 instances,
// which are not statements of the set, so that index i is the i-th
// statement the set counts.
bool PositionOnStatement(cStatementSet* set, cClientDocBase* doc, int32_t mode) {
  if (!doc->FindSection(kSectionStatements, mode)) return false;
  if (mode == kFindSectionFirst) set->work.rentalCounter = 0;
  if (mode == kFindSectionCurrent) return true;
  for (;;) {
    const int32_t* integers = doc->SectionIntegers();
    if (!integers || integers[kSlotBusiness] != kTypeNotAStatement) return true;
    if (!doc->FindSection(kSectionStatements, kFindSectionNext)) return false;
  }
}

void SetKindFlags(StatementWork& w, const StatementKinds& k, bool quebec) {
  w.farmingSecond = k.farmingSecond;
  w.farmingFirst = k.farmingFirst;
  w.farming = k.farming;
  w.fishing = k.fishing;
  w.professional = k.professional;
  w.other = k.other;
  w.rental = k.rental;
  w.commission = k.commission;
  w.programFarming = k.programFarming;
  w.programFarmingFederal = k.programFarming && !quebec;
}

// The TIA code prefix of the statement's Quebec filing elements.
const char* CodePrefixOf(const StatementKinds& k) {
  if (k.fishing || k.farming) return "";
  return k.rental ? "Z" : "U";
}

// The whole statement's state that the steps after pass 1 need.
struct CallState {
  StatementKinds kinds{};
  bool quebec = false;
  int32_t taxYear = 0;
  int32_t farmProvince = 0;
  bool disabledRecord = false;  // step 14 suspended the open bar-code record
  bool beganRecord = false;     // step 14 wrote a statement section record
};

// Identification and address of the statement (both passes).
void ReadIdentification(cStatementSet* set, cClientDocBase* doc, StatementFigures& f, CallState& s) {
  cClientCtx* ctx = set->context;
  StatementWork& w = set->work;
  const StatementKinds& k = s.kinds;

  const char** texts = doc->SectionTexts();
  f.identifier = texts && texts[kSlotIdentifier] ? texts[kSlotIdentifier] : "";
  bool anyProvince = false;
  w.provinceCode = FieldInteger(doc, kVarProvince, &anyProvince);
  w.units = FieldInteger(doc, kVarUnits);
  // The address stays in the stream: a rental entry keeps it for the
  // non-resident rental list after the later statements were read.
  w.apartment = StreamText(doc, kVarApartment);
  w.street = StreamText(doc, kVarStreet);
  w.city = StreamText(doc, kVarCity);
  w.postalCode = StreamText(doc, kVarPostCode);

  // Main product: the companion text of the Product.bus entry of the
  // largest share.
  double largest = -1.0;
  Keep(w, kTextMainProduct, "", 0);
  for (bool found = FirstOfWalk(doc, kVarProduct); found;
       found = doc->FindField(kVarProduct, kFindNext | kFindInSection)) {
    const FieldValue* v = doc->CurrentItem();
    if (v->number > largest) {
      largest = v->number;
      Keep(w, kTextMainProduct, v->companion, v->companion ? v->companionLength : 0);
    }
  }
  w.mainProduct = w.textStore[kTextMainProduct];

  // The identifiers are the same in both views.
  {
    FirstValueGuard first(ctx);
    const char* busNumber = KeepField(doc, w, kTextBusinessNumber, kVarBusNumber);
    ConvertText(w.textStore[kTextBusinessNumber], 0);
    w.pinFederal = KeepField(doc, w, kTextPinFederal, kVarBusPin);
    ConvertText(w.textStore[kTextPinFederal], 0);
    w.pinQuebec = KeepField(doc, w, kTextPinQuebec, kVarBusPinQ);
    ConvertText(w.textStore[kTextPinQuebec], 0);
    w.businessNumber = busNumber;
    KeptValue queIdent;  // read again by KeepField, from the keeping
    if (s.quebec && Kept(doc, kVarQueIdent, &queIdent)) {
      w.businessNumber = KeepField(doc, w, kTextBusinessNumber, kVarQueIdent);
      ConvertText(w.textStore[kTextBusinessNumber], 0);
    }
  }

  // Own-use share of a rental property, a fraction of 0 to 1.
  KeptValue ownUseItem;
  double ownUse = Kept(doc, kVarOwnUse, &ownUseItem) ? ownUseItem.number : 0.0;
  if (!(ownUse >= 0.0)) ownUse = 0.0;
  if (ownUse > 1.0) ownUse = 1.0;
  w.ownUseShare = ownUse;

  // Address line: apartment - street, or the street alone.
  w.addressLine[0] = '\0';
  if (!Empty(w.apartment) && !Empty(w.street)) {
    JoinAddressLine(w.addressLine, w.apartment, w.street);
  } else if (!Empty(w.apartment) || !Empty(w.street)) {
    CopyText(w.addressLine, Empty(w.street) ? w.apartment : w.street, sizeof w.addressLine);
  }

  // Program participant number.
  const char* pin = KeepField(doc, w, kTextCaisPin, kVarCaisPin);
  if (Empty(pin)) pin = Keep(w, kTextCaisPin, "00000000", kCaisPinLength);
  if (!(std::strlen(pin) <= static_cast<size_t>(kCaisPinLength) && IsValidCaisPin(pin)) && f.scheduleOnly != 1) {
    Count(ctx, kCounterEfileFederal,
          k.harmonized ? kReasonInvalidCaisPartnershipIdentificationNumber154
                       : kReasonInvalidCaisPartnershipIdentificationNumber);
  }

  // A fishing statement without a name takes its vessel's, from the stream
  // like the Business-Id, so that each entry keeps its own vessel.
  if (k.fishing && Empty(f.identifier)) f.identifier = StreamText(doc, kVarFishBoat);
  const char** clientTexts = doc->PersonTexts();
  if (clientTexts && Empty(clientTexts[0])) {
    if (k.fishing) {
      clientTexts[0] = StreamText(doc, kVarFishBoat);
      if (Empty(f.identifier)) f.identifier = clientTexts[0];
    } else {
      clientTexts[0] = ctx->displayName ? ctx->displayName : "";
    }
  }

  bool anyFarmstead = false;
  s.farmProvince = FieldInteger(doc, kVarFarmstead, &anyFarmstead);
  if (!anyFarmstead) s.farmProvince = static_cast<int32_t>(ctx->province);
  (void)anyProvince;
}

// The fiscal period: dates, marks and days (both passes).
void ReadFiscalPeriod(cStatementSet* set, cClientDocBase* doc, StatementFigures& f, const CallState& s) {
  cClientCtx* ctx = set->context;
  const int32_t year = s.taxYear;
  const bool rental = s.kinds.rental;
  int64_t* results = CurResults;

  // Dates: the end is Year-End.bus or 31 December of the tax year; the start
  // Year-Open or the day after the end less one year.
  const DateValue yearEnd = DateValue::FromParts(31, 12, static_cast<uint16_t>(year));
  f.end = yearEnd;
  // A search, not a kept read: it ends the identification's kept reads (see
  // Kept reads above).
  if (stmtread::First(doc, kVarYearEnd)) {
    const FieldValue* v = doc->CurrentItem();
    f.end = DateValue::FromText(ItemText(v->value, v->valueTextLength).c_str());
    if (!f.end.IsValid()) {
      Count(ctx, kCounterErrors, kErrInvalidDateFiscalYearEnd);
      f.end = yearEnd;
    }
  }
  bool startGiven = false;
  if (KeptValue open; Kept(doc, kVarYearOpen, &open)) {
    f.start = DateValue::FromText(ItemText(open.value, open.valueTextLength).c_str());
    startGiven = f.start.IsValid();
    if (!startGiven) Count(ctx, kCounterErrors, kErrInvalidDateBeginningFiscalPeriod);
  }
  if (!startGiven) {
    f.start = f.end;
    f.start.SubYears(1);
    f.start.NextDay();
  }
  PutDateText(f.startText, f.start.day % 100u, f.start.month % 100u, f.start.year % 10000u);
  PutDateText(f.endText, f.end.day % 100u, f.end.month % 100u, f.end.year % 10000u);
  if (f.start.dayNumber > f.end.dayNumber) Count(ctx, kCounterErrors, kErrDateFiscalYearEndBusiness);
  if (f.end.year > year + 1 || f.end.year < year) Count(ctx, kCounterErrors, kErrInvalidDateFiscalYearEnd);
  if (f.start.year < year - 1 || f.start.year > year) Count(ctx, kCounterErrors, kErrInvalidDateBeginningFiscalPeriod);

  // Fiscal-period codes and First-Last.
  f.nonCalendar = f.code5 = f.code6 = f.code9 = f.lastPeriod = f.firstYear = f.nextYearEnd = false;
  bool anyCode = false;
  bool code10 = false;
  for (bool found = FirstOfWalk(doc, kVarFiscalPeriod); found;
       found = doc->FindField(kVarFiscalPeriod, kFindNext | kFindInSection)) {
    anyCode = true;
    switch (doc->CurrentItem()->integer) {
      case kFiscalNonCalendar: f.nonCalendar = true; break;
      case kFiscalCode5: f.code5 = true; break;
      case kFiscalCode6:
        f.code6 = true;
        if (f.scheduleOnly != 1) results[kResCountStatementsFiscalPeriodCode] += 1;
        break;
      case kFiscalCode9: f.code9 = true; break;
      case kFiscalLastPeriod:
        f.lastPeriod = true;
        f.nonCalendar = true;
        code10 = true;
        break;
      default: break;
    }
  }
  // A walk that searches, not a kept one: it ends the kept reads before it
  // (the call may end after the period, in the sweep that leaves it).
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarFirstLast, mode);
       mode = kFindNext | kFindInSection) {
    const int32_t v = doc->CurrentItem()->integer;
    if (v == kFirstYear) f.firstYear = true;
    if (v == kLastYear) f.lastPeriod = true;
  }
  const bool endsOn31December = f.end.day == 31 && f.end.month == 12;
  if (!anyCode && !rental && ctx->secondStatus == 0 && !ctx->statusChanged && !f.lastPeriod && !endsOn31December)
    f.nonCalendar = true;
  if (f.nonCalendar && f.end.year == year + 1) f.nextYearEnd = true;
  if (rental) f.nonCalendar = f.code6 = f.code5 = false;
  if (!s.quebec && f.scheduleOnly != 1 && (f.nextYearEnd || f.code6)) results[kResCppSpecialMethodCount] += 1;

  // Period length and the proration days.
  const int32_t yearDays = YearParams.DaysInYear;
  int32_t days = static_cast<int32_t>(f.end.dayNumber) - static_cast<int32_t>(f.start.dayNumber) + 1;
  if (days < 1) days = 1;
  const int32_t prorated = ProrationDays(days, yearDays);
  // A period of a whole year (365 or 366 days whatever the tax year's
  // length) is neither short nor long.
  const bool wholeYear =
      days == yearDays || (days == 365 && yearDays == 366) || (days == 366 && yearDays == 365);
  if (!wholeYear && days < yearDays && !f.firstYear && !f.lastPeriod)
    Count(ctx, kCounterErrors, kErrBusinessResultsFiscalPeriodLess);
  if (!wholeYear && days > yearDays) Count(ctx, kCounterErrors, kErrBusinessResultsFiscalPeriodMore);
  f.periodDays = prorated;
  f.days = f.firstYear && (f.lastPeriod || code10) ? 0 : prorated;
}

// ---- Kept identification ----
// Every pass of a statement in a view reads the same identification and
// fiscal period: pass 1 after pass 0, the second sweep after the first, the
// Quebec view again in the next driver pass.  Inside a StatementReadScope
// the method keeps what the CCA-class walk, ReadIdentification and
// ReadFiscalPeriod gave a statement, keyed by the document's generation (its
// stream never changes), section instance, view, the set's working area (the
// kept text pointers point into it) and everything else they read (type,
// schedule-only mark, the context's name, province, status and year, the
// client's first text being empty), so that it serves the later driver calls
// and the transmission's pass too, and a later pass with the same key takes
// it from here: the
// same figures, working fields and client text, the same diagnostics counted
// again and the same results added again.  It then runs the First-Last walk
// that ends ReadFiscalPeriod, so that the document is left as the reads
// leave it (that walk starts from the section start and sets the cursor,
// group mark and current item whatever stood before).

// What the reads depend on besides the statement's section.
struct IdentificationKey {
  uint64_t generation;  // the document's
  const cClientDoc* doc;
  const StatementWork* work;  // the set's, which the kept text pointers point into
  uint32_t sectionStart;
  bool quebec;     // the call's view
  bool docQuebec;  // the document's Quebec mode
  int32_t type;
  int32_t scheduleOnly;
  const char* displayName;
  uint32_t province;
  uint32_t secondStatus;
  uint8_t statusChanged;
  int32_t taxYear;
  int32_t yearDays;
  const char** clientTexts;
  bool clientTextEmpty;  // the client's first text is empty (the reads then set it)
  bool operator==(const IdentificationKey&) const = default;
};

constexpr int kKeptTextSlots = kTextCaisPin + 1;

struct KeptIdentification {
  bool kept;
  IdentificationKey key;
  // The figures.
  bool class49or51;
  const char* identifier;
  DateValue start, end;
  char startText[11], endText[11];
  bool nonCalendar, code5, code6, code9, lastPeriod, firstYear, nextYearEnd;
  int32_t days, periodDays;
  int32_t farmProvince;
  const char* clientText;  // the client's first text after the reads
  // What the reads added to results 'fiscal period code 6' and 'special method'.
  int64_t periodCodeAdded, specialMethodAdded;
  CountedDiagnostics counts;
  // The working fields.
  int32_t provinceCode, units;
  const char* mainProduct;
  const char* apartment;
  const char* street;
  const char* city;
  const char* postalCode;
  const char* pinFederal;
  const char* pinQuebec;
  const char* businessNumber;
  double ownUseShare;
  char addressLine[sizeof(StatementWork{}.addressLine)];
  char textStore[kKeptTextSlots][sizeof(StatementWork{}.textStore[0])];
};
constexpr size_t kKeptIdentifications = 16;  // direct-mapped by section start and view
KeptIdentification KeptIdentifications[kKeptIdentifications];

void FirstLastWalk(cClientDocBase* doc) {
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarFirstLast, mode);
       mode = kFindNext | kFindInSection) {
  }
}

// The CCA-class walk, the identification and the fiscal period of the pass
// (f.type and f.scheduleOnly read), from the keeping when it holds them.
void ReadStatementHead(cStatementSet* set, cClientDocBase* doc, StatementFigures& f, CallState& s) {
  cClientCtx* ctx = set->context;
  StatementWork& w = set->work;
  KeptIdentification* e = nullptr;
  IdentificationKey key{};
  if (Keeping(doc) && KeepStatementHeads && CurResults) {
    cClientDoc* d = KeptDoc;
    const bool docQuebec = d->QuebecMode();
    const char** clientTexts = doc->PersonTexts();
    key = IdentificationKey{d->Generation(), d, &w, d->SectionStart(), s.quebec, docQuebec, f.type, f.scheduleOnly, ctx->displayName,
                            ctx->province, ctx->secondStatus, ctx->statusChanged, s.taxYear, YearParams.DaysInYear,
                            clientTexts, clientTexts && Empty(clientTexts[0])};
    e = &KeptIdentifications[((key.sectionStart * 2654435761u) >> 24 ^ (key.quebec ? 1u : 0u)) %
                             kKeptIdentifications];
    // The client's first text being empty changes only what the reads
    // write into it, so a head read while it was empty serves a pass that
    // finds it set too (writing nothing); not the other way round.
    IdentificationKey asKept = key;
    asKept.clientTextEmpty = e->key.clientTextEmpty;
    if (e->kept && e->key == asKept && (e->key.clientTextEmpty || !key.clientTextEmpty)) {
      f.class49or51 = e->class49or51;
      f.identifier = e->identifier;
      f.start = e->start;
      f.end = e->end;
      std::memcpy(f.startText, e->startText, sizeof f.startText);
      std::memcpy(f.endText, e->endText, sizeof f.endText);
      f.nonCalendar = e->nonCalendar;
      f.code5 = e->code5;
      f.code6 = e->code6;
      f.code9 = e->code9;
      f.lastPeriod = e->lastPeriod;
      f.firstYear = e->firstYear;
      f.nextYearEnd = e->nextYearEnd;
      f.days = e->days;
      f.periodDays = e->periodDays;
      s.farmProvince = e->farmProvince;
      if (key.clientTextEmpty) clientTexts[0] = e->clientText;
      CurResults[kResCountStatementsFiscalPeriodCode] += e->periodCodeAdded;
      CurResults[kResCppSpecialMethodCount] += e->specialMethodAdded;
      for (int i = 0; i < e->counts.n; ++i) ctx->AddCount(e->counts.table[i], e->counts.entry[i]);
      w.provinceCode = e->provinceCode;
      w.units = e->units;
      w.mainProduct = e->mainProduct;
      w.apartment = e->apartment;
      w.street = e->street;
      w.city = e->city;
      w.postalCode = e->postalCode;
      w.pinFederal = e->pinFederal;
      w.pinQuebec = e->pinQuebec;
      w.businessNumber = e->businessNumber;
      w.ownUseShare = e->ownUseShare;
      std::memcpy(w.addressLine, e->addressLine, sizeof w.addressLine);
      std::memcpy(w.textStore, e->textStore, sizeof e->textStore);
      // The reads' first-value guard leaves the document in the call's view.
      if (ctx->quebecMode) ctx->SetQuebecMode(static_cast<int32_t>(ctx->quebecMode));
      FirstLastWalk(doc);
      return;
    }
  }

  int64_t* results = CurResults;  // not null when e is set
  const int64_t periodCodeBefore = e ? results[kResCountStatementsFiscalPeriodCode] : 0;
  const int64_t specialMethodBefore = e ? results[kResCppSpecialMethodCount] : 0;
  CountedDiagnostics counts;
  if (e) CountRecorder = &counts;
  f.class49or51 = false;
  for (bool found = FirstOfWalk(doc, kVarCcaClass); found;
       found = doc->FindField(kVarCcaClass, kFindNext | kFindInSection)) {
    const int32_t c = doc->CurrentItem()->integer;
    if (c == 49 || c == 51) f.class49or51 = true;
  }
  ReadIdentification(set, doc, f, s);
  ReadFiscalPeriod(set, doc, f, s);
  CountRecorder = nullptr;
  if (!e) return;
  if (counts.overflow) {
    e->kept = false;
    return;
  }
  e->kept = true;
  e->key = key;
  e->class49or51 = f.class49or51;
  e->identifier = f.identifier;
  e->start = f.start;
  e->end = f.end;
  std::memcpy(e->startText, f.startText, sizeof f.startText);
  std::memcpy(e->endText, f.endText, sizeof f.endText);
  e->nonCalendar = f.nonCalendar;
  e->code5 = f.code5;
  e->code6 = f.code6;
  e->code9 = f.code9;
  e->lastPeriod = f.lastPeriod;
  e->firstYear = f.firstYear;
  e->nextYearEnd = f.nextYearEnd;
  e->days = f.days;
  e->periodDays = f.periodDays;
  e->farmProvince = s.farmProvince;
  e->clientText = key.clientTexts ? key.clientTexts[0] : nullptr;
  e->periodCodeAdded = results[kResCountStatementsFiscalPeriodCode] - periodCodeBefore;
  e->specialMethodAdded = results[kResCppSpecialMethodCount] - specialMethodBefore;
  e->counts = counts;
  e->provinceCode = w.provinceCode;
  e->units = w.units;
  e->mainProduct = w.mainProduct;
  e->apartment = w.apartment;
  e->street = w.street;
  e->city = w.city;
  e->postalCode = w.postalCode;
  e->pinFederal = w.pinFederal;
  e->pinQuebec = w.pinQuebec;
  e->businessNumber = w.businessNumber;
  e->ownUseShare = w.ownUseShare;
  std::memcpy(e->addressLine, w.addressLine, sizeof w.addressLine);
  std::memcpy(e->textStore, w.textStore, sizeof e->textStore);
}

// Output kinds of the pass from its working flags (and the reconciliation's).
void DeriveOutputKinds(cStatementSet* set, cClientDocBase* doc, StatementFigures& f, const CallState& s,
                       uint32_t& working) {
  const cClientCtx* ctx = set->context;
  const StatementKinds& k = s.kinds;
  const bool farmOrFish = k.farming || k.fishing;
  if (f.scheduleOnly == 1) working &= ~static_cast<uint32_t>(kStmtCount);
  uint32_t out = kStmtOutNone;
  set->work.quebecFieldBase = 0;
  if (s.quebec) {
    if (!farmOrFish) {
      if (working & kStmtPrint) out = kStmtOutQuebecPage;
      else if (working & kStmtFile) out = kStmtOutQuebecFiling;
      else if (working & kStmtQuebecSummary) out = kStmtOutQuebecSummary;
      if (out & (kStmtOutQuebecPage | kStmtOutQuebecSummary))
        set->work.quebecFieldBase = k.rental ? kQuebecRentalFieldBase : kQuebecFieldBase;
    } else {
      if (working & kStmtPrint) out = kStmtOutFederalPage;
      else if (working & kStmtQuebecSummary) out = kStmtOutNone;
      else if (working & kStmtFile) out = kStmtOutFederalFiling;
    }
    if (!ctx->quebecReturn) out = kStmtOutNone;
  } else {
    if (working & kStmtPrint) {
      if (!f.nextYearEnd) out = kStmtOutFederalPage;
    } else if (working & kStmtFile) {
      out = kStmtOutFederalFiling;
    }
  }
  f.output = out;

  // The reconciliation pages.
  const bool reconcile = f.nonCalendar || f.code6 || stmtread::Has(doc, kVarAdditIncome) ||
                         stmtread::Has(doc, kVarBusReserve) || f.nextYearEnd;
  f.reconciliationOutput = reconcile ? out : kStmtOutNone;
  f.reconciliationFieldBase = 0;
  if (s.quebec && farmOrFish && reconcile && ctx->quebecReturn) {
    if (working & kStmtPrint) f.reconciliationOutput |= kStmtOutQuebecPage;
    else if (working & kStmtQuebecSummary) f.reconciliationOutput |= kStmtOutQuebecSummary;
    else if (working & kStmtFile) f.reconciliationOutput |= kStmtOutQuebecFiling;
    if (f.reconciliationOutput & (kStmtOutQuebecPage | kStmtOutQuebecSummary)) f.reconciliationFieldBase = kQuebecFieldBase;
  }
}

// NAICS: absent or 0 is missing, anything outside the table (or outside 0
// to 999999) is invalid.
void CheckIndustryCode(cClientCtx* ctx, cClientDocBase* doc, bool quebec) {
  const int32_t table = quebec ? kCounterEfileQuebec : kCounterEfileFederal;
  bool given = false;
  int64_t code = 0;
  if (KeptValue v; Kept(doc, kVarNaics, &v)) {
    given = true;
    code = v.integer;
  }
  if (!given || code == 0) {
    Count(ctx, table, kReasonNaicsNorthAmericanIndustryMissing);
  } else if (!IsKnownIndustryCode(code)) {
    Count(ctx, table, kReasonInvalidNaicsNorthAmericanIndustry);
  }
}

// Address defaults and checks (both passes).
void CheckAddress(cStatementSet* set, cClientDocBase* doc, const StatementFigures& f, const CallState& s) {
  cClientCtx* ctx = set->context;
  StatementWork& w = set->work;
  if (Empty(w.street) && Empty(w.city) && Empty(w.postalCode) && Empty(w.apartment) && w.provinceCode == 0) {
    const char** t = doc->PersonTexts();
    const int32_t* c = doc->PersonIntegers();
    if (t) {
      w.street = t[kClientTextStreet] ? t[kClientTextStreet] : "";
      w.apartment = t[kClientTextApartment] ? t[kClientTextApartment] : "";
      w.city = t[kClientTextCity] ? t[kClientTextCity] : "";
      w.postalCode = t[kClientTextPostCode] ? t[kClientTextPostCode] : "";
    }
    if (c) w.provinceCode = c[kClientCodeProvince];
    w.addressLine[0] = '\0';
    if (!Empty(w.apartment) && !Empty(w.street))
      JoinAddressLine(w.addressLine, w.apartment, w.street);
    else if (!Empty(w.apartment) || !Empty(w.street))
      CopyText(w.addressLine, Empty(w.street) ? w.apartment : w.street, sizeof w.addressLine);
  }
  if (w.provinceCode == 0 && doc->PersonIntegers()) w.provinceCode = doc->PersonIntegers()[kClientCodeProvince];
  if (!s.quebec && !s.kinds.rental && w.provinceCode != static_cast<int32_t>(ctx->province))
    Count(ctx, kCounterEfileFederal, kReasonProvinceRentalPropertySelfEmployment);
  if (f.scheduleOnly == 1) return;
  if (!s.quebec && Empty(w.street) && !Empty(w.postalCode))
    Count(ctx, kCounterEfileFederal, kReasonAddressBusinessRentalPropertyIncomplete);
  if (s.quebec && (Empty(w.street) || Empty(w.city) || Empty(w.postalCode) || w.provinceCode == 0))
    Count(ctx, kCounterEfileQuebec, kReasonAddressBusinessRentalPropertyIncomplete);
}

// The person's share and the ownership kind (both passes).
void ReadShare(cStatementSet* set, cClientDocBase* doc, StatementFigures& f, const CallState& s) {
  cClientCtx* ctx = set->context;
  const bool quiet = f.scheduleOnly == 1;
  double partners = 0.0;
  int rates = 0;
  for (bool found = FirstOfWalk(doc, kVarBusPartner); found;
       found = doc->FindField(kVarBusPartner, kFindNext | kFindInSection)) {
    const FieldValue* v = doc->CurrentItem();
    partners += v->number;
    ++rates;
    if ((!v->companion || v->companionLength == 0) && !quiet) Count(ctx, kCounterEfileFederal, kReasonNamePartnerRequired);
  }
  double share = 1.0 - partners;
  if (KeptValue v; Kept(doc, kVarOwnerOv, &v)) {
    share = v.number;
    if (share < kLeastShare) Count(ctx, kCounterEfileFederal, kReason0ShareOwnershipBusiness);
  }
  if (rates > kMostPartners && !s.kinds.farming && !s.kinds.fishing && !quiet)
    Count(ctx, kCounterEfileQuebec, kReasonBusinessRentalPropertyMore4);
  if (!(share >= kLeastShare)) share = kLeastShare;
  if (share > 1.0) share = 1.0;
  f.share = share;

  bool anyKind = false;
  const int32_t kind = FieldInteger(doc, kVarOwnership, &anyKind);
  if (anyKind) f.ownershipKind = kind;
  else if (share < kWholeShare) f.ownershipKind = kOwnershipPartnership;
  else if (!Empty(set->work.pinFederal) || !Empty(set->work.pinQuebec)) f.ownershipKind = kOwnershipWithPin;
  else f.ownershipKind = kOwnershipSole;
}

// The checks after pass 1.
void CheckStatement(cStatementSet* set, cClientDocBase* doc, const StatementFigures& f, const CallState& s) {
  cClientCtx* ctx = set->context;
  const StatementKinds& k = s.kinds;
  const StatementWork& w = set->work;
  const bool quiet = f.scheduleOnly == 1;
  if ((f.type == kTypeProfessional || f.type == kTypeCommission || k.rental || k.other) && !quiet &&
      f.netIncome == 0 && f.incomeBeforeAdjustments == 0 && f.grossProfit == 0 && f.expenses == 0 &&
      f.partnershipIncome == 0 && f.partnershipExpenses == 0 && f.partnershipAdjustments == 0 && !f.code9 &&
      !stmtread::Has(doc, kVarHomeOffExp) && !stmtread::Has(doc, kVarHomeOthExpQ) &&
      !stmtread::Has(doc, kVarHomeOffCf) && !stmtread::Has(doc, kVarNetIncomeOv) &&
      !stmtread::Has(doc, kVarVehicleExp) && !stmtread::Has(doc, kVarCcaPartXVII) && !stmtread::Has(doc, kVarCcaClass))
    Count(ctx, kCounterEfileQuebec, kReasonRentalPropertyWithoutRelevant);
  if (s.quebec && k.rental && !quiet && !((w.provinceCode >= 1 && w.provinceCode <= 12) || w.provinceCode == 18))
    Count(ctx, kCounterEfileQuebec, kReasonRentalPropertyInvalidCanadianAddress);
  if (!s.quebec && !k.rental && !Empty(w.street) && Empty(w.postalCode))
    Count(ctx, kCounterEfileFederal, kReasonBusinessWithoutPostalCode);
  if (k.programFarming && CurResults[kResIndianExemptIncomeCode9] > 0 &&
      GetCount(ctx, kCounterEfileFederal, kReasonReportingExemptNonExemptIndian) == 0)
    Count(ctx, kCounterEfileFederal, kReasonClaimingIndianExemptFarmingIncome);
}

}  // namespace

void (*StatementComputedHook)(const StatementFigures& f) = nullptr;

bool KeepStatementReads = true;
bool KeepStatementHeads = true;

void NoteStatementSearch(cClientDoc* doc, uint16_t code, bool found) {
  if (!Keeping(doc)) return;
  bool fresh = false;
  Note(EntryFor(doc, code, &fresh), doc, found);
}

StatementReadScope::StatementReadScope(cClientDoc* doc) : previousDoc_(KeptDoc), previousScope_(KeptScope) {
  if (!doc || !KeepStatementReads || (KeptScope != 0 && KeptDoc == doc)) return;
  // The kept entries are keyed by document generation, not by scope, so a
  // wrap of the scope numbers needs nothing but a number other than 0.
  if (++LastKeptScope == 0) LastKeptScope = 1;
  KeptDoc = doc;
  KeptScope = LastKeptScope;
}

StatementReadScope::~StatementReadScope() {
  KeptDoc = previousDoc_;
  KeptScope = previousScope_;
}

StatementKinds StatementKindsOf(int32_t type) {
  StatementKinds k{};
  switch (type) {
    case 2: k.professional = true; break;
    case 3: k.commission = true; break;
    case 4: k.fishing = true; break;
    case 7: k.rental = true; break;
    case 5: k.farmingFirst = k.farming = true; break;
    case 8: k.farmingSecond = k.farming = true; break;
    case 17:
    case 23: k.farmingFirst = k.farming = k.programFarming = true; break;
    case 18:
    case 24: k.farmingSecond = k.farming = k.programFarming = true; break;
    default: k.other = true; break;  // 1, 6, 9 to 16, 19 to 22 and every code outside 1 to 24
  }
  k.harmonized = type == 23 || type == 24;
  return k;
}

int32_t ProrationDays(int32_t days, int32_t yearDays) {
  if (days < 1) return 1;
  if (days >= yearDays) return yearDays;
  if ((days == 365 && yearDays == 366) || (days == 366 && yearDays == 365)) return yearDays;
  return days;
}

int32_t CalcStatement(cStatementSet* set, uint32_t flags, uint32_t index, uint32_t* counter, int64_t* outAmount) {
  if (!set || !set->context || !set->context->document) return 0;
  cClientCtx* ctx = set->context;
  cClientDocBase* doc = ctx->document;
  if (!counter) flags &= ~static_cast<uint32_t>(kStmtFile);
  QuebecViewGuard view(ctx);
  const StatementReadScope reads(ctx->document);

  CallState s;
  s.quebec = ctx->quebecMode != 0;
  s.taxYear = static_cast<int32_t>(ctx->taxYear ? ctx->taxYear : static_cast<uint32_t>(ParameterYear));
  StatementWork& w = set->work;

  StatementFigures f{};
  f.view = s.quebec ? 1 : 0;
  f.index = static_cast<int32_t>(index);
  f.entryIndex = -1;

  for (int32_t pass = 0; pass < 2; ++pass) {
    uint32_t working = pass == 0 ? static_cast<uint32_t>(kStmtComputeOnly) : flags;
    f.pass = pass;

    // The statement.
    int32_t mode = kFindSectionNext;
    if (pass == 1 || (s.quebec && (flags & kStmtReread))) mode = kFindSectionCurrent;
    else if (index == 0) mode = kFindSectionFirst;
    if (!PositionOnStatement(set, doc, mode)) return 0;

    // Kinds.
    const int32_t* integers = doc->SectionIntegers();
    f.type = integers ? integers[kSlotBusiness] : 0;
    s.kinds = StatementKindsOf(f.type);
    SetKindFlags(w, s.kinds, s.quebec);
    f.harmonized = s.kinds.harmonized;
    w.workInProgress[0] = w.workInProgress[1] = 0;
    w.vehicleAmount = 0;
    w.vehicleWord = 0;

    f.scheduleOnly = FieldInteger(doc, kVarScheduleOnly);
    ReadStatementHead(set, doc, f, s);

    // The sweeps: code-6 statements only in the second one.
    if (((flags & kStmtFirstSweep) && f.code6) || ((flags & kStmtSecondSweep) && !f.code6)) return 1;

    DeriveOutputKinds(set, doc, f, s, working);
    f.flags = working;
    if (f.output == kStmtOutNone && !(working & kKeepGoingFlags)) return 1;
    if (s.kinds.rental && pass == 0 && !s.quebec) w.rentalCounter += 1;

    if (working & kStmtCount) {
      if (!s.quebec) {
        set->computedCount += 1;
        if (ctx->quebecReturn) set->quebecComputedCount += 1;
      }
      if (!s.kinds.rental) CheckIndustryCode(ctx, doc, s.quebec);
    }
    if (f.output & kStmtOutQuebecFiling) TiaCodePrefix = CodePrefixOf(s.kinds);

    CheckAddress(set, doc, f, s);
    ReadShare(set, doc, f, s);
    CalcStatementNetIncome(set, f);
  }

  if (StatementComputedHook) StatementComputedHook(f);
  CheckStatement(set, doc, f, s);

  // The filing identification and the bar-code section.
  cFixedRecord* record = OpenFixedRecord;
  const bool federalFiling = (f.output & kStmtOutFederalFiling) != 0;
  // A schedule-only statement is no statement group of the transmission,
  // but the bar code carries its section all the same.
  if ((f.output & (kStmtOutFederalFiling | kStmtOutQuebecFiling)) && f.scheduleOnly != 1)
    WriteStatementX12(set, counter, f.share, w.mainProduct, w.ownUseShare, f.incomeBeforeAdjustments,
                      f.ownershipKind);
  if (federalFiling && record) {
    if (s.kinds.programFarming && !record->Suspended()) {
      record->SetSuspended(true);
      s.disabledRecord = true;
    }
    record->WriteStatementRecord(doc, &f.start, &f.end, f.share);
    s.beganRecord = !s.disabledRecord;
  }

  // Federal fields and pages.
  if (f.scheduleOnly == 1 ? (f.output & kStmtOutFederalPage) != 0
                          : (f.output & (kStmtOutFederalPage | kStmtOutFederalFiling)) != 0)
    WriteFederalStatementFields(set, f);

  // Statement entry, reconciliation and allocation.
  f.entryIndex = FindStatementEntry(set, f);
  if (f.entryIndex >= 0) FileStatementEntry(set, f, s.quebec ? nullptr : outAmount);

  // Quebec fields and pages; the program statement's filing.
  if (s.quebec && (f.output & (kStmtOutQuebecPage | kStmtOutQuebecFiling | kStmtOutQuebecSummary)))
    WriteQuebecStatementFields(set, f);
  if (!s.quebec && s.kinds.programFarming && federalFiling && f.scheduleOnly != 1)
    FileCaisStatement(set, s.farmProvince, counter, f.entryIndex);
  if (s.quebec && (f.output & kStmtOutQuebecPage) && ctx->writerSlot && *ctx->writerSlot) (*ctx->writerSlot)->EndPage();

  // The statement's next-year record, on the step after the passes: once,
  // in the statement's last view (the statements driver takes the Quebec
  // view after the federal one), so that both views' figures are final.
  const bool quebecFiler = ctx->quebecReturn != 0 || (CurrentPerson >= 0 && CurrentPerson <= 1 &&
                                                      PersonSlots[CurrentPerson].QuebecReturn != 0);
  if ((flags & kStmtKeepGoing) && (s.quebec || !quebecFiler)) AddStatementNextYearRecord(set, f);

  // Results lines.
  if (f.flags & kStmtCount) AddStatementResultsLines(set, f);

  // End: the code prefix back to empty; the bar-code record enabled again, or
  // the section record this statement began ended.
  if (f.output & kStmtOutQuebecFiling) TiaCodePrefix = "";
  if (federalFiling && record && OpenFixedRecord == record) {
    if (s.disabledRecord) record->SetSuspended(false);
    else if (s.beganRecord) record->EndRecord();
  }
  return 1;
}
