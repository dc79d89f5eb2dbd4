// Allocation of an amount among the jurisdictions of a person's income.
//
// Every amount whose province of origin matters (business income, slip
// income, income a non-resident earned in Canada) is added to the person's
// running total of its return (0 federal, 1 Quebec), and the share of the
// total that belongs to each of the 19 jurisdiction codes is kept beside it
// (PersonRecord AllocatedTotal, AllocationShares), so that share x total
// always equals, to the cent rounding, the parts allocated to the
// jurisdiction.  The provincial tax dispatch divides the income by them.
#pragma once

#include <cstdint>

// The records that split an amount, when they are not the person's own
// client data: FindField positions on the first record of field (mode
// 2 | 16) or the next one (mode 4 | 16) and says whether there is one; the
// current record then gives its fraction (a percentage already times 0.01)
// and its companion province code.
class JurisdictionRecordSource {
 public:
  virtual ~JurisdictionRecordSource() = default;
  virtual bool FindField(uint16_t field, int32_t mode) = 0;
  virtual double CurrentFraction() const = 0;
  virtual int32_t CurrentCode() const = 0;
};

// Client-data fields whose records split an amount: a percentage with a
// companion province code.
inline constexpr uint16_t kJurisdictBusiness = 12521;  // Jurisdict.bu
inline constexpr uint16_t kJurisdictSlip = 12489;      // Jurisdict.t

// Adds amount (cents) to the current person's allocated total of return kind
// (0 federal, 1 Quebec) and splits it: by the records of fieldCode (0 none;
// the other jurisdictions take the fraction each record gives, cut to what
// remains of 100%, the residence the rest), or wholly to jurisdiction when it
// is 1 to 13, else to the residence province.  The amount is floored at zero
// on the federal return and on the Quebec return of a Quebec resident.
// noteJurisdictions (federal only) records which jurisdictions received a
// part (AllocatedIncomeJurisdiction).  data is a JurisdictionRecordSource*,
// or null to read the person's own client data inside the current section.
// Raises warning 50 when the records exceed 100% and 51 when a record for
// the residence province disagrees with the rest it gets.
void AllocateToJurisdictions(int32_t returnKind, int64_t amount, uint16_t fieldCode, uint32_t noteJurisdictions,
                             int32_t jurisdiction, void* data);

// True when part of the current person's income is allocated to
// jurisdiction (a province code, or 13 for income earned outside every
// province) by the provincial tax dispatch's income shares.
bool HasAllocatedIncome(int32_t jurisdiction);

// The one jurisdiction (ProvinceCode) recorded for the current person's
// allocated income; -1 when none or more than one is recorded.
int32_t AllocatedIncomeJurisdiction();

// The jurisdiction codes in use, in the order every loop visits them: 1 to
// 13, then 18 (Nunavut).
inline constexpr int32_t kJurisdictionCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18};

// The current person's residence province code; a code outside 0 to 18 is
// taken as 13 (outside every province).
int32_t ResidenceJurisdiction();
