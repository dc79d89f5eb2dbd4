// The partnership and tax-shelter slip statement: how the amounts of the
// person's partnership and tax-shelter slips (section 92, kinds 4, 5, 13 and
// 15) and of the tax-shelter loss entries (section 184) reach the lines of
// the return, one row per slip and line, with a total.  Written as page
// "S97" for the federal return and "A19" for the Quebec return; the same
// federal run without a page gives the calculation its total.  The printed
// statements also gather the tax-shelter identifications that appear on
// both a tax-shelter slip (kind 15) and a partnership slip (kind 4), which
// the cover page prints.
#pragma once

#include <cstdint>
#include <string>

// The statement of one run: opened by its first row, closed with the total.
class cSlipStatementPage {
 public:
  // code: "S97", "A19", or null when the rows are only totalled (then
  // nothing is written and the person's texts are not built).
  cSlipStatementPage(uint32_t person, const char* code);
  cSlipStatementPage(const cSlipStatementPage&) = delete;
  cSlipStatementPage& operator=(const cSlipStatementPage&) = delete;

  // One row: a negative amount is shown and counted as positive.  The first
  // row of a page opens it with the person's name, address and social
  // insurance number.
  void AddRow(const char* identification, const char* name, const char* date, int64_t amount, const char* code);
  // The total under field 6765 and the end of the row group, when the page
  // was begun.
  void ClosePage();

  int64_t Total() const { return total_; }
  bool Begun() const { return begun_; }

 private:
  uint32_t person_;
  char code_[4] = {};
  bool hasCode_ = false;
  bool begun_ = false;
  int64_t total_ = 0;
  std::string nameLine_;
  std::string addressLine_;
  std::string identificationLine_;
};

// person: the person slot.  The federal statement (page "S97") and the
// Quebec statement (page "A19") of the person; the tax-shelter
// identifications they find go to the person's tax-shelter list.
void WritePartnershipSlipsFed(int32_t person);
void WritePartnershipSlipsQc(int32_t person);

// The total of the amounts distributed by the current person's partnership
// slips and tax-shelter loss entries, by the federal rules, without writing.
int64_t SumPartnershipSlipAmounts();

// Writes the tax-shelter identifications gathered for person (group 5004
// for those of the Quebec statement, 5003 for the federal ones, newest
// first), then empties the list.
void WriteTaxShelterIds(int32_t person);
