// The client-data dictionary: the engine's fixed table of client-data
// variables, and cDictCache, the one way to read it.
//
// Every item of a record stream carries a variable code.  The dictionary
// tells, for each code, how its value and its companion are read (type
// letter, second letter), which choice list its codes belong to, in which
// section the variable stands, in which slot the section reader keeps its
// value, a few flags, and its name.
#pragma once

#include <cstdint>
#include <type_traits>

// Flag bits of ClientDictEntry::flags.
inline constexpr uint32_t kDictSectionVariable = 0x01;  // value kept in the section area
inline constexpr uint32_t kDictQuebecValue = 0x02;      // second value kept in the slot after
inline constexpr uint32_t kDictHistoryCopy = 0x04;      // copied into the next-year history
inline constexpr uint32_t kDictIdentification = 0x10;   // person's identification variable

// Sizes of the section reader's areas, which bound the slots of section
// variables (flag kDictSectionVariable).  Variables kept in the person's
// identification areas fit the areas of person/personslots.h (kIdAmounts,
// kIdNumbers, kIdTexts and the one number).
inline constexpr int kSectionAreaTexts = 14;
inline constexpr int kSectionAreaAmounts = 172;
inline constexpr int kSectionAreaIntegers = 19;
inline constexpr int kSectionAreaNumbers = 6;

inline constexpr int kDictNameSize = 20;

// One row of the dictionary.  Letters are stored as their character codes;
// the second letter is a blank when the variable has no companion.
struct ClientDictEntry {
  uint32_t code;          // 102 to 17038
  uint32_t choiceList;    // list of the value's or the companion's codes; 0 none
  uint32_t section;       // 0 outside sections, else 1 to 200
  int32_t slot;           // area position of the value; -1 when none is kept
  uint32_t typeLetter;    // $ E A I D % F P W S Y N
  uint32_t secondLetter;  // blank, E A Y I K
  uint32_t flags;         // kDict... bits
  char name[kDictNameSize];  // NUL-terminated; a suffix after '.' marks the section
};
static_assert(std::is_trivially_copyable_v<ClientDictEntry>, "the cache is reset by zero fill");

inline constexpr int kClientDictSize = 1357;

// The table, sorted by code without duplicates (clientdata/dictionary_table.cpp).
extern const ClientDictEntry ClientDictTable[kClientDictSize];

// Entries the cache answers with for a code without a row: slot -1 and
// every other field 0; the structural codes 100, 9988, 9995 and 9998 read
// as type 'I'.
inline constexpr ClientDictEntry kDictNoEntry = {0, 0, 0, -1, 0, 0, 0, {}};
inline constexpr ClientDictEntry kDictIntegerMarkerEntry = {0, 0, 0, -1, 'I', 0, 0, {}};

// Answers for the entry looked up last.  Every accessor takes a variable
// code, of which only the low 16 bits count, and loads the cache only when it
// does not already answer for that code.  The cache remembers the code it was
// loaded with even when there is no entry, so a cleared cache never answers
// for another code.  A code without an entry leaves a cleared cache: slot -1
// and every other field 0, except the structural codes 100, 9988, 9995 and
// 9998, which read as type 'I'.
//
// A load only points at the table's row (or at one of the cleared entries
// above) instead of copying it: the items' decoding asks for type, list,
// slot and flags of nearly every item, and none of them needs a copy.  The
// name is copied when GetName cuts it, and the whole entry when Entry() is
// asked for.
class cDictCache {
 public:
  constexpr cDictCache()
      : row_(&kDictNoEntry),
        places_(nullptr),
        cachedCode_(0),
        cacheValid_(false),
        nameCopied_(false),
        entryCopied_(false),
        loads_(0),
        name_{},
        entry_{} {
    entry_.slot = -1;
  }

  // Loads the entry of code into the cache; false when there is none.
  bool Lookup(uint32_t code);

  uint32_t GetListId(uint32_t code) { return Row(code).choiceList; }
  int32_t GetSlot(uint32_t code) { return Row(code).slot; }
  // The name cut at its first '.' ("SIN.rp" gives "SIN"); the cut is made in
  // the cache's copy of the name, so the text stays valid until the next
  // lookup.
  const char* GetName(uint32_t code);
  uint32_t GetType(uint32_t code) { return Row(code).typeLetter; }
  uint32_t GetSubType(uint32_t code) { return Row(code).secondLetter; }
  uint32_t GetFlagBit2(uint32_t code) { return (Row(code).flags >> 2) & 1; }
  uint32_t GetFlagBit1(uint32_t code) { return (Row(code).flags >> 1) & 1; }
  uint32_t GetFlagBit0(uint32_t code) { return Row(code).flags & 1; }

  // The cached entry as it stands (with the name as GetName left it); the
  // reference reads this entry until the next lookup.
  const ClientDictEntry& Entry() const;
  // How many times the cache has been loaded (for tests of the cache).
  uint32_t Loads() const { return loads_; }

 private:
  bool Load(uint32_t code);
  void Ensure(uint32_t code) {
    if (!cacheValid_ || cachedCode_ != (code & 0xFFFF)) Load(code);
  }
  const ClientDictEntry& Row(uint32_t code) {
    Ensure(code);
    return *row_;
  }

  const ClientDictEntry* row_;  // the table's row, or a cleared entry
  const int16_t* places_;       // each code's row in the table, -1 none; set by the first load
  uint32_t cachedCode_;         // the code (low 16 bits) the cache answers for
  bool cacheValid_;
  bool nameCopied_;           // name_ holds the row's name, cut by GetName
  mutable bool entryCopied_;  // entry_ holds the row as Entry() shows it
  uint32_t loads_;
  char name_[kDictNameSize];
  mutable ClientDictEntry entry_;
};

// The engine-wide cache, made at start and never freed.
extern cDictCache DictCache;

// True when the client-data variable code holds a secret (a password or an
// access code: a name ending in "-PW" or holding "Access-Code" or
// "Password") whose value no listing, page or dump shows.
bool IsSecretField(uint16_t code);
