// A recording form writer that also keeps pages and groups, and renders
// what was written as one line of tokens, for tests that check the order
// of the writes of a page.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "output/pagewriter.h"
#include "tests/statements/recording_writer.h"

namespace statementtest {

// Tokens: P<code>/<i1>/<i2>, G<n>, E<n>, A<field>=<cents>, T<field>=<text>
// (0x7F as <7F>), F<field>=<number text>, N<field>=<whole number>, C<field>=<code>, K<field>=<list>:<code>, I<field>=<n>,
// X<code>=<value> for an X12 element.  Texts are kept as the print record
// writer keeps them: at most length characters, nothing for an empty text.
class PageLog : public RecordingWriter {
 public:
  void BeginPage(const char code[3], uint8_t i1, uint8_t i2) override {
    log.push_back({'P', 0, i1 * 256 + i2, std::string(code, strnlen(code, 3))});
  }
  void BeginGroup(uint32_t g) override { log.push_back({'G', static_cast<uint16_t>(g), 0, ""}); }
  void EndGroup(uint32_t g) override { log.push_back({'E', static_cast<uint16_t>(g), 0, ""}); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    if (!text) return 0;
    const size_t n = length == 0 ? std::strlen(text) : strnlen(text, length);
    if (n == 0) return 0;
    log.push_back({'T', field, 0, std::string(text, n)});
    return static_cast<uint32_t>(n);
  }
  // A whole-number amount (kFlagWholeNumber) is kept as N<field>=<value>.
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t flags, int32_t) override {
    if (!(flags & kFlagWholeNumber)) return PutAmount(field, amount);
    log.push_back({'N', field, amount, ""});
    return amount;
  }
  void PutDouble(uint16_t field, double value) override {
    char text[kDecimalTextSize];
    if (FormatDecimalText(value, text, sizeof text)) log.push_back({'F', field, 0, text});
  }
  int64_t WriteTiaNumber(const char* code, int64_t value, const char*) override {
    log.push_back({'X', 0, value, code});
    return value;
  }
  int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) override {
    return value == 0 ? 0 : WriteTiaNumber(code, value, extra);
  }

  std::string Render() const {
    std::string out;
    for (const Written& w : log) {
      if (!out.empty()) out += ' ';
      const std::string f = std::to_string(w.field);
      switch (w.kind) {
        case 'P': out += "P" + w.text + "/" + std::to_string(w.amount / 256) + "/" + std::to_string(w.amount % 256); break;
        case 'G': out += "G" + f; break;
        case 'E': out += "E" + f; break;
        case 'A': out += "A" + f + "=" + std::to_string(w.amount); break;
        case 'T': out += "T" + f + "=" + (w.text == "\x7F" ? std::string("<7F>") : w.text); break;
        case 'C': out += "C" + f + "=" + w.text; break;
        case 'K': out += "K" + f + "=" + std::to_string(w.amount / 1000) + ":" + std::to_string(w.amount % 1000); break;
        case 'F': out += "F" + f + "=" + w.text; break;
        case 'N': out += "N" + f + "=" + std::to_string(w.amount); break;
        case 'I': out += "I" + f + "=" + std::to_string(w.amount); break;
        case 'X': out += "X" + w.text + "=" + std::to_string(w.amount); break;
        default: out += std::string(1, w.kind) + f; break;
      }
    }
    return out;
  }
};

}  // namespace statementtest
