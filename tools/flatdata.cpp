// flatdata: puts records into the client-data store and reads them back.
//
//   flatdata DIR put FILE KEY PLAN [PATH]   store PATH (or standard input) whole
//   flatdata DIR get FILE KEY PLAN          write the record to standard output
//   flatdata DIR list                       one line per non-empty record
//   flatdata DIR vars KEY PLAN              the member's result variables
//
// FILE is a file number of the store, KEY a client number, PLAN 0 to 6.
// Only put makes a store; the others say so when DIR holds none.
//
// Exit status: 0 done, 1 no store or a library failure (its name on standard
// error), 2 wrong arguments (a usage line that names the wrong one).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"
#include "tools/toolterm.h"

namespace {

const char kUsage[] = "flatdata DIR put FILE KEY PLAN [PATH] | DIR get FILE KEY PLAN | DIR list | DIR vars KEY PLAN";

// The form of each command, for its usage line.
std::string CommandUsage(const std::string& command) {
  if (command == "put") return "flatdata DIR put FILE KEY PLAN [PATH]";
  if (command == "get") return "flatdata DIR get FILE KEY PLAN";
  if (command == "list") return "flatdata DIR list";
  if (command == "vars") return "flatdata DIR vars KEY PLAN";
  return kUsage;
}

int Failure(int code) {
  std::fprintf(stderr, "%s\n", RylFlatCodeName(code));
  return 1;
}

bool ParseInt(const char* text, int64_t lo, int64_t hi, int64_t* out) {
  const char* p = text;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  if (*p == 0) return false;
  int64_t v = 0;
  for (; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
    if (v > (int64_t{1} << 40)) return false;
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// The library's file numbers: client input, stored outputs and print-queue chunks.
const char kFileNumbers[] = "0, 9 to 13, 15, 22 to 24, 30 to 39";
bool KnownFileNumber(int64_t n) {
  static const int kNumbers[] = {0, 9, 10, 11, 12, 13, 15, 22, 23, 24};
  for (int k : kNumbers)
    if (n == k) return true;
  return n >= 30 && n <= 39;
}

// Client numbers are unsigned 32-bit on the pipe and signed in the library.
bool ParseKey(const char* text, int32_t* key) {
  int64_t v;
  if (!ParseInt(text, INT32_MIN, UINT32_MAX, &v)) return false;
  *key = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

bool ParsePlan(const char* text, int* plan) {
  int64_t v;
  if (!ParseInt(text, 0, 6, &v)) return false;
  *plan = static_cast<int>(v);
  return true;
}

bool ReadAll(FILE* f, std::vector<unsigned char>* out) {
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  return !std::ferror(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return toolterm::UsageError(kUsage, "DIR and a command are missing");
  if (argc < 3) return toolterm::UsageError(kUsage, "the command is missing");
  std::string dir = argv[1];
  std::string command = argv[2];
  if (command != "put" && command != "get" && command != "list" && command != "vars")
    return toolterm::UsageError(kUsage, "unknown command " + toolterm::Quoted(argv[2]));

  // The arguments after the command, in the command's order.
  const std::string usage = CommandUsage(command);
  std::vector<const char*> names;
  if (command == "put" || command == "get") names = {"FILE", "KEY", "PLAN"};
  if (command == "vars") names = {"KEY", "PLAN"};
  const int given = argc - 3;
  const int most = static_cast<int>(names.size()) + (command == "put" ? 1 : 0);
  if (given < static_cast<int>(names.size()))
    return toolterm::UsageError(usage, std::string(names[given]) + " is missing");
  if (given > most) return toolterm::UsageError(usage, toolterm::OneTooMany(argv[3 + most]));

  int fileNumber = 0;
  int32_t key = 0;
  int plan = 0;
  const char* path = nullptr;
  int at = 3;
  if (command == "put" || command == "get") {
    int64_t n;
    if (!ParseInt(argv[at], 0, 99, &n) || !KnownFileNumber(n))
      return toolterm::UsageError(usage, "FILE is wrong: " + toolterm::Quoted(argv[at]) +
                                             " is not a file number of the store (" + kFileNumbers + ")");
    fileNumber = static_cast<int>(n);
    ++at;
  }
  if (command != "list") {
    if (!ParseKey(argv[at], &key)) return toolterm::UsageError(usage, toolterm::WrongKey(argv[at]));
    if (!ParsePlan(argv[at + 1], &plan)) return toolterm::UsageError(usage, toolterm::WrongPlan(argv[at + 1]));
  }
  if (command == "put" && given == most) path = argv[argc - 1];

  // Only put makes a store; the other commands read one that is there.
  if (command == "put") {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows as BADOPEN below
  } else {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(dir) / RYLFLAT_DatabaseName, ec))
      return toolterm::NoStore("flatdata", argv[1], "flatdata DIR put FILE KEY PLAN [PATH] makes one");
  }

  RYLFLAT_Init_t init;
  if (!RylFlatInitRecord(dir, &init)) return Failure(RYLFLAT_BADINIT);
  int rc = RYLFLAT_Init(&init);
  if (rc != RYLFLAT_OK) return Failure(rc);

  int status = 0;
  if (command == "put") {
    std::vector<unsigned char> data;
    FILE* f = path ? std::fopen(path, "rb") : stdin;
    if (!f) {
      std::fprintf(stderr, "flatdata: cannot read %s\n", path);
      status = 1;
    } else {
      bool ok = ReadAll(f, &data);
      if (path) std::fclose(f);
      if (!ok || data.size() > UINT32_MAX) {
        std::fprintf(stderr, "flatdata: cannot read the record's bytes\n");
        status = 1;
      } else {
        rc = RYLFLAT_SetRec(nullptr, key, fileNumber, plan, data.data(), static_cast<uint32_t>(data.size()));
        if (rc != RYLFLAT_OK) status = Failure(rc);
      }
    }
  } else if (command == "get") {
    std::vector<unsigned char> buf(1 << 20);
    uint32_t got = 0;
    for (;;) {
      rc = RYLFLAT_GetRec(nullptr, key, fileNumber, plan, buf.data(), static_cast<uint32_t>(buf.size()), &got);
      if (rc != RYLFLAT_OK || got < buf.size() || buf.size() >= (size_t{1} << 31)) break;
      buf.resize(buf.size() * 2);
    }
    if (rc != RYLFLAT_OK) {
      status = Failure(rc);
    } else if (got > 0 && std::fwrite(buf.data(), 1, got, stdout) != got) {
      status = 1;
    }
  } else if (command == "list") {
    std::vector<FlatRecordInfo> records;
    rc = RylFlatListRecords(&records);
    if (rc != RYLFLAT_OK) status = Failure(rc);
    for (const auto& r : records)
      std::printf("%d %u %d %llu\n", r.fileNumber, static_cast<uint32_t>(r.key), r.plan,
                  static_cast<unsigned long long>(r.size));
  } else {
    std::vector<FlatVariable> vars;
    rc = RylFlatListVars(key, plan, &vars);
    if (rc != RYLFLAT_OK) status = Failure(rc);
    for (const auto& v : vars) std::printf("%s=%s\n", v.name.c_str(), v.value.c_str());
  }
  RYLFLAT_Close();
  if (std::fflush(stdout) != 0) status = 1;
  return status;
}
