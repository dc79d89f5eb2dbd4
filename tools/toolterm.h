// What the tools beside the engine share at the terminal: their command
// lines in one order (DIR, then what, then KEY and PLAN), a usage line that
// names the argument that was wrong, and client texts shown readable.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"

namespace toolterm {

// A client text (Latin-1) as a UTF-8 terminal shows it: printable ASCII as
// it is, the Latin-1 letters and signs (0xA0 to 0xFF) in UTF-8, and every
// other byte as \xNN: controls, 0x7F to 0x9F, the backslash and, when
// escapeQuote, the double quote, so that what is shown reads back unambiguously.
inline std::string Latin1ForTerminal(const char* text, size_t length, bool escapeQuote) {
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\' && !(escapeQuote && c == '"')) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    }
  }
  return out;
}

inline std::string Latin1ForTerminal(const char* text, bool escapeQuote) {
  size_t n = 0;
  while (text && text[n]) ++n;
  return Latin1ForTerminal(text ? text : "", n, escapeQuote);
}

// A command-line argument as a message shows it: its control characters
// as '?', so that the message stays one line.
inline std::string Shown(const char* argument) {
  std::string out;
  for (const char* p = argument; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  return out;
}

inline std::string Quoted(const char* argument) { return "'" + Shown(argument) + "'"; }

// Writes "<tool>: no store in DIR ..." on standard error; returns 1.
inline int NoStore(const char* tool, const char* dir, const char* hint) {
  std::fprintf(stderr, "%s: no store in %s; %s\n", tool, Shown(dir).c_str(), hint);
  return 1;
}

// Writes "usage: <usage> - <what>" as one line on standard error; returns
// the exit status of a wrong command line, 2.
inline int UsageError(const std::string& usage, const std::string& what) {
  std::fprintf(stderr, "usage: %s - %s\n", usage.c_str(), what.c_str());
  return 2;
}

// Decimal digits only, at most highest.
inline bool ParseUnsigned(const char* text, uint64_t highest, uint64_t* out) {
  if (!text || !*text) return false;
  uint64_t v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + static_cast<uint64_t>(*p - '0');
    if (v > highest) return false;
  }
  *out = v;
  return true;
}

// What the usage line says of a wrong KEY or PLAN.
inline std::string WrongKey(const char* text) {
  return "KEY is wrong: " + Quoted(text) + " is not a client number (0 to 4294967295)";
}
inline std::string WrongPlan(const char* text) { return "PLAN is wrong: " + Quoted(text) + " (plans are 0 to 6)"; }
inline std::string OneTooMany(const char* text) { return Quoted(text) + " is one argument too many"; }

// The command line DIR KEY PLAN of a tool that shows one member's stored
// records, checked, and the store of DIR opened: -1 when done (*key and
// *plan set), else the exit code the tool ends with, its usage line or the
// store's failure written.
inline int OpenMemberStore(const char* tool, const std::string& usage, int argc, char** argv, uint32_t* key,
                           int32_t* plan) {
  if (argc < 2) return UsageError(usage, "DIR, KEY and PLAN are missing");
  if (argc < 3) return UsageError(usage, "KEY and PLAN are missing");
  if (argc < 4) return UsageError(usage, "PLAN is missing");
  if (argc > 4) return UsageError(usage, OneTooMany(argv[4]));
  uint64_t k, n;
  if (!ParseUnsigned(argv[2], UINT32_MAX, &k)) return UsageError(usage, WrongKey(argv[2]));
  if (!ParseUnsigned(argv[3], 6, &n)) return UsageError(usage, WrongPlan(argv[3]));
  const std::string dir = argv[1];
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(dir) / RYLFLAT_DatabaseName, ec))
    return NoStore(tool, argv[1], "give the folder the engine ran on");
  RYLFLAT_Init_t init;
  const int rc = RylFlatInitRecord(dir, &init) ? RYLFLAT_Init(&init) : RYLFLAT_BADINIT;
  if (rc != RYLFLAT_OK) {
    std::fprintf(stderr, "%s: %s\n", tool, RylFlatCodeName(rc));
    return 1;
  }
  *key = static_cast<uint32_t>(k);
  *plan = static_cast<int32_t>(n);
  return -1;
}

}  // namespace toolterm
