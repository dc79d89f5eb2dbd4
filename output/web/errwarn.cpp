/*
 * Writes the web page that lists a family's errors, warnings, e-filing refusal reasons and net
 * refund. OutputWebErrWarn opens the output slot, has PageMembers line up the applicant, the
 * spouse and the dependants in one common form, and then writes the errors section before the
 * warnings section. That order matters, because the number of errors decides whether the warnings
 * part shows the introduction. Sections, headings and member tables are opened when their first
 * entry turns up, so the running section and block counters also tell what must be closed.
 */
#include "output/web/errwarn.h"

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/settings.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/web/messagetables.h"
#include "output/web/pagemarkup.h"
#include "output/web/webtext.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Rows with a meaning of their own on this page.
constexpr int32_t kErrorNoDataEntered = 19;       // no data entered at all: the one error shown
constexpr int32_t kErrorOldAgeSecurity = 36;      // quotes the computed pension
constexpr int32_t kWarningOldAgeSecurity = 73;    // quotes the computed pension
constexpr int32_t kWarningEstimatedIncome = 56;   // the spouse files no return for an estimated income

constexpr uint32_t kFilingChoiceKeepOutputs = 6;  // a filing choice under which errors do not refuse
// The e-filing channels whose federal refusal names the on-line service.
constexpr uint8_t kChannelOnlineA = 2;
constexpr uint8_t kChannelOnlineB = 4;
// Diagnostic modes that show the federal refusal blocks of every member.
constexpr int32_t kFirstRefusalMode = 7;
constexpr int32_t kLastRefusalMode = 10;

constexpr uint32_t kPageKey = 1;  // the page is stored once per request, under key 1
constexpr uint32_t kFixedMarkup = 1;  // member number given with markup that names no member

// The room a pension amount takes on the page.
constexpr int32_t kAmountTextSize = 50;

// ---- Markup ----

constexpr const char* kErrorsSectionOpen = "~VRESERR~URxxx~/U~YK";
constexpr const char* kWarningsSectionOpen = "~VRESWARN~URxxx~/U~YK";
constexpr const char* kIntroductionSection = "~VRESINTRO~/V";
constexpr const char* kSectionClose = "~/Y~/V";

constexpr const char* kRefundBoxOpen = "<table align=center><tr><td colspan=2>";
constexpr const char* kRefundBreak = "<br>";
constexpr const char* kRefundSpace = "<br>&nbsp;<br>&nbsp;<br>";
constexpr const char* kRefundBoxClose = "</td></tr></table>~/K";

// ---- Texts ----

constexpr BilingualText kErrorsHeading = {{
    "<br><div class=rsErrHead><em>&nbsp;Errors in input data&nbsp;</em> ~bn<b>No tax return was "
    "calculated</b>.</div>",
    "<br><div class=rsErrHead><em>&nbsp;Erreurs dans les donn\xE9" "es saisies&nbsp;</em> ~bn<b>Aucune "
    "d\xE9" "claration n'a \xE9t\xE9 calcul\xE9" "e</b>.</div>"}};
constexpr BilingualText kWarningsHeading = {{
    "<br><div class=rsWarHead><em>&nbsp;Warnings&nbsp;</em> ~bnPlease review the notes and warning messages "
    "below.</div>",
    "<br><div class=rsWarHead><em>&nbsp;Avertissements</em> ~bnVeuillez consulter les notes et messages "
    "d'avertissement ci-dessous.</div>"}};
constexpr BilingualText kIntroduction = {{
    "<div class=rsIntro><br>To make changes, click the <img class=gifFix src='../pic/~d/fix.gif'> symbol "
    "below, or click <a href='../frames.asp' target=top_main><img src='../pic/~d/onlyball.gif' "
    "border=0>&nbsp;<i>Interview</i></a> and select the relevant page in the navigation window on the "
    "left.&nbsp;When the changes have been made, click <img src='../pic/~d/onlyball.gif' "
    "border=0>&nbsp;<i>Results</i> to re-calculate.</div>",
    "<div class=rsIntro><br>Pour apporter des modifications, cliquez sur le symbole <img class=gifFix "
    "src='../pic/~d/fix.gif'> ci-dessous ou cliquez sur <a href='../frames.asp' target=top_main><img "
    "src='../pic/~d/onlyball.gif' border=0>&nbsp;<i>Entrevue</i></a> et choisissez la page pertinente dans la "
    "fen\xEAtre de navigation de gauche.&nbsp;Lorsque vous aurez termin\xE9, cliquez sur <img "
    "src='../pic/~d/onlyball.gif' border=0>&nbsp;<i>R\xE9sultats</i> pour recalculer.</div>"}};
// The %s places take first and last name, in that order. French literals are split after an escape
// when a letter from a to f follows, as in \xE9 and es here: a hex escape takes in every hex digit
// behind it, so joined they would read as \xE9e.
constexpr BilingualText kErrorsTitle = {{
    "<a href='../help/hlp_errors.htm' target=new_window><img class=bullicon "
    "src='../pic/~d/error.gif'></a>&nbsp;&nbsp;There are errors or omissions in the data of <b>%s %s</b>.",
    "<a href='../help/hlp_errors.htm' target=new_window><img class=bullicon "
    "src='../pic/~d/error.gif'></a>&nbsp;&nbsp;Des erreurs ou omissions ont \xE9t\xE9 d\xE9tect\xE9" "es dans "
    "les donn\xE9" "es de <b>%s %s</b>."}};
constexpr BilingualText kWarningsTitle = {{
    "<a href='../help/hlp_errors.htm' target=new_window>~bn<img class=bullicon "
    "src='../pic/~d/warning.gif'></a>&nbsp;&nbsp;These warning notes relate to <b>%s %s</b>.~bn",
    "<a href='../help/hlp_errors.htm' target=new_window>~bn<img class=bullicon "
    "src='../pic/~d/warning.gif'></a>&nbsp;&nbsp;Ces notes d'avertissement concernent <b>%s %s</b>.~bn"}};
// The three refusal titles take the same two arguments, so that WriteWarningsSection can pick one
// of them and fill it in a single call.
constexpr BilingualText kRefusalTitleFederal = {{
    "<div class=TXmes>~bn<img height=20 src='../pic/~d/netfile.gif'> <b>%s %s.</b> You cannot currently "
    "NetFile your <b>federal return</b>. Please review the following reasons, and make corrections where "
    "possible:-</div>",
    "<div class=TXmes>~bn<img height=20 src='../pic/~d/netfile.gif'> <b>%s %s.</b> Vous ne pouvez pas "
    "soumettre votre <b>d\xE9" "claration f\xE9" "d\xE9rale</b> via Imp\xF4tNet \xE0 ce stade. Parcourez les "
    "raisons suivantes et effectuez les corrections requises, si possible:</div>"}};
constexpr BilingualText kRefusalTitleOnline = {{
    "<div class=TXmes>~bn<img height=20 src='../pic/~d/efile.gif'> <b>%s %s.</b> You cannot currently NetFile "
    "your <b>federal return</b> using Efile On-Line. Please review the following reasons, and make corrections "
    "where possible:-</div>",
    "<div class=TXmes>~bn<img height=20 src='../pic/~d/efile.gif'> <b>%s %s.</b> Vous ne pouvez pas soumettre "
    "votre <b>d\xE9" "claration f\xE9" "d\xE9rale</b> en utilisant la TED en direct via Imp\xF4tNet \xE0 ce "
    "stade. Parcourez les raisons suivantes et effectuez les corrections requises, si possible:</div>"}};
constexpr BilingualText kRefusalTitleQuebec = {{
    "<div class=TXmes>~bn<img height=20 src='../pic/~d/netfileQ.gif'> <b>%s %s.</b> You cannot currently "
    "NetFile your <b>Quebec return</b>. Please review the following reasons, and make corrections where "
    "possible:-</div>",
    "<div class=TXmes>~bn<img height=20 src='../pic/~d/netfileQ.gif'> <b>%s %s.</b> Vous ne pouvez pas "
    "soumettre votre <b>d\xE9" "claration du Qu\xE9" "bec</b> via Imp\xF4tNet \xE0 ce stade. Parcourez les "
    "raisons suivantes et effectuez les corrections requises, si possible:</div>"}};

// The last div opened here is closed by kRefundSeeSummary. The two must be written as a pair, with
// kRefundTotalLine between them.
constexpr BilingualText kRefundLine = {{
    "<div class=RefundTxt1><img class=gifRefund src='../pic/~d/refund.gif'><em>&nbsp;&nbsp;&nbsp;Your net "
    "refund is . . . %s.&nbsp;&nbsp;&nbsp;<img class=gifRefund src='../pic/~d/refund.gif'></em></div><div "
    "class=RefundTxt2>",
    "<div class=RefundTxt1><img class=gifRefund src='../pic/~d/refund.gif'><em>&nbsp;&nbsp;&nbsp;Votre "
    "remboursement net est de . . . %s.&nbsp;&nbsp;&nbsp;<img class=gifRefund "
    "src='../pic/~d/refund.gif'></em></div><div class=RefundTxt2>"}};
// The first %s names the returns and may be empty, the second says for whom. The inserted texts
// bring their own leading blank, so an empty one leaves no double space: "This is the total refund
// for you, net of any amounts to pay."
constexpr BilingualText kRefundTotalLine = {{
    "This is the total refund%s%s, net of any amounts to pay.&nbsp;",
    "Ceci est le remboursement total%s%s, net de tout montant \xE0 verser.&nbsp;"}};
constexpr BilingualText kRefundBothReturns = {{" (federal and Quebec)", " (f\xE9" "d\xE9ral et du Qu\xE9" "bec)"}};
constexpr BilingualText kRefundForYou = {{" for you", " pour vous"}};
constexpr BilingualText kRefundForCouple = {{" <b>for you and your spouse</b>", " <b>pour vous et votre conjoint</b>"}};
constexpr BilingualText kRefundForFamily = {
    {" <b>for all members of this family</b>", " <b>pour tous les membres de cette famille</b>"}};
constexpr BilingualText kRefundSeeSummary = {{
    "Please see the summary of the tax return below for details.</div>",
    "Veuillez consulter le sommaire de la d\xE9" "claration de revenus ci-dessous pour des d\xE9tails.</div>"}};

// ---- The family as the page walks it ----

struct PageMember {
  uint32_t number;        // key of the member's records, and the member of its edit links
  std::string firstName;  // escaped for the page (or the spouse text)
  std::string lastName;   // escaped for the page
  // This and the next two pointers lead into the person's slot or member block; nothing is copied.
  // A PageMember is therefore good only while those records stay in place.
  const int32_t* errors;    // kDmeRows + 1 counters
  const int32_t* warnings;  // kDmwRows + 1 counters
  const int32_t (*reasons)[kDmfRows + 1];  // federal and Quebec refusal reasons
  bool quebecReturn;
  uint8_t efileState[2];  // federal, Quebec
  int64_t oldAgeSecurity;
  bool applicant;
};

// The pointers in PageMember drop the array sizes, and the same loops run over counters from both
// sources. A table that grew in one structure alone would break the shared row limits, so this
// stops the build instead.
static_assert(sizeof MemberBlock::ErrorCounters == sizeof PersonRecord::ErrorCounters);
static_assert(sizeof MemberBlock::WarningCounters == sizeof PersonRecord::WarningCounters);
static_assert(sizeof MemberBlock::EfileReasons == sizeof PersonRecord::EfileReasons);

// A name field of a member block, which need not end with a NUL.
std::string BlockName(const char (&field)[kMemberNameSize]) {
  // strnlen stops at the field's size, so a name that fills the field completely is taken whole
  // and not read beyond.
  return std::string(field, ::strnlen(field, sizeof field));
}

PageMember FromSlot(int32_t slot) {
  const PersonRecord& p = PersonSlots[slot];
  PageMember m{};
  m.number = p.clientNumber;
  const char* first = p.IdTexts[kIdTextFirstName];
  if (slot == 1 && (first == nullptr || first[0] == '\0')) {
    m.firstName = Lang(kSpouseText);
  } else {
    m.firstName = EscapedName(first);
  }
  m.lastName = EscapedName(p.IdTexts[kIdTextLastName]);
  m.errors = p.ErrorCounters;
  m.warnings = p.WarningCounters;
  m.reasons = p.EfileReasons;
  m.quebecReturn = p.QuebecReturn != 0;
  m.efileState[0] = p.EfileState[0];
  m.efileState[1] = p.EfileState[1];
  m.oldAgeSecurity = p.results[kResOldAgeSecurityComputed];
  m.applicant = slot == 0;
  return m;
}

PageMember FromBlock(const MemberBlock& b) {
  PageMember m{};
  m.number = b.memberId;
  m.firstName = EscapedName(BlockName(b.firstName).c_str());
  m.lastName = EscapedName(BlockName(b.lastName).c_str());
  m.errors = b.ErrorCounters;
  m.warnings = b.WarningCounters;
  m.reasons = b.EfileReasons;
  m.quebecReturn = b.QuebecReturn != 0;
  m.efileState[0] = b.EfileState[0];
  m.efileState[1] = b.EfileState[1];
  m.oldAgeSecurity = 0;  // the pension is computed for the couple only
  m.applicant = false;
  return m;
}

// Applicant, spouse (with CoupleFlag), then the dependants' member blocks.
std::vector<PageMember> PageMembers() {
  // The order of this list is the order on the page, and the applicant is always in it.
  std::vector<PageMember> members;
  members.push_back(FromSlot(0));
  if (CoupleFlag == 1) members.push_back(FromSlot(1));
  if (MemberBlocks != nullptr) {
    // Bounded by both the count and kMaxDependants, so that a count above the limit does not lead
    // past the blocks.
    for (uint32_t k = 0; k < DependantCount && k < static_cast<uint32_t>(kMaxDependants); ++k)
      members.push_back(FromBlock(MemberBlocks[k]));
  }
  return members;
}

// Whether the applicant or the spouse chose filing choice 6 for either
// return: errors are then listed without refusing the outputs.
bool FilingChoiceKeepsOutputs() {
  for (const PersonRecord& p : PersonSlots) {
    if (p.IdNumbers[kIdValueEfile] == kFilingChoiceKeepOutputs ||
        p.IdNumbers[kIdValueEfileQuebec] == kFilingChoiceKeepOutputs)
      return true;
  }
  return false;
}

// An amount as the messages quote it: dollars and cents, separators, a
// minus sign and the dollar sign.
std::string PageAmount(int64_t amount) {
  // The array has eight bytes more than the size passed to FormatWebAmount, so the formatter is
  // told of less room than there is.
  char text[kAmountTextSize + 8];
  int32_t size = kAmountTextSize;
  FormatWebAmount(amount, text, &size, 0, 1, '-', 1);
  return text;
}

// Message row i of table for m, with the pension quoted where the row asks
// for it.
void WriteMemberMessage(int32_t level, const PageMember& m, int32_t i, const MessageRow& row, int32_t pensionRow) {
  // Declared outside the if because argument points into it, and it must live until
  // WriteMessageRow has returned.
  std::string amount;
  const char* argument = nullptr;
  // The pension row differs between the tables, 36 for errors and 73 for warnings, so the caller
  // passes it in. The other rows get a null argument.
  if (i == pensionRow) {
    amount = PageAmount(m.oldAgeSecurity);
    argument = amount.c_str();
  }
  WriteMessageRow(level, m.number, i, MessageText(row), argument);
}

// The heading block of the warnings section.
void WriteWarningsHeading(int32_t* block, int32_t errorCount) {
  *block += 1;
  WriteKeyedBlockOpen(kWebLevelWarnings, *block);
  WritePageText(kWebLevelWarnings, Lang(kWarningsHeading));
  // With errors on the page the introduction is left to the errors section, so that it does not
  // appear twice.
  if (errorCount == 0) WritePageText(kWebLevelWarnings, Lang(kIntroduction));
  WritePageText(kWebLevelWarnings, kKeyedBlockClose);
}

// The member's net refund: refunds less balances owing of both returns.
int64_t NetRefundOf(const PersonRecord& p) {
  // Can be negative. A federal refund of 500 with 200 owing to Quebec gives 300; with 600 owing it
  // gives -100, which WriteRefundBox sets against the rest of the family.
  return p.results[kLine484Refund] - p.results[kLine485BalanceOwing] + p.results[kQueLine478Refund] -
         p.results[kQueLine479BalanceOwing];
}

// Errors section; returns the number of errors listed.
int32_t WriteErrorsSection(const std::vector<PageMember>& members) {
  constexpr int32_t level = kWebLevelErrors;
  // Taken from the applicant alone, but it changes how the errors of the whole family are shown.
  const bool noData = PersonSlots[0].ErrorCounters[kErrorNoDataEntered] != 0;
  // Found once for the page: the choice of one person keeps the outputs for the errors of every
  // member, dependants included.
  const bool keepOutputs = FilingChoiceKeepsOutputs();
  int32_t errorCount = 0;
  int32_t section = 0;
  int32_t block = 0;
  for (const PageMember& m : members) {
    int32_t memberCount = 0;
    // Visits only rows whose counter is set. The search goes on from i + 1, and a result above
    // kDmeRows ends the loop.
    for (int32_t i = NextSetCounter(m.errors, 0, kDmeRows); i <= kDmeRows;
         i = NextSetCounter(m.errors, i + 1, kDmeRows)) {
      ++errorCount;
      // Only ever raised here, never cleared, so an earlier true survives a page without errors.
      if (!keepOutputs) ErrorsFlag = true;
      // True for the first error of the whole family only. The heading block is therefore written
      // once, while the member titles below depend on memberCount.
      if (section++ == 0) {
        WritePageText(level, kErrorsSectionOpen);
        block += 1;
        WriteKeyedBlockOpen(level, block);
        if (!noData) {
          WritePageText(level, Lang(kErrorsHeading));
          WritePageText(level, Lang(kIntroduction));
        }
        WritePageText(level, kKeyedBlockClose);
      }
      if (memberCount++ == 0) {
        if (noData) {
          // Nothing was entered: the one message says so, without table or
          // title, and the member's other errors are not listed.
          block += 1;
          WriteKeyedBlockOpen(level, block);
          WriteWebText(level, MessageText(DME[kErrorNoDataEntered]), m.number, nullptr);
          WritePageText(level, kKeyedBlockClose);
          break;
        }
        // block is passed by address so that the blocks of the table carry on the numbering of
        // this section.
        WriteMemberTableOpen(level, &block, kTitleRow, FillText(Lang(kErrorsTitle), {m.firstName, m.lastName}),
                             m.number);
        WritePageText(level, kRowClose);
      }
      WriteMemberMessage(level, m, i, DME[i], kErrorOldAgeSecurity);
    }
    // Without data no table was opened for the member, so there is none to close.
    if (memberCount != 0 && !noData) WritePageText(level, kTableBlockClose);
  }
  if (section != 0) WritePageText(level, kSectionClose);
  return errorCount;
}

// Warnings section with the refund box and the NetFile refusal blocks;
// returns the number of warnings and refusal reasons listed.
int32_t WriteWarningsSection(const std::vector<PageMember>& members, int32_t errorCount) {
  constexpr int32_t level = kWebLevelWarnings;
  int32_t warningCount = 0;
  int32_t section = 0;
  int32_t block = 0;
  // Kept apart from section, because the refund box can open the section without writing the
  // heading. A section above 0 therefore does not mean that the heading is there.
  bool headingWritten = false;
  auto openSection = [&]() {
    if (section++ == 0) WritePageText(level, kWarningsSectionOpen);
  };
  auto heading = [&]() {
    if (headingWritten) return;
    headingWritten = true;
    WriteWarningsHeading(&block, errorCount);
  };
  const bool refusalMode = DiagnosticMode >= kFirstRefusalMode && DiagnosticMode <= kLastRefusalMode;
  for (const PageMember& m : members) {
    // The applicant comes first in members, so the box stands ahead of all warnings. Passing block
    // and section lets the box open the section itself and keeps the later block numbers in
    // sequence.
    if (m.applicant) WriteRefundBox(&block, &section, m.number);
    int32_t memberCount = 0;
    for (int32_t i = NextSetCounter(m.warnings, 0, kDmwRows); i <= kDmwRows;
         i = NextSetCounter(m.warnings, i + 1, kDmwRows)) {
      ++warningCount;
      openSection();
      heading();
      if (memberCount++ == 0) {
        WriteMemberTableOpen(level, &block, kTitleRow, FillText(Lang(kWarningsTitle), {m.firstName, m.lastName}),
                             m.number);
        WritePageText(level, kCellClose);  // the title row stays open
      }
      WriteMemberMessage(level, m, i, DMW[i], kWarningOldAgeSecurity);
    }
    if (memberCount != 0) WritePageText(level, kTableBlockClose);

    // r is 0 for the federal return and 1 for Quebec, the index used in both efileState and
    // reasons.
    for (int32_t r = 0; r < 2; ++r) {
      if (r == 1 && !m.quebecReturn) break;
      // In the diagnostic modes the block is written whatever the state, even if no reason is set;
      // it then consists of the title alone.
      if (!refusalMode && m.efileState[r] != kEfileStateRefused) continue;
      openSection();
      heading();
      // The channel matters for the federal title only; Quebec has one title for all channels.
      const BilingualText& title = r == 1 ? kRefusalTitleQuebec
                                   : (EfileChannel == kChannelOnlineA || EfileChannel == kChannelOnlineB)
                                       ? kRefusalTitleOnline
                                       : kRefusalTitleFederal;
      WriteMemberTableOpen(level, &block, kRefusalTitleRow, FillText(Lang(title), {m.firstName, m.lastName}),
                           m.number);
      WritePageText(level, kRowClose);
      for (int32_t i = NextSetCounter(m.reasons[r], 0, kDmfRows); i <= kDmfRows;
           i = NextSetCounter(m.reasons[r], i + 1, kDmfRows)) {
        // Reasons count like warnings, so the result can be above 0 for a family without a single
        // warning.
        ++warningCount;
        WriteMessageRow(level, m.number, i, MessageText(DMF[i]), nullptr);
      }
      WritePageText(level, kTableBlockClose);
    }
  }
  // Looks at section and not at warningCount, since a refund box alone opens the section and
  // leaves the count at 0.
  if (section != 0) WritePageText(level, kSectionClose);
  return warningCount;
}

}  // namespace

void WriteRefundBox(int32_t* block, int32_t* section, uint32_t /*member*/) {
  constexpr int32_t level = kWebLevelWarnings;
  const PersonRecord& applicant = PersonSlots[0];
  const PersonRecord& spouse = PersonSlots[1];
  // May be below 0 at this stage. It is cut off at 0 only after the whole family has been added
  // up, so that one person's balance owing reduces another's refund.
  int64_t net = NetRefundOf(applicant);
  const bool couple = CoupleFlag == 1;
  // With the estimated-income warning set, the spouse's figures stay out of the sum.
  if (couple && spouse.WarningCounters[kWarningEstimatedIncome] == 0) net += NetRefundOf(spouse);
  if (MemberBlocks != nullptr) {
    // Both counts must allow the block. A positive balance lowers the refund and a negative one
    // raises it, the reverse of the sign NetRefundOf uses.
    for (int32_t k = 0; k < MemberCount && static_cast<uint32_t>(k) < DependantCount; ++k)
      net -= MemberBlocks[k].balances[0] + MemberBlocks[k].balances[1];
  }
  net = FloorAtZero(net);
  // Leaves before section and block are touched, so a family with nothing to get back has no empty
  // section or gap in the numbers. A refund of 500 and a spouse owing 600 end here.
  if (net == 0) return;
  const std::string amount = PageAmount(net);

  // The section may already be open; counting it here keeps openSection in WriteWarningsSection
  // from writing the opening markup again.
  if (*section == 0) {
    WritePageText(level, kWarningsSectionOpen);
    *section += 1;
  }
  *block += 1;
  WriteKeyedBlockOpen(level, *block);
  WritePageText(level, kRefundBoxOpen);
  WriteWebText(level, Lang(kRefundLine), kFixedMarkup, amount.c_str());
  WritePageText(level, kRefundBreak);
  const bool quebec = applicant.QuebecReturn != 0 || (couple && spouse.QuebecReturn != 0);
  // Dependants take precedence over the couple: a couple with MemberCount above 0 gets the family
  // wording.
  const BilingualText& whom = MemberCount != 0 ? kRefundForFamily : couple ? kRefundForCouple : kRefundForYou;
  WritePageText(level, FillText(Lang(kRefundTotalLine), {quebec ? Lang(kRefundBothReturns) : "", Lang(whom)}));
  WritePageText(level, Lang(kRefundSeeSummary));
  WritePageText(level, kRefundSpace);
  WritePageText(level, kRefundBoxClose);
}

int32_t OutputWebErrWarn(int32_t errors, int32_t warnings) {
  // Must come before the sections are written, as they read the counters this fills.
  if (TestTransmission == 'T') FillTestCounters();
  SelectPerson(0);
  WebErrWarnSlot = OpenOutputSlot(kPageKey, kSlotErrorsPage, static_cast<uint32_t>(kFileErrorsPage));
  // The 0 returned here is also the result for a page without messages; only the log entry tells
  // the two apart.
  if (WebErrWarnSlot < 0) {
    EventLog("Cannot open weberrwarn buffer");
    WebErrWarnSlot = -1;
    return 0;
  }
  // The stored text begins behind the header room.
  OutputSlots[WebErrWarnSlot].savedDataStart = OutputSlots[WebErrWarnSlot].writePosition;

  const std::vector<PageMember> members = PageMembers();
  // With errors given as 0 the section is skipped and errorCount stays 0, so the introduction
  // moves to the warnings part just as it does when no error is found.
  const int32_t errorCount = errors != 0 ? WriteErrorsSection(members) : 0;
  if (errorCount == 0) WritePageText(kWebLevelWarnings, kIntroductionSection);
  // Must follow the errors section, whose count it needs for its heading.
  const int32_t warningCount = warnings != 0 ? WriteWarningsSection(members, errorCount) : 0;

  CloseOutputSlot(WebErrWarnSlot, 1);
  // The slot is free again: nothing may write to this page any more.
  WebErrWarnSlot = -1;
  SetOutputMode(kModePrint);
  // Refusal reasons are part of warningCount, while the refund box adds nothing to the sum.
  return errorCount + warningCount;
}
