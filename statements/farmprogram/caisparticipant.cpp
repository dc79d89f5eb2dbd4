// The first page of a program statement (SN0 of a T1163, SH1 of a T1273):
// how the participant and the contact person are reached, the program
// identifier, the industry code and years of farming, and for a T1273 the
// answers on public office and compliance, the farm's location and legal
// land description, the combined operation and the kinds of submitter.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/dates.h"
#include "common/prtenum.h"
#include "output/efile/tiafields.h"
#include "output/formwriter.h"
#include "output/identification.h"
#include "person/personslots.h"
#include "statements/docentries.h"
#include "statements/farmprogram/caiscodes.h"
#include "statements/farmprogram/caissections.h"
#include "statements/farmprogram/caisstatements.h"
#include "statements/netincome.h"

namespace {

// Client-wide texts by their position.
constexpr int kTextPhoneOffice = 7;
constexpr int kTextFax = 27;
constexpr int kTextFaxNumber = 29;
constexpr int kTextFirstName = 30;
constexpr int kTextLastName = 31;
constexpr int kTextPhone = 38;
constexpr int kTextPhoneDays = 39;
constexpr int kTextPhoneEvenings = 40;
constexpr int kTextSin = 45;

// Variables of the statement's section.
constexpr uint16_t kVarNewContact = 13662;
constexpr uint16_t kVarContactName = 13705;
constexpr uint16_t kVarFirstLast = 13529;
constexpr uint16_t kVarBusinessId = 13635;
// The contact person's record.
constexpr uint16_t kVarContactFirstName = 13960;
constexpr uint16_t kVarStreet = 11029;
constexpr uint16_t kVarCity = 11030;
constexpr uint16_t kVarProvince = 11031;
constexpr uint16_t kVarPostCode = 11032;
constexpr uint16_t kVarPhoneNum = 13664;
constexpr uint16_t kVarFaxNum = 13667;
// The identification record.
constexpr uint16_t kVarCaisPin = 13740;
constexpr uint16_t kVarNaics = 14356;
constexpr uint16_t kVarFarmOpening = 13659;
constexpr uint16_t kVarPublicOffice = 14775;
constexpr uint16_t kVarCompliance = 14776;
constexpr uint16_t kVarFarmLocation = 14777;
constexpr uint16_t kVarLand[5] = {14783, 14784, 14785, 14786, 14787};  // quarter, section, township, range, meridian
constexpr uint16_t kVarOperCombined = 14788;
constexpr uint16_t kVarCombinedLastYear = 14789;
constexpr uint16_t kVarSubmitting = 14790;

constexpr uint16_t kListLocations = 365;
constexpr uint16_t kListProvinces = 1;
constexpr int32_t kYes = 1;
constexpr int32_t kNewContact = 2;
constexpr int32_t kSubmittingOther = 6;
constexpr size_t kLocationNameSize = 16;

const char* const kSubmitterCodes[5] = {"MAA", "ATC", "REC", "MYC", "PCW"};

// A missing table and an empty slot both read as an empty text, which the text lambda in
// WriteCaisParticipant then leaves unwritten.
std::string ClientText(cClientDoc* doc, int position) {
  const char** texts = doc->PersonTexts();
  return texts && texts[position] ? texts[position] : "";
}

// Copies by the stored length, so the result stays usable after a later lookup moves the
// document's current item.
std::string ValueText(const FieldValue* v) { return v->value ? std::string(v->value, v->valueTextLength) : ""; }

// The item of code in the record just opened; null when absent.
const FieldValue* InRecord(cClientDoc* doc, uint16_t code) {
  // Each lookup restarts within the group, so callers may ask for codes in any order. The pointer
  // is the document's current item: read it before the next lookup.
  return doc->FindField(code, kFindRestart | kFindInGroup) ? doc->CurrentItem() : nullptr;
}

// The name of a farm location in the year's choice texts, at most 16
// characters; empty when the texts have none.  The text is owned here and
// freed once.
std::string LocationName(uint32_t taxYear, int32_t code) {
  std::unique_ptr<cEnumTexts> own;
  cEnumTexts* texts = CurrentEnumTexts;
  // The texts already loaded are used when there are any. Otherwise a temporary set for the tax
  // year is built, and own keeps it alive until the name has been copied into out.
  if (!texts) {
    own = std::make_unique<cEnumTexts>(static_cast<int32_t>(taxYear));
    texts = own.get();
  }
  const std::unique_ptr<char, decltype(&std::free)> name(
      texts->GetText(kListLocations, static_cast<uint32_t>(code), kLocationNameSize, 0), &std::free);
  std::string out = name ? name.get() : "";
  if (out.size() > kLocationNameSize) out.resize(kLocationNameSize);
  return out;
}

// An empty result, when no slot holds this context, leaves field 110 unwritten.
const char* StatusChangeDate(const cClientCtx* ctx) {
  for (const PersonRecord& p : PersonSlots)
    if (p.clientCtx == ctx) return p.statusChangeDateText;
  return "";
}

}  // namespace

// Print and filing share one pass over the same items, so both show the same answers. The document
// must stand on the statement's section, and every record lookup below is followed by a Seek back
// to where the record was found.
void WriteCaisParticipant(cStatementSet* set, uint32_t flags, int32_t farmProvince, int32_t statementIndex) {
  cClientDoc* doc = DocumentOf(set);
  cClientCtx* ctx = set ? set->context : nullptr;
  if (!doc || !ctx) return;
  const bool t1273 = IsT1273Type(CaisStatementType(set, statementIndex));
  cFormWriter* w = (flags & kCaisPrint) ? WriterOf(set) : nullptr;
  // Only a T1273 has filing segments here, so a filing call for a T1163 ends at the next test.
  const bool filing = (flags & kCaisFile) != 0 && t1273;
  if (!w && !filing) return;

  // This lambda and mark do nothing without a writer, so the code below tests only for filing.
  auto text = [w](uint16_t field, const std::string& t) {
    if (w && !t.empty()) w->PutText(field, t.c_str(), static_cast<uint32_t>(t.size()));
  };
  auto mark = [w](uint16_t field) {
    if (w) w->PutMark(field);
  };
  CaisSegments segments;

  // Contact numbers.
  if (t1273) {
    // Field 17 differs by form: the fax number text on a T1273, the phone text on a T1163. Field
    // 16 likewise holds the evening phone or the office phone.
    text(15, ClientText(doc, kTextPhoneDays));
    text(16, ClientText(doc, kTextPhoneEvenings));
    text(17, ClientText(doc, kTextFaxNumber));
  } else {
    text(16, ClientText(doc, kTextPhoneOffice));
    text(17, ClientText(doc, kTextPhone));
  }
  text(18, ClientText(doc, kTextFax));
  if (filing) {
    segments.Segment(kSegFGS, {"PP"});
    // One buffer serves both numbers: the first segment's text is built from it before the second
    // call overwrites it. A number without digits yields no segment.
    char digits[kPhoneDigitsSize + 8];
    segments.Text("EPN", KeepDigits(digits, sizeof digits, ClientText(doc, kTextPhoneEvenings).c_str()));
    segments.Text("CFN", KeepDigits(digits, sizeof digits, ClientText(doc, kTextFaxNumber).c_str()));
  }

  // Participant and contact person.
  if (w) {
    std::string first = ClientText(doc, kTextFirstName);
    if (ctx->statusChanged) {
      // The print markup's own delimiter may not come from the name.
      std::string kept;
      for (char c : first)
        if (c != '~') kept.push_back(c);
      // The markup is written even when the name is empty. A name "A~B" becomes "~DWA AB".
      first = "~DWA " + kept;
    }
    text(11, first);
    text(29, ClientText(doc, kTextLastName));
    text(31, ClientText(doc, kTextSin));
    // Only the answer 2 leads to the contact record. Field 35 is then marked even if no contact
    // name is found; any other answer, or none, marks 36.
    if (stmtread::First(doc, kVarNewContact) && doc->CurrentItem()->integer == kNewContact) {
      if (stmtread::First(doc, kVarContactName)) {
        // The lookups in the record move the document, so its position is kept here for the Seek
        // below.
        const uint32_t at = doc->LastItemPosition();
        // The T1273 has the contact's name and first name in fields 21 and 20, the T1163 one
        // lower, in 20 and 19. The remaining contact fields are common to both forms.
        text(t1273 ? 21 : 20, ValueText(doc->CurrentItem()));
        if (doc->IsGroupStart()) {
          if (const FieldValue* v = InRecord(doc, kVarContactFirstName)) text(t1273 ? 20 : 19, ValueText(v));
          if (const FieldValue* v = InRecord(doc, kVarStreet)) text(22, ValueText(v));
          if (const FieldValue* v = InRecord(doc, kVarCity)) text(23, ValueText(v));
          // The sign is tested before the cast, since a negative code would turn into a huge
          // unsigned one. It prints nothing instead.
          if (const FieldValue* v = InRecord(doc, kVarProvince))
            text(24, v->integer >= 0 ? ProvinceAbbrev(static_cast<uint32_t>(v->integer)) : "");
          if (const FieldValue* v = InRecord(doc, kVarPostCode)) text(25, ValueText(v));
          if (const FieldValue* v = InRecord(doc, kVarPhoneNum)) text(26, ValueText(v));
          if (const FieldValue* v = InRecord(doc, kVarFaxNum)) text(28, ValueText(v));
        }
        doc->Seek(at);
      }
      mark(35);
    } else {
      mark(36);
    }
  }

  // The identification record.
  const bool identified = stmtread::First(doc, kVarBusinessId);
  // The result is used again at the end, where the farm province is printed only for an identified
  // statement.
  if (identified) {
    const uint32_t at = doc->LastItemPosition();
    // Without a group there is nothing to look up, and the print part falls back to the default
    // identifier alone.
    const bool record = doc->IsGroupStart();
    if (w) {
      const FieldValue* pin = record ? InRecord(doc, kVarCaisPin) : nullptr;
      const std::string pinText = pin ? ValueText(pin) : "";
      // The field is never left blank on an identified statement: a missing or empty identifier
      // prints as eight zeros.
      text(30, pinText.empty() ? "00000000" : pinText);
      if (const FieldValue* v = record ? InRecord(doc, kVarNaics) : nullptr) {
        char naics[16];
        // Codes are padded to six digits, so 1110 prints as 001110.
        std::snprintf(naics, sizeof naics, "%06d", v->integer);
        text(32, naics);
      }
      if (const FieldValue* v = record ? InRecord(doc, kVarFarmOpening) : nullptr) {
        // Only a valid opening date gives years of farming.
        const std::string opening = ValueText(v);
        const DateValue date = DateValue::FromText(opening.c_str());
        if (date.IsValid()) {
          // Both the opening year and the tax year count: opening in 2005 gives 6 for tax year
          // 2010. An opening after the tax year gives zero or less and is not printed.
          const int32_t years = static_cast<int32_t>(ctx->taxYear) - static_cast<int32_t>(date.year) + 1;
          if (years > 0) PutCaisInt(w, 90, years);
        }
      }
    }

    if (t1273 && record) {
      // Public office and compliance.
      if (const FieldValue* office = InRecord(doc, kVarPublicOffice)) {
        // Compliance is looked up only after a yes. Any other answer files FPO 2 with CCI 0, and a
        // missing answer writes nothing at all.
        if (office->integer == kYes) {
          mark(50);
          if (filing) segments.Integer("FPO", 1);
          if (const FieldValue* compliance = InRecord(doc, kVarCompliance)) {
            mark(compliance->integer == kYes ? 60 : 61);
            if (filing) segments.Integer("CCI", compliance->integer);
          }
        } else {
          mark(51);
          if (filing) {
            segments.Integer("FPO", 2);
            segments.Integer("CCI", 0);
          }
        }
      }
      // Farm location.
      if (const FieldValue* location = InRecord(doc, kVarFarmLocation)) {
        const int32_t code = location->integer;
        // A code absent from the location table is neither printed nor filed.
        if (FindCodeFlags(code, CaisLocationCodes, CaisLocationCodeCount, kCaisAnyList)) {
          if (w) {
            w->PutCoded(70, kListLocations, static_cast<uint16_t>(code));
            // The last three digits of the code make the second part: a code 2045 prints 45 here
            // and files "045" below.
            PutCaisInt(w, 71, code % 1000);
          }
          if (filing) {
            segments.Text("DCN", LocationName(ctx->taxYear, code));
            char remainder[16] = "";
            // A code ending in 000 leaves the remainder empty. The DCR segment is still filed,
            // because Text is called with always set.
            if (code % 1000 != 0) std::snprintf(remainder, sizeof remainder, "%03u", static_cast<unsigned>(code % 1000));
            segments.Text("DCR", remainder, true);
          }
        }
      }
      // Legal land description: LLQ, LLS, LLT, LLR, LLM.
      for (int i = 0; i < 5; ++i) {
        // A missing part is skipped, while a part that is present but empty is still filed with an
        // empty text.
        const FieldValue* v = InRecord(doc, kVarLand[i]);
        if (!v) continue;
        const std::string land = ValueText(v);
        text(static_cast<uint16_t>(72 + i), land);
        if (filing) {
          std::string code = "LL ";
          // The index picks both the print field and the last letter of the code: 0 gives field 72
          // and LLQ, 4 gives field 76 and LLM.
          code[2] = "QSTRM"[i];
          segments.Text(code, land, true);
        }
      }
      // Combined operation.
      if (const FieldValue* v = InRecord(doc, kVarOperCombined)) {
        // The print has one mark for yes and one for everything else, but the segment carries the
        // answer as stored.
        mark(v->integer == kYes ? 83 : 84);
        if (filing) segments.Integer("OCA", v->integer);
      }
      if (const FieldValue* v = InRecord(doc, kVarCombinedLastYear)) {
        mark(v->integer == kYes ? 85 : 86);
        if (filing) segments.Integer("CCL", v->integer);
      }
      // Kinds of submitter.
      bool otherFiled = false;
      // The item may occur several times, once for each kind of submitter, so the search restarts
      // once and then moves on to the next.
      for (int32_t mode = kFindRestart | kFindInGroup; doc->FindField(kVarSubmitting, mode);
           mode = kFindNext | kFindInGroup) {
        const FieldValue* v = doc->CurrentItem();
        if (v->integer >= 1 && v->integer <= 5) {
          // Kind 3, for example, marks field 93 and files REC. The other kind, 6, marks 97 rather
          // than 96, and values outside 1 to 6 are ignored.
          mark(static_cast<uint16_t>(90 + v->integer));
          if (filing) segments.Integer(kSubmitterCodes[v->integer - 1], 1);
        } else if (v->integer == kSubmittingOther) {
          const std::string description = DescriptionOf(*v);
          mark(97);
          text(98, description);
          // OTH and OTX are filed once, from the first such item, though each one is printed.
          if (filing && !otherFiled) {
            otherFiled = true;
            segments.Integer("OTH", 1);
            segments.Text("OTX", description);
          }
        }
      }
    }
    doc->Seek(at);
  }

  // Closing fields.
  if (w) {
    if (identified) w->PutCoded(81, kListProvinces, static_cast<uint16_t>(farmProvince));
    bool firstLast = false;
    // One item with the value 2 is enough to mark 241, wherever it stands in the section.
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarFirstLast, mode);
         mode = kFindNext | kFindInSection)
      if (doc->CurrentItem()->integer == 2) firstLast = true;
    mark(firstLast ? 241 : 240);
    text(110, StatusChangeDate(ctx));
  }
}
