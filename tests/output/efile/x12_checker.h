// A reader of X12 813 interchanges written from the grammar alone, not from
// the writer: it splits the bytes into segments and elements and checks what
// a filing service checks before it reads a return.
//
//   - every segment ends with one carriage return and holds no other byte
//     below 32; its identifier is one of the 813 segment names;
//   - no segment ends with "*"; at most 17 elements;
//   - ":" only as ISA16, the sub-element separator;
//   - with an interchange envelope: ISA first, 106 bytes with its terminator,
//     its 16 elements at their fixed widths; GS second; GE and IEA last;
//     ISA13 = IEA02, GS06 = GE02, GE01 = 1 transaction set, IEA01 = 1 group;
//   - one transaction set ST..SE: ST01 "813", ST02 = SE02, SE01 = the
//     segments from ST to SE inclusive.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace x12check {

using Segment = std::vector<std::string>;  // identifier, then the elements

struct Interchange {
  std::string error;  // empty when every check passed
  std::vector<Segment> segments;
  bool ok() const { return error.empty(); }
};

inline std::vector<std::string> SplitElements(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t star = text.find('*', start);
    parts.push_back(text.substr(start, star == std::string::npos ? std::string::npos : star - start));
    if (star == std::string::npos) break;
    start = star + 1;
  }
  return parts;
}

// Splits bytes into segments, checking the grammar of each.
inline Interchange ReadSegments(const std::string& bytes) {
  static const std::set<std::string> kNames = {"BTI", "DTM", "TIA", "N1",  "N2", "N3", "N4",
                                               "IN2", "PER", "TFS", "FGS", "ST", "SE", "REF",
                                               "MSG", "ISA", "GS",  "GE",  "IEA"};
  Interchange x;
  if (bytes.empty() || bytes.back() != '\r') {
    x.error = "the bytes do not end with a segment terminator";
    return x;
  }
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\r', start);
    const std::string text = bytes.substr(start, end - start);
    const std::string where = "segment " + std::to_string(x.segments.size() + 1) + " \"" + text + "\": ";
    start = end + 1;
    for (unsigned char c : text) {
      if (c < 32) {
        x.error = where + "control byte " + std::to_string(c);
        return x;
      }
    }
    if (text.empty() || text.back() == '*') {
      x.error = where + "empty or ends with a separator";
      return x;
    }
    Segment s = SplitElements(text);
    if (!kNames.count(s[0])) {
      x.error = where + "unknown segment identifier";
      return x;
    }
    if (s.size() - 1 > 17) {
      x.error = where + "more than 17 elements";
      return x;
    }
    for (size_t i = 1; i < s.size(); ++i) {
      if (s[i].find(':') != std::string::npos && !(s[0] == "ISA" && i == 16)) {
        x.error = where + "sub-element separator inside element " + std::to_string(i);
        return x;
      }
    }
    x.segments.push_back(std::move(s));
  }
  return x;
}

inline std::string Element(const Segment& s, size_t i) { return i < s.size() ? s[i] : ""; }

// Checks the transaction set from index first to the SE that ends it, which
// must be at index last.
inline std::string CheckTransactionSet(const std::vector<Segment>& segs, size_t first, size_t last) {
  if (first >= segs.size() || segs[first][0] != "ST") return "no ST where the transaction set starts";
  if (last >= segs.size() || segs[last][0] != "SE") return "no SE where the transaction set ends";
  for (size_t i = first + 1; i < last; ++i)
    if (segs[i][0] == "ST" || segs[i][0] == "SE" || segs[i][0] == "ISA" || segs[i][0] == "GS")
      return "envelope segment " + segs[i][0] + " inside the transaction set";
  if (Element(segs[first], 1) != "813") return "ST01 is not 813";
  if (Element(segs[first], 2).empty() || Element(segs[first], 2) != Element(segs[last], 2)) return "ST02 differs from SE02";
  if (Element(segs[last], 1) != std::to_string(last - first + 1))
    return "SE01 " + Element(segs[last], 1) + " but " + std::to_string(last - first + 1) + " segments from ST to SE";
  return "";
}

// An interchange with ISA, GS, one transaction set, GE and IEA.
inline Interchange CheckEnveloped(const std::string& bytes) {
  Interchange x = ReadSegments(bytes);
  if (!x.ok()) return x;
  const auto& s = x.segments;
  if (s.size() < 6) {
    x.error = "too few segments for an interchange";
    return x;
  }
  const size_t isaEnd = bytes.find('\r');
  if (s[0][0] != "ISA" || isaEnd + 1 != 106) {
    x.error = "ISA is not first or not 106 bytes with its terminator";
    return x;
  }
  static const size_t kWidths[16] = {2, 10, 2, 10, 2, 15, 2, 15, 6, 4, 1, 5, 9, 1, 1, 1};
  if (s[0].size() != 17) {
    x.error = "ISA does not have 16 elements";
    return x;
  }
  for (size_t i = 0; i < 16; ++i) {
    if (s[0][i + 1].size() != kWidths[i]) {
      x.error = "ISA" + std::to_string(i + 1) + " is not " + std::to_string(kWidths[i]) + " wide";
      return x;
    }
  }
  if (s[0][16] != ":") {
    x.error = "ISA16 is not the sub-element separator";
    return x;
  }
  const Segment& gs = s[1];
  const Segment& ge = s[s.size() - 2];
  const Segment& iea = s.back();
  if (gs[0] != "GS" || ge[0] != "GE" || iea[0] != "IEA") {
    x.error = "GS, GE or IEA out of place";
    return x;
  }
  if (Element(s[0], 13) != Element(iea, 2)) x.error = "ISA13 differs from IEA02";
  else if (Element(gs, 6).empty() || Element(gs, 6) != Element(ge, 2)) x.error = "GS06 differs from GE02";
  else if (Element(ge, 1) != "1") x.error = "GE01 is not the one transaction set";
  else if (Element(iea, 1) != "1") x.error = "IEA01 is not the one group";
  else x.error = CheckTransactionSet(s, 2, s.size() - 3);
  return x;
}

// A transaction set alone (the channels without an interchange envelope).
inline Interchange CheckBare(const std::string& bytes) {
  Interchange x = ReadSegments(bytes);
  if (!x.ok()) return x;
  if (x.segments.empty()) {
    x.error = "no segments";
    return x;
  }
  x.error = CheckTransactionSet(x.segments, 0, x.segments.size() - 1);
  return x;
}

}  // namespace x12check
