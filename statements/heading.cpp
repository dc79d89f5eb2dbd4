/*
 * Begins a page for a business statement and fills in its head, and lists the statement's partners
 * with their part of an amount. For the head, a small record of form text, page code and marks is
 * chosen first, from the output flags, the context's Quebec mode and the statement type; the
 * writing steps then follow that record, with the page begun before its fields. The partner list
 * walks the document's partner entries, steps into an entry's group for the address and returns to
 * the entry before going on. Both take their writer from the set and write nothing without one.
 */
#include "statements/heading.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "statements/docentries.h"
#include "statements/netincome.h"

namespace {

// ChooseForm tests the two page flags together before the summary flag, so output 0x48 gives a
// statement form and not the summary.
constexpr uint32_t kOutFederalPage = 0x02;
constexpr uint32_t kOutQuebecPage = 0x08;
constexpr uint32_t kOutQuebecSummary = 0x40;

constexpr int32_t kErrorNoStatementForm = 504;
constexpr int kFormCountT1175 = 52;  // form counter of the program farming form
// Rows of the situations counter table.
constexpr int32_t kCountFormTp128 = 47;
constexpr int32_t kCountFormTp80 = 54;
constexpr int32_t kCountFormTp1Y = 59;

constexpr uint16_t kFieldCertification = 7000;
constexpr uint16_t kFieldTaxYear = 1000;
constexpr uint16_t kFieldTitle = 65001;
constexpr uint16_t kFieldNameAndYearEnd = 9980;
// Counted without the terminating null, for which the buffer in Title has one more place.
constexpr size_t kTitleWidth = 30;
// A share from here up counts as whole, so a sum of fractions that ends just under 1.0 brings no
// share marks.
constexpr double kWholeShare = 0.999999;

// These two are indexes into the document's PersonIntegers, not field codes.
constexpr int kClientCodeBankruptcy = 3;
constexpr int kClientCodeProvince = 37;

// Partner list.
constexpr uint16_t kVarBusPartner = 12302;
constexpr uint16_t kVarFirstName = 13960;
constexpr uint16_t kVarStreet = 11029;
constexpr uint16_t kVarCity = 11030;
constexpr uint16_t kVarProvince = 11031;
constexpr uint16_t kVarPostCode = 11032;
constexpr uint32_t kPartnerGroup = 2050;
constexpr uint16_t kPartnerName = 9201;
constexpr uint16_t kPartnerAddress = 9202;
constexpr uint16_t kPartnerAmount = 9203;
// The share of a grouped partner goes to 7204, not to a field of the 9201
// to 9203 row; the form reads it there.
constexpr uint16_t kPartnerShare = 7204;
constexpr uint16_t kPartnerLine = 4701;
constexpr uint16_t kPartnerLineAmount = 470;
constexpr uint16_t kPartnerLineShare = 471;
constexpr int kMostListedPartners = 4;

// A missing set or context reads as the federal figures.
bool SecondValues(const cStatementSet* set) { return set && set->context && set->context->quebecMode != 0; }

void Count(cStatementSet* set, int32_t row) {
  if (set && set->context) set->context->AddCount(kCounterSituations, row);
}

void RaiseFormCount(cStatementSet* set, int counter) {
  if (!set || !set->context || !set->context->keyArea) return;
  uint8_t* area = set->context->keyArea;
  // The counter number is turned into a byte offset, so counter 52 is read and written at offset
  // 208.
  SetKeyWord(area, 4 * counter, KeyWord(area, 4 * counter) + 1);
}

struct Heading {
  const char* form = nullptr;  // null: no form text, so no title
  // Stays empty when no form is chosen, which the caller takes as the sign to begin no page.
  const char* page = "";
  bool statementForm = false;  // a statement's own form (its name line 9980)
  bool quebecFarmOrFish = false;
  bool certification = false;
  bool shareMarks = false;
};

// Besides choosing, this raises the form counters, so it has to be called just once for a page.
// The caller runs it before looking at its writer, so a form is counted even when there is no
// writer.
Heading ChooseForm(cStatementSet* set, int32_t type, uint32_t output) {
  Heading h;
  if (output & (kOutFederalPage | kOutQuebecPage)) {
    h.statementForm = true;
    // The choice between the two sets of forms goes by the context's mode, not by which of the two
    // page flags is set.
    if (!SecondValues(set)) {
      switch (type) {
        case 2: h.form = "T2032"; h.page = "S28"; break;
        case 4: h.form = "T2121"; h.page = "S55"; break;
        case 5: case 8: h.form = "T2042"; h.page = "S66"; break;
        case 7: h.form = "T776"; h.page = "S23"; break;
        // These four types have a form of their own here, while the Quebec branch puts them with
        // types 5 and 8.
        case 17: case 18: case 23: case 24:
          h.form = "T1175"; h.page = "SN7";
          RaiseFormCount(set, kFormCountT1175);
          break;
        default: h.form = "T2124"; h.page = "S26"; break;
      }
    } else {
      switch (type) {
        case 4: h.form = "T2121(Q)"; h.page = "A82"; h.quebecFarmOrFish = true; break;
        case 5: case 8: case 17: case 18: case 23: case 24:
          h.form = "T2042(Q)"; h.page = "A83"; h.quebecFarmOrFish = true;
          break;
        case 7:
          h.form = "TP-128"; h.page = "A94"; h.certification = true;
          Count(set, kCountFormTp128);
          break;
        default:
          h.form = "TP80"; h.page = "A95"; h.shareMarks = true;
          Count(set, kCountFormTp80);
          break;
      }
    }
  } else if (output & kOutQuebecSummary) {
    // The Quebec summary of statements: its title, but not a statement
    // form, so no name line.
    h.form = "TP-1.Y";
    h.page = "K05";
    h.certification = true;
    Count(set, kCountFormTp1Y);
  } else {
    GetErrorLog()->LogNumber(kErrorNoStatementForm);
  }
  return h;
}

// The page title: form and name within 30 characters, and the year end in
// parentheses unless the year ends on 31 December.
std::string Title(const char* form, const char* name, const char* yearEnd) {
  const int formLength = static_cast<int>(std::strlen(form));
  // Only the first five characters are compared, so a date with the year behind it also counts as
  // 31 December.
  const bool december = std::strncmp(yearEnd, "31/12", 5) == 0 || std::strncmp(yearEnd, "31-12", 5) == 0;
  char title[kTitleWidth + 1];
  if (december) {
    // The blank leaves 29 characters for form and name: T2124 takes 5, so the name gets 24. The
    // floor at 0 matters because printf treats a negative precision as none given and would print
    // the whole name.
    const int room = 29 - formLength > 0 ? 29 - formLength : 0;
    std::snprintf(title, sizeof title, "%s %.*s", form, room, name);
  } else {
    // The second blank, the parentheses and five characters of date take 8 more, so after T2124
    // the name gets 16: 5 + 1 + 16 + 8 = 30.
    const int room = 21 - formLength > 0 ? 21 - formLength : 0;
    std::snprintf(title, sizeof title, "%s %.*s (%.5s)", form, room, name, yearEnd);
  }
  return title;
}

// The companion text (partner's name) of the current entry.
std::string Companion(const FieldValue* v) {
  // The text ends at its first null or at companionLength, whichever comes first.
  return v->companion ? std::string(v->companion, strnlen(v->companion, v->companionLength)) : std::string();
}

struct PartnerAddress {
  std::string firstName, street, city, postCode;
  int32_t province = 0;
};

// Reads the partner's group, which follows its entry, and comes back to the
// entry so that the walk of the entries goes on.
PartnerAddress ReadPartnerGroup(cClientDocBase* doc) {
  PartnerAddress a;
  // Kept before the searches below, which move the document away from the entry.
  const uint32_t at = doc->LastItemPosition();
  if (doc->IsGroupStart()) {
    auto text = [doc](uint16_t code) {
      // Each search restarts within the group, so the order of the fields there does not matter;
      // an absent field gives an empty text.
      if (!doc->FindField(code, kFindRestart | kFindInGroup)) return std::string();
      const FieldValue* v = doc->CurrentItem();
      return v->value ? std::string(v->value, v->valueTextLength) : std::string();
    };
    a.firstName = text(kVarFirstName);
    a.street = text(kVarStreet);
    a.city = text(kVarCity);
    if (doc->FindField(kVarProvince, kFindRestart | kFindInGroup)) a.province = doc->CurrentItem()->integer;
    a.postCode = text(kVarPostCode);
  }
  doc->Seek(at);
  // A partner without a group, or with no province in it, gets the client's own province.
  if (a.province == 0 && doc->PersonIntegers()) a.province = doc->PersonIntegers()[kClientCodeProvince];
  return a;
}

}  // namespace

void WriteStatementHeading(cStatementSet* set, int32_t type, const char* name, uint32_t output, double share,
                           const char* yearEnd, uint8_t pageIndex) {
  cFormWriter* writer = WriterOf(set);
  // strlen and std::string further down may not be given a null pointer.
  if (!name) name = "";
  if (!yearEnd) yearEnd = "";
  const Heading h = ChooseForm(set, type, output);
  // Without a page code no page is begun (error 504 is logged).
  if (!writer || !h.page[0]) return;
  writer->BeginPage(h.page, pageIndex, 0);
  if (h.certification) PutCertificationField(writer, kFieldCertification, 1);

  // From here the set's context must exist; only its document and the person integers may be
  // missing.
  cClientCtx* ctx = set->context;
  const bool bankrupt = ctx->document && ctx->document->PersonIntegers() &&
                        ctx->document->PersonIntegers()[kClientCodeBankruptcy] != 0;
  if (YearParams.YearSupported == 0 && (bankrupt || ctx->statusChanged) && (output & kOutQuebecSummary))
    writer->PutInt(kFieldTaxYear, static_cast<int32_t>(ctx->taxYear));

  if (h.form) writer->PutText(kFieldTitle, Title(h.form, name, yearEnd).c_str(), 0);
  if (h.quebecFarmOrFish) {
    // The cast is needed because 0xF7 does not fit a signed char, and a braced initialiser refuses
    // a narrowing constant.
    static const char kMark[] = {static_cast<char>(0xF7), '/', 'Q', '2', '\0'};
    writer->PutCode(9991, "VW");
    writer->PutCode(9991, "H9");
    writer->PutText(9991, kMark, 0);
    writer->PutCode(9993, "34");
    writer->PutCode(9994, "34");
  }
  // shareMarks follows the context's mode, so the page flag is tested as well. A share of 0.5 gets
  // the marks, one of 0.9999995 does not.
  if ((output & kOutQuebecPage) && h.shareMarks && share < kWholeShare) {
    writer->PutCode(9991, "WX");
    writer->PutCode(9992, "WW");
    writer->PutText(9993, FormatRate(share, 1), 0);
  }
  if (h.statementForm) {
    // Unlike the title, this line is not cut to a width here, and it shows the year end even when
    // that is 31 December.
    const std::string line = std::string(name) + ": " + yearEnd;
    writer->PutText(kFieldNameAndYearEnd, line.c_str(), 0);
  }
}

void WritePartnerList(cStatementSet* set, int64_t amount, int32_t groupMode) {
  cFormWriter* writer = WriterOf(set);
  cClientDocBase* doc = set && set->context ? set->context->document : nullptr;
  if (!writer || !doc) return;
  // The federal figures always list the partners in the group; the Quebec
  // figures only when the caller asks.
  const bool grouped = !SecondValues(set) || groupMode != 0;
  // The numbered fields hold four partners, so the count is checked before anything is written:
  // with five, none is listed rather than the first four.
  if (!grouped) {
    const uint8_t* counts = doc->SectionNumberCounts();
    const int partners = counts ? counts[0] : 0;
    if (partners < 1 || partners > kMostListedPartners) return;
  }
  if (grouped) writer->BeginGroup(kPartnerGroup);
  const int32_t base = set->work.quebecFieldBase;
  int listed = 0;
  // The first search restarts in the section and the later ones go on from the entry, which works
  // only because ReadPartnerGroup seeks back to it.
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarBusPartner, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    // Name and share are taken from v before ReadPartnerGroup, whose searches change the current
    // item.
    const std::string partner = Companion(v);
    // Held within 0 to 1: an entered 1.25 becomes 1 and -0.1 becomes 0.
    const double s = v->number >= 1.0 ? 1.0 : (v->number > 0.0 ? v->number : 0.0);
    const PartnerAddress a = ReadPartnerGroup(doc);
    const char* province = ProvinceAbbrev(static_cast<uint32_t>(a.province));
    const int64_t part = ApplyRate(amount, s);
    char text[256];
    if (grouped) {
      std::snprintf(text, sizeof text, "%.30s %.30s", a.firstName.c_str(), partner.c_str());
      writer->PutText(kPartnerName, text, 0);
      std::snprintf(text, sizeof text, "%.30s, %.30s (%s) %s", a.street.c_str(), a.city.c_str(), province,
                    a.postCode.c_str());
      writer->PutText(kPartnerAddress, text, 0);
      // A part of zero leaves the amount field out, but the share is still written.
      if (part != 0) writer->PutAmount(kPartnerAmount, part);
      writer->PutText(kPartnerShare, FormatRate(s, 0), 0);
    } else {
      // The second partner (listed is 1) has o = 2: text in 4703, amount in 472 and share in 473,
      // the last two moved up by the set's field base.
      const int o = 2 * listed;
      std::snprintf(text, sizeof text, "%.30s %.30s, %.30s, %.30s (%s) %s", a.firstName.c_str(), partner.c_str(),
                    a.street.c_str(), a.city.c_str(), province, a.postCode.c_str());
      writer->PutText(static_cast<uint16_t>(kPartnerLine + o), text, 0);
      if (part != 0) writer->PutAmount(static_cast<uint16_t>(kPartnerLineAmount + o + base), part);
      writer->PutText(static_cast<uint16_t>(kPartnerLineShare + o + base), FormatRate(s, 0), 0);
    }
    ++listed;
  }
  if (grouped) {
    // A group without partners still gets a name field, so it is not closed empty.
    if (listed == 0) writer->PutText(kPartnerName, "\x7F", 0);
    writer->EndGroup(kPartnerGroup);
  }
}

void PutCertificationField(cFormWriter*, uint16_t field, int32_t jurisdiction) {
  PutCertificationNumber(field, jurisdiction);
}
