/*
 * Condenses the results of one dependant, held in PersonSlots[0], into the MemberBlock that stands
 * for it in the family. RecordDependantMember drives the work: it resets the designations, reads
 * the claim records, mends the shares, copies results and identity, then derives flags and medical
 * transfers. The order matters, since later steps read block members that earlier ones filled. The
 * readers share CurrentField and SectionValues, so a value has to be taken before the next search.
 * WriteDependantMedicalRecord appends expense details to a memory file kept by the block, and runs
 * when a medical total is passed on.
 */
#include "calc/memberrecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>

#include "calc/calcforms.h"
#include "calc/calchooks.h"
#include "calc/familyclaims.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/eventlog.h"
#include "common/memfile.h"
#include "common/money.h"
#include "common/numscan.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"

namespace {

constexpr int32_t kProvinceQuebec = 1;
constexpr int32_t kProvinceOntario = 6;
constexpr int32_t kProvinceManitoba = 7;
constexpr int32_t kProvinceSaskatchewan = 8;
constexpr int32_t kProvinceBritishColumbia = 10;
constexpr int32_t kProvinceNonResident = 13;

// ---- Client data read here ----
constexpr int32_t kSectionClaims = 148;
constexpr int32_t kSectionSchool = 11;
constexpr int32_t kSectionRelatedParty = 3;
// Section 148: one claim record.
constexpr int kSlotClaim = 0;          // Claim (integers)
constexpr int kSlotClaimBy = 1;        // Claim-By
constexpr int kSlotSingleParent = 2;   // Singleparent.
constexpr int kSlotTransferOV = 3;     // Transfer-OV: the claim kind
constexpr uint16_t kVarClaim = 14264;
constexpr uint16_t kVarClaimPercent = 14265;   // in the group after Claim
constexpr uint16_t kVarAmountTransfer = 14266;  // Amount.tr
constexpr uint16_t kVarShareClaim = 14267;
constexpr uint16_t kVarFamilyHeadPercent = 14331;
constexpr uint16_t kVarSpousePercent = 14332;
// Section 11: school months and terms.
constexpr uint16_t kVarSchoolMonths = 16001;
constexpr int kSlotTermsOV = 2;  // Trimestre-OV
// Section 3: related parties.
constexpr int kSlotRelatedParty = 2;  // RelatedParty (integers)
constexpr uint16_t kVarRelatedSin = 1028;
constexpr uint16_t kVarRelatedFirstName = 12509;
constexpr uint16_t kVarRelatedLastName = 12557;
// Outside sections.
constexpr uint16_t kVarSportRecreation = 14720;
constexpr uint16_t kVarMedical = 14561;
constexpr uint16_t kVarMedicalM = 15053;
constexpr uint16_t kVarMedicalOutQ = 12153;
constexpr uint16_t kVarDrugInsurance = 14569;  // QDrugInsurCF.m
constexpr uint16_t kVarMedSpecific = 14377;
constexpr int kIdValueChildBenefitOV = 11;    // CTB-Child-OV
constexpr int kIdValueQueChildBenefitOV = 40;  // QCTB-Child-OV

// Who a claim record names (Claim-By).
constexpr int32_t kByApplicant = 3;
constexpr int32_t kBySpouse = 4;
constexpr int32_t kByDefault = 5;
// Yes and no have two codes each (6 and 8, 7 and 9); ReadClaimRecords treats both codes of a pair
// alike.
constexpr int32_t kByYes = 6;
constexpr int32_t kByNo = 7;
constexpr int32_t kByYesToo = 8;
constexpr int32_t kByNoToo = 9;
// Code 12 splits evenly, 0.5 to each side. Codes 13 and 14 give 0.5 to the named side and 0 to the
// other, so half of the whole stays unassigned.
constexpr int32_t kByHalf = 12;
constexpr int32_t kByApplicantHalf = 13;
constexpr int32_t kBySpouseHalf = 14;
constexpr int32_t kShareClaimRestToOther = 10;
constexpr int32_t kShareClaimNoRest = 11;

// A copy of at most maxChars characters of text (fewer when it ends
// earlier), NUL-terminated within dst (dstSize bytes).
void CopyBounded(char* dst, size_t dstSize, const char* text, size_t maxChars) {
  // Without this test dstSize - 1 would wrap around to a huge size below.
  if (dstSize == 0) return;
  if (maxChars > dstSize - 1) maxChars = dstSize - 1;
  size_t n = 0;
  if (text) n = strnlen(text, maxChars);
  if (n) std::memcpy(dst, text, n);
  // Clearing the whole tail both terminates the text and wipes what a longer earlier text left in
  // dst. A null text therefore leaves dst all zero.
  std::memset(dst + n, 0, dstSize - n);
}

// The identification text at position of p, bounded by its recorded length.
void CopyIdText(char* dst, size_t dstSize, const PersonRecord& p, int position, size_t maxChars) {
  const char* text = p.IdTexts[position];
  const size_t length = p.idTextLengths[position];
  // The recorded length can only lower the limit: a length of 8 with maxChars 30 copies at most 8
  // characters.
  if (text && length < maxChars) maxChars = length;
  CopyBounded(dst, dstSize, text, maxChars);
}

// A share the client gave in the item CurrentField holds: false (not given)
// when its text holds no number or the number is not finite; a negative
// share counts as 0.
bool ShareOfCurrentField(double* share) {
  double scanned = 0.0;
  // The scan only tells whether the text holds a number. The scanned value is dropped and the
  // share comes from CurrentField.number.
  if (ScanDouble(CurrentField.text, strnlen(CurrentField.text, sizeof CurrentField.text), &scanned) == 0)
    return false;
  const double value = CurrentField.number;
  if (!std::isfinite(value)) return false;
  *share = value < 0.0 ? 0.0 : value;
  return true;
}

// The share item code of the current claim record (searched in mode), when
// given.
bool ReadShare(int32_t person, uint16_t code, int32_t mode, double* share) {
  // On false the caller's share keeps its earlier value, which is why callers set it to 0 first
  // and test the result.
  if (GetField(person, code, mode) == 0) return false;
  return ShareOfCurrentField(share);
}

// One claim record: the side it gives to and what it gives.
struct ClaimGiven {
  int side;       // 0 applicant, 1 spouse
  double share;   // 0 to 1
  int64_t amount;  // -1 not given
  bool restToOther;
};

// A share pair set by one claim record, with its amount pair (null when the
// kind keeps shares only): without an amount the record gives its share to
// its side and the rest (or nothing) to the other; with one it gives the
// amount to its side and, unless the rest goes to the other, 0 to the other.
void SetPair(double pair[2], int64_t* amounts, const ClaimGiven& c) {
  // Sides are 0 and 1, so 1 - side is the opposite one.
  const int other = 1 - c.side;
  // Example: side 0 with share 0.6 gives the pair 0.6 and 0.4 when the rest goes to the other, and
  // 0.6 and 0 when it does not.
  if (c.amount == -1) {
    pair[c.side] = c.share;
    pair[other] = c.restToOther ? 1.0 - c.share : 0.0;
  } else if (amounts) {
    // An amount leaves the share pair as it was. When the rest goes to the other side, that side's
    // amount also stays as it was, so an earlier record's figure survives.
    amounts[c.side] = c.amount;
    if (!c.restToOther) amounts[other] = 0;
  }
}

// Two amounts given for one pair never claim more than the member gives:
// the one given last stays, the other is cut to what is left of limit.
void LimitAmountPair(int64_t amounts[2], int side, int64_t limit) {
  const int other = 1 - side;
  // A negative entry means no amount was given on that side, so there is nothing to weigh against
  // the limit yet.
  if (amounts[side] < 0 || amounts[other] < 0) return;
  if (amounts[side] > limit) amounts[side] = limit;
  // Example with a limit of 5000: 3000 given last against an earlier 4000 cuts the earlier one to
  // 2000. The first cut keeps the difference from going below 0.
  if (amounts[side] + amounts[other] > limit) amounts[other] = limit - amounts[side];
}

// Shares that add up to more than the whole: the applicant's share is kept
// (within 0 to 1) and the spouse gets the rest; true when mended.
bool MendSharePair(double pair[2]) {
  // Pairs not given (-1 and -1) add up to -2 and pass through untouched, as do pairs that leave
  // part of the whole unassigned.
  if (!(pair[0] + pair[1] > 1.0)) return false;
  // Example: 0.7 and 0.6 become 0.7 and 0.3, while 1.5 and 0.2 become 1 and 0.
  double applicant = pair[0];
  if (applicant < 0.0) applicant = 0.0;
  if (applicant > 1.0) applicant = 1.0;
  pair[0] = applicant;
  pair[1] = 1.0 - applicant;
  return true;
}

// -1 means not given and must stay distinct from 0, which is a real share or amount:
// SetEligibilityFlags takes the pair 0 and 0 in SharePair1 as a refusal, but not -1 and -1. This
// has to run before the claim records are read, because those overwrite just the pairs they speak
// about.
void ResetDesignations(MemberBlock& b) {
  for (double* pair : {b.SharePair1, b.SharePair2, b.SharePair3, b.SharePair4}) pair[0] = pair[1] = -1.0;
  for (int64_t* pair : {b.AmountPair1, b.AmountPair2, b.AmountPair3}) pair[0] = pair[1] = -1;
  b.EligibleDependantChoice = 0;
  b.SingleParentMark = 1;
  b.SportRecreationAmount = 0;
  b.SportRecreationRest = -1;
}

// The entries are summed first and the limit applied once to the sum. With a limit of 500, entries
// of 300 and 400 give 500. It runs before ReadClaimRecords, whose kind 22 cuts this amount
// further.
void ReadSportRecreation(int32_t person, MemberBlock& b) {
  int64_t total = 0;
  for (int32_t mode = kFieldRestart; GetField(person, kVarSportRecreation, mode) != 0; mode = kFieldNext)
    total += CurrentField.amount;
  b.SportRecreationAmount = std::min(total, YearParams.SportRecreationLimit);
}

// The claim records of section 148.
void ReadClaimRecords(int32_t person, MemberBlock& b) {
  // Records are applied in the order found, so where two set the same pair the later one wins,
  // apart from amounts that a rest-to-other record leaves alone.
  for (bool found = GetSection(person, kSectionClaims, kSectionFirst); found;
       found = GetSection(person, kSectionClaims, kSectionNext)) {
    const SectionArea& v = SectionValues;
    const int32_t kind = v.integerCounts[kSlotTransferOV] ? v.integers[kSlotTransferOV] : 0;
    const bool byGiven = v.integerCounts[kSlotClaimBy] != 0;
    // A record that names nobody counts as yes for kind 1. For other kinds it becomes the default
    // code, which matches none of the tests below.
    const int32_t who = byGiven ? v.integers[kSlotClaimBy] : (kind == 1 ? kByYes : kByDefault);
    const int32_t claim = v.integerCounts[kSlotClaim] ? v.integers[kSlotClaim] : 0;
    const bool singleParentGiven = v.integerCounts[kSlotSingleParent] != 0;
    // Read without looking at the count, so the value may be used only together with
    // singleParentGiven.
    const int32_t singleParent = v.integers[kSlotSingleParent];

    const bool yes = who == kByYes || who == kByYesToo;
    const bool no = who == kByNo || who == kByNoToo;
    const bool applicant = who == kByApplicant;
    const bool spouse = who == kBySpouse;
    const bool half = who == kByHalf;
    const bool applicantHalf = who == kByApplicantHalf;
    const bool spouseHalf = who == kBySpouseHalf;

    double familyHead = 0.0, spouseShare = 0.0;
    // These two percents are searched in the whole section, before MarkGroup, because they do not
    // belong to the group after Claim.
    const bool familyHeadGiven = ReadShare(person, kVarFamilyHeadPercent, kFieldRestart | kFieldInSection, &familyHead);
    const bool spouseGiven = ReadShare(person, kVarSpousePercent, kFieldRestart | kFieldInSection, &spouseShare);

    // Defaults before the group is read: the spouse code selects side 1 and anything else side 0.
    // An even split starts as 0.5 with the rest to the other, so SetPair turns it into 0.5 and
    // 0.5.
    ClaimGiven c{spouse ? 1 : 0, half ? 0.5 : 1.0, -1, half};
    int32_t shareClaim = 0;
    // MarkGroup comes right after the Claim item is found, and the kFieldInGroup searches inside
    // depend on it. Without a Claim item the defaults stand.
    if (GetField(person, kVarClaim, kFieldRestart | kFieldInSection) != 0 && MarkGroup(person)) {
      double given = 0.0;
      if (ReadShare(person, kVarClaimPercent, kFieldRestart | kFieldInGroup, &given))
        c.share = given >= 1.0 ? 1.0 : given;
      // A negative amount is raised to 0, since -1 would otherwise read as no amount given.
      if (GetField(person, kVarAmountTransfer, kFieldRestart | kFieldInGroup) != 0)
        c.amount = CurrentField.amount < 0 ? 0 : CurrentField.amount;
      if (GetField(person, kVarShareClaim, kFieldRestart | kFieldInGroup) != 0) {
        shareClaim = CurrentField.integer;
        if (shareClaim == kShareClaimRestToOther) c.restToOther = true;
      }
    }
    // The codes that SetPair can handle. The one-sided halves are left out because they need a
    // pair that adds up to 0.5.
    const bool sided = applicant || half || spouse;

    // A record without a kind has kind 0 and falls to the default, where it changes nothing.
    switch (kind) {
      case 1:
      case 2:
      case 5:
      case 7:
        // The four kinds share one order of precedence: explicit percents first, then the halves,
        // then a plain no for kind 2, and last a named side. Kind 7 stops before the named side.
        if (kind == 1) {
          b.ClaimKind1Seen = 1;
          // The mark starts at 1 and is taken away only by an explicit answer other than 1.
          if (singleParentGiven && singleParent != 1) b.SingleParentMark = 0;
        }
        if (familyHeadGiven || spouseGiven) {
          // With one percent given the other is its complement: a family head share of 0.7 alone
          // gives the spouse 0.3. With both given they are stored as they are, and a sum above 1
          // is mended later by MendSharePair.
          const double a = familyHeadGiven ? familyHead : std::max(0.0, 1.0 - spouseShare);
          const double s = spouseGiven ? spouseShare : std::max(0.0, 1.0 - familyHead);
          b.SharePair1[0] = b.SharePair2[0] = a;
          b.SharePair1[1] = b.SharePair2[1] = s;
        } else if (half) {
          b.SharePair1[0] = b.SharePair1[1] = b.SharePair2[0] = b.SharePair2[1] = 0.5;
        } else if (applicantHalf || spouseHalf) {
          const double a = applicantHalf ? 0.5 : 0.0;
          b.SharePair1[0] = b.SharePair2[0] = a;
          // The pair becomes 0.5 and 0, or 0 and 0.5, depending on which side the half names.
          b.SharePair1[1] = b.SharePair2[1] = 0.5 - a;
        } else if (no && kind == 2) {
          b.SharePair1[0] = b.SharePair1[1] = b.SharePair2[0] = b.SharePair2[1] = 0.0;
        } else if (sided && kind != 7) {
          // Here the named side goes to SharePair1 and AmountPair1 alone, whereas the branches
          // above set SharePair2 as well.
          SetPair(b.SharePair1, b.AmountPair1, c);
        }
        break;
      case 3:
      case 11: {
        // 1 means the dependant claims its own medical expenses, -1 that it passes them on, and 0
        // leaves the choice to the income test in SetMedicalTransfers.
        int8_t& designation = kind == 3 ? b.FedMedicalDesignation : b.QueMedicalDesignation;
        if (yes) designation = 1;
        if (no) designation = -1;
        break;
      }
      case 8:
        if (yes) b.EligibleDependantChoice = 1;
        // The value has three states: 0 no answer, 1 yes, 0xFF no.
        if (no) b.EligibleDependantChoice = 0xFF;
        break;
      case 10:
        if (sided) SetPair(b.SharePair2, b.AmountPair3, c);
        break;
      case 12:
        if (sided) {
          // The amount is passed as -1 on purpose. SetPair does nothing for a record with an
          // amount when no amount pair exists, so the share would be lost.
          SetPair(b.SharePair3, nullptr, ClaimGiven{c.side, c.share, -1, c.restToOther});
        } else if (applicantHalf) {
          b.SharePair3[0] = 0.5;
          b.SharePair3[1] = 0.0;
        } else if (spouseHalf) {
          b.SharePair3[0] = 0.0;
          b.SharePair3[1] = 0.5;
        }
        break;
      case 13:
        if (no) b.TransferRefused = 1;
        break;
      case 17:
        if (sided) SetPair(b.SharePair4, nullptr, ClaimGiven{c.side, c.share, -1, c.restToOther});
        break;
      case 19:
        if (sided) {
          b.AmountPair2[c.side] = c.amount;
          // The other side is cleared before the limit is applied, so the limit cuts the other
          // side only when an earlier amount was kept there.
          if (!c.restToOther) b.AmountPair2[1 - c.side] = 0;
          // A dependant gives at most the line-306 amount of one dependant.
          LimitAmountPair(b.AmountPair2, c.side, YearParams.InfirmDependantMax);
        }
        break;
      case 20:
        // Bit 1 records a yes and bit 2 a no. Bits are added and not cleared, so two records with
        // opposite answers leave both set.
        if (yes) b.TransferRefusalBits |= 1;
        if (no) b.TransferRefusalBits |= 2;
        break;
      case 21:
        if (no) b.TransferRefusalBits |= 2;
        break;
      case 22:
        if ((claim == kByApplicant || claim == kBySpouse) && c.amount != -1) {
          // The old amount is kept to work out the rest. From 500 with 300 claimed, 300 stays and
          // the rest is 200 if it goes to the other; with the no-rest code the rest is 0, and with
          // neither code it stays -1.
          const int64_t before = b.SportRecreationAmount;
          b.SportRecreationAmount = std::min(before, c.amount);
          if (shareClaim == kShareClaimRestToOther) b.SportRecreationRest = PositiveDiff(before, b.SportRecreationAmount);
          if (shareClaim == kShareClaimNoRest) b.SportRecreationRest = 0;
        }
        break;
      default:
        break;
    }
  }
}

// Student terms from the school months of section 11.
struct SchoolMonths {
  int32_t total = 0;
  int32_t partTime = 0;
  int32_t fullTime = 0;
  int32_t terms = 0;
};

// Sums school months over the sections and derives student terms, capped at 2. Full-time months
// alone count towards the derived terms, while the total and part-time months serve the adult
// transfer flag.
SchoolMonths ReadSchoolMonths(int32_t person) {
  SchoolMonths s;
  for (bool found = GetSection(person, kSectionSchool, kSectionFirst); found;
       found = GetSection(person, kSectionSchool, kSectionNext)) {
    const bool termsGiven = SectionValues.integerCounts[kSlotTermsOV] != 0;
    const int32_t termsOV = SectionValues.integers[kSlotTermsOV];
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarSchoolMonths, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      const int32_t months = CurrentField.integer;
      const int32_t code = CurrentField.companionChoice;
      // Code 3 goes to the part-time sum and stays out of the total. Code 2 counts in the total
      // but not as full time, and other codes count in both.
      if (code == 3) {
        s.partTime += months;
        continue;
      }
      s.total += months;
      if (code != 2) s.fullTime += months;
    }
    if (termsGiven) {
      // Terms stated by the client replace the ones derived from months for this section.
      s.terms += termsOV;
    } else if (s.fullTime >= 3) {
      s.terms += s.fullTime <= 5 ? 1 : 2;
    }
  }
  if (s.terms > 2) s.terms = 2;
  return s;
}

// The related party (section 3, kinds 5 and 7) whose identity the block keeps.
void ReadRelatedParty(int32_t person, MemberBlock& b) {
  for (bool found = GetSection(person, kSectionRelatedParty, kSectionFirst); found;
       found = GetSection(person, kSectionRelatedParty, kSectionNext)) {
    const int32_t kind = SectionValues.integers[kSlotRelatedParty];
    // Kinds other than 5 and 7 are passed over. When several records match, a later one overwrites
    // the fields it holds and leaves the others from the earlier record.
    if (SectionValues.integerCounts[kSlotRelatedParty] == 0 || (kind != 5 && kind != 7)) continue;
    // A number that is not exactly 11 characters long is not copied, so an incomplete one does not
    // replace what the block has.
    if (GetField(person, kVarRelatedSin, kFieldRestart | kFieldInSection) != 0 &&
        strnlen(CurrentField.text, sizeof CurrentField.text) == 11)
      CopyBounded(b.RelatedPartySin, sizeof b.RelatedPartySin, CurrentField.text, 11);
    if (GetField(person, kVarRelatedLastName, kFieldRestart | kFieldInSection) != 0)
      CopyBounded(b.RelatedPartyLastName, sizeof b.RelatedPartyLastName, CurrentField.text, 17);
    if (GetField(person, kVarRelatedFirstName, kFieldRestart | kFieldInSection) != 0)
      CopyBounded(b.RelatedPartyFirstName, sizeof b.RelatedPartyFirstName, CurrentField.text, 12);
  }
}

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

// Whether the member whose block is being filled has a Quebec student
// amount (form 21000 line 27) left after its own income.  The request loop
// counts the block only once its dependant is done, so the block counts for
// the time of the test; a block outside the request's blocks cannot be
// looked at and keeps its flags.
bool HasStudentTransfer(int32_t member) {
  // True is the answer that keeps the caller's flags.
  if (MemberBlocks == nullptr || member < 0 || static_cast<uint32_t>(member) >= DependantCount) return true;
  const int32_t counted = MemberCount;
  // Example: for member 2 with a count of 2 the count is 3 during the call and 2 again afterwards.
  // A count that already covers the member is not lowered.
  if (MemberCount <= member) MemberCount = member + 1;
  const int64_t amount = CalcQueStudentTransfer(member, true);
  MemberCount = counted;
  return amount != 0;
}

// Derives the flags from block members set earlier: relationship, age, residency, infirmity,
// address, the shares, the benefit exclusion and TransferRefused. The flags also build on each
// other, so their order must be kept.
void SetEligibilityFlags(int32_t member, MemberBlock& b, const SchoolMonths& school, int32_t birthMonth) {
  const int32_t rel = b.Relationship;
  const int32_t age = b.AgeYears;
  const uint8_t rf = b.ResidencyFlags;
  b.InfirmAdultFlag = rel != 15 && b.FedInfirmityFlag != 0 && age >= 18 &&
                              ((rel >= 3 && rel <= 14) || rel == 16 || rel == 17)
                          ? 1
                          : 0;
  b.ChildFlag = ((IsOneOf(rel, {3, 4, 13, 14}) && age <= 18) || (rf == 0 && (rel == 7 || rel == 8))) ? 1 : 0;
  // The infirm adult flag wins, so a dependant is not counted under both. An infirm 18-year-old
  // with relationship 3 meets both tests and keeps only the adult flag.
  if (b.InfirmAdultFlag) b.ChildFlag = 0;
  b.StudentFlag = school.fullTime >= 3 || school.terms >= 1 ? 1 : 0;
  // Age 0 counts unless the birth month is December. A birth date that could not be read gives
  // month 0 and therefore counts.
  b.QueMinorFlag = (age >= 1 && age <= 17) || (age == 0 && birthMonth != 12) ? 1 : 0;
  // Only a pair of two explicit zeros blocks the flag. Shares that were not given are -1 and do
  // not.
  b.QueDependantFlag = (b.StudentFlag || b.QueMinorFlag) && b.QueChildBenefitExclusion == 0 &&
                               !(b.SharePair1[0] == 0.0 && b.SharePair1[1] == 0.0)
                           ? 1
                           : 0;
  b.QueStudentTransferFlag =
      rel != 15 && b.StudentFlag && (b.LivesAtFamilyAddress || b.QueInfirmityFlag) &&
              (IsOneOf(rel, {3, 4, 13, 14, 21, 22}) || ((rf & 0x1D) == 0 && IsOneOf(rel, {5, 6, 7, 8})))
          ? 1
          : 0;
  // The costlier test comes last and runs only for a student over 17 with a kind 1 claim record.
  // When nothing is left to transfer, the dependant flag falls too.
  if (b.ClaimKind1Seen && b.QueStudentTransferFlag && age > 17 && !HasStudentTransfer(member)) {
    b.QueStudentTransferFlag = 0;
    b.QueDependantFlag = 0;
  }
  // Set after the student flag has its tested value, because it excludes that flag: a student with
  // nothing left to transfer can still qualify here.
  b.QueAdultTransferFlag = rel != 15 && age > 17 &&
                                   (b.LivesAtFamilyAddress || b.QueInfirmityFlag || school.total != 0 ||
                                    school.partTime != 0) &&
                                   b.QueStudentTransferFlag == 0
                               ? 1
                               : 0;
  // A refusal overrides what was worked out above, so it has to stay the last step.
  if (b.TransferRefused) {
    b.QueAdultTransferFlag = 0;
    b.QueStudentTransferFlag = 0;
    b.QueDependantFlag = 0;
  }
}

// The dependant's medical expenses that it does not claim itself.
void SetMedicalTransfers(MemberBlock& b, const PersonRecord& p) {
  const int64_t* r = p.results;
  int64_t fed = r[kExtFedMedicalExpenseAmountIdentification] + r[kResFedMedicalSpecific1] + r[kResFedMedicalSpecific2] +
                r[kResFedMedicalSpecific3] + r[kResFedSpecificMedicalExpensesMed] +
                r[kResFedSpecificMedicalExpensesMed989] + r[kResFedSpecificMedicalExpensesMed1154] +
                r[kResFedMedicalExpenseAmountSlips] + r[kResFedMedicalFromSlips];
  // The second argument is 1 for the federal sum and 0 for the Quebec one; the call adjusts the
  // sum through the pointer before the claimed part is taken off.
  SumMedicalExpensesInPeriod(&fed, 1);
  fed = PositiveDiff(fed, r[kLine330MedicalExpensesClaimed]);
  int64_t que = r[kResQueMedicalTotal1815] + r[kResQueMedicalTotal1207] + r[kResQueMedicalTotal] +
                r[kResQueSpecificMedicalExpensesMed993] + r[kResQueMedicalExpenseAmount];
  SumMedicalExpensesInPeriod(&que, 0);
  que = PositiveDiff(que, r[kResQueMedicalExpensesClaimed]);
  // The limit is the net income above the basic personal amount. With no designation, expenses are
  // passed on only when they exceed it: for a net income of 20000 and a basic amount of 15000 that
  // takes more than 5000.
  const int64_t limits[2] = {PositiveDiff(r[kResNetIncomeFloored0], YearParams.BasicPersonalAmount),
                             PositiveDiff(r[kResQueNetIncomeFloored0], YearParams.QueBasicPersonalAmount)};
  const int64_t totals[2] = {fed, que};
  const int8_t designations[2] = {b.FedMedicalDesignation, b.QueMedicalDesignation};
  for (int k = 0; k < 2; ++k) {
    const bool store = designations[k] == -1 || (designations[k] == 0 && totals[k] > limits[k]);
    // Index 0 is federal and 1 is Quebec, each decided on its own. A skipped index leaves its
    // transfer amount unwritten.
    if (!store) continue;
    b.MedicalTransferPair[k] = totals[k];
    // Relies on ProvinceCode, so the caller has to fill it before this step.
    if (b.ProvinceCode == kProvinceOntario) b.ProvMedicalExtra = r[kResSpecificMedicalAmountsAboveFed];
  }
}

// The month (1 to 12) of a dd-mm-yyyy text, 0 when it is not a date.
int32_t MonthOfText(const char* text) {
  // The month is read only when the parse is valid, so callers can rely on 0 to mean no month.
  const DateTextInfo* d = ParseDateText(text);
  return d->valid ? d->month : 0;
}

// Bytes of one medical record: a text field, then i64 values in little-endian
// order.
struct MedicalRecord {
  // Room for one text and two amounts. Neither Text nor Amount checks the space left, so a record
  // must not be given more than that.
  uint8_t bytes[kMedicalRecordTextSize + 2 * 8];
  uint32_t size = 0;

  void Text(const char* text, size_t length) {
    // One byte is held back so that the padded field always ends in a zero.
    if (length > kMedicalRecordTextSize - 1) length = kMedicalRecordTextSize - 1;
    if (text) length = strnlen(text, length);
    std::memset(bytes + size, 0, kMedicalRecordTextSize);
    if (text && length) std::memcpy(bytes + size, text, length);
    // The size grows by the full field width whatever the text length, which keeps the amounts at
    // a fixed offset.
    size += kMedicalRecordTextSize;
  }
  void Amount(int64_t value) {
    const uint64_t u = static_cast<uint64_t>(value);
    // Writing byte by byte from the lowest fixes the order independently of the machine. The value
    // 258 is stored as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) bytes[size + i] = static_cast<uint8_t>(u >> (8 * i));
    size += 8;
  }
};

// The entry dated by CurrentField's companion counts for the medical period:
// no valid date, no period known, or a date not after the period's end and
// at most a year before it.
bool InMedicalPeriod(const PersonRecord& p) {
  char date[kDateTextSize];
  CopyBounded(date, sizeof date, CurrentField.companion, std::min<size_t>(CurrentField.companionLength, 10));
  if (!ParseDateText(date)->valid) return true;
  const char* end = p.MedicalPeriodDates[0];
  if (!ParseDateText(end)->valid) return true;
  if (CompareDateTexts(date, end) > 0) return false;
  const DateTextInfo endInfo = *ParseDateText(end);
  const int32_t daysInYear = LeapYearFlag(static_cast<uint32_t>(endInfo.year)) ? 366 : 365;
  // The inclusive count has both end days in it, so 1 is taken off to get the distance. For an end
  // of 31-12-2023, the date 31-12-2022 is 365 days away and counts, while 30-12-2022 does not.
  return CountDaysInclusive(date, end) - 1 <= daysInYear;
}

// The federal and Quebec totals of a Med-Specific kind.
void SpecificTotals(const int64_t* r, int32_t kind, int64_t* fed, int64_t* que) {
  *fed = *que = 0;
  // Kind 6 has a federal total only. For it, and for unknown kinds, the Quebec figure stays at the
  // 0 set above.
  switch (kind) {
    case 1: *fed = r[kResFedMedicalSpecific1]; *que = r[kResQueSpecificMedicalExpensesMed902]; break;
    case 2: *fed = r[kResFedMedicalSpecific2]; *que = r[kResQueSpecificMedicalExpensesMed888]; break;
    case 3: *fed = r[kResFedMedicalSpecific3]; *que = r[kResQueSpecificMedicalExpensesMed871]; break;
    case 4: *fed = r[kResFedSpecificMedicalExpensesMed]; *que = r[kResQueSpecificMedicalExpensesMed]; break;
    case 5: *fed = r[kResFedSpecificMedicalExpensesMed989]; *que = r[kResQueSpecificMedicalExpensesMed993]; break;
    case 6: *fed = r[kResFedSpecificMedicalExpensesMed1154]; break;
    default: break;
  }
}

// A member index outside the request's blocks falls back to the block attached to the first person
// slot. That may be null, so both callers test the result.
MemberBlock* BlockOfMember(int32_t member) {
  if (MemberBlocks && member >= 0 && static_cast<uint32_t>(member) < DependantCount) return &MemberBlocks[member];
  return PersonSlots[0].memberBlock;
}

}  // namespace

// Appends the medical details of the dependant in PersonSlots[0] to the member's memory file,
// making the file on first use. The records differ in size and are told apart by order: the name
// when the file is new, a pair of totals without text, then entries of one text and two amounts,
// federal before Quebec.
void WriteDependantMedicalRecord(int32_t member) {
  ReturnJurisdiction = 0;
  MemberBlock* block = BlockOfMember(member);
  if (!block) return;
  const PersonRecord& p = PersonSlots[0];
  const int32_t person = 0;
  const int64_t* r = p.results;
  static const char kTrouble[] = "trouble writing dependents medical info";

  // A reference to the block's own pointer, so a file made here stays with the block for later
  // calls.
  cMemFile*& file = block->MemberMedicalFile;
  bool made = false;
  if (!file) {
    file = new (std::nothrow) cMemFile();
    if (file && file->Open(kMemberMedicalFileSize) == 0) {
      // Open reports failure with 0. The object is then deleted and the pointer cleared, so the
      // block does not keep an unopened file and a later call can try again.
      delete file;
      file = nullptr;
    }
    if (!file) {
      EventLog(kTrouble);
      return;
    }
    made = true;
  }
  // Every record goes in one write, so that a refused write leaves no part
  // of a record behind.
  auto put = [&](const MedicalRecord& record, int32_t offset) {
    // Success means the full size was written. Any other result is logged, and the callers stop
    // there.
    if (file->Write(record.bytes, offset, record.size) == static_cast<int32_t>(record.size)) return true;
    EventLog(kTrouble);
    return false;
  };

  // Only a new file gets the name, at offset 0. Everything else is appended at the end.
  if (made) {
    char name[2 * kMemberNameSize + 2];
    std::snprintf(name, sizeof name, "%s %s", block->firstName, block->lastName);
    MedicalRecord record;
    record.Text(name, sizeof name);
    if (!put(record, 0)) return;
  }
  {
    MedicalRecord record;
    // This record has no text field, so it is just 16 bytes long.
    record.Amount(r[kResFedMedicalExpenseAmountSlips]);
    record.Amount(r[kResQueMedicalTotal1815] + r[kResQueMedicalTotal1207] + r[kResQueMedicalTotal]);
    if (!put(record, cMemFile::kAtEnd)) return;
  }
  for (const uint16_t code : {kVarMedicalM, kVarMedical, kVarMedicalOutQ}) {
    for (int32_t mode = kFieldRestart; GetField(person, code, mode) != 0; mode = kFieldNext) {
      // The period test applies to the first two codes. Entries of kVarMedicalOutQ are written
      // whatever their date.
      if (code != kVarMedicalOutQ && !InMedicalPeriod(p)) continue;
      MedicalRecord record;
      record.Text(CurrentField.companion, CurrentField.companionLength);
      record.Amount(CurrentField.amount);
      record.Amount(CurrentField.secondAmount);
      if (!put(record, cMemFile::kAtEnd)) return;
    }
  }
  for (int32_t mode = kFieldRestart; GetField(person, kVarDrugInsurance, mode) != 0; mode = kFieldNext) {
    MedicalRecord record;
    record.Text("$GH", 3);
    record.Amount(CurrentField.amount);
    // Choice 2 puts the same amount in the Quebec column; any other choice leaves that column at
    // 0.
    record.Amount(CurrentField.companionChoice == 2 ? CurrentField.amount : 0);
    if (!put(record, cMemFile::kAtEnd)) return;
  }
  for (int32_t mode = kFieldRestart; GetField(person, kVarMedSpecific, mode) != 0; mode = kFieldNext) {
    const int32_t kind = CurrentField.companionChoice;
    char label[32];
    std::snprintf(label, sizeof label, "~E287/%d", kind);
    int64_t fed = 0, que = 0;
    // The amounts come from the calculated totals of the kind and not from the entry, so two
    // entries of one kind would each carry the same totals.
    SpecificTotals(r, kind, &fed, &que);
    MedicalRecord record;
    record.Text(label, sizeof label);
    record.Amount(fed);
    record.Amount(que);
    if (!put(record, cMemFile::kAtEnd)) return;
  }
}

// Fills the member's block from the person just calculated and reports it through the hook. It
// does nothing when no block is found. Identity, province and relation are copied first, because
// the steps below read them back from the block.
void RecordDependantMember(int32_t member) {
  MemberBlock* block = BlockOfMember(member);
  if (!block) return;
  MemberBlock& b = *block;
  const int32_t person = 0;
  PersonRecord& p = PersonSlots[0];
  const int64_t* r = p.results;

  // What the request loop reads of the block.
  b.memberId = p.clientNumber;
  b.parentIndicator = p.ParentIndicator;
  b.relationCode = static_cast<int32_t>(p.IdNumbers[kIdValueRelation]);
  b.provinceCode = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);
  b.amountA = r[kResDependantTuitionTransfer];
  b.amountB = r[b.provinceCode == kProvinceBritishColumbia ? kResMemberOwnSalesCreditBC : kResMemberOwnSalesCredit];
  b.familyEntry = p.pPersDBRec;
  b.QuebecReturn = p.QuebecReturn;
  b.EfileState[0] = p.EfileState[0];
  b.EfileState[1] = p.EfileState[1];

  ResetDesignations(b);
  ReadSportRecreation(person, b);
  // Must follow the two calls above: the claim records overwrite the reset values and cut the
  // sport and recreation amount.
  ReadClaimRecords(person, b);
  // Each mended pair raises the warning counter by one, so it can rise by two here. This has to
  // happen before the counters are copied into the block further down.
  if (MendSharePair(b.SharePair1)) p.WarningCounters[kWarnOverriddenAllocationDependantBetweenFamily] += 1;
  if (MendSharePair(b.SharePair2)) p.WarningCounters[kWarnOverriddenAllocationDependantBetweenFamily] += 1;

  // The dependant's figures.
  const int32_t province = b.provinceCode;
  b.ResidenceFactor = p.ProrationFactor1;
  b.SecondFactor = p.ProrationFactor2;
  b.TotalIncome = r[kLine150TotalIncome];
  b.totalIncome = b.TotalIncome;
  b.NetIncome = r[kResNetIncomeFloored0];
  b.QueNetIncome = r[kQueLine275NetIncome];
  // World income replaces net income for a member with one of the residency bits in 0x1D, or in
  // the non-resident province, provided the line was filled in. An empty amount is a marker and
  // not a figure.
  if (((p.ResidencyFlags & 0x1D) != 0 || province == kProvinceNonResident) &&
      r[kLine169NetWorldIncome] != kEmptyAmount) {
    b.NetIncome = r[kLine169NetWorldIncome];
    b.QueNetIncome = b.NetIncome;
  }
  // Outside Quebec the Quebec figure follows the net income, whichever source that was taken from
  // above.
  if (province != kProvinceQuebec) b.QueNetIncome = b.NetIncome;
  b.WorldIncome = r[kLine167WorldIncome] != kEmptyAmount ? r[kLine167WorldIncome] : b.NetIncome;
  b.TaxableIncome = r[kLine400];
  b.OwnFedCreditAmounts = r[kLine300BasicPersonal] + r[kLine301Age] + r[kLine303Spouse] +
                          r[kLine305EligibleDependant] + r[kLine306InfirmDependants] +
                          r[kLine308CppQppContributions] + r[kLine222CppQppContributions] +
                          r[kLine312EiPremiumsAllowed] + r[kLine314PensionIncome] + r[kLine315Caregiver];
  b.DisabilityTransferAmount = r[kResDisabilityAmountDependantMemberCan];
  b.AgeYears = p.age;
  b.OwnProvCreditAmounts = 0;
  b.ProvDisabilitySupplement = 0;
  // The province indexes the YearParams tables, so it must be within the slots.
  if (province != kProvinceQuebec && province >= 0 && province < kJurisdictionSlots) {
    // Worked out once, since it is part of the sum and also an input to the infirm dependant
    // amount.
    const int64_t line5816 = CalcProvEligDependant(province, 0);
    int64_t own = YearParams.ProvBasicAmount[province] + CalcProvAgeAmount(province, 0) + line5816 +
                  CalcProvPensionAmount(province, 0) + CalcProvCaregiverAmount(province, 0);
    // The infirm dependant amount applies from age 18, while the disability supplement below
    // applies up to 17, so one member does not get both.
    if (p.FedDisability != 0 && b.AgeYears >= 18) own += CalcProvInfirmDependants(province, 0, line5816);
    own += r[kLine308CppQppContributions] + r[kLine222CppQppContributions] + r[kLine312EiPremiumsAllowed];
    if (province == kProvinceSaskatchewan) own += r[kResBaseProvCredits];
    b.OwnProvCreditAmounts = own;
    if (p.FedDisability != 0 && b.AgeYears <= 17)
      b.ProvDisabilitySupplement =
          PositiveDiff(CalcProvDisabilityAmount(province, 0), YearParams.ProvDisabilityAmount[province]);
  }
  b.ProvIncomeFigure = province == kProvinceManitoba ? r[kResMemberClaimAmountAlt] : r[kResMemberClaimAmount];
  b.EligibleDependantCap = r[kExtSupportPaid];
  if (province == kProvinceQuebec) b.QueBaseAmount = r[kResMemberQueBaseAmount];
  b.QueIncomeSum = r[kQueLine236ResidencePeriodDeduction] + r[kQueLine275NetIncome];
  // The sum is used when it is not 0, otherwise the Quebec net income; neither may go below 0. A
  // sum of -300 gives 0 and does not fall back to net income.
  b.QueIncomeBase = b.QueIncomeSum != 0 ? std::max<int64_t>(b.QueIncomeSum, 0) : std::max<int64_t>(b.QueNetIncome, 0);
  b.QueLine376 = r[kQueLine376Disability];
  b.QueLine359 = r[kQueLine359];
  b.QueLine401 = r[kQueLine401TaxTaxableIncome];
  b.QueOwnAmounts = r[kQueForm21000Line27] + r[kQueLine373UnionProfessionalDues] + r[kQueLine361SplitBetweenSpouses];
  // Positive when the member owes and negative for a refund: owing 0 with a refund of 200 gives
  // -200.
  b.FedBalance = r[kLine485BalanceOwing] - r[kLine484Refund];
  b.QueBalance = r[kQueLine479BalanceOwing] - r[kQueLine478Refund];
  b.balances[0] = b.FedBalance;
  b.balances[1] = b.QueBalance;
  const int32_t tuitionChoice = p.TuitionTransferChoice;
  // Choices 4, 5 and 7 become 0, 1 and 2; anything else becomes 0xFF, meaning no designation.
  b.TuitionDesignation = tuitionChoice == 4 ? 0 : tuitionChoice == 5 ? 1 : tuitionChoice == 7 ? 2 : 0xFF;
  // With choice 7 the four transfer amounts are not written here.
  if (tuitionChoice != 7) {
    b.TuitionTransferAmounts[0] = r[kResDependantTuitionTransfer];
    b.TuitionTransferAmounts[1] = r[kResProvTuitionAvailableTransferSpouse];
    b.TuitionTransferAmounts[2] = r[kLine320TuitionFees];
    b.TuitionTransferAmounts[3] = r[kLine321EducationAmounts];
  }
  if (province == kProvinceQuebec) b.QueFamilyCreditClaimed = CalcQueFamilyIncomeCredit(person, 0) != 0 ? 1 : 0;
  const int32_t birthMonth = MonthOfText(p.IdTexts[kIdTextBirthDate]);
  // Age in months at the end of December. Age 5 with a March birth gives 72 - 3 = 69, which is
  // five years and nine months.
  b.AgeMonths = (b.AgeYears + 1) * 12 - birthMonth;
  b.Relationship = b.relationCode;
  b.ProvinceCode = province;
  b.ClientNumber = p.clientNumber;
  b.ResidencyFlags = p.ResidencyFlags;
  b.FedDisabilityFlag = p.FedDisability;
  b.FedDisabilityYear = p.FedInfirmityYear;
  b.QueDisabilityFlag = p.QueDisability;
  b.FedInfirmityFlag = p.InfirmityMarker;
  b.QueInfirmityFlag = p.QueInfirmityMarker;
  b.LivesAtFamilyAddress = p.sameAddress;
  // These three repeat values under a second member name, so a change to the originals above has
  // to be made before this point.
  b.age = b.AgeYears;
  b.relation = b.Relationship;
  b.infirmity = b.FedInfirmityFlag;

  // Identity.
  CopyIdText(b.lastName, sizeof b.lastName, p, kIdTextLastName, 30);
  CopyIdText(b.firstName, sizeof b.firstName, p, kIdTextFirstName, 30);
  CopyIdText(b.AddressLine, sizeof b.AddressLine, p, kIdTextStreet, 20);
  CopyIdText(b.City, sizeof b.City, p, kIdTextCity, 20);
  CopyIdText(b.birthDate, sizeof b.birthDate, p, kIdTextBirthDate, 10);
  CopyIdText(b.Sin, sizeof b.Sin, p, kIdTextSin, 11);
  // The text is kept only when one of the infirmity flags is set, so the flags must be copied
  // first. Otherwise the field is cleared.
  CopyBounded(b.InfirmityText, sizeof b.InfirmityText, b.FedInfirmityFlag || b.QueInfirmityFlag ? p.InfirmityText : "",
              20);
  ReadRelatedParty(person, b);

  // The counter tables as they stand after the shares were mended.
  static_assert(sizeof b.ErrorCounters == sizeof p.ErrorCounters);
  static_assert(sizeof b.EfileReasons == sizeof p.EfileReasons);
  std::memcpy(b.ErrorCounters, p.ErrorCounters, sizeof b.ErrorCounters);
  std::memcpy(b.WarningCounters, p.WarningCounters, sizeof b.WarningCounters);
  std::memcpy(b.NoteCounters, p.NoteCounters, sizeof b.NoteCounters);
  std::memcpy(b.EfileReasons, p.EfileReasons, sizeof b.EfileReasons);

  // Amounts of the later family steps start from 0.
  b.QuePersonAmount = 0;
  b.FedChildCareTotal = 0;
  b.QueChildCareTotal = 0;
  b.DependantAmountClaimed = 0;
  b.QueDependantAmount = 0;

  const SchoolMonths school = ReadSchoolMonths(person);
  b.StudentTerms = school.terms;
  b.CaregiverMark = r[kResCaregiver] != 0 ? 1 : 0;
  b.ChildBenefitExclusion = p.IdNumbers[kIdValueChildBenefitOV] == 2 ? 1 : 0;
  // Needed before SetEligibilityFlags, which denies the Quebec dependant flag when this exclusion
  // is set.
  b.QueChildBenefitExclusion = p.IdNumbers[kIdValueQueChildBenefitOV] == 2 ? 1 : 0;
  b.exclusion = b.QueChildBenefitExclusion;
  // The student amount of the terms comes first: the student transfer test
  // of the flags weighs it against the member's income.
  b.QueStudentAmount = (YearParams.QueBasicPersonalAmount - YearParams.QueTermAmountBase) / 2 * school.terms;
  SetEligibilityFlags(member, b, school, birthMonth);

  // Needs the medical designations from the claim records and the province code, both in place by
  // now.
  SetMedicalTransfers(b, p);
  // The detail file is written only when at least one of the two totals is passed on.
  if (b.MedicalTransferPair[0] != 0 || b.MedicalTransferPair[1] != 0) WriteDependantMedicalRecord(member);

  // The hook is optional and comes last, so that it sees the block with its flags and transfers
  // filled in.
  if (CalcHooks.memberBlockBuilt) CalcHooks.memberBlockBuilt(b, p.clientNumber);
}
