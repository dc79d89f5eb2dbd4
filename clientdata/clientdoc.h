// The client document: one member's record stream read as an object.
//
// Unlike the global field reader, a document carries its own cursor, section
// state and current item, so several members' data can be read without
// switching person slots.  A stack of frames lets a caller read a nested
// section and come back to the outer one.  Walk reads the whole stream once
// and hands every section instance and field item to registered handlers.
//
// The document reads length bytes of data and never beyond them.  It hands
// out text pointers into the stream that run to the NUL ending their item,
// so the stream must be followed by a NUL (as family entries keep it).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/streamindex.h"
#include "person/personslots.h"

// A handler Walk calls; it takes no arguments and reads the document.
using DocHandler = std::function<void()>;
// Handlers by section number or by field code, called in list order.
using DocHandlerMap = std::map<int32_t, std::vector<DocHandler>>;

inline constexpr int kDocSectionCounts = 201;  // sections 0 to 200

// Modes of FindField (bits).  They differ from GetField's.
inline constexpr int32_t kFindRestart = 0x02;    // first occurrence, counter reset
inline constexpr int32_t kFindNext = 0x04;       // written by callers; changes nothing
inline constexpr int32_t kFindInSection = 0x10;  // inside the current section instance
inline constexpr int32_t kFindInGroup = 0x20;    // inside the marked group

// Modes of FindSection: any other value reads the next instance.
inline constexpr int32_t kFindSectionCurrent = 0x01;
inline constexpr int32_t kFindSectionFirst = 0x02;

class cClientDocBase {
 public:
  virtual ~cClientDocBase() = default;
  virtual FieldValue* CurrentItem() = 0;
  virtual bool Seek(uint32_t position) = 0;
  virtual bool FindField(uint16_t code, int32_t mode) = 0;
  virtual bool IsGroupStart() = 0;
  virtual bool FindSection(int32_t section, int32_t mode) = 0;
  virtual bool PushFrame() = 0;
  virtual bool PopFrame() = 0;
  virtual uint32_t LastItemPosition() = 0;
  virtual bool SetQuebecMode(bool on) = 0;
  virtual const char** PersonTexts() = 0;
  virtual double* PersonNumber() = 0;
  virtual uint8_t* PersonNumberCount() = 0;
  virtual int32_t* PersonIntegers() = 0;
  virtual uint8_t* PersonIntegerCounts() = 0;
  virtual int64_t* PersonAmounts() = 0;
  virtual uint8_t* PersonAmountCounts() = 0;
  virtual const char** SectionTexts() = 0;
  virtual int64_t* SectionAmounts() = 0;
  virtual uint8_t* SectionAmountCounts() = 0;
  virtual int32_t* SectionIntegers() = 0;
  virtual uint8_t* SectionIntegerCounts() = 0;
  virtual double* SectionNumbers() = 0;
  virtual uint8_t* SectionNumberCounts() = 0;
  virtual uint32_t GetWord1() = 0;
  virtual uint32_t GetWord2() = 0;
  virtual void Walk(const DocHandlerMap& sectionHandlers, const DocHandlerMap& fieldHandlers,
                    uint8_t* sectionCounts) = 0;
  virtual void Resync() = 0;
};

// Keeps a document's reading position for the time of a scope: the walks
// inside run in a frame of their own, removed on every way out.  Pushed()
// is false when no frame could be made (the walk would move the caller's
// position, so it should not be done).
class DocumentFrame {
 public:
  explicit DocumentFrame(cClientDocBase* doc) : doc_(doc), pushed_(doc && doc->PushFrame()) {}
  ~DocumentFrame() {
    if (pushed_) doc_->PopFrame();
  }
  DocumentFrame(const DocumentFrame&) = delete;
  DocumentFrame& operator=(const DocumentFrame&) = delete;
  bool Pushed() const { return pushed_; }

 private:
  cClientDocBase* doc_;
  bool pushed_;
};

class cClientDoc : public cClientDocBase {
 public:
  // Reads length bytes at data (not owned).  The document starts with one
  // frame, its areas cleared, group mark 0 and cursor 0, Quebec mode off.
  cClientDoc(const char* data, uint32_t length);
  ~cClientDoc() override;
  cClientDoc(const cClientDoc&) = delete;
  cClientDoc& operator=(const cClientDoc&) = delete;

  // The item read last.  A caller that changes the item does so through the
  // pointer just returned (it may be cleared again by the next search).
  FieldValue* CurrentItem() override {
    currentClear_ = false;
    return &current_;
  }
  // The item read last, to look at: unlike CurrentItem it keeps the mark
  // that the item is clear, which spares the next failed search its clear.
  const FieldValue& PeekCurrentItem() const { return current_; }
  // Whether the document reads the Quebec values of the items.
  bool QuebecMode() const { return quebecMode_; }
  // Reads and decodes the item at position; false without data, for a
  // position not below the length, or for an item of code 0.
  bool Seek(uint32_t position) override;
  // The next item of code (code 0: the next item) by the kFind... mode bits.
  bool FindField(uint16_t code, int32_t mode) override;
  // A 9988 item at the cursor (after a note item, read over) becomes the
  // group mark; otherwise the mark is cleared.
  bool IsGroupStart() override;
  // Gathers a section instance into the top frame: kFindSectionFirst, the
  // current instance again with kFindSectionCurrent, else the next one.
  bool FindSection(int32_t section, int32_t mode) override;
  // A new top frame with empty areas, the section start and group mark of
  // the frame below and cursor 0; false when memory fails.
  bool PushFrame() override;
  // Removes the top frame; the first frame is never removed (false).
  bool PopFrame() override;
  uint32_t LastItemPosition() override { return lastItemPosition_; }
  // Sets the Quebec mode and returns the previous setting.
  bool SetQuebecMode(bool on) override;

  const char** PersonTexts() override { return personTexts_; }
  double* PersonNumber() override { return &personNumber_; }
  uint8_t* PersonNumberCount() override { return &personNumberCount_; }
  int32_t* PersonIntegers() override { return personIntegers_; }
  uint8_t* PersonIntegerCounts() override { return personIntegerCounts_; }
  int64_t* PersonAmounts() override { return personAmounts_; }
  uint8_t* PersonAmountCounts() override { return personAmountCounts_; }

  const char** SectionTexts() override { return top_ ? top_->area.texts : nullptr; }
  int64_t* SectionAmounts() override { return top_ ? top_->area.amounts : nullptr; }
  uint8_t* SectionAmountCounts() override { return top_ ? top_->area.amountCounts : nullptr; }
  int32_t* SectionIntegers() override { return top_ ? top_->area.integers : nullptr; }
  uint8_t* SectionIntegerCounts() override { return top_ ? top_->area.integerCounts : nullptr; }
  double* SectionNumbers() override { return top_ ? top_->area.numbers : nullptr; }
  uint8_t* SectionNumberCounts() override { return top_ ? top_->area.numberCounts : nullptr; }

  uint32_t GetWord1() override { return word1_; }
  uint32_t GetWord2() override { return word2_; }

  // Reads the whole stream: each section instance is gathered into the top
  // frame and, at its 9999 item, counted (sectionCounts may be null) and
  // handed to its section handlers; every other item is stored (section
  // variables into the top frame, the others into the person areas) and
  // handed to its field handlers.
  void Walk(const DocHandlerMap& sectionHandlers, const DocHandlerMap& fieldHandlers,
            uint8_t* sectionCounts) override;
  // Takes over the reading state of the person slot whose family entry holds
  // this document: Quebec mode, section instance, group mark and cursor.
  void Resync() override;

  // The occurrence counter shared by all documents.
  static uint32_t OccurrenceCounter() { return occurrence_; }

  // A number no other document made in this process has (never 0).  The
  // stream never changes under its document, so what was read from it may
  // be kept by this number for as long as the document lives, also by
  // callers that outlive it or see another document at the same address.
  uint64_t Generation() const { return generation_; }

  // The index of the document's items, made on first use; null unless the
  // document reads exactly length bytes at data (so that the person's field
  // reader, which reads the same stream, may use it too).
  // Inline: every field and section search of the person's reader asks
  // for it, most of them ending at once.
  const cStreamIndex* IndexOf(const char* data, uint32_t length) {
    if (!HasData() || data != data_ || length != length_) return nullptr;
    return &Index();
  }

  // What a search of the person's field reader for a section instance
  // (GetSection) found on this document's stream, kept by where and how it
  // started: the search depends on nothing else (the stream never changes
  // under its document), so a search made again takes its outcome from here.
  struct SectionSearch {
    uint32_t start;
    int32_t section;
    int32_t residence;  // the person's province of residence as the reader takes it
    bool current;       // the current instance again
    bool quebec;        // the Quebec return is read
    bool operator==(const SectionSearch&) const = default;
  };
  struct SectionFound {
    bool found;
    bool startKept;  // it set the reader's section start, to sectionStart
    int32_t sectionStart;
    uint32_t cursor;
    uint32_t amountsUsed;  // the amount slots of values from this one on are 0
    SectionArea values;
    FieldValue item;
  };
  // The outcome kept for search, or null.
  const SectionFound* FoundBefore(const SectionSearch& search) const;
  // Keeps the outcome of search, made of these parts (at most
  // kSectionSearchesKept are kept).
  void KeepFound(const SectionSearch& search, bool found, bool startKept, int32_t sectionStart, uint32_t cursor,
                 uint32_t amountsUsed, const SectionArea& values, const FieldValue& item);
  static constexpr size_t kSectionSearchesKept = 64;

  // The top frame's cursor, section start and group mark, and the number of
  // frames (the statements key what they keep of a section by its start;
  // the rest is for tests).
  uint32_t Cursor() const { return top_->cursor; }
  uint32_t SectionStart() const { return top_->sectionStart; }
  int32_t GroupMark() const { return top_->groupMark; }
  int FrameCount() const;

 private:
  struct Frame {
    SectionArea area;
    // The amount slots of area from this one on are known to hold 0 with a
    // count of 0 (only the document writes them; callers read them).
    uint32_t amountsUsed;
    int32_t groupMark;
    uint32_t sectionStart;
    uint32_t cursor;
    Frame* previous;
  };

  bool HasData() const { return data_ && length_ != 0; }
  const cStreamIndex& Index() {
    if (!index_.Built()) BuildIndex();
    return index_;
  }
  void BuildIndex();
  void ClearFrame(Frame& frame);
  void ReadItem(uint32_t& position, uint16_t& code);
  // ReadItem followed by DecodeFieldItem(current_), by ReadDecodedItemAt.
  void ReadDecoded(uint32_t& position, uint16_t& code);
  // ClearFieldValue (current_), left out while current_ is known clear.
  void ClearCurrent();
  void Store(uint16_t code, bool withPerson);
  PersonAreas Areas();
  // Walk without handlers: the same stores and the same end state, with the
  // items that have a kept decoded copy stored from the copy.
  void WalkStoring(uint8_t* sectionCounts);

  const char* data_;
  uint32_t length_;
  uint64_t generation_;
  uint32_t lastItemPosition_ = 0;
  uint32_t word1_ = 0;
  uint32_t word2_ = 0;
  const char* personTexts_[kIdTexts];
  double personNumber_ = 0.0;
  uint8_t personNumberCount_ = 0;
  int32_t personIntegers_[kIdNumbers] = {};
  uint8_t personIntegerCounts_[kIdNumbers] = {};
  int64_t personAmounts_[kIdAmounts] = {};
  uint8_t personAmountCounts_[kIdAmounts] = {};
  Frame base_;           // the first frame, part of the document itself
  Frame* top_ = &base_;  // never null
  // Frames removed, kept for the next pushes (at most kSpareFrames).
  static constexpr size_t kSpareFrames = 4;
  std::vector<Frame*> spareFrames_;
  FieldValue current_;
  // True while current_ is known to be as ClearFieldValue leaves it: set by
  // a clear, dropped by every read into it and by every hand-out of it.
  bool currentClear_ = false;
  bool quebecMode_ = false;
  cStreamIndex index_;
  // Outcomes of section searches kept by the search that made them, at
  // most kSectionSearchesKept; the searches apart from their outcomes, so
  // that a look-up reads little.
  template <typename Outcome>
  class SearchMemo {
   public:
    const Outcome* Find(const SectionSearch& search) const {
      for (size_t i = 0; i < searches_.size(); ++i)
        if (searches_[i] == search) return &outcomes_[i];
      return nullptr;
    }
    bool HasRoom() const { return searches_.size() < kSectionSearchesKept; }
    // An outcome holds a whole section area and item (some 2.4 kB): it is
    // made in its place from its parts rather than copied from one made
    // before, and the first keep makes room for the few searches a document
    // usually keeps, so that the next keeps neither allocate nor move the
    // outcomes kept before.
    template <typename... Parts>
    void Keep(const SectionSearch& search, const Parts&... parts) {
      if (!HasRoom()) return;
      if (searches_.empty()) {
        searches_.reserve(kFirstRoom);
        outcomes_.reserve(kFirstRoom);
      }
      searches_.push_back(search);
      outcomes_.emplace_back(parts...);
    }

   private:
    static constexpr size_t kFirstRoom = 4;
    std::vector<SectionSearch> searches_;
    std::vector<Outcome> outcomes_;
  };
  SearchMemo<SectionFound> readerSearches_;
  // The same for the document's own section searches (FindSection), kept
  // by where the search started (residence -1, current for the mode
  // kFindSectionCurrent): what each left in the top frame and the item.
  struct FrameFound {
    bool found;
    bool startKept;  // it set the frame's section start, to sectionStart
    bool read;       // it read an item (else the current item stays as it was)
    uint32_t sectionStart;
    uint32_t cursor;
    uint32_t amountsUsed;  // the amount slots of area from this one on are 0
    SectionArea area;
    FieldValue item;
  };
  SearchMemo<FrameFound> frameSearches_;

  static uint32_t occurrence_;
  static uint64_t lastGeneration_;
};
