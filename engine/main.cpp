// calcengine: the calculation side of the tax service.  The start sequence,
// run modes and request loop are built on the engine frame; until then the
// program only says what it is.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argv;
  if (argc < 2) {
    std::fprintf(stderr, "calcengine: tax year 2005 calculation engine\n");
    return 255;
  }
  return 0;
}
