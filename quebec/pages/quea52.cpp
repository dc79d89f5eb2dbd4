#include "quebec/pages/quea52.h"

#include <cstdio>
#include <optional>

#include "clientdata/fieldreader.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/queformcount.h"

namespace {

constexpr int32_t kSectionNorthernVillage = 68;
constexpr int kSlotDependantsOv = 0;  // North-Dep-OV
constexpr int kSlotVillage = 2;       // Village (index 1 to 14)
constexpr int kSlotMonths = 3;        // Months.n
constexpr int kSlotSpouseMonths = 4;  // Month-Spouse
constexpr uint16_t kVarAloneCert = 13560;
constexpr uint32_t kChangeInYear = 2;
constexpr uint8_t kWithSpouse = 2;
constexpr uint8_t kMarkVillagePage = 0x10;  // member block listed on page A52
constexpr int32_t kListedDependants = 3;
constexpr int kFormCountVillage = 94;
constexpr int kFormCountAlone = 95;
constexpr int kFormCountAloneCertificate = 125;
constexpr size_t kAddressSize = 100;  // 99 characters and the NUL

constexpr uint32_t kPrint = 0x1;
constexpr uint32_t kCover = 0x4;
constexpr uint32_t kEfile = 0x8;
constexpr int32_t kCoverOffset = 900;

// The postal codes of the northern villages, by index 1 to 14.
constexpr const char* kVillagePostCodes[] = {
    "J0M1V0", "J0M1X0", "J0M1M0", "J0M1H0", "J0M1N0", "J0M1K0", "J0M1A0",
    "J0M1C0", "J0M1G0", "J0M1P0", "J0M1J0", "J0M1S0", "J0M1T0", "J0M1Y0",
};
// Derived from the table, so the range check in NorthernVillagePostCode follows the list when a
// code is added.
constexpr int32_t kVillageCount = static_cast<int32_t>(sizeof kVillagePostCodes / sizeof kVillagePostCodes[0]);

bool Claimed(const MemberBlock& block) { return block.claimMarker != 0; }

// Counts every claimed block, not just the three that the page has room to list; with no blocks
// loaded the answer is 0.
int32_t ClaimedDependantCount() {
  if (MemberBlocks == nullptr) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < MemberCount; ++i)
    if (Claimed(MemberBlocks[i])) ++n;
  return n;
}

void WriteVillagePart(PersonRecord& p, uint32_t flags) {
  const bool print = (flags & kPrint) != 0;
  const bool named = (flags & (kPrint | kCover)) != 0;
  const bool efile = !named && (flags & kEfile) != 0;
  // On the cover, field 21 becomes 921; print and e-file use the bare number.
  const int32_t off = !print && (flags & kCover) != 0 ? kCoverOffset : 0;
  auto field = [off](int32_t n) { return static_cast<uint16_t>(n + off); };
  if (!GetSection(CurrentPerson, kSectionNorthernVillage, kSectionFirst)) return;
  const SectionArea v = SectionValues;

  // Built in e-file mode alone and alive until the function returns, so the number items further
  // down fall under the prefix as well as the village code.
  std::optional<cTiaPrefix> prefix;
  if (efile) prefix.emplace('I');
  if (print) {
    p.QueSchedulePageCount2 += 1;
    RaisePersonFormCount(p, kFormCountVillage);
  }
  if (named) PutText(field(11), p.IdTexts[kIdTextSin]);
  if (print) {
    PutText(field(1), p.IdTexts[kIdTextLastName]);
    PutText(field(2), p.IdTexts[kIdTextFirstName]);
  }
  // An index outside the list has no postal code: no segment at all.
  if (efile && v.integerCounts[kSlotVillage] != 0) {
    const char* code = NorthernVillagePostCode(v.integers[kSlotVillage]);
    if (code != nullptr) WriteTiaText("3", code, 6);
  }
  PutSmallNumber(field(21), v.integers[kSlotMonths]);
  // Both the category and CoupleFlag must agree before the spouse's months are written, and e-file
  // never carries them.
  if (named && p.coupleCategory == kWithSpouse && CoupleFlag == 1)
    PutSmallNumber(field(22), v.integers[kSlotSpouseMonths]);
  // Stored without the couple test above, so a nonzero result does not mean the field was written.
  CurResults[kResSpouseMonthsNorthernVillage] = v.integers[kSlotSpouseMonths];
  const int32_t dependants = v.integers[kSlotDependantsOv];
  // An entry of 0 is the same as no entry. With five claimed members, an entry of 2 writes 2 and
  // an entry of 0 writes 5.
  PutSmallNumber(field(23), dependants != 0 ? dependants : ClaimedDependantCount());
  // Lists the first three claimed members without gaps: if blocks 0, 2, 3 and 5 are claimed,
  // fields 530 to 532 show 0, 2 and 3, and block 5 is neither listed nor marked. These field
  // numbers take no cover offset.
  if (named && MemberBlocks != nullptr) {
    int32_t listed = 0;
    for (int32_t i = 0; i < MemberCount && listed < kListedDependants; ++i) {
      MemberBlock& block = MemberBlocks[i];
      if (!Claimed(block)) continue;
      PutText(static_cast<uint16_t>(530 + listed), block.Sin);
      block.pageFlags |= kMarkVillagePage;
      ++listed;
    }
  }
}

void WriteLivingAlonePart(PersonRecord& p) {
  if (CurResults[kQueForm22000Line20PersonLivingAlone] == 0) return;
  // The first three certificates (GetField reuses CurrentField).
  char certificates[kListedDependants][kFieldTextCopy];
  int32_t n = 0;
  // The limit is tested before GetField, so a fourth certificate is not fetched and the array
  // cannot overflow.
  for (int32_t mode = kFieldRestart; n < kListedDependants && GetField(CurrentPerson, kVarAloneCert, mode) != 0;
       mode = kFieldNext) {
    // The precision stops the read at the value's own length; the buffer size cuts a longer text
    // and leaves room for the NUL.
    std::snprintf(certificates[n], sizeof certificates[n], "%.*s", static_cast<int>(CurrentField.valueTextLength),
                  CurrentField.value);
    ++n;
  }
  // Leaving here, before the counters, keeps a person without a certificate out of the form
  // counts.
  if (n == 0) return;
  p.SituationFlags[kCountLivingAlonePage] += 1;
  RaisePersonFormCount(p, kFormCountAlone);
  RaisePersonFormCount(p, kFormCountAloneCertificate);
  PutText(5, p.IdTexts[kIdTextPostCode]);
  char address[kAddressSize];
  // A null street or city becomes an empty text because %s must not receive null. The separating
  // blanks remain, and anything beyond 99 characters is cut.
  std::snprintf(address, sizeof address, "%s %s %s", p.IdTexts[kIdTextStreet] ? p.IdTexts[kIdTextStreet] : "",
                p.IdTexts[kIdTextCity] ? p.IdTexts[kIdTextCity] : "", ProvinceAbbrev(p.IdNumbers[kIdValueProvince]));
  PutText(3, address);
  PutDateOrToday(33);
  for (int32_t i = 0; i < n; ++i) PutText(static_cast<uint16_t>(6 + i), certificates[i]);
}

}  // namespace

// Both bounds are tested before the subtraction: 1 reads element 0 and 14 reads element 13.
const char* NorthernVillagePostCode(int32_t index) {
  return index >= 1 && index <= kVillageCount ? kVillagePostCodes[index - 1] : nullptr;
}

void outQueA52(uint32_t flags) {
  if ((flags & (kPrint | kCover | kEfile)) == 0) return;
  PersonRecord& p = CurrentRecord();
  const bool print = (flags & kPrint) != 0;
  // The page is begun before either part is tested, so a print call produces page A52 even if
  // neither part has anything to write.
  if (print) {
    BeginPage("A52", 0, 0);
    PutCertificationNumber(7000, 1);
  }
  // A person whose status is kChangeInYear skips the whole village part, including the stored
  // spouse months.
  if (p.sectionCounts[kSectionNorthernVillage] != 0 && p.status != kChangeInYear) WriteVillagePart(p, flags);
  if (print) WriteLivingAlonePart(p);
}
