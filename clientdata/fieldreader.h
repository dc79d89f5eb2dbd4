// The field and section reader: how calculation code reads a person's client
// data out of the record stream of the person slot.
//
// GetField finds the next item of a variable and decodes it into
// CurrentField; GetSection positions on an instance of a section and gathers
// its values into SectionValues; MarkGroup remembers a group instance so that
// GetField can search inside it; SaveSectionCtx and RestoreSectionCtx let a
// routine read elsewhere and come back.  Underneath, ReadStreamItem reads one
// item and DecodeFieldItem gives it its typed values by the dictionary.
//
// A slot reads the stream of the family entry its PersonRecord points to:
// the stream's length is the entry's stream size less its terminating NUL,
// and no scan reads a byte at or beyond that length.  Text pointers handed
// out point into the stream; a text runs to the NUL that ends its item (or to
// the stream's own terminator), which is why the stream must stay
// NUL-terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "clientdata/dictionary.h"
#include "common/jurisdictionrates.h"
#include "person/personslots.h"  // ReturnJurisdiction

// kJurisdictionSlots: 19 entries by ProvinceCode, 0 federal (common/jurisdictionrates.h).
inline constexpr int kFieldTextCopy = 256;     // 255 characters and the NUL

// One decoded item.
struct FieldValue {
  double number;        // F or % variable (% already times 0.01)
  double secondNumber;  // its Quebec value; a copy of number when none
  char text[kFieldTextCopy];  // copy of the first value, NUL-terminated
  const char* value;        // the first value in the stream (use valueLength)
  const char* secondValue;  // the jurisdiction sub-value, or the value again
  const char* companion;    // the text after the first value
  const char* note;         // the note attached to the item
  const char* label;        // choices: the text 3 bytes after the byte 0xF1
  int64_t amount;           // $ variable: cents of the first value
  int64_t secondAmount;     // cents of the Quebec value; amount when none
  int64_t amountsByJurisdiction[kJurisdictionSlots];
  int32_t companionChoice;   // second letter E: the companion as a number
  uint32_t choiceList;       // the variable's choice list
  int32_t integer;           // I, W, E, Y variable; section or group number
  int32_t secondInteger;     // its Quebec value; integer when none
  int32_t companionInteger;  // second letter I, W, E, Y: the companion
  uint32_t valueLength;
  uint32_t secondLength;
  uint32_t companionLength;
  uint32_t noteLength;
  uint32_t occurrence;    // items GetField took since its last restart
  uint32_t nextPosition;  // stream position after the item
  uint16_t code;
  uint32_t quebecValuePresent;  // a sub-value resolved to jurisdiction 1
  uint32_t presentByJurisdiction[kJurisdictionSlots];
  uint32_t jurisdictionIndex;   // index of the sub-value, 0 none
  uint8_t valueCaret;
  uint8_t subValueCaret;
  uint8_t tick;
  // Bytes from value (and from secondValue) to the NUL that ends its text in
  // the stream: the length of the text as a C string.  The label of a choice
  // lies inside this span.
  uint32_t valueTextLength;
  uint32_t secondTextLength;
};
static_assert(std::is_trivially_copyable_v<FieldValue>, "reset by zero fill");

// A section area: the values of the variables of one section instance, each
// at its dictionary slot.
struct SectionArea {
  const char* texts[kSectionAreaTexts];  // the empty text by default
  int64_t amounts[kSectionAreaAmounts];  // sums of $ variables
  uint8_t amountCounts[kSectionAreaAmounts];
  int32_t integers[kSectionAreaIntegers];  // last value of I, W, E, Y variables
  uint8_t integerCounts[kSectionAreaIntegers];
  double numbers[kSectionAreaNumbers];  // last value of F and % variables
  uint8_t numberCounts[kSectionAreaNumbers];
};
static_assert(std::is_trivially_copyable_v<SectionArea>, "copied whole by the saved context");

// The item read last and the section gathered last.  The amounts of
// SectionValues and their counts are written by the field reader alone (its
// clear relies on knowing when they are 0); other code only reads them.
extern FieldValue CurrentField;
extern SectionArea SectionValues;

// CurrentField for code outside the reader that changes the item (puts back
// one it kept, or fixes a value of the item it just read): every such write
// goes through this pointer, because the reader leaves out clears of an item
// it knows to be clear.
FieldValue* CurrentFieldToChange();

// SectionValues for code outside the reader that changes a value of the
// section it just gathered, for the same reason: the reader leaves out
// clears of an area it knows to be clear.
SectionArea* SectionValuesToChange();

// For a search of section for the current person made between a save and
// a restore of its reading context, with nothing else read in between:
// true when the person has no instance of it.  The search then finds
// nothing, and all that the save, the search and the restore leave is the
// cleared CurrentField of the search and the person selected again by the
// restore; that is done here, and the caller leaves out the three (a person
// without a stream is neither saved nor searched).  The provincial forms
// ask for sections most persons have none of on every call.
bool AbsentUnderSavedContext(int32_t section);

// Per person slot: the position just after the 9998 item of the section
// instance found last (-1 none), and the position of the marked 9988 item
// (-1 none).  The stream cursor itself lives in the family entry.
extern int32_t ReaderSectionStart[2];
extern int32_t ReaderGroupMark[2];
// Items GetField has taken since its last restart, for all persons.
extern uint32_t FieldOccurrence;

// Modes of GetField (bits).
inline constexpr int32_t kFieldRestart = 0x01;     // first occurrence
inline constexpr int32_t kFieldNext = 0x02;        // written by callers; changes nothing
inline constexpr int32_t kFieldInSection = 0x10;   // inside the current section instance
inline constexpr int32_t kFieldInGroup = 0x20;     // inside the marked group

// Modes of GetSection (bit 0x10 changes nothing).
inline constexpr int32_t kSectionFirst = 1;
inline constexpr int32_t kSectionNext = 2;
inline constexpr int32_t kSectionCurrent = 4;

// For a non-zero code: 1 when an item of code was found and decoded into
// CurrentField, else 0 with CurrentField cleared.  For code 0: the code of
// the next item, 0 when none.
uint16_t GetField(int32_t person, uint16_t code, int32_t mode);

// True when the section instance was found; SectionValues then holds its
// values and the section start is set.
bool GetSection(int32_t person, int32_t section, int32_t mode);

// True when the item at the cursor starts a group (its position becomes the
// group mark); a note item at the cursor is read over first.
bool MarkGroup(int32_t person);

// GetField (person, code, 0x11): the companion choice when found, else -1.
int32_t GetFieldChoice(int32_t person, uint16_t code);

// The reading context of the current person, copied into a new block; null
// when the person has no stream or memory fails.
struct SavedSectionCtx;
SavedSectionCtx* SaveSectionCtx();
// Puts the saved context back, releases the block and clears *saved.  No
// block: internal error 535 is logged.
void RestoreSectionCtx(SavedSectionCtx** saved);

// Saves the current person's reading context and puts it back on every way
// out of the scope.
class SectionCtxGuard {
 public:
  SectionCtxGuard() : saved_(SaveSectionCtx()) {}
  ~SectionCtxGuard() {
    if (saved_) RestoreSectionCtx(&saved_);
  }
  SectionCtxGuard(const SectionCtxGuard&) = delete;
  SectionCtxGuard& operator=(const SectionCtxGuard&) = delete;

 private:
  SavedSectionCtx* saved_;
};

// Reads the item at position into CurrentField (texts, lengths, marks and
// jurisdiction flags) and moves position past it; code gets its code (0 at
// the end of the stream).
void ReadStreamItem(int32_t person, uint32_t& position, uint16_t& code);
// ReadStreamItem followed by DecodeFieldItem(CurrentField), by
// ReadDecodedItemAt.
void ReadDecodedStreamItem(int32_t person, uint32_t& position, uint16_t& code);

// Computes the typed values of f from its texts by the dictionary.
void DecodeFieldItem(FieldValue& f);

// Stores the decoded CurrentField (of variable code) into SectionValues or,
// with section mode 0, into the person's identification areas.
void StoreSectionItem(int32_t person, int32_t sectionMode, uint16_t code);

// Every text of SectionValues to the empty text, every number and count to 0.
void ClearSectionValues();

// A table row of a code and its flags; tables are sorted by code.
struct CodeFlags {
  uint32_t code;
  uint32_t flags;
};
// True when code is in the table and mask is -1 or shares a bit with its flags.
bool FindCodeFlags(uint32_t code, const CodeFlags* table, int32_t count, int32_t mask);

// ---- Shared with the client document ----

// FieldValue cleared, its five text pointers set to the empty text.
void ClearFieldValue(FieldValue& f);

// memset to 0 and memcpy of n bytes, always by the C library (see
// fieldreader.cpp for why).
void FillZero(void* to, size_t n);
void CopyBytes(void* to, const void* from, size_t n);

// Reads the item at position of the stream data[0, length) into f, as
// ReadStreamItem does.  residence is the ProvinceCode a 9951 sub-value
// belongs to (-1: a 9951 sub-value belongs to no jurisdiction); quebec puts
// the sub-value in place of the first value.
void ReadItemAt(const char* data, uint32_t length, uint32_t& position, int32_t residence, bool quebec,
                FieldValue& f, uint16_t& code);
// The same, taking the layout of the item from index when it was made on
// this stream and position is one of its items (index may be null).
class cStreamIndex;
void ReadItemAt(const cStreamIndex* index, const char* data, uint32_t length, uint32_t& position,
                int32_t residence, bool quebec, FieldValue& f, uint16_t& code);
// ReadItemAt followed by DecodeFieldItem(f).  An item of index is decoded
// once for each Quebec setting (for any residence when it has no 9951
// sub-value) and copied from then on: the read clears the item first, and
// the read and the decode depend on the item's bytes, the setting and the
// fixed dictionary alone.  The copy leaves the dictionary cache as the
// decode does.
void ReadDecodedItemAt(const cStreamIndex* index, const char* data, uint32_t length, uint32_t& position,
                       int32_t residence, bool quebec, FieldValue& f, uint16_t& code);

// Where the parts of one item lie in its stream, as the item reader finds
// them: all that a read of the item takes from the stream's bytes.  A
// length of 0 means the part is absent.
struct ItemLayout {
  uint32_t next;  // where the reader stands after the item
  uint32_t valueStart;
  uint32_t valueLength;
  uint32_t valueTextLength;  // bytes to the NUL ending the value's text
  uint32_t companionStart;
  uint32_t companionLength;
  uint32_t secondStart;  // the jurisdiction sub-value (hasSecond)
  uint32_t secondLength;
  uint32_t secondTextLength;
  uint32_t noteStart;
  uint32_t noteLength;
  uint32_t jurisdictions;  // bit j: a sub-code of jurisdiction j (9952 to 9962, 9968)
  uint16_t code;
  uint8_t tick;
  uint8_t valueCaret;
  uint8_t subValueCaret;
  uint8_t subSeen;           // a jurisdiction sub-code follows the value
  uint8_t hasSecond;         // and a sub-value text was found
  uint8_t residenceFlagged;  // a 9951 sub-code: the reader's residence is flagged
};
// Lays out the item at position, where at least two bytes of data[0,
// length) remain.
void ParseItemAt(const char* data, uint32_t length, uint32_t position, ItemLayout& layout);

// The person areas an item outside sections is stored into.
struct PersonAreas {
  const char** texts;     // kIdTexts entries
  uint32_t* textLengths;  // their lengths; may be null
  uint32_t* integers;     // kIdNumbers entries
  uint8_t* integerCounts;
  int64_t* amounts;  // kIdAmounts entries
  uint8_t* amountCounts;
  double* number;       // the one number
  uint8_t* numberCount;  // may be null
};

// Stores decoded f of variable code: section variables into section, the
// others into person (only when person is not null).
void StoreFieldValue(const FieldValue& f, uint16_t code, SectionArea& section, const PersonAreas* person);

// The parts of a decoded item that StoreFieldValue reads, for a store made
// from a kept copy of the item without copying the whole item first.
struct StoredItemParts {
  const char* value;
  const char* secondValue;
  uint32_t valueTextLength;
  uint32_t secondTextLength;
  int64_t amount;
  int64_t secondAmount;
  int32_t integer;
  double number;
};
// StoreFieldValue of an item given by those parts.
void StoreItemParts(const StoredItemParts& f, uint16_t code, SectionArea& section, const PersonAreas* person);

// For a walk of the person's stream that needs the item in CurrentField
// only now and then: when the item at position has a kept decoded copy for
// the Quebec setting quebec, its parts go to parts, position moves past it,
// code gets its code (with the dictionary look-up ReadDecodedStreamItem
// makes) and the answer is true; CurrentField is left alone.  False, with
// nothing changed, for an item without a copy.
bool KeptStreamItemParts(int32_t person, uint32_t& position, bool quebec, uint16_t& code, StoredItemParts& parts);
// ReadDecodedStreamItem with the Quebec setting given instead of the one of
// ReturnJurisdiction.
void ReadDecodedStreamItemAs(int32_t person, uint32_t& position, bool quebec, uint16_t& code);
// StoreSectionItem with section mode 0 of an item given by its parts.
void StoreSectionItemParts(int32_t person, const StoredItemParts& parts, uint16_t code);

// Section area reset as ClearSectionValues does.
void ClearSectionArea(SectionArea& area);

// The same reset of an area whose amount slots from used on are known to
// hold 0 with a count of 0: the slots from there on are not written.
void ClearSectionAreaUpTo(SectionArea& area, uint32_t used);
// Makes to a byte copy of from, whose amount slots from fromUsed on are 0,
// when those of to are 0 from toUsed on: only the amount slots below either
// mark are written.
void CopySectionArea(SectionArea& to, uint32_t toUsed, const SectionArea& from, uint32_t fromUsed);
// The mark of an area (its amount slots from used on are 0) after a store
// of variable code into it.
uint32_t AmountsUsedByStore(uint16_t code, uint32_t used);
