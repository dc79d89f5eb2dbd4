// The tilde markup in which the web front end keeps a client's input, and
// the first pass over it: cMarkupTokenizer cuts the text into tags, sub-tags
// and parameters; cInputRecList makes one input record per complete ~V block
// and sorts the records into the order the translator works through them.
#pragma once

#include <cstdint>

class cMarkupTokenizer {
 public:
  static constexpr uint32_t kTagTextSize = 2048;   // 2047 characters and the NUL
  static constexpr uint32_t kValueSize = 256;      // 255 characters and the NUL

  // The markup is read up to length bytes (and never past a NUL).
  cMarkupTokenizer(const char* markup, uint32_t length);

  // Moves to the next tag; false when there is none.
  bool NextTag();
  // Takes the sub-tag off the current tag text (upper case, 0 when the text
  // is empty) and puts the parameter cursor past it and its separator.
  char SubTag();
  // Reads the next parameter at the cursor; false when there is none.
  bool NextParameter();

  char TagLetter() const { return tagLetter_; }
  const char* TagText() const { return tagText_; }
  uint32_t TagStart() const { return tagStart_; }
  uint32_t Position() const { return pos_; }
  char ParamLetter() const { return paramLetter_; }
  const char* ParamValue() const { return value_; }
  int32_t ParamNumber() const { return number_; }

 private:
  const char* markup_;
  uint32_t length_;
  uint32_t pos_ = 0;
  uint32_t tagStart_ = 0;
  char tagLetter_ = 0;
  // Both texts are read only up to their NUL: the constructor ends them at
  // their first byte instead of clearing 2.3 kB for every block.
  char tagText_[kTagTextSize];
  int32_t cursor_ = -1;  // index into tagText_, -1 when there is none
  char paramLetter_ = 0;
  char value_[kValueSize];
  int32_t number_ = 0;
};

// One complete ~V block of the markup.
struct InputRecord {
  char name[20];        // the ~V tag text, at most 19 characters
  char sortKey[16];     // the T parameter from its third character, at most 15
  uint32_t keyDotKind;  // 0 no '.', 1 '.' is the last character, 2 characters follow it
  int32_t ordinal;
  int32_t instance;
  uint32_t blockStart;   // offset of the ~ of the ~V tag
  uint32_t blockLength;  // offset of the ~ of the ~/V tag - block start + 2
  uint8_t incomplete;    // a required field has no value, or a field is flagged faulty
};

class cInputRecList {
 public:
  cInputRecList(char language, int32_t taxYear) : language_(language), taxYear_(taxYear) {}
  ~cInputRecList();
  cInputRecList(const cInputRecList&) = delete;
  cInputRecList& operator=(const cInputRecList&) = delete;

  // Builds one record per complete ~V block.  False when there is no markup
  // or the record array cannot grow (the records counted so far stay).
  bool Parse(const char* markup, uint32_t length);
  // Puts the records into translation order: keys without '.' first, by key
  // and ordinal; then keys with '.', grouped by the part before the '.', by
  // instance and key.  Records that compare equal keep their markup order.
  void Sort();
  uint32_t Count() const { return count_; }
  const InputRecord* Get(int64_t i) const;

  char Language() const { return language_; }
  int32_t TaxYear() const { return taxYear_; }

 private:
  bool Grow();
  char language_;
  int32_t taxYear_;
  uint32_t count_ = 0;
  uint32_t allocated_ = 0;
  InputRecord* records_ = nullptr;
};

// The order of two input records: negative, 0 or positive.
int CompareInputRecords(const InputRecord& a, const InputRecord& b);

// The decimal number at the start of text, as the markup reads numbers:
// leading blanks, an optional sign, digits; 0 when there are none.  Values
// beyond 32 bits saturate.
int32_t MarkupNumber(const char* text);
