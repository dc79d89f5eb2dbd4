#include "quebec/pages/quedeposit.h"

#include <cstdio>

#include "clientdata/fieldreader.h"
#include "output/efile/x12segment.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

constexpr uint32_t kFlagPrint = 0x1;
constexpr uint32_t kFlagCover = 0x4;
constexpr uint32_t kFlagEfile = 0x8;

// Section 17, the direct-deposit entries, and its slots.
constexpr int32_t kSectionDirectDeposit = 17;
constexpr int kSlotAccountNum = 1;     // AccountNum (text)
constexpr int kSlotBranch = 2;         // Branch.dd (integer)
constexpr int kSlotDirectDeposit = 3;  // DirectDeposit (integer)
constexpr int kSlotFinanInst = 4;      // FinanInst (integer)

// The DirectDeposit values that ask for the Quebec refund deposit.
constexpr int32_t kQuebecDeposit = 2;
constexpr int32_t kQuebecDepositOther = 6;

// The bank's name in the entry, and its address in the group after it.
constexpr uint16_t kVarBankName = 14282;
constexpr uint16_t kVarStreet = 11029;
constexpr uint16_t kVarCity = 11030;
constexpr uint16_t kVarProvince = 11031;
constexpr uint16_t kVarPostCode = 11032;

const char* IdText(int index) {
  const char* t = CurIdTexts ? CurIdTexts[index] : nullptr;
  return t ? t : "";
}

// The whole text of the item just found (its value up to the NUL that ends
// the item: a name or street keeps its blanks).
const char* FoundText() { return CurrentField.value ? CurrentField.value : ""; }

// The bank's name and address: field 30 the name, 31 to 34 the address
// items of the group that follows the name; an item not found is skipped.
void WriteBankAddress(int32_t person) {
  if (GetField(person, kVarBankName, kFieldRestart | kFieldInSection) == 0) return;
  PutText(30, FoundText());
  if (!MarkGroup(person)) return;
  if (GetField(person, kVarStreet, kFieldRestart | kFieldInGroup) != 0) PutText(31, FoundText());
  if (GetField(person, kVarCity, kFieldRestart | kFieldInGroup) != 0) PutText(32, FoundText());
  if (GetField(person, kVarProvince, kFieldRestart | kFieldInGroup) != 0)
    PutText(33, ProvinceAbbrev(static_cast<uint32_t>(CurrentField.integer)));
  if (GetField(person, kVarPostCode, kFieldRestart | kFieldInGroup) != 0) PutText(34, FoundText());
}

}  // namespace

void outQueA87(uint32_t flags) {
  if ((flags & (kFlagPrint | kFlagCover | kFlagEfile)) == 0) return;
  SectionCtxGuard sectionGuard;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  bool accountGiven = false;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionDirectDeposit, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotDirectDeposit];
    if (kind != kQuebecDeposit && kind != kQuebecDepositOther) continue;
    // The cover and the transmission have room for one account: the first.
    const bool print = (flags & kFlagPrint) != 0;
    const bool cover = (flags & kFlagCover) != 0 && !accountGiven;
    const bool efile = (flags & kFlagEfile) != 0 && !accountGiven;
    accountGiven = true;

    // Wide enough for any 32-bit number: wider numbers keep all digits.
    char branch[16];
    char institution[16];
    std::snprintf(branch, sizeof branch, "%05d", SectionValues.integers[kSlotBranch]);
    std::snprintf(institution, sizeof institution, "%03d", SectionValues.integers[kSlotFinanInst]);
    const char* account = SectionValues.texts[kSlotAccountNum] ? SectionValues.texts[kSlotAccountNum] : "";

    if (print) {
      BeginPage("A87", 0, 0);
      CurrentRecord().QueDirectDepositPageCount += 1;
      PutText(20, IdText(kIdTextLastName));
      PutText(21, IdText(kIdTextFirstName));
      PutText(22, IdText(kIdTextSin));
    }
    if (print || cover) {
      PutText(515, branch);
      PutText(516, institution);
      PutText(517, account);
    }
    if (efile) {
      WriteX12Segment(kSegTIA, "515", "", branch, nullptr);
      WriteX12Segment(kSegTIA, "516", "", institution, nullptr);
      WriteX12Segment(kSegTIA, "517", "", account, nullptr);
    }
    if (print) {
      WriteBankAddress(person);
      PutDateOrToday(100);
      PutText(101, IdText(kIdTextPhone));
    }
  }
}
