// makesetup OUT [NAME=VALUE ...]: writes a setup stream file with the named
// fields set and every other byte 0.  "makesetup --fields" lists the names.
#include <cstdio>
#include <string>

#include "tools/setupblock.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--fields") {
    for (const auto& f : setupblock::Fields()) std::printf("%-22s offset %5u size %3u\n", f.name, f.offset, f.size);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: makesetup OUT [NAME=VALUE ...] | makesetup --fields\n");
    return 2;
  }
  setupblock::Builder b;
  for (int i = 2; i < argc; ++i) {
    if (!b.SetAssignment(argv[i])) {
      std::fprintf(stderr, "makesetup: bad field or value: %s\n", argv[i]);
      return 2;
    }
  }
  if (!b.WriteFile(argv[1])) {
    std::fprintf(stderr, "makesetup: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
