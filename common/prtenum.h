// The per-year text files: texts the engine prints but does not hold itself
// (the wording of a choice, for instance), two files per tax year, English
// and French, installed beside the engine ("ZK1W1_05.ZKE", "ZK1W1_05.ZKF").
// Texts are looked up by group and key; the files are outside data, so every
// offset and count they give is checked against the file before it is used.
#pragma once

#include <cstdint>
#include <cstdio>

class cPrtEnum {
 public:
  // Results of opening.
  enum : int32_t {
    kOpenFailed = 462,
    kNoMemoryGroups = 463,
    kNoMemoryEntries = 464,
    kShortGroups = 466,
    kShortEntries = 468,
    kNoMemoryOldEntries = 4,
  };
  // Results of a lookup.
  enum : int32_t { kFound = 0, kNotFound = 1, kBadGroup = -1, kSeekFailed = 2, kReadFailed = 3 };

  // Opens the English and then the French file of kind (1 to 3) and year.
  cPrtEnum(int32_t kind, int32_t taxYear);
  ~cPrtEnum();
  cPrtEnum(const cPrtEnum&) = delete;
  cPrtEnum& operator=(const cPrtEnum&) = delete;

  int32_t OpenResult() const { return openResult_; }

  // Looks up (group, key) in the file of language (0 English, 1 French).
  // *size is the room in out not counting the terminator on entry, the
  // text's length on return.  Paragraph tags are removed, and a span from
  // ~e to ~/e is cut out.
  int32_t Lookup(char* out, uint32_t* size, int32_t group, uint32_t key, int32_t language);

  void Close();

  // The file name of kind, year and language, as opened.
  static void FileName(char* dst, size_t size, int32_t kind, int32_t taxYear, int32_t language);

 private:
  struct Entry {
    uint32_t key;
    uint16_t textPosition;
    uint8_t textLength;
  };
  struct Language {
    FILE* file = nullptr;
    uint64_t fileSize = 0;
    uint32_t groupCount = 0;
    uint32_t entryCount = 0;
    uint32_t afterCounts = 0;
    uint8_t* groups = nullptr;  // groupCount x 8 bytes
    Entry* entries = nullptr;
    uint32_t base = 0;
    uint32_t version = 0;
  };
  int32_t OpenLanguage(Language& lang, const char* name);

  Language lang_[2];
  int32_t openResult_ = 0;
};

// The texts of the current tax year, open while the object lives; while one
// exists, CurrentEnumTexts designates it.
class cEnumTexts {
 public:
  explicit cEnumTexts(int32_t taxYear);
  ~cEnumTexts();
  cEnumTexts(const cEnumTexts&) = delete;
  cEnumTexts& operator=(const cEnumTexts&) = delete;

  // A new text (malloc'd, the caller frees it): the text of (group, key)
  // converted from code page 850 to Latin-1, leading digits and blanks
  // skipped, cut to maxLength; empty when the lookup failed.  Null only
  // when no memory can be had.
  char* GetText(int32_t group, uint32_t key, uint32_t maxLength, int32_t language);

  cPrtEnum& Files() { return files_; }

 private:
  cPrtEnum files_;
};

extern cEnumTexts* CurrentEnumTexts;
