/*
 * Writes one undertaking page for each Non-Resident entry of value 6 in the instances of section
 * 79. A first walk over the instances settles whether the person is a filer at all; a second one
 * counts the matching entries of an instance and writes that many pages. Each page joins three
 * sources: the person's texts, the rental entries of the statement set and the agent's group of
 * the current instance. The rental amounts are read from set->list as they stand, so the list has
 * to be filled before the pages are written. Both walks run inside a DocumentFrame because they
 * move the document's reading position.
 */
#include "statements/nr6page.h"

#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "output/formwriter.h"
#include "output/identification.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/docentries.h"
#include "clientdata/statementdata.h"
#include "statements/netincome.h"
#include "statements/statementtypes.h"

namespace {

constexpr int32_t kResidenceSection = 79;
constexpr int32_t kNextInstance = 0;  // FindSection: the next instance

// Client-data variables of section 79 and of the agent's group.
constexpr uint16_t kVarNonResident = 12174;  // Non-Resident
constexpr int32_t kUndertaking = 6;          // Non-Resident value of an NR6 filer
constexpr uint16_t kVarTaxId = 14066;        // NR6-Tax-Id
constexpr uint16_t kVarAgent = 14067;        // NR6-Agent
constexpr uint16_t kVarRemitAccount = 14068; // Remit-Acct
constexpr uint16_t kVarFirstName = 13960;    // First-Name
constexpr uint16_t kVarStreet = 11029;       // Street.m
constexpr uint16_t kVarFirstPayment = 14069; // First-Paymt
constexpr uint16_t kVarCity = 11030;         // City.m
constexpr uint16_t kVarProvince = 11031;     // Province.m
constexpr uint16_t kVarPostCode = 11032;     // PostCode.m
constexpr uint16_t kVarPhone = 13664;        // Phone-Num
constexpr uint16_t kProvinceList = 1;

constexpr char kPageCode[] = "S95";
constexpr int kFormCountS95 = 24;
constexpr int32_t kCountPageS95 = 11;  // situations row of page S95

constexpr uint32_t kGroupIdentification = 1000;
constexpr uint32_t kGroupRentals = 2000;
constexpr uint32_t kGroupAgent = 3000;
constexpr uint32_t kGroupPreparer = 4000;

// The number of Non-Resident entries of value 6 in the current instance.
int UndertakingsInSection(cClientDoc* doc) {
  int n = 0;
  ForEachEntry(doc, kVarNonResident, [&n](const FieldValue& v) {
    if (v.integer == kUndertaking) ++n;
  });
  return n;
}

// Takes the length from the item instead of looking for a terminator; an item with no value gives
// an empty text.
std::string TextOf(const FieldValue& v) { return v.value ? std::string(v.value, v.valueTextLength) : std::string(); }

// Gives an empty text when the table or the slot is null, so callers can build a std::string from
// the result. The slot itself is not range checked.
const char* ClientText(cClientDoc* doc, int slot) {
  const char** texts = doc->PersonTexts();
  return texts && texts[slot] ? texts[slot] : "";
}

// Null becomes an empty text, since a std::string must not be built from a null pointer.
std::string Bounded(const char* text) { return text ? std::string(text) : std::string(); }

// Each counter takes four bytes of the key area, so counter 24 is the word at offset 96. Without a
// key area nothing is counted.
void RaiseFormCount(cClientCtx* ctx, int counter) {
  if (!ctx->keyArea) return;
  SetKeyWord(ctx->keyArea, 4 * counter, KeyWord(ctx->keyArea, 4 * counter) + 1);
}

// The agent's group of the current instance: the first NR6-Agent and, in
// its group, the agent's account, name, address, first payment and phone.
void WriteAgent(cClientDoc* doc, const StatementOut& out, const char* identifier) {
  out.BeginGroup(kGroupAgent);
  // The agent's text is written even when the entry heads no group; the other fields need the
  // group, because their searches are confined to it.
  if (stmtread::First(doc, kVarAgent)) {
    out.Text(300, TextOf(*doc->CurrentItem()));
    if (doc->IsGroupStart()) {
      // Every search restarts at the head of the group, so the order in which the fields were
      // entered does not matter.
      auto first = [doc](uint16_t code) { return doc->FindField(code, kFindRestart | kFindInGroup); };
      auto text = [&](uint16_t field, uint16_t code) {
        if (first(code)) out.Text(field, TextOf(*doc->CurrentItem()));
      };
      text(307, kVarRemitAccount);
      text(301, kVarFirstName);
      text(302, kVarStreet);
      text(1, kVarFirstPayment);
      text(303, kVarCity);
      // Only a code of the province table (0 to 18) is written.
      if (first(kVarProvince)) {
        const int32_t province = doc->CurrentItem()->integer;
        // The check also keeps a negative code from the cast below, where -1 would become 65535.
        if (province >= 0 && province < kProvinceAbbrevCount)
          out.Coded(304, kProvinceList, static_cast<uint16_t>(province));
      }
      text(305, kVarPostCode);
      text(306, kVarPhone);
    }
  }
  out.Text(310, Bounded(identifier));
  out.EndGroup(kGroupAgent);
}

void WritePage(cStatementSet* set, cClientDoc* doc, cFormWriter* writer) {
  cClientCtx* ctx = set->context;
  const StatementOut out{writer};
  writer->BeginPage(kPageCode, 0, 0);
  RaiseFormCount(ctx, kFormCountS95);
  ctx->AddCount(kCounterSituations, kCountPageS95);
  if (CurResults) CurResults[kResCountNonResidentRentalPages] += 1;

  out.BeginGroup(kGroupIdentification);
  out.Text(101, ClientText(doc, kIdTextLastName));
  out.Text(111, ClientText(doc, kIdTextBirthDate));
  out.Text(102, ClientText(doc, kIdTextFirstName));
  // The undertaking's own identifier when given, else the SIN.
  const bool taxId = stmtread::First(doc, kVarTaxId);
  // The presence of the entry decides, not its content: an entry without a value still replaces
  // the SIN with an empty text.
  out.Text(112, taxId ? TextOf(*doc->CurrentItem()) : std::string(ClientText(doc, kIdTextSin)));
  out.Text(103, ClientText(doc, kIdTextStreet));
  out.Text(104, ClientText(doc, kIdTextCity));
  out.Text(105, ClientText(doc, kIdTextCountry));
  out.Text(106, ClientText(doc, kIdTextPostCode));
  out.EndGroup(kGroupIdentification);

  out.BeginGroup(kGroupRentals);
  // The rows come from the statement set, not from the current instance, so every page carries the
  // same rentals.
  WriteNr6RentalList(set);
  out.EndGroup(kGroupRentals);

  out.BeginGroup(kGroupPreparer);
  out.Text(400, Bounded(ctx->dateText));
  out.EndGroup(kGroupPreparer);

  WriteAgent(doc, out, ctx->dateText);
}

}  // namespace

// Stops at the first instance with a matching entry. False is also the answer without a document
// or when the frame cannot be pushed.
bool IsNr6Filer(cStatementSet* set) {
  cClientDoc* doc = DocumentOf(set);
  if (!doc) return false;
  const DocumentFrame frame(doc);
  if (!frame.Pushed()) return false;
  for (int32_t mode = kFindSectionFirst; doc->FindSection(kResidenceSection, mode); mode = kNextInstance)
    if (UndertakingsInSection(doc) > 0) return true;
  return false;
}

void outNonResidentRentalPage(cStatementSet* set, uint32_t printFlag) {
  // The filer test comes before set->context is used and so covers a set without a document. Its
  // own frame has ended by the time the one below is pushed.
  if (!(printFlag & 1) || !IsNr6Filer(set)) return;
  cFormWriter* writer = set->context->recordWriter;
  if (!writer) return;
  cClientDoc* doc = set->context->document;
  const DocumentFrame frame(doc);
  if (!frame.Pushed()) return;
  for (int32_t mode = kFindSectionFirst; doc->FindSection(kResidenceSection, mode); mode = kNextInstance) {
    // A page per entry of value 6; the instance's reading position is what
    // the page's searches restart from, so the count comes first.
    const int pages = UndertakingsInSection(doc);
    // WritePage receives no entry number: two entries of value 6 in one instance give two pages
    // with the same content.
    for (int i = 0; i < pages; ++i) WritePage(set, doc, writer);
  }
}

void WriteNr6RentalList(cStatementSet* set) {
  if (!set || !set->context || !set->context->recordWriter || !set->list) return;
  const StatementOut out{set->context->recordWriter};
  for (uint32_t i = 0; i < set->entryCount; ++i) {
    const StatementEntry& e = set->list[i];
    // Other statement types are passed over without leaving an empty row: a list of types 7, 4 and
    // 7 gives two rows.
    if (e.type != kStatementTypeRental) continue;
    out.Text(200, Bounded(e.rentalStreet));
    out.Text(201, Bounded(e.rentalCity));
    out.Text(202, ProvinceAbbrev(static_cast<uint32_t>(e.rentalProvince)));
    out.Text(203, Bounded(e.rentalPostalCode));
    out.Put(205, e.grossIncome[0]);
    out.Put(206, e.rentalExpenses);
    out.Put(207, e.netIncome[0]);
  }
}
