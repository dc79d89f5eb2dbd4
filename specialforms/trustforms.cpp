// Forms T1141 and T1142 on the non-resident trusts of section 125.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/adjustments.h"
#include "specialforms/sectionentries.h"

namespace {

constexpr int32_t kTrustSection = 125;
constexpr uint16_t kVarForeignInfo = 13552;  // Foreign-Info (list 187)
constexpr uint16_t kVarNonResTrust = 14027;  // NonRes-Trust: the trust's name
constexpr uint16_t kVarResidenceNt = 14104;  // Residence.nt
constexpr uint16_t kVarCountryLaw = 14405;   // CountryLaw
constexpr uint16_t kVarTrustReturn = 14100;  // TrustReturn (yes/no)
constexpr uint16_t kVarTransferTr = 14121;   // Transfer.tr (yes/no)
constexpr uint16_t kVarTransferYear = 14113;  // TransferYear
// Trustee.nt entries and their group (section 120).
constexpr uint16_t kVarTrusteeNt = 14021;
constexpr uint16_t kVarStreetNt = 14023;
constexpr uint16_t kVarCareOfNt = 14022;
constexpr uint16_t kVarCityNt = 14024;
constexpr uint16_t kVarCountryNt = 14026;
constexpr uint16_t kVarPostCodeNt = 14025;
constexpr uint16_t kVarPhoneNumNt = 14103;
// TrustParty entries (list 101) and their group (section 126).
constexpr uint16_t kVarTrustParty = 14106;
constexpr uint16_t kVarNameTr = 14107;
constexpr uint16_t kVarStreetTr = 14108;
constexpr uint16_t kVarCareOfTr = 14112;
constexpr uint16_t kVarCityTr = 14109;
constexpr uint16_t kVarCountryTr = 14111;
constexpr uint16_t kVarPostCodeTr = 14110;
// Trust-Trans entries (list 188) and their group (section 121).
constexpr uint16_t kVarTrustTrans = 14114;
constexpr uint16_t kVarNameTu = 14115;
constexpr uint16_t kVarStreetTu = 14116;
constexpr uint16_t kVarCityTu = 14117;
constexpr uint16_t kVarCountryTu = 14119;
constexpr uint16_t kVarPostCodeTu = 14118;
constexpr uint16_t kVarDescriptTu = 14120;
constexpr uint16_t kVarTransYear = 14126;
constexpr uint16_t kVarAmountTu = 14122;
// Distrib.nt entries (list 190) and their group (section 123).
constexpr uint16_t kVarDistribNt = 13874;
constexpr uint16_t kVarAmountNt = 14014;
constexpr uint16_t kVarDescrProp = 14015;
constexpr uint16_t kVarFmvProp = 14016;
constexpr uint16_t kVarReceiptNt = 14017;  // list 191
// Debt.nt entries and their group (section 124).
constexpr uint16_t kVarDebtNt = 13875;
constexpr uint16_t kVarDateNt = 14018;
constexpr uint16_t kVarUnpaidYe = 14019;  // amount with code 1 or 2
constexpr uint16_t kVarIntRateNt = 14020;
constexpr uint16_t kVarIntPaidNt = 13922;

// Foreign-Info values.
constexpr int32_t kT1141Trust = 3;
constexpr int32_t kT1142Trust = 4;
// Distrib.nt values.
constexpr int32_t kAmountDistributed = 1;
constexpr int32_t kPropertyDistributed = 2;
constexpr int32_t kYes = 1;
constexpr int32_t kNo = 2;
constexpr uint32_t kProvinceAbroad = 17;
constexpr uint16_t kListProvinces = 1;
constexpr uint16_t kListYesNo = 9;
// The trust's name shown in a page's caption is cut to this length.
constexpr int kCaptionNameLength = 30;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// The whole text of the item read last under field.
void PutItemText(uint16_t field) {
  char text[kFieldTextCopy];
  CopyItemText(text, sizeof text);
  PutText(field, text);
}

// On success the entry found stays in CurrentField, and the callers read it from there; no other
// read may come between.
bool SectionField(uint16_t code) { return GetField(Slot(), code, kFieldRestart | kFieldInSection) != 0; }

// The text of code in the marked group under field; nothing when absent.
void PutGroupText(uint16_t field, uint16_t code) {
  // Depends on a successful MarkGroup for the entry being written; the read looks only in that
  // group.
  if (GetField(Slot(), code, kFieldRestart | kFieldInGroup) != 0) PutItemText(field);
}

void PutGroupAmount(uint16_t field, uint16_t code) {
  if (GetField(Slot(), code, kFieldRestart | kFieldInGroup) != 0) PutAmount(field, CurrentField.amount);
}

// A yes/no answer of the instance as one of two marks.
void PutYesNoMark(uint16_t code, uint16_t yesField, uint16_t noField) {
  // An unanswered question marks neither field. An answer that is there marks one of them, with
  // whatever is not kYes counted as no.
  if (!SectionField(code)) return;
  PutMark(CurrentField.integer == kYes ? yesField : noField);
}

// The pages of the trusts of kind in section 125, the trust name in
// name: fn(page number, name) writes one.
template <typename Fn>
void ForEachTrust(int32_t kind, Fn fn) {
  const int32_t slot = Slot();
  SectionCtxGuard keepReading;
  // Counts only the trusts that get a page, so skipped instances leave no gap in the numbers,
  // which start at 0 for each call.
  uint8_t page = 0;
  for (int32_t mode = kSectionFirst; GetSection(slot, kTrustSection, mode); mode = kSectionNext) {
    if (!SectionField(kVarForeignInfo) || CurrentField.integer != kind) continue;
    if (!SectionField(kVarNonResTrust)) continue;
    char name[kFieldTextCopy];
    CopyItemText(name, sizeof name);
    if (name[0] == 0) continue;
    // The trust's section stays loaded while fn runs, and the section reads in fn rely on that.
    // name is a buffer of this pass, so fn must not keep the pointer.
    fn(page++, name);
  }
}

void PutCaption(const char* form, const char* name) {
  char caption[64];
  std::snprintf(caption, sizeof caption, "%s - %.*s", form, kCaptionNameLength, name);
  PutText(65001, caption);
}

// The person's identification under the fields first name, last name,
// SIN, street, city, province and postal code.
void PutIdentification(const PersonRecord& p) {
  PutText(100, p.IdTexts[kIdTextFirstName]);
  PutText(102, p.IdTexts[kIdTextLastName]);
  PutText(230, p.IdTexts[kIdTextSin]);
  PutText(110, p.IdTexts[kIdTextStreet]);
  PutText(120, p.IdTexts[kIdTextCity]);
  const uint32_t province = p.IdNumbers[kIdValueProvince];
  // This value puts the country text in the province field; a province of 0 leaves the field out.
  if (province == kProvinceAbroad)
    PutText(125, p.IdTexts[kIdTextCountry]);
  else if (province != 0)
    PutCodedValue(125, kListProvinces, static_cast<uint16_t>(province));
  PutText(130, p.IdTexts[kIdTextPostCode]);
}

void PutSignature(uint16_t group, const PersonRecord& p) {
  BeginGroup(group);
  char name[2 * kFieldTextCopy + 2];
  const char* first = p.IdTexts[kIdTextFirstName];
  const char* last = p.IdTexts[kIdTextLastName];
  // A missing name is replaced by an empty string, since %s must not be given a null pointer.
  std::snprintf(name, sizeof name, "%s %s", first != nullptr ? first : "", last != nullptr ? last : "");
  PutText(500, name);
  PutText(502, p.IdTexts[kIdTextPhone]);
  PutText(503, p.IdTexts[kIdTextSignDate]);
  EndGroup(group);
}

// The trust's name under field 1, then each trustee's name and address
// (and telephone under phoneField when it is not 0).
void PutTrustees(uint16_t group, const char* name, uint16_t phoneField) {
  const int32_t slot = Slot();
  BeginGroup(group);
  PutText(1, name);
  ForEachSectionEntry(kVarTrusteeNt, [&] {
    // The trustee's name is the entry itself, so it is written before the group reads replace
    // CurrentField.
    PutItemText(2);
    // A trustee without a group keeps the name just written and gets no address; the return ends
    // this entry only and the loop goes on.
    if (!MarkGroup(slot)) return;
    PutGroupText(3, kVarStreetNt);
    PutGroupText(7, kVarCareOfNt);
    PutGroupText(4, kVarCityNt);
    PutGroupText(5, kVarCountryNt);
    PutGroupText(6, kVarPostCodeNt);
    if (phoneField != 0) PutGroupText(phoneField, kVarPhoneNumNt);
  });
  EndGroup(group);
}

}  // namespace

// The caller passes the fields in the order name, street, care of, city, country, postal code, so
// care of is third: {60, 61, 67, 62, 63, 64} puts it in field 67. A party whose group cannot be
// marked is left out altogether, name included, because the name is in the group too.
void WriteTrustPartyBlock(int32_t kind, const uint16_t (&fields)[6]) {
  const int32_t slot = Slot();
  ForEachSectionEntry(kVarTrustParty, [&] {
    if (CurrentField.integer != kind || !MarkGroup(slot)) return;
    PutGroupText(fields[0], kVarNameTr);
    PutGroupText(fields[1], kVarStreetTr);
    PutGroupText(fields[2], kVarCareOfTr);
    PutGroupText(fields[3], kVarCityTr);
    PutGroupText(fields[4], kVarCountryTr);
    PutGroupText(fields[5], kVarPostCodeTr);
  });
}

// Works like WriteTrustPartyBlock, but the field order is name, street, city, country, postal
// code, description, year and amount, with no care of. Only the last is written as an amount; the
// year goes out as text.
void WriteTrustTransferBlock(int32_t kind, const uint16_t (&fields)[8]) {
  const int32_t slot = Slot();
  ForEachSectionEntry(kVarTrustTrans, [&] {
    if (CurrentField.integer != kind || !MarkGroup(slot)) return;
    PutGroupText(fields[0], kVarNameTu);
    PutGroupText(fields[1], kVarStreetTu);
    PutGroupText(fields[2], kVarCityTu);
    PutGroupText(fields[3], kVarCountryTu);
    PutGroupText(fields[4], kVarPostCodeTu);
    PutGroupText(fields[5], kVarDescriptTu);
    PutGroupText(fields[6], kVarTransYear);
    PutGroupAmount(fields[7], kVarAmountTu);
  });
}

void WriteT1141() {
  PersonRecord& p = CurrentRecord();
  // Set even when no trust gets a page, and left at 0 afterwards.
  ReturnJurisdiction = 0;
  ForEachTrust(kT1141Trust, [&](uint8_t page, const char* name) {
    BeginPage("S73", page, 0);
    // The counts are raised once for each page and are not cleared here; TrustFormCount also takes
    // the pages of WriteT1142.
    p.T1141PageCount += 1;
    p.TrustFormCount += 1;
    p.results[kResT1141PageCount] += 1;
    PutCaption("T1141", name);
    BeginGroup(1000);
    PutIdentification(p);
    EndGroup(1000);
    BeginGroup(1001);
    PutYesNoMark(kVarTrustReturn, 140, 141);
    EndGroup(1001);
    PutTrustees(1011, name, 8);

    BeginGroup(1002);
    if (SectionField(kVarResidenceNt)) PutItemText(10);
    if (SectionField(kVarCountryLaw)) PutItemText(11);
    // Party kinds 1 and 2 share group 1002, while kinds 3 and 4 have a group each. Each call goes
    // through the trust's parties again and picks out its own kind.
    WriteTrustPartyBlock(1, {60, 61, 67, 62, 63, 64});
    WriteTrustPartyBlock(2, {70, 71, 77, 72, 73, 74});
    EndGroup(1002);
    BeginGroup(1003);
    WriteTrustPartyBlock(3, {80, 81, 87, 82, 83, 84});
    EndGroup(1003);
    BeginGroup(1004);
    WriteTrustPartyBlock(4, {90, 91, 97, 92, 93, 94});
    EndGroup(1004);

    BeginGroup(1005);
    PutYesNoMark(kVarTransferTr, 144, 145);
    if (SectionField(kVarTransferYear)) PutItemText(146);
    EndGroup(1005);
    // One row per transfer kind, in the field order of WriteTrustTransferBlock. The first row is
    // not a plain run: its amount goes to field 121.
    static constexpr uint16_t kTransferFields[4][8] = {{103, 104, 105, 106, 107, 108, 109, 121},
                                                       {200, 201, 202, 203, 204, 205, 206, 207},
                                                       {300, 301, 302, 303, 304, 305, 306, 307},
                                                       {400, 401, 402, 403, 404, 405, 406, 407}};
    for (int32_t kind = 1; kind <= 4; ++kind) {
      // Kind 1 gives group 1006 and kind 4 gives 1009. A group is opened and closed even when no
      // transfer of its kind exists.
      const uint16_t group = static_cast<uint16_t>(1005 + kind);
      BeginGroup(group);
      WriteTrustTransferBlock(kind, kTransferFields[kind - 1]);
      EndGroup(group);
    }
    PutEmptyGroup(1010);
    PutSignature(1013, p);
  });
}

void WriteT1142() {
  PersonRecord& p = CurrentRecord();
  const int32_t slot = Slot();
  ForEachTrust(kT1142Trust, [&](uint8_t page, const char* name) {
    BeginPage("S60", page, 0);
    p.T1142PageCount += 1;
    p.TrustFormCount += 1;
    PutCaption("T1142", name);
    BeginGroup(1001);
    PutIdentification(p);
    EndGroup(1001);
    PutTrustees(1002, name, 0);

    ForEachSectionEntry(kVarDistribNt, [&] {
      // Kept in a variable because the reads in the group replace CurrentField.
      const int32_t kind = CurrentField.integer;
      // Each distribution has a group 1003 of its own, closed even when it has no details, so
      // BeginGroup and EndGroup stay paired.
      BeginGroup(1003);
      if (MarkGroup(slot)) {
        if (kind == kAmountDistributed) {
          PutGroupAmount(300, kVarAmountNt);
        } else if (kind == kPropertyDistributed) {
          PutGroupText(301, kVarDescrProp);
          PutGroupAmount(302, kVarFmvProp);
        }
        // Goes through all receipt entries of the distribution, so a yes and a no together set
        // both marks.
        for (int32_t m = kFieldRestart | kFieldInGroup; GetField(slot, kVarReceiptNt, m) != 0;
             m = kFieldNext | kFieldInGroup) {
          if (CurrentField.integer == kYes) PutMark(304);
          if (CurrentField.integer == kNo) PutMark(305);
        }
      }
      EndGroup(1003);
    });

    ForEachSectionEntry(kVarDebtNt, [&] {
      // Saved first, because the date is read and written before the debt and replaces
      // CurrentField.
      const int64_t debt = CurrentField.amount;
      BeginGroup(1004);
      const bool details = MarkGroup(slot);
      if (details) PutGroupText(401, kVarDateNt);
      PutAmount(402, debt);
      if (details) {
        // The companion code is the index, so element 0 stays unused. Entries of 100.00 with code
        // 1, 50.00 with code 2 and 25.00 with code 1 give 125.00 in field 403 and 50.00 in field
        // 404; other codes are left out.
        int64_t unpaid[3] = {0, 0, 0};
        for (int32_t m = kFieldRestart | kFieldInGroup; GetField(slot, kVarUnpaidYe, m) != 0;
             m = kFieldNext | kFieldInGroup) {
          const int32_t code = CurrentField.companionChoice;
          if (code == 1 || code == 2) unpaid[code] += CurrentField.amount;
        }
        PutAmount(403, unpaid[1]);
        PutAmount(404, unpaid[2]);
        if (GetField(slot, kVarIntRateNt, kFieldRestart | kFieldInGroup) != 0 &&
            std::isfinite(CurrentField.number)) {
          char rate[48];
          // The rate is held as a fraction, so 0.05 is shown as 5.00%. A rate that is not finite
          // leaves the field out.
          std::snprintf(rate, sizeof rate, "%.2f%%", CurrentField.number * 100.0);
          PutText(405, rate);
        }
        if (GetField(slot, kVarIntPaidNt, kFieldRestart | kFieldInGroup) != 0)
          PutCodedValue(406, kListYesNo, static_cast<uint16_t>(CurrentField.integer));
      }
      EndGroup(1004);
    });
    PutSignature(1005, p);
  });
}
