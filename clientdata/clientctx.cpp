#include "clientdata/clientctx.h"

#include <cstdlib>
#include <new>

#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/loadhooks.h"
#include "common/settings.h"
#include "person/personslots.h"

namespace {

// The context owns its writers and value lists; the output writers make
// and delete them (output/loadhooks.cpp).
void DeleteFormWriter(cFormWriter* writer) { CallHook(OutputLoadHooks.deleteFormWriter, writer); }
void DeleteValueList(cValueList* list) { CallHook(OutputLoadHooks.deleteValueList, list); }
cValueList* NewValueList() { return CallHook(OutputLoadHooks.newValueList); }

constexpr size_t kSignDateLength = 10;
constexpr uint8_t kResidencyBit = 0x04;

// strlen (text) == kSignDateLength, read no further than the text's NUL or
// the byte after the tenth character; no call for the short text at hand.
bool HasSignDateLength(const char* text) {
  // Run at every selection of a person with a sign date: unrolled, each
  // place is one test of its byte.
#pragma GCC unroll 10
  for (size_t i = 0; i < kSignDateLength; ++i)
    if (text[i] == '\0') return false;
  return text[kSignDateLength] == '\0';
}

}  // namespace

cClientCtx::cClientCtx(uint32_t planNumber, uint32_t year, cClientDoc* doc)
    : keyArea(nullptr),
      reserved{},
      reservedBytes{},
      document(doc),
      plan(planNumber),
      taxYear(year),
      dateText(nullptr),
      displayName(nullptr),
      quebecReturn(0),
      residencyBit(0),
      otherSin(nullptr),
      bankruptcyStatus(0),
      date(DateValue::Today()),
      statusChanged(0),
      secondStatus(0),
      counters{},
      counterSizes{},
      writerSlot(&recordWriter),
      recordWriter(nullptr),
      x12Writer(nullptr),
      valueList1(nullptr),
      valueList2(nullptr),
      quebecMode(0),
      province(0),
      countersOwner(nullptr) {}

cClientCtx::~cClientCtx() {
  DeleteFormWriter(recordWriter);
  DeleteValueList(valueList1);
  DeleteValueList(valueList2);
  DeleteFormWriter(x12Writer);
}

void cClientCtx::SetIdentity(const char* signOrRunDate, uint8_t* key, const char* name, uint32_t provinceCode,
                             uint8_t quebec, uint8_t residency, const char* otherSinText, uint32_t bankruptcy,
                             const char* bankruptDateText, uint8_t changed, uint32_t second) {
  dateText = signOrRunDate;
  keyArea = key;
  displayName = name;
  province = provinceCode;
  quebecReturn = quebec;
  residencyBit = residency;
  otherSin = otherSinText;
  bankruptcyStatus = bankruptcy;
  date.SetText(bankruptDateText);
  statusChanged = changed;
  secondStatus = second;
}

void cClientCtx::BindCounters(int32_t* const (&tables)[kContextCounterTables]) {
  countersOwner = nullptr;
  // Every selection of a person binds the tables again: the seven steps are
  // laid out straight rather than looped.
#pragma GCC unroll 7
  for (int t = 0; t < kContextCounterTables; ++t) {
    counters[t] = tables[t];
    counterSizes[t] = tables[t] ? kCounterTableSizes[t] : 0;
  }
}

void cClientCtx::SetRecordWriter(cFormWriter* writer) {
  if (!writer) return;
  DeleteFormWriter(recordWriter);
  recordWriter = writer;
}

void cClientCtx::SetX12Writer(cFormWriter* writer) {
  if (!writer) return;
  DeleteFormWriter(x12Writer);
  x12Writer = writer;
}

void cClientCtx::AddCount(int32_t table, int32_t entry) {
  if (table < 0 || table >= kContextCounterTables || !counters[table]) return;
  if (entry < 0 || entry >= counterSizes[table]) return;
  counters[table][entry] += 1;
}

bool cClientCtx::SetQuebecMode(int32_t flag) {
  quebecMode = static_cast<uint32_t>(flag);
  return document ? document->SetQuebecMode(flag != 0) : false;
}

cValueList* cClientCtx::GetValueList1() {
  if (!valueList1) valueList1 = NewValueList();
  return valueList1;
}

cValueList* cClientCtx::GetValueList2() {
  if (!valueList2) valueList2 = NewValueList();
  return valueList2;
}

cStatementSet::cStatementSet(uint8_t* owner, cClientCtx* ctx)
    : list(nullptr),
      entryCount(0),
      statementCount(0),
      computedCount(0),
      quebecComputedCount(0),
      programFarmingCount(0),
      harmonizedCount(0),
      rentalCount(0),
      ownerArea(owner),
      context(ctx),
      moreCounts{},
      typeRows{},
      word1(0),
      lastRentalId(""),
      word2(0),
      work{} {}

cStatementSet::~cStatementSet() { std::free(list); }

cClientCtx* MakePersonContexts(PersonRecord* person) {
  if (!person) return nullptr;
  // A slot linked again without its release in between must not lose the
  // objects it holds.
  FreePersonContexts(person);
  cClientDoc* document = person->pPersDBRec ? person->pPersDBRec->document : nullptr;
  cClientCtx* ctx = new (std::nothrow)
      cClientCtx(static_cast<uint32_t>(PlanNumber), static_cast<uint32_t>(TaxYear), document);
  person->clientCtx = ctx;
  person->clientCtxCopy = ctx;
  person->statementSet = new (std::nothrow) cStatementSet(person->statementOwnerArea, ctx);
  return ctx;
}

void BindPersonContext(PersonRecord* person, PersonRecord* other) {
  if (!person || !person->clientCtx) return;
  cClientCtx& ctx = *person->clientCtx;
  // Every selection of a person binds it here, so the fields are stored
  // directly (what SetIdentity and BindCounters store, in one pass) rather
  // than through an argument list and a table copied on the stack.
  const char* signDate = person->IdTexts[kIdTextSignDate];
  ctx.dateText = signDate && HasSignDateLength(signDate) ? signDate : RunDateText;
  ctx.keyArea = person->keyArea;
  ctx.displayName = person->displayNames[kDisplayNameLastFirst];
  ctx.province = person->IdNumbers[kIdValueProvResidence];
  ctx.quebecReturn = person->QuebecReturn == 1 ? 1 : 0;
  ctx.residencyBit = person->ResidencyFlags & kResidencyBit;
  ctx.otherSin = other ? other->IdTexts[kIdTextSin] : nullptr;
  ctx.bankruptcyStatus = person->bankruptcyStatus;
  // An empty date text leaves the date as it is (SetText of none), so the
  // call is made only for a text.
  if (person->bankruptDateText[0] != 0) ctx.date.SetText(person->bankruptDateText);
  ctx.statusChanged = person->status != 0 ? 1 : 0;
  // The second status is the person's bankruptcy value as well: the
  // statements read it for the bankruptcy code of the Quebec summary of
  // statements (PA to P8) and for a bankrupt person's statement period,
  // which ends with the return's and is not a fiscal period of its own.
  ctx.secondStatus = person->bankruptcyStatus;
  // The seven tables of a person record are never null, so each gets its
  // table's size.  They lie at fixed places in the record and only
  // BindCounters binds others, which clears the owner: a context bound to
  // this person before already holds them, and the selections that follow
  // (hundreds a family) skip the fourteen stores.
  if (ctx.countersOwner == person) return;
  int32_t* const tables[kContextCounterTables] = {
      person->ErrorCounters,        person->WarningCounters, person->NoteCounters, person->OptimizationCounters,
      person->SituationFlags,       person->EfileReasons[0], person->EfileReasons[1],
  };
#pragma GCC unroll 7
  for (int t = 0; t < kContextCounterTables; ++t) {
    ctx.counters[t] = tables[t];
    ctx.counterSizes[t] = kCounterTableSizes[t];
  }
  ctx.countersOwner = person;
}

void FreePersonContexts(PersonRecord* person) {
  if (!person) return;
  delete person->statementSet;
  delete person->clientCtx;
  person->statementSet = nullptr;
  person->clientCtx = nullptr;
  person->clientCtxCopy = nullptr;
}

namespace {

// Selecting a person binds it, and the other slot, into its client context.
void BindSelectedPerson(PersonRecord& person, PersonRecord& other) { BindPersonContext(&person, &other); }
const bool kPersonContextHooked = (SelectPersonContextHook = BindSelectedPerson, true);

}  // namespace

int32_t SetSpouseView(cClientCtx* context, int32_t flag) {
  if (!context) return 0;
  const int32_t previous = static_cast<int32_t>(context->quebecMode);
  context->SetQuebecMode(flag);
  return previous;
}

int32_t SpouseView(const cClientCtx* context) { return context ? static_cast<int32_t>(context->quebecMode) : 0; }
