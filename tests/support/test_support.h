// Helpers shared by the tests: temporary folders, a store opened on one,
// and running a program of the build with given input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/flatdata/rylflat.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// An init record for the library directory dir (language 1, tax year 2005).
RYLFLAT_Init_t MakeInitRecord(const std::string& dir, uint32_t language = 1);

// Opens the flat-data library on dir; closes it with the object.
class TempStore {
 public:
  TempStore();
  ~TempStore();
  const std::string& path() const { return dir_.path(); }
  int initResult() const { return initResult_; }

 private:
  TempDir dir_;
  int initResult_;
};

struct ProgramResult {
  int exitCode = -1;  // the exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs program with args (argv[0] is added), feeding input on its standard
// input; waits for it and collects its output.  workDir: its current folder.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "", const std::string& workDir = "");

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace testsupport
