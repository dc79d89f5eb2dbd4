// Random bytes through the text buffers, filters and conversions, with every
// destination allocated at exactly the size its routine may write, so that a
// write or read out of bounds is seen by the sanitizers.
//
// Input: 8 bytes of parameters, then texts separated by NUL bytes.  The first
// text is the main one; the second and third serve as the removed and added
// characters of FilterToField and as the second name of FormatNamePair.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "common/textbuf.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A heap block of exactly n bytes (at least 1), filled with a marker.
std::unique_ptr<char[]> Block(size_t n) {
  std::unique_ptr<char[]> p(new char[n ? n : 1]);
  std::memset(p.get(), 0x5A, n ? n : 1);
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  uint8_t p[8];
  std::memcpy(p, data, 8);
  // The rest as NUL-separated texts, with a terminator after the last one.
  std::vector<char> bytes(data + 8, data + size);
  bytes.push_back('\0');
  std::vector<const char*> texts;
  for (size_t off = 0; off < bytes.size(); off += std::strlen(bytes.data() + off) + 1)
    texts.push_back(bytes.data() + off);
  const char* text = texts[0];
  const size_t len = std::strlen(text);
  const char* second = texts.size() > 1 ? texts[1] : nullptr;
  const char* third = texts.size() > 2 ? texts[2] : nullptr;

  // cTextLines: every text appended, then trimmed, then appended to again.
  {
    uint32_t width = p[0] % 40, maxLines = p[1] % 6;
    uint32_t fieldWidth = p[2] % 3 == 0 ? 0 : p[2] % 50;
    if (p[2] == 0xFF) fieldWidth = 0xFFFFFFF0u;  // a huge fill
    cTextLines lines(width, maxLines);
    for (const char* t : texts) lines.Append(t, fieldWidth, static_cast<char>(p[3]));
    if (p[4] & 1) lines.TrimEnd();
    lines.Append(text, 0, ' ');
    lines.TrimEnd();
    for (uint32_t i = 0; i <= maxLines; ++i) Check(std::strlen(lines.Line(i)) <= width);
    Check(lines.FirstLine() == lines.Line(0));
  }

  // cCharFilter over a set drawn from the parameters.
  {
    uint32_t set[8];
    uint32_t seed = p[5] * 0x01000193u + p[6];
    for (uint32_t& w : set) w = (seed = seed * 1664525u + 1013904223u);
    cCharFilter filter(set, static_cast<char>(p[7]));
    auto all = Block(len);
    Check(filter.Replace(all.get(), text, 0) == static_cast<int>(len));
    Check(filter.Keep(all.get(), text, 0) <= len);
    // A count of n reads n source bytes (the source holds len + 1) and writes n.
    int n = 1 + static_cast<int>(p[6] % (len + 1));
    auto some = Block(static_cast<size_t>(n));
    Check(filter.Replace(some.get(), text, n) == n);
    Check(filter.Keep(some.get(), text, static_cast<uint32_t>(n)) <= static_cast<uint32_t>(n));
  }

  // Fixed-width fields and copies.
  {
    int width = static_cast<int8_t>(p[0]) % 70;  // negative widths write nothing
    auto field = Block(width > 0 ? static_cast<size_t>(width) : 0);
    FilterToField(field.get(), text, width, static_cast<char>(p[1] & 1), second, third);
    for (int i = 0; i < width; ++i) Check(field[i] != '\0');

    uint32_t w = p[1] % 70;
    auto padded = Block(w);
    CopyPadded(padded.get(), text, w, static_cast<char>(p[3]));

    uint32_t sz = p[2] % 70;
    auto copy = Block(sz);
    CopyText(copy.get(), text, sz);
    if (sz > 0) Check(std::strlen(copy.get()) < sz);

    int padWidth = static_cast<int8_t>(p[3]) % 70, maxLen = static_cast<int8_t>(p[4]) % 70;
    int room = padWidth > maxLen ? padWidth : maxLen;
    if (room < 0) room = 0;
    auto pad = Block(static_cast<size_t>(room) + 1);
    PadText(text, padWidth, maxLen, pad.get());
    Check(std::strlen(pad.get()) <= static_cast<size_t>(maxLen < 0 ? 0 : maxLen));
    // In place, as a caller may do with its own buffer.
    auto inPlace = Block(static_cast<size_t>(room) + 1);
    CopyText(inPlace.get(), text, static_cast<uint32_t>(room) + 1);
    PadText(inPlace.get(), padWidth, maxLen, inPlace.get());

    int max = p[5] % 80;
    int t = TrimmedLength(text, max);
    Check(t >= 0 && t <= max && static_cast<size_t>(t) <= len);

    Check(std::strlen(FormatNamePair(text, second)) <= 82);
  }

  // Accents and capitals: every mode keeps the length.
  {
    for (int mode = -1; mode <= 3; ++mode) {
      std::vector<char> copy(text, text + len + 1);
      ConvertText(copy.data(), mode);
      Check(std::strlen(copy.data()) == len);
    }
    std::vector<char> upper(text, text + len + 1);
    UpperText(upper.data());
    UpperTextCp850(upper.data());
    for (size_t i = 0; i < len; ++i) {
      int c = static_cast<signed char>(text[i]);
      Check(ConvertAccentChar2(c, p[6] % 4) == ConvertAccentChar(c, p[6] % 4));
    }
  }
  return 0;
}
