// Turns one family member's web markup into the engine's record stream.
//
// The blocks of the markup are collected and sorted (cInputRecList), then each
// block is read again tag by tag: its fields become stream items, wrapped in
// the section and group items its placement parameters ask for.
#pragma once

#include <cstdint>

#include "clientdata/markup.h"

// Internal error logged for a field whose code would put structure into the
// stream (a structural code, or a code outside 1 to 65535).
inline constexpr int32_t kErrorBadFieldCode = 855;

// True when code may be written as a field item: 1 to 65535 and none of the
// stream's structural codes.
bool IsFieldCodeAllowed(int64_t code);

class cInputTranslator {
 public:
  enum Error : uint32_t { kNone = 0, kOutputFull = 1, kPairTooLong = 2 };

  cInputTranslator(char language, int32_t taxYear);

  // Writes the items of markup into out (from its start, never more than
  // capacity bytes) and sets *outLength to the bytes written.  The output is
  // not terminated.  True when no error occurred.
  bool Translate(uint32_t clientNumber, const char* markup, uint32_t markupLength, unsigned char* out,
                 uint32_t capacity, uint32_t* outLength);

  uint32_t ErrorCode() const { return error_; }
  // How many errors the last Translate logged (a translation that logged
  // none did nothing but write its output).
  uint32_t LoggedErrors() const { return loggedErrors_; }

 private:
  void Reset();
  void TranslateBlock(const InputRecord& rec, const char* text, uint32_t length);
  void CloseBlocks();
  void OpenBlocks(int mode);
  void EmitField(const char* value);
  void ReadFieldTraits(const char* text);  // field_ from a field text
  bool CombinePair(char kind, const char* value, char* out, uint32_t outSize);
  bool EmitItem(uint32_t code, const char* text);
  void LogBadFieldCode();

  char language_;
  int32_t taxYear_;
  uint32_t clientNumber_ = 0;
  unsigned char* out_ = nullptr;
  uint32_t outLength_ = 0;
  uint32_t capacity_ = 0;
  uint32_t error_ = 0;
  uint32_t loggedErrors_ = 0;
  int32_t recordOrdinal_ = 0;
  bool hasDot_ = false;
  bool newInstance_ = false;
  int32_t previousInstance_ = 0;
  uint32_t wantedSection_ = 0, openSection_ = 0;
  bool sectionOpen_ = false;
  int32_t sectionOrdinal_ = 0;
  uint32_t sectionKeyCode_ = 0, sectionKeyValue_ = 0, sectionKeyWritten_ = 0;
  uint32_t wantedGroup_ = 0, openGroup_ = 0;
  bool groupOpen_ = false;
  uint32_t groupKeyCode_ = 0, groupKeyValue_ = 0;
  int32_t choiceState_ = 0;
  char fieldText_[32] = {};
  // What the field text tells, read once when a ~K sets it (a field text is
  // looked at several times for each value it takes): its code, its choice
  // number (E) or else its label number (U), the choice number alone, the
  // pair letter that counts, and whether it holds Q or J.  All 0 for an
  // empty text.
  struct FieldTraits {
    int32_t code = 0;
    int32_t number = 0;
    int32_t choice = 0;
    char pairKind = 0;
    bool jurisdiction = false;
  };
  FieldTraits field_;
  bool fieldAllowed_ = false;  // the last ~K named a field that may be written
  bool currentIsKey_ = false;
  char pendingField_[32] = {};
  int32_t pendingCode_ = 0;  // the code of pendingField_ (kept with it)
  char pendingValue_[128] = {};
  // The code and number of the field written last (0 and 0 before any).
  int32_t lastFieldCode_ = 0;
  int32_t lastFieldNumber_ = 0;
};
