/*
 * Checks the binary form of client record items and the containers that hold them. An item is a
 * two-byte code, low byte first, an optional tick byte and a NUL-terminated text that splits into
 * a value and a second part; one sub-part may follow. Read takes an item from a byte range and
 * moves the cursor past it, and cRecBuf::Append writes it back, so many tests compare the bytes of
 * both directions. The list and buffer tests cover growth, copying, marks and release.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "clientdata/recitem.h"

namespace {

// Builds the string byte by byte, so it can hold the zero bytes at which a string made from a C
// literal would end.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The pointer belongs to s, so s must outlive every cursor taken from it.
const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The length comes from Used(), since the encoded bytes contain NULs.
std::string Encode(const cRecItem& item) {
  cRecBuf buf;
  EXPECT_TRUE(buf.Append(item));
  return std::string(reinterpret_cast<const char*>(buf.Data()), buf.Used());
}

// Makes a missing part, returned as null, comparable and distinct from an empty text.
std::string Str(const char* text) { return text ? text : "<none>"; }

}  // namespace

TEST(RecItem, TickValueCompanionAndJurisdictionRoundTrip) {
  // Code 12302, tick, "50.00 Smith", then a 9951 sub-part "40.00".
  std::string stream = Bytes({0x0E, 0x30, 0xFB, '5', '0', '.', '0', '0', ' ', 'S', 'm', 'i', 't', 'h', 0x00,
                              0xDF, 0x26, '4', '0', '.', '0', '0', 0x00});
  // Read advances this cursor, so its end position shows how much was consumed.
  const unsigned char* cursor = U(stream);
  cRecItem item;
  ASSERT_TRUE(item.Read(cursor, U(stream) + stream.size()));
  EXPECT_EQ(cursor, U(stream) + stream.size());
  EXPECT_EQ(item.Code(), 12302);
  EXPECT_EQ(item.Tick(), 1);
  EXPECT_EQ(Str(item.Value()), "50.00");
  EXPECT_EQ(Str(item.Second()), "Smith");
  EXPECT_EQ(item.SubCode(), 9951);
  EXPECT_EQ(Str(item.SubValue()), "40.00");
  EXPECT_EQ(Encode(item), stream);
  // The joined text is allocated for the caller, who has to release it with std::free.
  char* joined = item.JoinedValue();
  EXPECT_STREQ(joined, "50.00 Smith");
  std::free(joined);
}

TEST(RecItem, ReadCases) {
  struct Case {
    const char* name;
    std::string stream;
    std::string value, second, subValue, note;
    uint16_t subCode;
    // A following code that is no sub-code is left for the next Read: in that case 4 of the 7
    // bytes are consumed.
    size_t consumed;
    // May differ from the input, because a caret after a value is dropped and a missing final NUL
    // is added. The cut-off "abc" is read from 5 bytes and written as 6.
    std::string written;  // what Append writes back
  } cases[] = {
      {"empty value text", Bytes({0x10, 0x27, 0x00}), "<none>", "<none>", "<none>", "<none>", 0, 3,
       Bytes({0x10, 0x27, 0x00})},
      {"caret ends the value", Bytes({1, 0, '1', '2', '^', ' ', '3', '4', 0}), "12", "34", "<none>", "<none>", 0, 9,
       Bytes({1, 0, '1', '2', ' ', '3', '4', 0})},
      {"caret then NUL", Bytes({1, 0, '7', '^', 0}), "7", "<none>", "<none>", "<none>", 0, 5, Bytes({1, 0, '7', 0})},
      {"leading blanks stay in the value", Bytes({1, 0, ' ', ' ', 'a', ' ', 'b', 0}), "  a", "b", "<none>", "<none>",
       0, 8, Bytes({1, 0, ' ', ' ', 'a', ' ', 'b', 0})},
      {"note", Bytes({1, 0, 'x', 0, 0xD6, 0x26, 'h', 'i', 0}), "x", "<none>", "<none>", "hi", 0, 9,
       Bytes({1, 0, 'x', 0, 0xD6, 0x26, 'h', 'i', 0})},
      {"Nunavut value with caret", Bytes({1, 0, 'x', 0, 0xF0, 0x26, '5', '^', 0}), "x", "<none>", "5", "<none>", 9968,
       9, Bytes({1, 0, 'x', 0, 0xF0, 0x26, '5', 0})},
      {"not a sub-code: item ends", Bytes({1, 0, 'x', 0, 0x0F, 0x27, 0}), "x", "<none>", "<none>", "<none>", 0, 4,
       Bytes({1, 0, 'x', 0})},
      {"cut off inside the value", Bytes({1, 0, 'a', 'b', 'c'}), "abc", "<none>", "<none>", "<none>", 0, 5,
       Bytes({1, 0, 'a', 'b', 'c', 0})},
      {"cut off inside a sub-value", Bytes({1, 0, 0, 0xDF, 0x26, '9'}), "<none>", "<none>", "9", "<none>", 9951, 6,
       Bytes({1, 0, 0, 0xDF, 0x26, '9', 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned char* cursor = U(c.stream);
    cRecItem item;
    ASSERT_TRUE(item.Read(cursor, U(c.stream) + c.stream.size()));
    EXPECT_EQ(static_cast<size_t>(cursor - U(c.stream)), c.consumed);
    EXPECT_EQ(Str(item.Value()), c.value);
    EXPECT_EQ(Str(item.Second()), c.second);
    EXPECT_EQ(Str(item.SubValue()), c.subValue);
    EXPECT_EQ(item.SubCode(), c.subCode);
    EXPECT_EQ(Str(item.Note()), c.note);
    EXPECT_EQ(Encode(item), c.written);
  }
}

// An item takes at most one sub-part. The second one, 0xF0 0x26, is then read as an item of its
// own with code 9968, and writing both in order still gives the same bytes.
TEST(RecItem, TwoSubPartsAreReadAsTwoItems) {
  std::string stream = Bytes({1, 0, 'x', 0, 0xDF, 0x26, '1', 0, 0xF0, 0x26, '2', 0});
  const unsigned char* cursor = U(stream);
  const unsigned char* end = U(stream) + stream.size();
  cRecItem first, second;
  ASSERT_TRUE(first.Read(cursor, end));
  EXPECT_EQ(Str(first.SubValue()), "1");
  ASSERT_TRUE(second.Read(cursor, end));
  EXPECT_EQ(second.Code(), 9968);
  EXPECT_EQ(Str(second.Value()), "2");
  EXPECT_EQ(cursor, end);
  EXPECT_EQ(Encode(first) + Encode(second), stream) << "written back unchanged";
}

TEST(RecItem, FewerThanThreeBytesReadNothing) {
  std::string stream = Bytes({1, 0});
  const unsigned char* cursor = U(stream);
  cRecItem item;
  // A value to recognise afterwards: a failed Read must leave both the item and the cursor as they
  // were. Three bytes are the least an item can have, a code and a NUL.
  item.SetCode(5);
  EXPECT_FALSE(item.Read(cursor, U(stream) + 2));
  EXPECT_EQ(cursor, U(stream));
  EXPECT_EQ(item.Code(), 5);
}

TEST(RecBuf, CapacityGrowsInWholeHundreds) {
  cRecItem small;
  small.SetCode(1);
  small.SetValue("abcdef");  // encoded size 3 + 7 = 10
  ASSERT_EQ(small.EncodedSize(), 10u);
  cRecBuf a;
  ASSERT_TRUE(a.Append(small));
  EXPECT_EQ(a.Capacity(), 100u);
  cRecItem big;
  big.SetCode(1);
  // EncodedSize is one more than what gets written for this item: it reports 250, while each
  // append uses 2 + 246 + 1 = 249 bytes.
  big.SetValue(std::string(246, 'x').c_str());  // 3 + 247 = 250
  ASSERT_EQ(big.EncodedSize(), 250u);
  cRecBuf b;
  ASSERT_TRUE(b.Append(big));
  EXPECT_EQ(b.Capacity(), 300u);
  ASSERT_TRUE(b.Append(big));
  // The second append adds another 300 to the capacity, although the 498 bytes in use would fit
  // into 500.
  EXPECT_EQ(b.Capacity(), 600u);
  EXPECT_EQ(b.Used(), 2 * 249u);
}

TEST(RecList, CopiesMarksAndEncodes) {
  cRecList list;
  cRecItem item;
  EXPECT_EQ(list.Mark(), -1) << "an empty list has no node to mark";
  for (int i = 0; i < 12; ++i) {
    item.SetCode(static_cast<uint16_t>(i + 1));
    item.SetValue(std::to_string(i).c_str());
    ASSERT_TRUE(list.Append(item));
    int mark = list.Mark();
    // Only the first ten nodes can be marked, with marks 0 to 9; items 11 and 12 are still
    // appended but get -1.
    EXPECT_EQ(mark, i < 10 ? i : -1);
  }
  item.SetValue("changed");  // the list holds copies
  ASSERT_NE(list.Marked(3), nullptr);
  EXPECT_STREQ(list.Marked(3)->Value(), "3");
  EXPECT_EQ(list.Marked(10), nullptr);
  EXPECT_EQ(list.Marked(-1), nullptr);
  cRecBuf buf;
  ASSERT_TRUE(list.EncodeAll(buf));
  // Ten items with a one-digit text take 2 + 1 + 1 = 4 bytes each, and "10" and "11" take 5, which
  // makes 50.
  EXPECT_EQ(buf.Used(), 10 * 4u + 2 * 5u);
  list.Free();
  // Freeing the list drops its marks too, so no mark points at a released node.
  EXPECT_EQ(list.Marked(0), nullptr);
}

TEST(BufferPair, AllocAndRelease) {
  BufferPair pair;
  ASSERT_TRUE(AllocBufferPair(&pair, 64));
  EXPECT_EQ(pair.size, 64u);
  // The global points at the pair being released, so the release has to clear it as well;
  // otherwise it would keep pointing at a pair without buffers.
  ScratchPair = &pair;
  ReleaseBufferPair(&pair);
  EXPECT_EQ(ScratchPair, nullptr);
  EXPECT_EQ(pair.first, nullptr);
}
