#include "platform/codepage/codepage.h"

namespace codepage {
namespace {

// Latin-1 value of each code page 850 character 0x80..0xFF.
constexpr unsigned char kCp850ToLatin1[128] = {
    // 0x80: Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    // 0x90: É æ Æ ô ö ò û ù ÿ Ö Ü ø £ Ø × ƒ
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 'f',
    // 0xA0: á í ó ú ñ Ñ ª º ¿ ® ¬ ½ ¼ ¡ « »
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    // 0xB0: shades and box lines, Á Â À ©, box lines, ¢ ¥, box corner
    '#', '#', '#', '|', '+', 0xC1, 0xC2, 0xC0, 0xA9, '+', '|', '+', '+', 0xA2, 0xA5, '+',
    // 0xC0: box lines, ã Ã, box lines, ¤
    '+', '+', '+', '+', '-', '+', 0xE3, 0xC3, '+', '+', '+', '+', '+', '-', '+', 0xA4,
    // 0xD0: ð Ð Ê Ë È ı Í Î Ï, box corners and blocks, ¦ Ì, block
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 'i', 0xCD, 0xCE, 0xCF, '+', '+', '#', '#', 0xA6, 0xCC, '#',
    // 0xE0: Ó ß Ô Ò õ Õ µ þ Þ Ú Û Ù ý Ý ¯ ´
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    // 0xF0: soft hyphen ± ‗ ¾ ¶ § ÷ ¸ ° ¨ · ¹ ³ ² ■ no-break space
    0xAD, 0xB1, '_', 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, '#', 0xA0,
};

struct ReverseTable {
  unsigned char map[128];
  constexpr ReverseTable() : map() {
    for (int i = 0; i < 128; ++i) map[i] = '?';
    for (int i = 0; i < 128; ++i) {
      unsigned char latin = kCp850ToLatin1[i];
      if (latin >= 0x80) map[latin - 0x80] = static_cast<unsigned char>(0x80 + i);
    }
  }
};

constexpr ReverseTable kLatin1ToCp850;

}  // namespace

unsigned char Cp850ToLatin1(unsigned char c) { return c < 0x80 ? c : kCp850ToLatin1[c - 0x80]; }

unsigned char Latin1ToCp850(unsigned char c) { return c < 0x80 ? c : kLatin1ToCp850.map[c - 0x80]; }

void OemToAnsi(const char* src, char* dst, size_t n) {
  for (size_t i = 0; i < n; ++i)
    dst[i] = static_cast<char>(Cp850ToLatin1(static_cast<unsigned char>(src[i])));
}

void AnsiToOem(const char* src, char* dst, size_t n) {
  for (size_t i = 0; i < n; ++i)
    dst[i] = static_cast<char>(Latin1ToCp850(static_cast<unsigned char>(src[i])));
}

}  // namespace codepage
