#include "output/web/webresults.h"

#include <charconv>
#include <cstring>
#include <string>

#include "clientdata/fieldreader.h"
#include "clientdata/flataccess.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "output/web/messagetables.h"
#include "output/web/pagemarkup.h"
#include "output/web/webtext.h"
#include "person/personslots.h"

CWebRes* CurWebRes = nullptr;
WebSummaryRoutines WebSummaryPages = {nullptr, nullptr, nullptr};

namespace {

// The page routines run with this flag value in web output mode.
constexpr int32_t kWebPageFlags = 2;

// The row of WarningCounters by which the spouse files no return for an
// estimated income: the page then has one column.
constexpr int32_t kWarningEstimatedIncome = 56;

// Person types without a federal return to file.
constexpr int32_t kPersonOtherMember = 4;
constexpr int32_t kPersonNotCalculated = 5;

// NetFile status notes (NoteCounters rows).
constexpr int32_t kNoteNoFederalReturn = 3;
constexpr int32_t kNoteNoQuebecReturn = 4;
constexpr int32_t kNoteFederalTransmitted = 6;
constexpr int32_t kNoteQuebecTransmitted = 7;
constexpr int32_t kNoteFederalRefused = 8;
constexpr int32_t kNoteQuebecRefused = 9;
constexpr int32_t kNoteFederalNotChosen = 10;
constexpr int32_t kNoteQuebecNotChosen = 11;

// The room of a link title and of an amount on a summary line: a line of
// two columns, each with its link and amount, stays well inside the work
// area of the web text writer, which would drop a longer line whole.
constexpr int32_t kTitleCapacity = 700;
constexpr int32_t kAmountTextSize = 100;
// A link without its title takes about 100 characters, the line around the
// two columns about 50.
static_assert(2 * (kTitleCapacity + kAmountTextSize + 120) + 60 < static_cast<int32_t>(kWebTextSize));

// ---- Markup ----

constexpr const char* kFederalSectionOpen = "~VRESFED~URxxx~/U";
constexpr const char* kQuebecSectionOpen = "~VRESQUE~URxxx~/U";
constexpr const char* kSummaryClose = "~/V";
constexpr const char* kNameLine = "~YF~KRES_N1~D<b>%s</b>~/K~/Y";
constexpr const char* kNameLineTwo = "~YF~KRES_N1~D<b>%s</b>~/K~KRES_N1S~D<b>%s</b>~/K~/Y";
constexpr const char* kResultLine = "~YF~K%s%d~D%s%s~/K~/Y";
constexpr const char* kResultLineTwo = "~YF~K%s%d~D%s%s~/K~K%s%dS~D%s%s~/K~/Y";
constexpr const char* kAmountLink =
    "<a title='%s' href='%s'><img class=resicon src='../pic/~d/%s'>&nbsp;&nbsp;&nbsp;";
// Ends the link after the amount it explains.
constexpr const char* kAmountLinkClose = "</a>";
constexpr const char* kAnalysisSectionOpen = "~VRESANA~URxxx~/U~YK";
constexpr const char* kKeyedText = "~K101~I%d~D%s~/K";
constexpr const char* kAnalysisSectionClose = "~/Y~/V";

constexpr const char* kNotesAnchor = "#RESANADiv";
constexpr const char* kWarningsAnchor = "#RESWARNDiv";
constexpr const char* kNotePicture = "info.gif";
constexpr const char* kWarningPicture = "warn.gif";
constexpr const char* kOptimizationPicture = "opt.gif";

// ---- Texts ----

constexpr BilingualText kAnalysisHeading = {{
    "<br><div class=rsWarHead><em>&nbsp;Veltrack notes and analysis&nbsp;</em></div>",
    "<br><div class=rsWarHead><em>&nbsp;Notes et analyse d'Turnwise&nbsp;</em></div>  "}};
constexpr BilingualText kOptimizationsTitle = {{
    "<div class=TXmes>~bn<img class=bullicon src='../pic/~d/opt.gif'> <b>Optimizations for %s %s.</b> ~P has "
    "automatically optimized your tax return in the following area(s):</div>",
    "<div class=TXmes>~bn<img class=bullicon src='../pic/~d/opt.gif'> <b>Optimisations pour %s %s.</b> ~P a "
    "automatiquement optimis\xE9 votre d\xE9" "claration dans les sections suivantes:</div>"}};
constexpr BilingualText kNotesTitle = {{
    "<div class=TXmes>~bn<img class=bullicon src='../pic/~d/info.gif'> <b>Notes for %s %s</b></div>",
    "<div class=TXmes>~bn<img class=bullicon src='../pic/~d/info.gif'> <b>Notes pour %s %s</b></div>"}};
constexpr BilingualText kFooter = {{
    "<hr>This tax return was calculated at %s %s. (%s - %s)",
    "<hr>Cette d\xE9" "claration de revenus a \xE9t\xE9 calcul\xE9" "e \xE0 %s %s. (%s - %s)"}};
constexpr BilingualText kNotesLinkTitle = {{
    "Click here for an explanation of this amount in the Notes section below.",
    "Cliquez ici pour une explication de ce montant dans la section Notes ci-dessous."}};
constexpr BilingualText kWarningsLinkTitle = {{
    "Click here for an explanation of this amount in the Warnings section above.",
    "Cliquez ici pour une explication de ce montant dans la section Avertissements ci-dessus."}};
constexpr BilingualText kOptimizationLinkTitle = {{
    "This amount has been optimized by the Veltrack refund analyzer. Click here to see details in the Veltrack "
    "optimizations section below.",
    "Ce montant a \xE9t\xE9 optimis\xE9 par le calculateur de remboursement Turnwise. Cliquez ici pour voir "
    "les d\xE9tails dans la section des optimisations Turnwise, ci-dessous."}};

int32_t Slot(int32_t person) { return person == 1 ? 1 : 0; }

// A text field of bounded size, which need not end with a NUL.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, ::strnlen(field, N));
}

// The display name (first name, a blank, last name) of person slot s for
// the name line; a spouse without a first name shows as the spouse text.
std::string DisplayName(int32_t s) {
  const std::string name = FieldText(PersonSlots[s].displayNames[kDisplayNameFirstLast]);
  if (s == 1 && !name.empty() && name[0] == ' ') return Lang(kSpouseText);
  return EscapedName(name.c_str());
}

// The first name of the title of a list: the spouse text for a spouse
// without one.
std::string ListFirstName(int32_t s) {
  const char* first = PersonSlots[s].IdTexts[kIdTextFirstName];
  if (s == 1 && (first == nullptr || first[0] == '\0')) return Lang(kSpouseText);
  return EscapedName(first);
}

// The argument a list row gets: a name for a row with "%s" (escaped), the
// one-byte member number of a row with "%i" as it is.
const char* RowArgument(const char* text, const char* argument, std::string* holder) {
  if (argument == nullptr) return nullptr;
  if (text != nullptr && std::strstr(text, "%s") != nullptr) {
    *holder = EscapedName(argument);
    return holder->c_str();
  }
  return argument;
}

// One list of the analysis part: the rows of table whose counters are set.
void WriteMessageList(int32_t person, int32_t* block, const int32_t* counters, const char* const* arguments,
                      const MessageRow* table, int32_t rows, const BilingualText& title) {
  const int32_t s = Slot(person);
  const uint32_t member = PersonSlots[s].clientNumber;
  constexpr int32_t level = kWebLevelAnalysis;
  bool any = false;
  for (int32_t i = NextSetCounter(counters, 0, rows); i <= rows; i = NextSetCounter(counters, i + 1, rows)) {
    if (!any) {
      any = true;
      const std::string names[2] = {ListFirstName(s), EscapedName(PersonSlots[s].IdTexts[kIdTextLastName])};
      WriteMemberTableOpen(level, block, kTitleRow, FillText(Lang(title), {names[0], names[1]}), member);
      WriteMarkup(level, kRowClose);
    }
    const char* text = MessageText(table[i]);
    std::string holder;
    WriteMessageRow(level, member, i, text, RowArgument(text, arguments[i], &holder));
  }
  if (any) WriteMarkup(level, kTableBlockClose);
}

// Runs a page routine of the summary, when it is set.
void RunPage(WebPageRoutine routine) {
  if (routine != nullptr) routine(kWebPageFlags);
}

// The name line of a summary.
void WriteNameLine(bool twoColumns, int32_t current) {
  const std::string name = DisplayName(current);
  if (twoColumns) {
    WritePageText(kWebLevelSummary, FillText(kNameLineTwo, {name, DisplayName(1 - current)}));
  } else {
    WritePageText(kWebLevelSummary, FillText(kNameLine, {name}));
  }
}

// Set while the summary's lines are written one after the other: the
// results page is then the output mode's page and slot (set before them,
// and no line changes them), so a plain line can go straight into the
// page's buffer.
bool g_summaryModeSet = false;

// The lines of one summary: the name line, a line per entry of the store,
// and the section end.
void WriteSummaryLines(bool twoColumns, int32_t current, uint32_t member) {
  WriteNameLine(twoColumns, current);
  // The results page for output, as every line's writer selects it (the
  // name line's did already).
  SetOutputMode(kModeWebFirst);
  g_summaryModeSet = true;
  for (uint32_t e = 0; e < CurWebRes->Count(); ++e) WriteResultLine(member, static_cast<int32_t>(e));
  g_summaryModeSet = false;
  WriteMarkup(kWebLevelSummary, kSummaryClose);
}

// The federal and Quebec summaries, each from the amounts its page routines
// send to the store; the other spouse's amounts go to the second column.
void WriteSummaries(bool twoColumns, int32_t current, uint32_t member) {
  const int32_t other = 1 - current;
  CurWebRes->Clear();
  ReturnJurisdiction = 0;
  SetOutputMode(kModeWebFirst);
  RunPage(WebSummaryPages.t1General);
  RunPage(WebSummaryPages.fedSchedule1);
  if (twoColumns) {
    SelectPerson(other);
    SetOutputMode(kModeWebSecond);
    RunPage(WebSummaryPages.t1General);
    RunPage(WebSummaryPages.fedSchedule1);
    SelectPerson(current);
    SetOutputMode(kModeWebFirst);
  }
  WriteSummaryLines(twoColumns, current, member);

  if (PersonSlots[current].QuebecReturn == 0) return;
  CurWebRes->Clear();
  ReturnJurisdiction = 1;
  WriteMarkup(kWebLevelSummary, kQuebecSectionOpen);
  SetOutputMode(kModeWebFirst);
  RunPage(WebSummaryPages.queReturnDetail);
  if (twoColumns) {
    SelectPerson(other);
    if (PersonSlots[other].QuebecReturn != 0) {
      SetOutputMode(kModeWebSecond);
      RunPage(WebSummaryPages.queReturnDetail);
    }
    SelectPerson(current);
    SetOutputMode(kModeWebFirst);
  }
  WriteSummaryLines(twoColumns, current, member);
  ReturnJurisdiction = 0;
}

// The notes that tell how the person's returns stand towards NetFile.
void RaiseNetFileNotes(PersonRecord& p) {
  const bool quebec = p.QuebecReturn != 0;
  if (p.personType == kPersonOtherMember || p.personType == kPersonNotCalculated) {
    p.NoteCounters[kNoteNoFederalReturn] += 1;
    if (quebec) p.NoteCounters[kNoteNoQuebecReturn] += 1;
    return;
  }
  if (p.personType == kPersonFamilyMember) return;
  auto byState = [](uint8_t state, int32_t written, int32_t refused, int32_t notChosen) {
    return state == kEfileStateWritten ? written : state == kEfileStateRefused ? refused : notChosen;
  };
  if (p.NoteCounters[kNoteNoFederalReturn] == 0)
    p.NoteCounters[byState(p.EfileState[0], kNoteFederalTransmitted, kNoteFederalRefused, kNoteFederalNotChosen)] += 1;
  if (quebec && p.NoteCounters[kNoteNoQuebecReturn] == 0)
    p.NoteCounters[byState(p.EfileState[1], kNoteQuebecTransmitted, kNoteQuebecRefused, kNoteQuebecNotChosen)] += 1;
}

// What a link to each kind of message takes: the title of a link to the
// section as a whole, the message table, the anchor and the picture.
struct LinkKind {
  const BilingualText* generic;
  const MessageRow* table;
  int32_t rows;
  const char* anchor;
  const char* picture;
};
const LinkKind kNoteLink = {&kNotesLinkTitle, DMA, kDmaRows, kNotesAnchor, kNotePicture};
const LinkKind kWarningLink = {&kWarningsLinkTitle, DMW, kDmwRows, kWarningsAnchor, kWarningPicture};
const LinkKind kOptimizationLink = {&kOptimizationLinkTitle, DMO, kDmoRows, kNotesAnchor, kOptimizationPicture};

const LinkKind* LinkKindOf(uint32_t flags);

// The link of one column of an entry; empty when its flags link nothing.
std::string AmountLink(uint32_t flags, uint32_t index, const char* argument) {
  const LinkKind* kind = LinkKindOf(flags);
  if (kind == nullptr) return "";
  std::string title;
  // An index outside the table links to the section as a whole.
  if (index == kNoWebIndex || index > static_cast<uint32_t>(kind->rows)) {
    title = Lang(*kind->generic);
  } else {
    char buffer[kTitleCapacity];
    MakeTitleText(MessageText(kind->table[index]), buffer, kTitleCapacity, argument);
    title = buffer;
  }
  return FillText(kAmountLink, {title, kind->anchor, kind->picture});
}

// The amount of one column as the summary shows it; empty for the empty
// amount.
std::string SummaryAmount(int64_t amount) {
  if (amount == kEmptyAmount) return "";
  char text[kAmountTextSize + 8];
  int32_t size = kAmountTextSize;
  FormatWebAmount(amount, text, &size, 0, 1, '-', 0);
  return text;
}

// A summary line put together in its expanded form, as the web text writer
// would make it of the line's markup: the markup, the amounts and the
// titles hold no code but the "~d" of the link pictures, which is put in
// expanded.  This saves filling the line's formats into strings and
// expanding the result character by character, for every line of every
// summary.  A piece that would bring the line near the work area's size
// fails the line, which then goes the general way (and is dropped there
// as before when it does not fit).
class ExpandedLine {
 public:
  bool ok() const { return ok_; }
  const char* text() const { return text_; }
  uint32_t size() const { return static_cast<uint32_t>(size_); }

  void Put(const char* piece, size_t n) {
    // Margin: the line's markup is at most 2 characters longer per link
    // than its expansion ("~d" against the folder number).
    if (!ok_ || size_ + n + 8 >= kWebTextSize) {
      ok_ = false;
      return;
    }
    std::memcpy(text_ + size_, piece, n);
    size_ += n;
  }
  void Put(std::string_view piece) { Put(piece.data(), piece.size()); }
  template <typename Int>
  void PutNumber(Int value) {
    char digits[16];
    Put(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
  }

  // The link of one column (nothing when its flags link nothing), as
  // AmountLink makes it, expanded; fails the line when the title holds a
  // "%" or a "~", which the expansion would change.
  void PutLink(uint32_t flags, uint32_t index, const char* argument);

  // The amount of one column, as SummaryAmount makes it.
  void PutAmount(int64_t amount) {
    if (amount == kEmptyAmount) return;
    char text[kAmountTextSize + 8];
    int32_t size = kAmountTextSize;
    FormatWebAmount(amount, text, &size, 0, 1, '-', 0);
    Put(text, static_cast<size_t>(size));
  }

 private:
  char text_[kWebTextSize];
  size_t size_ = 0;
  bool ok_ = true;
};

// Which message kind the flags of a column link to; null for none.
const LinkKind* LinkKindOf(uint32_t flags) {
  return (flags & kWebFlagNote)           ? &kNoteLink
         : (flags & kWebFlagWarning)      ? &kWarningLink
         : (flags & kWebFlagOptimization) ? &kOptimizationLink
                                          : nullptr;
}

void ExpandedLine::PutLink(uint32_t flags, uint32_t index, const char* argument) {
  const LinkKind* kind = LinkKindOf(flags);
  if (kind == nullptr) return;
  char buffer[kTitleCapacity];
  const char* title;
  if (index == kNoWebIndex || index > static_cast<uint32_t>(kind->rows)) {
    title = Lang(*kind->generic);
  } else {
    MakeTitleText(MessageText(kind->table[index]), buffer, kTitleCapacity, argument);
    title = buffer;
  }
  const size_t titleSize = std::strlen(title);
  if (std::memchr(title, '%', titleSize) != nullptr || std::memchr(title, '~', titleSize) != nullptr) {
    ok_ = false;
    return;
  }
  // kAmountLink filled and expanded.
  Put("<a title='");
  Put(title, titleSize);
  Put("' href='");
  Put(kind->anchor);
  Put("'><img class=resicon src='../pic/");
  PutNumber(WebPictureFolder());
  Put("/");
  Put(kind->picture);
  Put("'>&nbsp;&nbsp;&nbsp;");
}

// The general way of a summary line: its formats filled and the line
// expanded by the web text writer.
void WriteResultLineFilled(const CWebRes::Entry& e, int columns, uint32_t member) {
  std::string link[2], amount[2];
  for (int c = 0; c < columns; ++c) {
    link[c] = AmountLink(e.flags[c], e.index[c], e.argument[c]);
    amount[c] = SummaryAmount(e.amount[c]);
    if (!link[c].empty()) amount[c] += kAmountLinkClose;
  }
  const std::string_view prefix = ReturnJurisdiction == 1 ? "Q" : "F";
  char digits[16];
  const std::string_view field(digits,
                               static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, e.field).ptr - digits));
  std::string line;
  if (columns == 2) {
    FillTextInto(&line, kResultLineTwo, {prefix, field, link[0], amount[0], prefix, field, link[1], amount[1]});
  } else {
    FillTextInto(&line, kResultLine, {prefix, field, link[0], amount[0]});
  }
  WritePageText(kWebLevelSummary, line, member);
}

// A summary line without a link in any column, which nearly every line
// is: the line of ExpandedLine for such an entry, put together with copies
// of fixed size and its amounts formatted in place, in text, which has room
// for its longest form: two columns, each with a ten-digit field and an
// amount cut to kAmountTextSize characters, take 247 bytes, far below the
// work area, so no piece needs a room check.  Returns the length.  Only the
// line's own bytes are written: the NUL behind an amount is overwritten by
// the piece after it.
constexpr size_t kPlainLineRoom = 320;
size_t ComposePlainResultLine(const CWebRes::Entry& e, int columns, char* text) {
  size_t n = 0;
  auto put = [&](const char* piece, size_t k) {
    std::memcpy(text + n, piece, k);
    n += k;
  };
  put("~YF", 3);
  const char prefix = ReturnJurisdiction == 1 ? 'Q' : 'F';
  for (int c = 0; c < columns; ++c) {
    const char open[3] = {'~', 'K', prefix};
    put(open, 3);
    n = static_cast<size_t>(std::to_chars(text + n, text + n + 10, e.field).ptr - text);
    if (c == 0) {
      put("~D", 2);
    } else {
      put("S~D", 3);
    }
    if (e.amount[c] != kEmptyAmount) {
      int32_t size = kAmountTextSize;
      FormatWebAmount(e.amount[c], text + n, &size, 0, 1, '-', 0);
      n += static_cast<size_t>(size);
    }
    put("~/K", 3);
  }
  put("~/Y", 3);
  return n;
}

void WritePlainResultLine(const CWebRes::Entry& e, int columns) {
  // With room for the longest line and the spare bytes that appending
  // keeps, the line is put together in the page's buffer itself, behind its
  // write position, as appending its copy would leave the buffer: this
  // saves the copy and the mode and slot selection of the general writer,
  // which would select what is selected already.
  if (g_summaryModeSet && OutputSlotInUse(WebResAnalSlot)) {
    OutputSlot& s = OutputSlots[WebResAnalSlot];
    if (static_cast<uint64_t>(s.writePosition) + kPlainLineRoom + 20 <= s.capacity) {
      s.writePosition += static_cast<uint32_t>(
          ComposePlainResultLine(e, columns, reinterpret_cast<char*>(s.buffer + s.writePosition)));
      return;
    }
  }
  char text[kPlainLineRoom];
  const size_t n = ComposePlainResultLine(e, columns, text);
  WriteExpandedWebText(kWebLevelSummary, text, static_cast<uint32_t>(n));
}

}  // namespace

// ---- The store ----

void CWebRes::Clear() {
  // Each entry is made pristine when SaveData takes it, so only the count
  // and the index (512 bytes) are reset: a summary uses a few dozen of the
  // 200 entries (11 KB).
  count_ = 0;
  std::memset(index_, 0, sizeof index_);
}

void CWebRes::SaveData(uint32_t field, int64_t amount, uint32_t flags, uint32_t index) {
  const int c = (flags & kFlagSecondAmount) != 0 ? 1 : 0;
  Entry* entry = nullptr;
  uint32_t place = IndexPlace(field);
  for (; index_[place] != 0; place = (place + 1) % kIndexSize) {
    if (entries_[index_[place] - 1].field == field) {
      entry = &entries_[index_[place] - 1];
      break;
    }
  }
  if (entry == nullptr) {
    if (count_ >= static_cast<uint32_t>(kEntries)) {
      EventLog("Overflow in CWebRes::SaveData");
      return;
    }
    entry = &entries_[count_++];
    index_[place] = static_cast<uint8_t>(count_);
    *entry = Entry{};
    entry->amount[0] = entry->amount[1] = kEmptyAmount;
    entry->field = field;
  }
  entry->amount[c] = amount;
  entry->flags[c] = flags;
  entry->index[c] = index;
  const PersonRecord& p = CurrentRecord();
  if (flags & kWebFlagNote) {
    entry->argument[c] = index <= static_cast<uint32_t>(kDmaRows) ? p.NoteArgs[index] : nullptr;
  } else if (flags & kWebFlagOptimization) {
    entry->argument[c] = index <= static_cast<uint32_t>(kDmoRows) ? p.OptimizationArgs[index] : nullptr;
  }
}

int64_t SaveWebAmount(uint16_t field, int64_t amount, uint32_t flags, uint32_t index) {
  if (CurWebRes != nullptr) CurWebRes->SaveData(field, amount, flags, index);
  return amount;
}

// ---- The page ----

bool MakeTitleText(const char* message, char* title, int32_t capacity, const char* argument) {
  if (title == nullptr || capacity <= 0) return false;
  std::memset(title, 0, static_cast<size_t>(capacity));
  if (message == nullptr) return true;
  const std::string escapedArgument = argument != nullptr ? EscapedName(argument) : "";
  size_t length = 0;
  // A piece is kept whole or not at all; the NUL always fits.
  auto put = [&](const char* piece, size_t n) {
    if (length + n + 1 > static_cast<size_t>(capacity)) return false;
    std::memcpy(title + length, piece, n);
    length += n;
    return true;
  };
  // The message is taken a run at a time (a tag skipped, the characters up
  // to the next sign that means something copied at once) rather than a
  // character at a time; the plain characters of a run are one-character
  // pieces, of which as many go in as fit.
  const size_t size = ::strnlen(message, static_cast<size_t>(capacity));
  auto plain = [](char c) { return c != '<' && c != '~' && c != '\'' && c != '%'; };
  for (size_t i = 0; i < size;) {
    const char c = message[i];
    if (c == '<') {
      const void* close = std::memchr(message + i + 1, '>', size - i - 1);
      if (close == nullptr) break;
      i = static_cast<size_t>(static_cast<const char*>(close) - message) + 1;
      continue;
    }
    if (c == '~') break;
    if (c == '\'') {
      if (!put("&#39;", 5)) return false;
      ++i;
      continue;
    }
    if (c == '%' && i + 1 < size && message[i + 1] == 's') {
      if (!put(escapedArgument.data(), escapedArgument.size())) return false;
      i += 2;
      continue;
    }
    size_t j = i + 1;
    while (j < size && plain(message[j])) ++j;
    const size_t room = static_cast<size_t>(capacity) - 1 - length;
    if (j - i > room) {
      put(message + i, room);
      return false;
    }
    put(message + i, j - i);
    i = j;
  }
  return true;
}

void WriteResultLine(uint32_t member, int32_t entry) {
  if (CurWebRes == nullptr || entry < 0 || static_cast<uint32_t>(entry) >= CurWebRes->Count()) return;
  const CWebRes::Entry& e = CurWebRes->At(static_cast<uint32_t>(entry));
  const bool twoColumns = CoupleFlag == 1 && PersonSlots[1].WarningCounters[kWarningEstimatedIncome] == 0;
  const int columns = twoColumns ? 2 : 1;
  // A line with neither a link nor an amount in any column is not written.
  bool any = false;
  for (int c = 0; c < columns; ++c) any = any || LinkKindOf(e.flags[c]) != nullptr || e.amount[c] != kEmptyAmount;
  if (!any) return;
  if (LinkKindOf(e.flags[0]) == nullptr && (columns == 1 || LinkKindOf(e.flags[1]) == nullptr)) {
    WritePlainResultLine(e, columns);
    return;
  }
  // The line (kResultLine, kResultLineTwo) expanded at once; member is not
  // needed there, as such a line holds no code that names one.
  const std::string_view prefix = ReturnJurisdiction == 1 ? "Q" : "F";
  ExpandedLine line;
  line.Put("~YF");
  for (int c = 0; c < columns; ++c) {
    line.Put("~K");
    line.Put(prefix);
    line.PutNumber(e.field);
    line.Put(c == 0 ? "~D" : "S~D");
    line.PutLink(e.flags[c], e.index[c], e.argument[c]);
    line.PutAmount(e.amount[c]);
    if (LinkKindOf(e.flags[c]) != nullptr) line.Put(kAmountLinkClose);
    line.Put("~/K");
  }
  line.Put("~/Y");
  if (line.ok()) {
    WriteExpandedWebText(kWebLevelSummary, line.text(), line.size());
  } else {
    WriteResultLineFilled(e, columns, member);
  }
}

void WriteKeyedText(const char* text, int32_t block, uint32_t member) {
  // kKeyedText filled on the stack instead of into a string.  A text cut
  // at the work area's size is dropped by the writer as the whole one
  // would be, both reaching that size.
  static_assert(std::string_view(kKeyedText) == "~K101~I%d~D%s~/K");
  char line[kWebTextSize + 1];
  size_t n = 0;
  auto put = [&](const char* piece, size_t k) {
    if (k > kWebTextSize - n) k = kWebTextSize - n;
    std::memcpy(line + n, piece, k);
    n += k;
  };
  put("~K101~I", 7);
  char digits[16];
  put(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, block).ptr - digits));
  put("~D", 2);
  if (text != nullptr) put(text, std::strlen(text));
  put("~/K", 3);
  line[n] = '\0';
  WritePageText(kWebLevelAnalysis, line, member);
}

void WriteOptimizationList(int32_t person, int32_t* block) {
  const PersonRecord& p = PersonSlots[Slot(person)];
  WriteMessageList(person, block, p.OptimizationCounters, p.OptimizationArgs, DMO, kDmoRows, kOptimizationsTitle);
}

void WriteNotesList(int32_t person, int32_t* block) {
  const PersonRecord& p = PersonSlots[Slot(person)];
  WriteMessageList(person, block, p.NoteCounters, p.NoteArgs, DMA, kDmaRows, kNotesTitle);
}

void OutputWebResAnal(int32_t summary, int32_t analysis) {
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& person = PersonSlots[current];
  const uint32_t member = person.clientNumber;
  WebResAnalSlot = OpenOutputSlot(member, kSlotResultsPage, static_cast<uint32_t>(kFileResultsPage));
  if (WebResAnalSlot < 0) {
    EventLog("Cannot open webresanal  buffer");
    WebResAnalSlot = -1;
    return;
  }
  // The stored text begins behind the header room.
  OutputSlots[WebResAnalSlot].savedDataStart = OutputSlots[WebResAnalSlot].writePosition;
  const bool twoColumns = CoupleFlag == 1 && PersonSlots[1].WarningCounters[kWarningEstimatedIncome] == 0;

  if (summary != 0) {
    WriteMarkup(kWebLevelSummary, kFederalSectionOpen);
    // One store for every page of the process, cleared before each summary
    // (WriteSummaries clears it), instead of 11 KB allocated and freed for
    // each page; only this routine sets it current.
    static CWebRes store;
    CurWebRes = &store;
    WriteSummaries(twoColumns, current, member);
    CurWebRes = nullptr;
  }

  RaiseNetFileNotes(person);

  if (analysis != 0) {
    WriteMarkup(kWebLevelAnalysis, kAnalysisSectionOpen);
    int32_t block = 0;
    WriteKeyedText(Lang(kAnalysisHeading), ++block, member);
    WriteOptimizationList(current, &block);
    WriteNotesList(current, &block);
    const std::string footer = FillText(Lang(kFooter), {FieldText(RunDateText), FieldText(RunTimeText),
                                                        FieldText(VersionText), FieldText(FilerNumberText)});
    WriteKeyedText(footer.c_str(), ++block, member);
    WriteMarkup(kWebLevelAnalysis, kAnalysisSectionClose);
  }

  CloseOutputSlot(WebResAnalSlot, 1);
  // The slot is free again: nothing may write to this page any more.
  WebResAnalSlot = -1;
  SetOutputMode(kModePrint);
}
