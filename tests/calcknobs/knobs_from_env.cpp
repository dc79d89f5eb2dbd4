// Linked into the test build of the engine program only: sets the
// calculation knobs from CALCENGINE_TEST_CALC before main runs.
#include <cstdlib>

#include "tests/calcknobs/calcknobs.h"

namespace {

[[maybe_unused]] const bool kKnobsSet = (SetCalcKnobs(std::getenv("CALCENGINE_TEST_CALC")), true);

}  // namespace
