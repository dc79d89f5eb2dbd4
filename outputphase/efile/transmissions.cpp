#include "outputphase/efile/transmissions.h"

#include <cstdio>
#include <cstring>

#include "clientdata/flataccess.h"
#include "common/eventlog.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/envelope.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "outputphase/efile/eligibility.h"
#include "outputphase/efile/fedtransmission.h"
#include "outputphase/efile/quetransmission.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "statements/statementset.h"

namespace {

// The transmission state of a return while the driver decides.
constexpr int32_t kToTransmit = 1;     // after the eligibility check
constexpr int32_t kNotToTransmit = 2;  // the initial state
constexpr int32_t kTransmitAsked = 6;  // without the eligibility check

// Filing choices (choice list 58).
constexpr uint32_t kChoiceTransmit = 1;
constexpr uint32_t kChoiceRefuse = 2;
constexpr uint32_t kChoiceWithoutCheck = 6;

// Setup flag word.
constexpr uint16_t kSetupEfileOffered = 0x0001;
constexpr uint16_t kSetupQuebecEfileOffered = 0x0080;

// Status-word bit the federal body sets when a transmission is written.
constexpr int kStatusFederalTransmitted = 6;

constexpr uint32_t kClientReferenceModulus = 100'000'000;

// The filing choice of return j: the person's own, else the setup default.
uint32_t FilingChoice(const PersonRecord& p, int32_t j) {
  const uint32_t own = p.IdNumbers[j == 0 ? kIdValueEfile : kIdValueEfileQuebec];
  if (own != 0) return own;
  return j == 0 ? DefaultFederalFiling : DefaultQuebecFiling;
}

// Leaves the stored record fileId of the client empty.  The store reads an
// empty record and an absent one alike (no byte; left out of its listing),
// so a record that already reads as empty is left as it is: one read of a
// byte saves the store write, which is dearer, for the usual case of a
// person who has never had that transmission (a return not filed in
// Quebec, a bar code not allowed).  A read the store could not answer
// leaves nothing out: the record is emptied as always.
void EmptyStoredRecord(int32_t fileId, uint32_t clientNumber) {
  if (StoredRecordEmpty(fileId, clientNumber, PlanNumber)) return;
  uint32_t size = 0;
  AccessDB3(kFlatStoreEmpty, fileId, nullptr, &size, clientNumber, PlanNumber);
}

// A slot written past this position is stored by its close whatever its
// kind and channel: every store threshold (at most 167 bytes, the head of a
// print queue) lies below it; the start of the part stored without header
// is checked apart.
constexpr uint32_t kSurelyStoredPosition = kFirstHeaderRoom + 8;

// Saves the slot, as CloseOutputSlot(slot, 1) does, so that the stored
// record fileId holds what the slot holds and nothing of an earlier run.
// The record is emptied first only when the close might store nothing: a
// close that stores replaces the whole record, so emptying it before would
// be a store write made in vain.
void CloseReplacingRecord(int32_t slot, int32_t fileId, uint32_t clientNumber) {
  const OutputSlot& s = OutputSlots[slot];
  const bool surelyStored = s.writePosition > kSurelyStoredPosition && s.writePosition > s.savedDataStart;
  if (!surelyStored) EmptyStoredRecord(fileId, clientNumber);
  CloseOutputSlot(slot, 1);
}

// Writes return j's transmission into its slots; returns the state after it.
int32_t WriteReturnTransmission(PersonRecord& p, int32_t j, int32_t state) {
  const bool federal = j == 0;
  const int32_t efileId = federal ? kFileFederalEfile : kFileQuebecEfile;
  ReturnJurisdiction = j;
  const int32_t barcode =
      federal ? OpenOutputSlot(p.clientNumber, kSlotBarcode, static_cast<uint32_t>(kFileFederalBarcode)) : -1;
  const int32_t efile = OpenOutputSlot(p.clientNumber, kSlotEfile, static_cast<uint32_t>(efileId));
  EfileOutputSlot = efile;
  BarcodeOutputSlot = barcode;

  if (efile < 0 || (federal && barcode < 0)) {
    char line[96];
    std::snprintf(line, sizeof line, "Cannot get EfileHandle/FedBarcodeHandle for App[%u]  FQ[%d]", p.clientNumber,
                  ReturnJurisdiction);
    EventLog(line);
    // The slot that was obtained goes back unsaved, so that the slots stay
    // free for the persons after this one; and no transmission of an
    // earlier run stays stored for a return this run did not write.
    if (efile >= 0) CloseOutputSlot(efile, 0);
    if (barcode >= 0) CloseOutputSlot(barcode, 0);
    EmptyStoredRecord(efileId, p.clientNumber);
    if (federal) EmptyStoredRecord(kFileFederalBarcode, p.clientNumber);
    EfileOutputSlot = -1;
    BarcodeOutputSlot = -1;
    return kNotToTransmit;
  }

  // The slots were just opened, so their buffers are empty; what an earlier
  // run stored is emptied only when the close below would not replace it.
  int32_t before[kEfileReasonCount];
  std::memcpy(before, p.EfileReasons[j], sizeof before);
  const bool wanted = state != kNotToTransmit;
  const bool written = federal ? TransmissionBodies.federal(wanted) : TransmissionBodies.quebec(wanted);
  if (!written) state = kNotToTransmit;
  // A reason counted while the transmission was written (a negative amount
  // where none is allowed, too many groups of a kind) refuses the return
  // after the check; the state is set before the slot is stored, so that the
  // stored record's header says the same.
  bool raised = false;
  // Most transmissions count no reason: one comparison of the whole table
  // then spares the search for a raised one.
  if (std::memcmp(before, p.EfileReasons[j], sizeof before) != 0) {
    for (int i = 0; i < kEfileReasonCount; ++i)
      if (p.EfileReasons[j][i] != before[i] && p.EfileReasons[j][i] != 0) raised = true;
  }
  if (wanted && raised) p.EfileState[j] = kEfileStateRefused;
  if (federal && p.EfileReasons[kEfileFederal][kReasonContainsNegativeLinesWhereThey] != 0)
    p.EfileState[kEfileFederal] = kEfileStateRefused;
  CloseReplacingRecord(efile, efileId, p.clientNumber);
  if (federal) CloseReplacingRecord(barcode, kFileFederalBarcode, p.clientNumber);
  EfileOutputSlot = -1;
  BarcodeOutputSlot = -1;
  return state;
}

}  // namespace

TransmissionBodyTable TransmissionBodies = {WriteFederalTransmission, WriteQuebecTransmission};

void WriteTransmissions(uint8_t* federal, uint8_t* quebec) {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[slot];
  uint8_t* entry[2] = {federal, quebec};
  int32_t state[2] = {kNotToTransmit, kNotToTransmit};
  const int32_t returns = p.QuebecReturn != 0 ? 2 : 1;

  if ((SetupFlags & kSetupEfileOffered) != 0 && PlanNumber == 0) {
    for (int32_t j = 0; j < returns; ++j) {
      if (*entry[j] == 0) continue;
      const uint32_t choice = FilingChoice(p, j);
      if (choice == kChoiceTransmit || choice == kChoiceRefuse || choice == kChoiceWithoutCheck)
        state[j] = static_cast<int32_t>(choice);
    }
  }
  // Outside test runs, a return the service does not take yet goes through
  // the check even when asked for without it.
  if (TestTransmission != 'T') {
    for (int32_t j = 0; j < 2; ++j)
      if (YearParams.FilingServiceStatus[j == 0 ? kFederalService : kQuebecService] == kServiceNotYetOpen &&
          state[j] == kTransmitAsked)
        state[j] = kToTransmit;
  }

  uint32_t counts[3] = {0, 0, 0};
  StatementSetCounts(counts);
  p.StatementCounts[0] += counts[0] + counts[1];
  p.StatementCounts[1] += counts[2];

  uint8_t refused[2] = {0, 0};
  uint8_t accepted[2] = {0, 0};
  CheckEfileEligibility(refused, accepted);
  for (int32_t j = 0; j < 2; ++j) {
    if (state[j] != kToTransmit || refused[j] == 0) continue;
    state[j] = kNotToTransmit;
    p.EfileState[j] = p.EfileReasons[j][kReasonInfoPages] != 0 ? kEfileStateAccepted : kEfileStateRefused;
  }
  if ((SetupFlags & kSetupQuebecEfileOffered) == 0) state[1] = kNotToTransmit;

  for (int32_t j = 0; j < returns; ++j) {
    state[j] = WriteReturnTransmission(p, j, state[j]);
    SetOutputMode(kModePrint);
  }
  // A person who no longer files in Quebec keeps no Quebec transmission of
  // an earlier run.
  if (returns < 2) EmptyStoredRecord(kFileQuebecEfile, p.clientNumber);

  if (state[0] != kNotToTransmit) *federal = 1;
  if (state[1] != kNotToTransmit) *quebec = 1;

  for (int32_t s = 0; s <= CoupleFlag && s < 2; ++s)
    if (PersonSlots[s].EfileReasons[kEfileFederal][kReasonContainsNegativeLinesWhereThey] != 0)
      PersonSlots[s].EfileState[kEfileFederal] = kEfileStateRefused;
}

void ClientReferenceDigits(uint32_t clientNumber, char out[kClientReferenceDigitsSize]) {
  std::snprintf(out, kClientReferenceDigitsSize, "%08u", clientNumber % kClientReferenceModulus);
}

