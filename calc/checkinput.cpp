#include "calc/checkinput.h"

#include <iterator>
#include <string_view>

#include "calc/testing.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "engine/settings.h"
#include "output/efile/x12state.h"
#include "person/personslots.h"

int32_t DiagnosticMode = 0;

namespace {

constexpr uint16_t kStreetCode = 1016;
// The stand-in refuses a client with the first error row.
constexpr int kErrorRefusedByTestSettings = kErrRelationshipFamilyHeadMissing;

// The diagnostic modes by their word, in the order they are looked for.
constexpr std::string_view kDiagnosticWords[] = {"ERR1",  "ERR2", "WARN1", "WARN2", "WARN3", "WARN4",
                                                 "TED1",  "TED2", "TED3",  "TED4",  "ANAL"};

// A street address with the test-run marker makes the run a test run.
void CheckTestRunMarker() {
  DiagnosticMode = 0;
  if (GetField(0, kStreetCode, kFieldRestart) == 0) return;
  std::string_view street(CurrentField.value, CurrentField.valueTextLength);
  if (street.find(kTestRunMarker) == std::string_view::npos) return;
  TestTransmission = 'T';
  ListX12Segments = 1;
  for (size_t i = 0; i < std::size(kDiagnosticWords); ++i) {
    if (street.find(kDiagnosticWords[i]) != std::string_view::npos) {
      DiagnosticMode = static_cast<int32_t>(i + 1);
      break;
    }
  }
}

}  // namespace

// PLACEHOLDER of the input checks (see the header).
int32_t CheckInput(int32_t slot) {
  PersonRecord& p = PersonSlots[slot == 1 ? 1 : 0];
  if (slot == 0) CheckTestRunMarker();
  const CalcTestKnobs& knobs = CalcKnobs();
  const bool rerun = p.pPersDBRec && p.pPersDBRec->rerunFlag != 0;
  if (knobs.refuseClient != 0 && p.clientNumber == knobs.refuseClient && PlanNumber == knobs.refusePlan &&
      (!knobs.refuseRerunOnly || rerun))
    p.ErrorCounters[kErrorRefusedByTestSettings] += 1;
  for (int32_t count : p.ErrorCounters)
    if (count != 0) return 0;
  return 1;
}
