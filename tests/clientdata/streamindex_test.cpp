#include "clientdata/streamindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;

// Sections with a group, a noted item, a sub-value, repeated codes and a
// stray group end outside any group; the last item is cut off (no NUL).
std::string IndexedStream() {
  StreamBuilder b;
  b.Item(102, "Smith")
      .Item(12004, "5.00")
      .Item(9998, "35")
      .Item(12004, "1500.00").Sub(9951, "1200.00")
      .Item(9988, "105")
      .Item(13960, "Paul")
      .Item(12004, "7.00")
      .Item(9989, "")
      .Item(13705, "Contact").Sub(9942, "call after 5")
      .Item(12004, "250.00")
      .Item(9999, "")
      .Item(9989, "")
      .Item(9998, "73")
      .Item(1016, "123 Main St")
      .Item(9999, "")
      .Item(12004, "1.00");
  std::string s = b.Bytes();
  s.pop_back();
  return s;
}

// The items as the reader meets them from the start: (start, code).
std::vector<std::pair<uint32_t, uint16_t>> ItemsOf(const std::string& s) {
  std::vector<std::pair<uint32_t, uint16_t>> items;
  const uint32_t length = static_cast<uint32_t>(s.size());
  uint32_t position = 0;
  while (position < length && length - position >= 2) {
    const uint32_t start = position;
    FieldValue f;
    uint16_t code = 0;
    ReadItemAt(s.data(), length, position, -1, false, f, code);
    items.emplace_back(start, code);
  }
  return items;
}

TEST(StreamIndex, AnswersAsReadingTheItemsWould) {
  const std::string s = IndexedStream();
  const auto items = ItemsOf(s);
  cStreamIndex index;
  index.Build(s.data(), static_cast<uint32_t>(s.size()));
  ASSERT_GT(items.size(), 15u);

  // Codes of the stream, codes it lacks, and one (14052) that shares the
  // folded bit of 12004.
  std::vector<uint16_t> codes = {9951, 9942, 12005, 14052, 0};
  for (const auto& [start, code] : items) codes.push_back(code);

  // Positions up, down and at random (item starts and the bytes between),
  // so that each answer is asked for from every earlier one.
  std::vector<uint32_t> positions;
  for (uint32_t p = 0; p <= s.size() + 1; ++p) positions.push_back(p);
  std::vector<uint32_t> order = positions;
  order.insert(order.end(), positions.rbegin(), positions.rend());
  for (uint32_t i = 0; i < positions.size(); ++i) order.push_back(positions[(i * 37) % positions.size()]);

  for (uint32_t p : order) {
    const bool start = std::any_of(items.begin(), items.end(), [&](const auto& it) { return it.first == p; });
    EXPECT_EQ(index.IsItemStart(p), start) << p;
    for (uint16_t code : codes) {
      uint32_t first = cStreamIndex::kNone;
      for (const auto& [at, c] : items) {
        if (at >= p && c == code) {
          first = at;
          break;
        }
      }
      EXPECT_EQ(index.FirstAtOrAfter(code, p), first) << p << " " << code;

      // The field searches' shortcut against the search with its stops.
      struct Mode {
        bool inGroup;
        bool inSection;
        std::initializer_list<uint16_t> stops;
      };
      const Mode modes[] = {{true, false, {kItemGroupEnd, kItemSectionEnd}},
                            {true, true, {kItemGroupEnd, kItemSectionEnd}},
                            {false, true, {kItemSectionEnd}},
                            {false, false, {}}};
      for (const Mode& m : modes) {
        uint32_t fast = p, plain = p;
        const auto a = index.SkipToField(&fast, code, m.inGroup, m.inSection);
        const auto b = index.SkipToCandidate(&plain, code, m.stops);
        EXPECT_EQ(a, b) << p << " " << code << " " << m.inGroup << m.inSection;
        EXPECT_EQ(fast, plain) << p << " " << code << " " << m.inGroup << m.inSection;
      }
    }
  }
}

TEST(StreamIndex, StreamsWithoutItems) {
  for (const std::string& s : {std::string(), std::string("\x66")}) {
    cStreamIndex index;
    index.Build(s.data(), static_cast<uint32_t>(s.size()));
    uint32_t cursor = 0;
    EXPECT_FALSE(index.IsItemStart(0));
    EXPECT_EQ(index.FirstAtOrAfter(102, 0), cStreamIndex::kNone);
    EXPECT_EQ(index.SkipToField(&cursor, 102, true, true), cStreamIndex::SearchAhead::kReadOn);
    EXPECT_EQ(cursor, 0u);
  }
}

TEST(StreamIndex, ABuildAgainForgetsTheStreamBefore) {
  const std::string first = IndexedStream();
  const std::string second = StreamBuilder().Item(9998, "35").Item(9999, "").Item(102, "Smith").Bytes();
  cStreamIndex index;
  index.Build(first.data(), static_cast<uint32_t>(first.size()));
  EXPECT_NE(index.FirstAtOrAfter(12004, 0), cStreamIndex::kNone);
  const uint32_t last = ItemsOf(first).back().first;
  EXPECT_TRUE(index.IsItemStart(last));
  index.Build(second.data(), static_cast<uint32_t>(second.size()));
  EXPECT_FALSE(index.IsItemStart(last));
  EXPECT_EQ(index.FirstAtOrAfter(12004, 0), cStreamIndex::kNone);
  EXPECT_EQ(index.FirstAtOrAfter(102, 0), 8u);
  uint32_t cursor = 0;
  EXPECT_EQ(index.SkipToField(&cursor, 102, false, true), cStreamIndex::SearchAhead::kStops);
  EXPECT_EQ(cursor, 8u);
}

}  // namespace

namespace {

// Streams of every part an item may have: carets, ticks, companions,
// several jurisdiction sub-values (9951 among them), notes before and
// after them, and items cut off in a text and in a sub-part's code.
std::vector<std::string> LayoutStreams() {
  std::vector<std::string> streams = {IndexedStream()};
  std::string s = StreamBuilder()
                      .Item(12004, "\xFB" "12.50^ Smith")
                      .Item(12004, "  7").Sub(9953, "1.00^").Sub(9951, "2.00").Sub(9968, "3.00")
                      .Item(13705, "x").Sub(9942, "note").Sub(9955, "4")
                      .Item(12004, "").Sub(9951, "")
                      .Item(14052, "^").Sub(9960, "5^")
                      .Item(102, "a b c")
                      .Bytes();
  streams.push_back(s);
  streams.push_back(s.substr(0, s.size() - 4));
  streams.push_back(s + std::string("\xDF\x26", 2));  // a 9951 code with no text after it
  // Bytes at random from the ones the reader tells apart.
  std::mt19937 random(7);
  const std::string alphabet("\0\0\0 ^\xFB" "a1\xDF\x26\xE0\x26\xD6\x26\xF0\x26", 16);
  for (int n = 0; n < 60; ++n) {
    std::string r;
    const size_t size = 2 + random() % 60;
    for (size_t i = 0; i < size; ++i) r.push_back(alphabet[random() % alphabet.size()]);
    streams.push_back(r);
  }
  return streams;
}

}  // namespace

TEST(StreamIndex, AReadOfAnIndexedItemIsTheReadOfItsBytes) {
  for (const std::string& s : LayoutStreams()) {
    const uint32_t length = static_cast<uint32_t>(s.size());
    cStreamIndex index;
    index.Build(s.data(), length);
    // Item starts and the bytes between (which the index does not know).
    for (uint32_t p = 0; p <= length; ++p) {
      for (int32_t residence : {-1, 0, 1, 3, 5, 12, 13, 18}) {
        for (bool quebec : {false, true}) {
          FieldValue plain, indexed;
          std::memset(&plain, 0x5A, sizeof plain);
          std::memset(&indexed, 0xA5, sizeof indexed);
          uint32_t plainAt = p, indexedAt = p;
          uint16_t plainCode = 1, indexedCode = 2;
          ReadItemAt(s.data(), length, plainAt, residence, quebec, plain, plainCode);
          ReadItemAt(&index, s.data(), length, indexedAt, residence, quebec, indexed, indexedCode);
          EXPECT_EQ(std::memcmp(&plain, &indexed, sizeof plain), 0) << p << " " << residence << quebec;
          EXPECT_EQ(plainAt, indexedAt) << p;
          EXPECT_EQ(plainCode, indexedCode) << p;
        }
      }
    }
  }
}

TEST(StreamIndex, AnIndexOfAnotherStreamIsNotUsed) {
  // Same length, other bytes: the read must come from the bytes it is given.
  const std::string a = StreamBuilder().Item(12004, "1.00").Item(102, "x").Bytes();
  const std::string b = StreamBuilder().Item(12005, "2.00").Item(103, "y").Bytes();
  ASSERT_EQ(a.size(), b.size());
  cStreamIndex index;
  index.Build(a.data(), static_cast<uint32_t>(a.size()));
  FieldValue f;
  uint32_t at = 0;
  uint16_t code = 0;
  ReadItemAt(&index, b.data(), static_cast<uint32_t>(b.size()), at, -1, false, f, code);
  EXPECT_EQ(code, 12005);
  EXPECT_EQ(std::string(f.value, f.valueLength), "2.00");
}

TEST(StreamIndex, StreamsOfManyItemsFindTheirItemsAlike) {
  // Streams of more items than the index numbers by position are searched
  // by halving: both ways tell the same item starts.
  for (uint32_t items : {100u, 70000u}) {
    std::string s;
    for (uint32_t i = 0; i < items; ++i) s += testsupport::StreamItem(static_cast<uint16_t>(i % 2 ? 9999 : 102), "");
    cStreamIndex index;
    index.Build(s.data(), static_cast<uint32_t>(s.size()));
    for (uint32_t p : {0u, 1u, 2u, 3u, 4u, 3 * (items - 1), 3 * items - 1, 3 * items, 3 * items + 5}) {
      EXPECT_EQ(index.IsItemStart(p), p % 3 == 0 && p < 3 * items) << items << " " << p;
      const ItemLayout* layout = index.LayoutAt(p);
      EXPECT_EQ(layout != nullptr, index.IsItemStart(p));
      if (layout) {
        EXPECT_EQ(layout->code, (p / 3) % 2 ? 9999 : 102);
      }
    }
    EXPECT_EQ(index.FirstAtOrAfter(9999, 4), 9u);
  }
}

namespace {

// Every answer of index about stream s against those of an index built on
// s alone: item starts, layouts, first items and the field searches'
// shortcuts from every position, and the reads through it.
void ExpectAnswersOfABuild(const cStreamIndex& index, const std::string& s) {
  const uint32_t length = static_cast<uint32_t>(s.size());
  cStreamIndex built;
  built.Build(s.data(), length);
  ASSERT_TRUE(index.Covers(s.data(), length));
  EXPECT_EQ(index.LastItemStart(), built.LastItemStart());
  std::vector<uint16_t> codes = {0, 102, 103, 9951, 9999, 9989, 9998, 12004, 12005};
  for (uint32_t p = 0; p <= length; ++p) {
    EXPECT_EQ(index.IsItemStart(p), built.IsItemStart(p)) << p;
    const ItemLayout* a = index.LayoutAt(p);
    const ItemLayout* b = built.LayoutAt(p);
    ASSERT_EQ(a != nullptr, b != nullptr) << p;
    if (a) {
      EXPECT_EQ(std::memcmp(a, b, sizeof *a), 0) << p;
    }
    for (uint16_t code : codes) {
      EXPECT_EQ(index.FirstAtOrAfter(code, p), built.FirstAtOrAfter(code, p)) << p << " " << code;
      for (bool inGroup : {false, true}) {
        for (bool inSection : {false, true}) {
          uint32_t x = p, y = p;
          EXPECT_EQ(index.SkipToField(&x, code, inGroup, inSection), built.SkipToField(&y, code, inGroup, inSection));
          EXPECT_EQ(x, y) << p << " " << code;
        }
      }
    }
    FieldValue plain, indexed;
    std::memset(&plain, 0, sizeof plain);
    std::memset(&indexed, 0, sizeof indexed);
    uint32_t plainAt = p, indexedAt = p;
    uint16_t plainCode = 0, indexedCode = 0;
    ReadItemAt(s.data(), length, plainAt, -1, false, plain, plainCode);
    ReadItemAt(&index, s.data(), length, indexedAt, -1, false, indexed, indexedCode);
    EXPECT_EQ(std::memcmp(&plain, &indexed, sizeof plain), 0) << p;
    EXPECT_EQ(plainAt, indexedAt);
  }
}

}  // namespace

// Indexes built shared take the tables of an index of equal bytes made
// before, wherever the bytes lie, and only of equal bytes: streams of the
// same length that differ in one byte, and more streams than are kept, each
// get the answers of their own build.
TEST(StreamIndex, ASharedBuildAnswersAsItsOwnBuild) {
  const std::string first = IndexedStream();
  std::string other = first;
  other[other.find("Smith")] = 'Q';               // a text
  std::string recoded = first;
  recoded[0] = static_cast<char>(recoded[0] + 1);  // the first item's code
  std::vector<std::string> streams = {first, other, recoded};
  for (const std::string& s : LayoutStreams()) streams.push_back(s);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& s : streams) {
      const std::string copy = s;  // other bytes of the same content
      cStreamIndex index;
      index.BuildShared(copy.data(), static_cast<uint32_t>(copy.size()));
      ExpectAnswersOfABuild(index, copy);
      cStreamIndex again;
      again.BuildShared(s.data(), static_cast<uint32_t>(s.size()));
      ExpectAnswersOfABuild(again, s);
    }
  }
}

// A decoded item kept by the index serves later reads of the item, through
// the index or any index sharing its tables (equal bytes elsewhere): each
// read, the first and the ones from the copy, must leave what a read and a
// decode of the bytes leave, the dictionary cache included, for every
// residence and Quebec setting.  Items with a 9951 sub-value (whose read
// depends on the residence) are among them.
TEST(StreamIndex, ADecodedReadIsTheReadAndDecodeOfItsBytes) {
  std::vector<std::string> streams = LayoutStreams();
  streams.push_back(StreamBuilder()
                        .Item(705, "4 2")                                 // a choice
                        .Item(703, "\xF1" "ab" "Ontario")                  // a choice with a label
                        .Item(12302, "50.5").Sub(9952, "25")              // a percentage with a sub-value
                        .Item(12489, "7").Sub(9951, "3")                  // a 9951 sub-value
                        .Item(12004, "12.00^ 1").Sub(9951, "4.00")
                        .Bytes());
  for (const std::string& original : streams) {
    const uint32_t length = static_cast<uint32_t>(original.size());
    cStreamIndex first;
    first.BuildShared(original.data(), length);
    const std::string copy = original;
    cStreamIndex second;
    second.BuildShared(copy.data(), length);
    for (int pass = 0; pass < 3; ++pass) {
      const std::string& s = pass == 1 ? copy : original;
      const cStreamIndex& index = pass == 1 ? second : first;
      for (uint32_t p = 0; p <= length; ++p) {
        for (int32_t residence : {-1, 3, 12}) {
          for (bool quebec : {false, true}) {
            FieldValue plain, decoded;
            std::memset(&plain, 0x5A, sizeof plain);
            std::memset(&decoded, 0xA5, sizeof decoded);
            uint32_t plainAt = p, decodedAt = p;
            uint16_t plainCode = 1, decodedCode = 2;
            DictCache.Lookup(102);
            ReadItemAt(s.data(), length, plainAt, residence, quebec, plain, plainCode);
            DecodeFieldItem(plain);
            const ClientDictEntry plainEntry = DictCache.Entry();
            DictCache.Lookup(102);
            ReadDecodedItemAt(&index, s.data(), length, decodedAt, residence, quebec, decoded, decodedCode);
            EXPECT_EQ(std::memcmp(&plain, &decoded, sizeof plain), 0) << pass << " " << p << " " << residence << quebec;
            EXPECT_EQ(plainAt, decodedAt) << p;
            EXPECT_EQ(plainCode, decodedCode) << p;
            EXPECT_EQ(std::memcmp(&plainEntry, &DictCache.Entry(), sizeof plainEntry), 0) << p;
          }
        }
      }
    }
  }
}
