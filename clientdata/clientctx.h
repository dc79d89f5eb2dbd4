// The per-person client context and statement set.
//
// For the time of one round each person slot carries two heap objects: a
// client context, which gives class-based code (the business statements, the
// form-writer classes, the e-filing bodies) one handle on the person's
// identity, document, counters and output writers, and a statement set, the
// per-person holder of the business, professional, farming, fishing and
// rental statements.  ReadDB makes both whenever it links a slot to its
// family entry; FreePersonContexts releases them after the round.
#pragma once

#include <cstdint>

#include "common/dates.h"
#include "clientdata/statementdata.h"

struct PersonRecord;
class cClientDoc;
class cFormWriter;
class cValueList;

inline constexpr int kContextCounterTables = 7;
inline constexpr int kContextReservedWords = 21;
inline constexpr int kStatementTypes = 25;

class cClientCtx {
 public:
  // Every field zero or none, the date today.
  cClientCtx(uint32_t plan, uint32_t taxYear, cClientDoc* document);
  // Deletes the record writer, both value lists and the X12 writer.
  ~cClientCtx();
  cClientCtx(const cClientCtx&) = delete;
  cClientCtx& operator=(const cClientCtx&) = delete;

  // Takes the person's identity as the person record holds it now.  The
  // bankruptcy date text is read into the date field (a null text leaves
  // it as it is).
  void SetIdentity(const char* dateText, uint8_t* keyArea, const char* displayName, uint32_t province,
                   uint8_t quebec, uint8_t residency, const char* otherSin, uint32_t bankruptcyStatus,
                   const char* bankruptDateText, uint8_t statusChanged, uint32_t secondStatus);

  // Points the counter tables at the person's seven tables (table order of
  // the diagnostic counters); a null table stays unbound.
  void BindCounters(int32_t* const (&tables)[kContextCounterTables]);

  // Keeps writer as the print-record (or X12) writer, deleting the one held
  // before; none changes nothing.
  void SetRecordWriter(cFormWriter* writer);
  void SetX12Writer(cFormWriter* writer);

  // Adds 1 to entry of counter table; nothing for a table outside 0..6, a
  // table not bound or an entry outside the table.
  void AddCount(int32_t table, int32_t entry);

  // Stores flag and sets the Quebec mode of the person's document (flag not
  // 0: every item read gives its Quebec sub-value).  Returns the document's
  // previous setting; false without a document.
  bool SetQuebecMode(int32_t flag);

  // The first and second value list, made empty on first use; none when it
  // cannot be made.
  cValueList* GetValueList1();
  cValueList* GetValueList2();

  // ---- Fields, in order ----
  uint8_t* keyArea;  // the person's key area
  uint32_t reserved[kContextReservedWords];
  uint8_t reservedBytes[2];
  cClientDoc* document;  // not owned
  uint32_t plan;
  uint32_t taxYear;
  const char* dateText;     // Sign-Date when it has 10 characters, else the run date
  const char* displayName;  // "%s, %s" of last and first name
  uint8_t quebecReturn;
  uint8_t residencyBit;  // bit value 4 of the person's ResidencyFlags
  const char* otherSin;  // the SIN text of the other person slot
  uint32_t bankruptcyStatus;
  DateValue date;  // today, then the bankruptcy date
  uint8_t statusChanged;
  uint32_t secondStatus;  // the bankruptcy value again (BindPersonContext)
  int32_t* counters[kContextCounterTables];
  int32_t counterSizes[kContextCounterTables];
  cFormWriter** writerSlot;  // the writer in use: one of the two below
  cFormWriter* recordWriter;  // owned
  cFormWriter* x12Writer;     // owned
  cValueList* valueList1;     // owned, made on first use
  cValueList* valueList2;     // owned, made on first use
  uint32_t quebecMode;  // the flag given to SetQuebecMode last
  uint32_t province;    // the person's province of residence
  // The person whose seven counter tables BindPersonContext bound last;
  // none before the first binding and after BindCounters.
  const PersonRecord* countersOwner;
};

// One row of a statement set's type totals: whether a statement of the
// type was summed, a word, and the gross, net and third amounts by column
// (0 federal, 1 Quebec).
struct TypeTotalsRow {
  uint8_t used;
  uint32_t word;
  int64_t gross[2];
  int64_t net[2];
  int64_t third[2];
};

// The per-person holder of the business, professional, commission,
// farming, fishing and rental statements: the statement list, its counts,
// the type totals and the working fields of the statement calculation.
class cStatementSet {
 public:
  // Counters and rows zero, the last rental identifier empty.
  cStatementSet(uint8_t* ownerArea, cClientCtx* context);
  // Frees the statement list (obtained with calloc).
  ~cStatementSet();
  cStatementSet(const cStatementSet&) = delete;
  cStatementSet& operator=(const cStatementSet&) = delete;

  StatementEntry* list;           // owned; null until CountStatements builds it
  uint32_t entryCount;            // entries of the list
  uint32_t statementCount;        // statements the driver computes (not type 6)
  uint32_t computedCount;         // statements counted by the method, federal view
  uint32_t quebecComputedCount;   // the same for the Quebec return
  uint32_t programFarmingCount;   // types 17, 18, 23, 24
  uint32_t harmonizedCount;       // types 23, 24
  uint32_t rentalCount;           // type 7
  uint8_t* ownerArea;    // the person record's statement-set owner area
  cClientCtx* context;   // not owned
  uint32_t moreCounts[4];
  TypeTotalsRow typeRows[kStatementTypes];
  uint32_t word1;
  const char* lastRentalId;  // Business-Id of the last rental statement of the Quebec view
  uint32_t word2;
  StatementWork work;  // the per-statement method's working fields
};

// Makes the person's client context (plan, tax year, the document of the
// person's family entry) and statement set, after releasing any the record
// still holds; stores both in the record and returns the context.  What
// cannot be made stays none.
cClientCtx* MakePersonContexts(PersonRecord* person);

// When the person has a context: gives it the person's identity (other is
// the other person slot, for its SIN text) and binds its counter tables.
void BindPersonContext(PersonRecord* person, PersonRecord* other);

// Destroys the person's context and statement set, when present, and sets
// both to none.
void FreePersonContexts(PersonRecord* person);

// The spouse view is the context's second-value view under the name the
// Quebec cover gives it: SetSpouseView stores flag as the context's Quebec
// mode and tells the person's document, which then reads the second value
// of every two-valued item (flag not 0) or the first (0).  Returns the view
// held before; SpouseView gives the view held now.  Both give 0 without a
// context.
int32_t SetSpouseView(cClientCtx* context, int32_t flag);
int32_t SpouseView(const cClientCtx* context);
