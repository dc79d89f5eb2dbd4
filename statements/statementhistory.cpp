// The next-year record of a business statement.
//
// Next year's return starts from this year's history record, which its
// input reads as client data: so the record of a statement is one instance
// of section 35 made of the statement's own client-data variables, in the
// layout the input gives them (a class record is its marker followed by its
// group 109).  It keeps what next year's statement would otherwise lose:
//   - the identification: type, name, business numbers, industry code and
//     the business address;
//   - the partners and their shares;
//   - this year's closing amounts as next year's opening amounts: the
//     closing inventory (code 2) as the opening inventory (code 1), the
//     closing work in progress (code 8) as the opening one (code 7), the
//     reserves deducted this year (codes 12 and 15) as the reserves to
//     bring back into income (codes 13 and 16), the work space in the home
//     left unclaimed as Home-Off-CF, and the additional business income of
//     a non-calendar fiscal period as next year's reconciliation deduction
//     (Addit-Income code 2);
//   - the TP-80.2 remainder of this year's withdrawal;
//   - every class and vehicle record that is not liquidated, with this
//     year's closing undepreciated capital cost as next year's UCC-Open
//     (plus the part of the rental restriction given to the class, which
//     was not claimed), and a leased vehicle's leasing figures;
//   - after the statement, the year's additions as asset records.
// What belongs to this year only (the income and expenses, the fiscal
// period, the overrides) is not kept, nor are the records of pre-1972 farm
// property (CCA-PartXVII), the farming program's history and the contact
// texts.
#include "statements/statementhistory.h"

#include <cstring>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "statements/cca/ccaclasslist.h"
#include "statements/cca/ccadocument.h"
#include "statements/ccaclasses.h"
#include "statements/netincome.h"
#include "statements/statementset.h"
#include "statements/tp802.h"

namespace {

constexpr int32_t kSectionStatement = 35;
constexpr int32_t kClassGroup = 109;
constexpr uint16_t kSubQuebec = 9951;  // the Quebec value of the entry before it

// Identification (section 35, the address block among them).
constexpr uint16_t kVarBusiness = 12002;      // Business
constexpr uint16_t kVarBusinessId = 13635;    // Business-Id
constexpr uint16_t kVarBusNumber = 13616;     // Bus-Number
constexpr uint16_t kVarQueIdent = 14580;      // Que-Ident-Number
constexpr uint16_t kVarNaics = 14356;         // NAICS
constexpr uint16_t kVarStreet = 13611;        // Street.bus
constexpr uint16_t kVarApartment = 14624;     // Apartment.bus
constexpr uint16_t kVarCity = 13612;          // City.bu
constexpr uint16_t kVarProvince = 13613;      // Province.bu
constexpr uint16_t kVarPostCode = 13614;      // PostCode.bu
constexpr uint16_t kVarBusPartner = 12302;    // Bus-Partner: share, name

// Opening amounts of next year.
constexpr uint16_t kVarInventory = 12725;     // Inventory.bu
constexpr uint16_t kVarWorkInProgress = 13417;  // Work-In-Prog
constexpr uint16_t kVarReserve = 13419;       // Reserve
constexpr uint16_t kVarHomeOffCf = 12294;     // Home-Off-CF
constexpr uint16_t kVarAdditIncome = 12474;   // Addit-Income
// The codes of the inventory list that one year closes and the next opens.
constexpr int32_t kOpeningInventory = 1;
constexpr int32_t kClosingInventory = 2;
constexpr int32_t kOpeningWorkInProgress = 7;
constexpr int32_t kClosingWorkInProgress = 8;
struct ReserveCodes {
  int32_t deducted;  // deducted this year
  int32_t included;  // brought back into income the year after
};
constexpr ReserveCodes kReserveCodes[] = {{12, 13}, {15, 16}};
constexpr int32_t kAdditIncomeDeduction = 2;

constexpr double kWholeClassFactor = 0.999999999;  // a class factor below it is kept

int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

// Reads the first values of the document for the time of the record (the
// Quebec values are read in the document's Quebec view where needed); puts
// the view back after.
class FederalReading {
 public:
  explicit FederalReading(cClientCtx* ctx) : ctx_(ctx), previous_(ctx->quebecMode) {
    if (previous_) ctx_->SetQuebecMode(0);
  }
  ~FederalReading() {
    if (previous_) ctx_->SetQuebecMode(static_cast<int32_t>(previous_));
  }
  FederalReading(const FederalReading&) = delete;
  FederalReading& operator=(const FederalReading&) = delete;

 private:
  cClientCtx* ctx_;
  uint32_t previous_;
};

// The federal and Quebec values of one amount.
struct Pair {
  int64_t federal = 0;
  int64_t quebec = 0;
  bool any = false;
};

// The whole text of the first entry of code in the statement ("" when none).
const char* SectionText(cClientDoc* doc, uint16_t code) {
  if (!stmtread::First(doc, code)) return "";
  const FieldValue* v = doc->CurrentItem();
  return v->value ? v->value : "";
}

void CopyText(cClientDoc* doc, uint16_t code) { AddHistRecord(Person(), code, SectionText(doc, code)); }

void CopyInteger(cClientDoc* doc, uint16_t code) {
  if (stmtread::First(doc, code)) AddHistInt(Person(), code, doc->CurrentItem()->integer);
}

// Scans the statement in each view of the document (the first values, then
// the Quebec ones, which the document gives only in its Quebec view) and
// puts the document back in its federal view.
template <typename Scan>
Pair BothViews(cClientDoc* doc, Scan scan) {
  Pair p;
  doc->SetQuebecMode(false);
  p.any = scan(&p.federal);
  doc->SetQuebecMode(true);
  scan(&p.quebec);
  doc->SetQuebecMode(false);
  return p;
}

// The last entry of code across the inventory, work-in-progress and
// reserve variables, as the income step takes them.
Pair LastWithCode(cClientDoc* doc, int32_t code) {
  return BothViews(doc, [&](int64_t* amount) {
    bool any = false;
    for (uint16_t var : {kVarInventory, kVarWorkInProgress, kVarReserve}) {
      for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, var, mode);
           mode = kFindNext | kFindInSection) {
        const FieldValue* v = doc->CurrentItem();
        if (v->companionChoice != code) continue;
        *amount = v->amount;
        any = true;
      }
    }
    return any;
  });
}

// The sum of the Reserve entries of code, as the expense step takes them.
Pair ReserveSum(cClientDoc* doc, int32_t code) {
  return BothViews(doc, [&](int64_t* amount) {
    bool any = false;
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarReserve, mode);
         mode = kFindNext | kFindInSection) {
      const FieldValue* v = doc->CurrentItem();
      if (v->companionChoice != code) continue;
      *amount += v->amount;
      any = true;
    }
    return any;
  });
}

void WriteIdentification(cClientDoc* doc) {
  const int32_t person = Person();
  CopyInteger(doc, kVarBusiness);
  CopyText(doc, kVarBusinessId);
  CopyText(doc, kVarBusNumber);
  CopyText(doc, kVarQueIdent);
  CopyInteger(doc, kVarNaics);
  CopyText(doc, kVarStreet);
  CopyText(doc, kVarApartment);
  CopyText(doc, kVarCity);
  CopyInteger(doc, kVarProvince);
  CopyText(doc, kVarPostCode);
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarBusPartner, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    char share[32];
    HistRateText(v->number, share, sizeof share);
    const bool named = v->companion && v->companionLength != 0;
    if (named) {
      char name[kFieldTextCopy];
      const uint32_t n = v->companionLength < sizeof name - 1 ? v->companionLength : sizeof name - 1;
      std::memcpy(name, v->companion, n);
      name[n] = '\0';
      AddHistTextPair(person, kVarBusPartner, share, name);
    } else {
      AddHistRate(person, kVarBusPartner, v->number);
    }
  }
}

void WriteOpeningAmounts(cStatementSet* set, cClientDoc* doc, const StatementFigures& f) {
  const int32_t person = Person();
  const Pair inventory = LastWithCode(doc, kClosingInventory);
  AddHistAmountInt(person, kVarInventory, inventory.federal, kSubQuebec, inventory.quebec, kOpeningInventory);
  const Pair wip = LastWithCode(doc, kClosingWorkInProgress);
  AddHistAmountInt(person, kVarWorkInProgress, wip.federal, kSubQuebec, wip.quebec, kOpeningWorkInProgress);
  for (const ReserveCodes& c : kReserveCodes) {
    const Pair reserve = ReserveSum(doc, c.deducted);
    AddHistAmountInt(person, kVarReserve, reserve.federal, kSubQuebec, reserve.quebec, c.included);
  }
  const StatementWork& w = set->work;
  AddHistAmount(person, kVarHomeOffCf, w.workSpaceCarryForward[0], kSubQuebec, w.workSpaceCarryForward[1]);

  // T1139: the additional business income of this year is deducted next
  // year.  Only the statement that owns the business's entry writes it.
  if (f.nonCalendar && !f.code6 && set->list && f.entryIndex >= 0 &&
      static_cast<uint32_t>(f.entryIndex) < set->entryCount) {
    const StatementEntry& e = set->list[f.entryIndex];
    if (e.claimedBy == f.index + 1)
      AddHistAmountInt(person, kVarAdditIncome, e.secondNetIncome[0], kSubQuebec, e.secondNetIncome[1],
                       kAdditIncomeDeduction);
  }
}

const CcaClassEntry* FindClassEntry(const CcaClassList* list, uint32_t key) {
  if (!list || !list->entries) return nullptr;
  for (int32_t i = 0; i < list->count; ++i)
    if (list->entries[i].key == key) return &list->entries[i];
  return nullptr;
}

// One class or vehicle record: the marker, then its group with the class
// and this year's closing UCC as next year's opening UCC.
void WriteClassRecord(cClientDoc* doc, uint16_t marker, const CcaClassEntry& e, bool grouped) {
  const int32_t person = Person();
  const bool vehicle = marker == kCcaFieldVehicle;
  const double factor = e.classFactor;
  const auto per = [&](const int64_t(&pair)[2], int j) { return DivideByRate(pair[j], factor); };
  AddHistInt(person, marker, vehicle ? e.ccaType : e.classCode);
  AddHistSubGroup(person, kClassGroup);
  AddHistInt(person, vehicle ? kCcaFieldVehicleClass : kCcaFieldType, vehicle ? e.classCode : e.ccaType);
  if (e.quebecClass12) AddHistInt(person, kCcaFieldQuebecClass12, 1);
  if (e.halfYearOverride == 1 || e.halfYearOverride == 2)
    AddHistInt(person, kCcaFieldHalfYearOverride, e.halfYearOverride);
  AddHistRecord(person, kCcaFieldDescription, e.description);
  if (vehicle) AddHistRecord(person, kCcaFieldPurchaseDate, e.purchaseDate);
  AddHistAmount(person, kCcaFieldUccOpen, DivideByRate(e.closingUcc[0] + e.restrictionShare[0], factor), kSubQuebec,
                DivideByRate(e.closingUcc[1] + e.restrictionShare[1], factor));
  AddHistAmount(person, kCcaFieldExemptGains, per(e.eligibleZero, 0), kSubQuebec, per(e.eligibleZero, 1));
  AddHistAmountInt(person, kCcaFieldEligibleCapital, per(e.eligibleTotal, 0), kSubQuebec, per(e.eligibleTotal, 1), 1);
  AddHistAmountInt(person, kCcaFieldEligibleCapital, per(e.eligibleBalance, 0), kSubQuebec, per(e.eligibleBalance, 1),
                   2);
  if (factor < kWholeClassFactor) AddHistRate(person, kCcaFieldFactor, factor);
  if (vehicle && grouped) AddVehicleLeasingHistory(doc);
  AddHistSubGroup(person, -1);
}

// The statement's class records, then its vehicle records, each from its
// entry of the person's class list.  A record without an entry (the list
// could not be made) is left out; the walk goes on after it.
void WriteClassRecords(cClientDoc* doc) {
  const CcaClassList* list = CurrentCcaClassList();
  if (!list) return;
  for (const uint16_t marker : {kCcaFieldClass, kCcaFieldVehicle}) {
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, marker, mode);
         mode = kFindNext | kFindInSection) {
      const uint32_t at = doc->LastItemPosition();
      const CcaClassEntry* e = FindClassEntry(list, at);
      CcaGroupReader group(doc);
      if (e && group.Integer(kCcaFieldLiquidate, 0) != 1) WriteClassRecord(doc, marker, *e, group.Present());
      doc->Seek(at);  // go on after the marker
    }
  }
}

}  // namespace

void AddStatementNextYearRecord(cStatementSet* set, const StatementFigures& f) {
  cClientCtx* ctx = set ? set->context : nullptr;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (!doc) return;
  const int32_t person = Person();
  const bool quebecView = ctx->quebecMode != 0;
  DocumentFrame frame(doc);
  if (!frame.Pushed()) return;

  AddHistGroup(person, kSectionStatement);
  {
    FederalReading federal(ctx);
    WriteIdentification(doc);
    WriteOpeningAmounts(set, doc, f);
  }
  // The averaging of form TP-80.2 works on the Quebec values.
  if (quebecView) CalcTp802(kTp802History);
  {
    FederalReading federal(ctx);
    WriteClassRecords(doc);
  }
  AddHistGroup(person, -1);

  FederalReading federal(ctx);
  AddCcaAssetRecords(CurrentCcaClassList(), SectionText(doc, kVarBusinessId), f.endText);
}
