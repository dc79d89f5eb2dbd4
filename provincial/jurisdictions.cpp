#include "provincial/jurisdictions.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "clientdata/fieldreader.h"
#include "clientdata/personload.h"
#include "common/money.h"
#include "person/diagcounters.h"
#include "person/personslots.h"

namespace {

constexpr int32_t kQuebecCode = 1;
constexpr int32_t kOutsideCode = 13;
constexpr int32_t kLastCode = 18;
constexpr uint8_t kSeveralJurisdictions = 'c';

// Below this the residence province is not the whole allocation.
constexpr double kWholeShare = 0.9999999999;
// An entered residence share further than this from the computed one is
// ignored (warning 51).
constexpr double kResidenceShareTolerance = 0.0001;
// A split part above this counts as a jurisdiction that received the amount.
constexpr double kNotedPart = 1e-9;

// Field modes of a record source: first record, next record, in the
// current instance.
constexpr int32_t kSourceFirst = 2 | 16;
constexpr int32_t kSourceNext = 4 | 16;

// Restores ReturnJurisdiction on every way out.
class ReturnJurisdictionGuard {
 public:
  explicit ReturnJurisdictionGuard(int32_t kind) : saved_(ReturnJurisdiction) { ReturnJurisdiction = kind; }
  ~ReturnJurisdictionGuard() { ReturnJurisdiction = saved_; }
  ReturnJurisdictionGuard(const ReturnJurisdictionGuard&) = delete;
  ReturnJurisdictionGuard& operator=(const ReturnJurisdictionGuard&) = delete;

 private:
  int32_t saved_;
};

// One splitting record: its jurisdiction slot and fraction.
struct SplitRecord {
  int32_t code;
  double fraction;
};

// Walks the records of field, from the source or the person's client data.
class RecordWalker {
 public:
  RecordWalker(uint16_t field, JurisdictionRecordSource* source) : field_(field), source_(source) {}
  bool Next(SplitRecord* out) {
    const bool found = source_ != nullptr ? source_->FindField(field_, first_ ? kSourceFirst : kSourceNext)
                                          : GetField(CurrentPerson, field_,
                                                     (first_ ? kFieldRestart : kFieldNext) | kFieldInSection) != 0;
    first_ = false;
    if (!found) return false;
    if (source_ != nullptr) {
      out->code = source_->CurrentCode();
      out->fraction = source_->CurrentFraction();
    } else {
      out->code = CurrentField.companionChoice;
      out->fraction = CurrentField.number;
    }
    return true;
  }

 private:
  uint16_t field_;
  JurisdictionRecordSource* source_;
  bool first_ = true;
};

bool MeansSeveral(double residenceSplit) { return residenceSplit < kWholeShare; }

}  // namespace

int32_t ResidenceJurisdiction() {
  const uint32_t code = CurIdNumbers != nullptr ? CurIdNumbers[kIdValueProvResidence] : 0;
  return code <= static_cast<uint32_t>(kLastCode) ? static_cast<int32_t>(code) : kOutsideCode;
}

void AllocateToJurisdictions(int32_t returnKind, int64_t amount, uint16_t fieldCode, uint32_t noteJurisdictions,
                             int32_t jurisdiction, void* data) {
  if (returnKind != 0 && returnKind != 1) return;
  PersonRecord& p = CurrentRecord();
  ReturnJurisdictionGuard guard(returnKind);
  const int32_t res = ResidenceJurisdiction();
  const bool nonResident = (p.ResidencyFlags & kResidencyDeemed) != 0;

  // Negative amounts count as nothing on the federal return and on the
  // Quebec return of a Quebec resident; the Quebec return of a person living
  // elsewhere keeps them.
  const bool floored = returnKind == 0 || res == kQuebecCode;
  if (floored) amount = std::max<int64_t>(amount, 0);

  const int64_t prior = p.AllocatedTotal[returnKind];
  const int64_t total = prior + amount;
  p.AllocatedTotal[returnKind] = total;
  double* shares = p.AllocationShares[returnKind];

  // The allocation of the total before this amount, the residence taking
  // what the shares do not give elsewhere.
  int64_t priorParts[kJurisdictionSlots] = {};
  priorParts[res] = prior;
  for (int32_t j : kJurisdictionCodes) {
    if (j == res) continue;
    priorParts[j] = ApplyRate(prior, shares[j]);
    priorParts[res] -= priorParts[j];
  }

  double split[kJurisdictionSlots] = {};
  split[res] = 1.0;
  double given = -1.0;
  double othersSum = 0.0;
  const bool settles = !(total <= 0 && floored);

  if (fieldCode != 0) {
    RecordWalker walker(fieldCode, static_cast<JurisdictionRecordSource*>(data));
    SplitRecord rec;
    while (walker.Next(&rec)) {
      // A value that is not a number is no value; the others count as 0% to
      // 100%.
      if (!std::isfinite(rec.fraction)) continue;
      const double x = std::clamp(rec.fraction, 0.0, 1.0);
      int32_t c = (rec.code >= 1 && rec.code <= 12) || rec.code == kLastCode ? rec.code : kOutsideCode;
      if (nonResident && c == kQuebecCode) c = kOutsideCode;
      if (c == res) {
        given = x;
      } else {
        const double remaining = std::max(1.0 - othersSum, 0.0);
        if (x > remaining) p.WarningCounters[kWarnAllocationBusinessIncomeMultipleJurisdictions] += 1;
        const double part = std::min(x, remaining);
        // Two records of one jurisdiction add up: both parts left the
        // residence.
        split[c] += part;
        othersSum += part;
        split[res] -= part;
      }
      if (settles && MeansSeveral(split[res])) p.MultiJurisFlag = 1;
    }
    if (given >= 0.0 && std::fabs(given - split[res]) > kResidenceShareTolerance)
      p.WarningCounters[kWarnAutomaticallyAllocatesBusinessIncomeProvince] += 1;
  }

  if (jurisdiction >= 1 && jurisdiction <= kOutsideCode) {
    int32_t to = jurisdiction;
    if (nonResident && to == kQuebecCode) {
      to = kOutsideCode;
    } else if (to == kQuebecCode) {
      p.QuebecReturn = 1;
    }
    // The whole amount goes to that jurisdiction.
    std::fill(std::begin(split), std::end(split), 0.0);
    split[to] = 1.0;
    if (settles && MeansSeveral(split[res])) p.MultiJurisFlag = 1;
  }

  if (total != 0) {
    // A residue left by rounding never gives the residence a negative part.
    if (split[res] < 0.0) split[res] = 0.0;
    for (int32_t j : kJurisdictionCodes) {
      shares[j] = static_cast<double>(priorParts[j] + ApplyRate(amount, split[j])) / static_cast<double>(total);
    }
  }

  if (returnKind == 0 && noteJurisdictions != 0) {
    for (int32_t j : kJurisdictionCodes) {
      if (split[j] <= kNotedPart) continue;
      if (p.AllocationJurisdiction == 0) {
        p.AllocationJurisdiction = static_cast<uint8_t>(j);
      } else if (p.AllocationJurisdiction != j) {
        p.AllocationJurisdiction = kSeveralJurisdictions;
      }
    }
  }
}

bool HasAllocatedIncome(int32_t jurisdiction) {
  if (jurisdiction < 0 || jurisdiction >= kJurisdictionSlots) return false;
  return CurrentRecord().IncomeShares[jurisdiction] != 0.0;
}

int32_t AllocatedIncomeJurisdiction() {
  const uint8_t j = CurrentRecord().AllocationJurisdiction;
  if (j == 0 || j == kSeveralJurisdictions) return -1;
  return j;
}
