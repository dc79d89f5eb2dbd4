/*
 * Fills one program-wide set of tax parameters for a given year. InitYearParameters clears the
 * set, runs one setter per subject and then works out from the run date whether each filing
 * service is open; the rest of the program reads the result through the const reference
 * YearParams. Nearly every setter hands a 2004, a 2005 and an other-year figure to the YearValue
 * helpers, which store the one for the year. Order matters in few places: the filing season comes
 * before the run date test, that test before the log directory switch, and the snapshot last. The
 * snapshot lets a repeated call with unchanged inputs skip the refill.
 */
#include "common/yearparams.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "common/dates.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/settings.h"

namespace {

// The one writable set. Its name is local to this source file, so the setters here reach it
// directly while other code gets the const reference YearParams. A setter must write nothing
// outside this object: InitYearParameters compares these bytes alone, and a skipped refill would
// not restore anything kept elsewhere.
YearParameters g_params;

// Amounts are written in cents with a separator before the cents, so that
// 8'648'00 reads as $8,648.00.
constexpr int64_t kNone = kNotComputed;  // a bound or base tax beyond the last bracket
// Written as a division so that the rate has full double precision. A rounded 0.3333 would miss
// the maximum credit at the contribution figures of the political table: 600.00 at one third gives
// 200.00, at 0.3333 it gives 199.98.
constexpr double kOneThird = 1.0 / 3.0;

// For a figure that is the same in each column. Going through YearValue64 keeps one way of storing
// values; when a figure starts to differ by year, replace the call by YearValue64 with three
// values.
void Fixed64(int32_t year, int64_t* dst, int64_t value) { YearValue64(year, dst, value, value, value); }
// The same for rates and factors, which are fractions held as doubles: 0.05 means 5 per cent.
// Amounts in cents go through Fixed64; mixing the two up would be wrong by the unit and not just
// by rounding.
void FixedDouble(int32_t year, double* dst, double value) { YearValueDouble(year, dst, value, value, value); }

// The provinces and territories other than Quebec: the codes of the
// provincial personal amount tables.
constexpr int kProvinceCodes[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18};

// ---- Filing season ----

constexpr char kNineBlanks[] = "         ";

// Sets day counts, certification texts, service states and the opening and closing dates. The
// states stored here are provisional: InitYearParameters passes them with the dates to
// ApplyRunDate afterwards, so this setter has to run before that step.
void SetFilingSeason(int32_t year) {
  YearParameters& p = g_params;
  // 2004 has 366 days, so it is the current year's count in the first column and the prior year's
  // count in the second. The year's length is held in three more fields, DaysInYear, TaxYearDays
  // and YearLengthDays, which have to agree with this one.
  YearValue32(year, &p.YearDayCount, 366, 365, 365);
  YearValue32(year, &p.PriorYearDayCount, 365, 366, 365);

  // Editions -52 and -53 carry the Quebec service's second certification and
  // its earlier opening.
  const bool secondQuebecEdition = EditionCode == -52 || EditionCode == -53;
  // A year other than 2004 and 2005 has no certification, so the text becomes nine blanks instead
  // of staying empty.
  YearValue32(year, &p.FederalCertificationText, FederalCertification2004, FederalCertification2005, kNineBlanks);
  YearValue32(year, &p.QuebecCertificationText,
              secondQuebecEdition ? QuebecCertificationAlt2004 : QuebecCertification2004,
              secondQuebecEdition ? QuebecCertificationAlt2005 : QuebecCertification2005, kNineBlanks);
  // The flag is 1 for 2004 and 2005 and 0 for other years. The other-year column still gets
  // figures throughout, so this flag, and not a zero amount, tells whether the year is supported.
  YearValue32(year, &p.YearSupported, 1, 1, 0);
  // For 2004 and 2005 a service starts as open, which is the one state ApplyRunDate will change.
  // Other years start as not yet open and keep that state whatever the run date is, unless the log
  // directory switch opens them.
  YearValue32(year, &p.FilingServiceStatus[kFederalService], kServiceOpen, kServiceOpen, kServiceNotYetOpen);
  YearValue32(year, &p.FilingServiceStatus[kQuebecService], kServiceOpen, kServiceOpen, kServiceNotYetOpen);
  YearValue32(year, &p.FederalOpeningDate, "14-02-2005", "13-02-2006", "13-02-2005");
  // The edition matters for 2005 returns alone: those two editions open on 14 February 2006, the
  // others one day later. The 2004 opening date is the same for all editions.
  YearValue32(year, &p.QuebecOpeningDate, "17-02-2005", secondQuebecEdition ? "14-02-2006" : "15-02-2006",
              "14-02-2005");
  YearValue32(year, &p.FederalClosingDate, "30-09-2005", "30-09-2006", "30-09-2006");
  YearValue32(year, &p.QuebecClosingDate, "30-06-2005", "30-06-2006", "30-06-2006");
}

// An open service is not yet open before its opening date and closed after
// its closing date.
void ApplyRunDate(int32_t* status, const char* openingDate, const char* closingDate) {
  // Only an open state is narrowed. Without this return, a year that is not offered would turn
  // from not yet open into closed once the run date had passed the other-year closing date.
  if (*status != kServiceOpen) return;
  // Both comparisons are strict, so the opening and the closing day themselves count as open: with
  // the federal dates for 2005, 13-02-2006 and 30-09-2006 are open and 01-10-2006 is closed. The
  // texts put the day first, so a plain string comparison would not do: "14-02-2006" sorts before
  // "30-09-2005" although it is later.
  if (CompareDateTexts(RunDateText, openingDate) < 0) {
    *status = kServiceNotYetOpen;
  } else if (CompareDateTexts(RunDateText, closingDate) > 0) {
    *status = kServiceClosed;
  }
}

// True when the log directory's name contains "NF_OK" in any case.
bool LogDirectoryOpensServices() {
  // A private copy is put in capitals because LogDirectory is shared and must keep its spelling.
  char upper[kDirectorySize];
  size_t i = 0;
  // The bound i + 1 keeps one byte free for the terminating NUL, even when the directory text
  // fills the whole buffer. A longer text is cut and the part beyond the cut is not searched.
  for (; i + 1 < sizeof upper && LogDirectory[i]; ++i) {
    // Through unsigned char, accented bytes above 0x7F compare as positive values and pass
    // unchanged. Only a to z are raised, so the result does not depend on the locale.
    const unsigned char c = static_cast<unsigned char>(LogDirectory[i]);
    upper[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  upper[i] = 0;
  // The match is on any part of the whole path, not on its last component: "c:\data\nf_ok\log"
  // matches, and so does "xnf_oky".
  return std::strstr(upper, "NF_OK") != nullptr;
}

// ---- Graduated tax tables ----

// One year's brackets of a jurisdiction: the thresholds after the first (0),
// the base taxes at those thresholds and the rates of the brackets.
struct Brackets {
  // One entry fewer than the rates, because the first threshold is 0 and is added by SetBrackets.
  // Slots past a jurisdiction's last bracket hold kNone, not 0: a bound of 0 would look like a
  // bracket that starts at the first dollar.
  int64_t bounds[kBracketCount - 1];
  int64_t baseTaxes[kBracketCount - 1];
  // Entry k applies from threshold k up to threshold k + 1. Unused trailing brackets have rate
  // 0.0, in the same positions whose bounds are kNone.
  double rates[kBracketCount];
};

// Copies the column of the year into the table of the jurisdiction. The row index shifts by one:
// bounds[k - 1] becomes BracketThresholds[k]. Tax is then the base of the bracket plus its rate on
// the excess: with the federal 2004 figures, 50,000.00 lies in the second bracket and gives
// 5,600.00 + 0.22 x 15,000.00 = 8,900.00.
void SetBrackets(int32_t year, int code, const Brackets& b2004, const Brackets& b2005, const Brackets& bOther) {
  BracketTable& t = g_params.BracketTables[code];
  // The first bracket starts at 0 with no base tax for every jurisdiction, which is why the rows
  // do not carry it.
  t.BracketThresholds[0] = 0;
  t.BracketBaseTax[0] = 0;
  for (int k = 1; k < kBracketCount; ++k) {
    YearValue64(year, &t.BracketThresholds[k], b2004.bounds[k - 1], b2005.bounds[k - 1], bOther.bounds[k - 1]);
    YearValue64(year, &t.BracketBaseTax[k], b2004.baseTaxes[k - 1], b2005.baseTaxes[k - 1], bOther.baseTaxes[k - 1]);
  }
  for (int k = 0; k < kBracketCount; ++k)
    YearValueDouble(year, &t.BracketRates[k], b2004.rates[k], b2005.rates[k], bOther.rates[k]);
}

// Base taxes are the tax on the income up to each threshold: to the cent for
// Quebec, rounded to whole dollars for the federal chart and the others.
void SetBracketTables(int32_t year) {
  // Bounds, base taxes and rates have to be changed together, since each base follows from the
  // entries before it. For 2004: 35,000.00 x 0.16 = 5,600.00; plus 35,000.00 x 0.22 = 13,300.00;
  // plus 43,804.00 x 0.26 = 24,689.04, kept as 24,689.00.
  constexpr Brackets kFederal2004 = {{35'000'00, 70'000'00, 113'804'00, kNone},
                                     {5'600'00, 13'300'00, 24'689'00, kNone},
                                     {0.16, 0.22, 0.26, 0.29, 0.0}};
  // The base taxes are rounded from the running total: 5,339.25 + 7,830.90 = 13,170.15 is kept as
  // 13,170.00, and adding 44,549.00 x 0.26 = 11,582.74 gives 24,752.89, kept as 24,753.00.
  constexpr Brackets kFederal2005 = {{35'595'00, 71'190'00, 115'739'00, kNone},
                                     {5'339'00, 13'170'00, 24'753'00, kNone},
                                     {0.15, 0.22, 0.26, 0.29, 0.0}};
  constexpr Brackets kFederalOther = {{36'378'00, 72'756'00, 118'285'00, kNone},
                                      {5'457'00, 13'460'00, 25'297'00, kNone},
                                      {0.15, 0.22, 0.26, 0.29, 0.0}};
  SetBrackets(year, 0, kFederal2004, kFederal2005, kFederalOther);

  // These bases keep their cents: 27,635.00 x 0.16 = 4,421.60, and 27,645.00 x 0.20 = 5,529.00
  // more gives 9,950.60. Three brackets are used, so the last two bounds are kNone.
  constexpr Brackets kQuebec2004 = {{27'635'00, 55'280'00, kNone, kNone},
                                    {4'421'60, 9'950'60, kNone, kNone},
                                    {0.16, 0.20, 0.24, 0.0, 0.0}};
  constexpr Brackets kQuebec2005 = {{28'030'00, 56'070'00, kNone, kNone},
                                    {4'484'80, 10'092'80, kNone, kNone},
                                    {0.16, 0.20, 0.24, 0.0, 0.0}};
  constexpr Brackets kQuebecOther = {{28'710'00, 57'430'00, kNone, kNone},
                                     {4'593'60, 10'337'60, kNone, kNone},
                                     {0.16, 0.20, 0.24, 0.0, 0.0}};
  SetBrackets(year, 1, kQuebec2004, kQuebec2005, kQuebecOther);

  constexpr Brackets kNewfoundland = {{29'590'00, 59'180'00, kNone, kNone},
                                      {3'128'00, 7'909'00, kNone, kNone},
                                      {0.1057, 0.1616, 0.1802, 0.0, 0.0}};
  // One row serves the three columns because the figures do not change between the years. If one
  // year comes to differ, it needs a row of its own, as for Manitoba.
  SetBrackets(year, 2, kNewfoundland, kNewfoundland, kNewfoundland);

  constexpr Brackets kPrinceEdward = {{30'754'00, 61'509'00, kNone, kNone},
                                      {3'014'00, 7'258'00, kNone, kNone},
                                      {0.098, 0.138, 0.167, 0.0, 0.0}};
  SetBrackets(year, 3, kPrinceEdward, kPrinceEdward, kPrinceEdward);

  constexpr Brackets kNovaScotia = {{29'590'00, 59'180'00, 93'000'00, kNone},
                                    {2'601'00, 7'025'00, 12'662'00, kNone},
                                    {0.0879, 0.1495, 0.1667, 0.175, 0.0}};
  SetBrackets(year, 4, kNovaScotia, kNovaScotia, kNovaScotia);

  constexpr Brackets kNewBrunswick2004 = {{32'183'00, 64'368'00, 104'648'00, kNone},
                                          {3'115'00, 7'885'00, 14'539'00, kNone},
                                          {0.0968, 0.1482, 0.1652, 0.1784, 0.0}};
  constexpr Brackets kNewBrunswick2005 = {{32'730'00, 65'462'00, 106'427'00, kNone},
                                          {3'168'00, 8'019'00, 14'787'00, kNone},
                                          {0.0968, 0.1482, 0.1652, 0.1784, 0.0}};
  constexpr Brackets kNewBrunswickOther = {{33'450'00, 66'902'00, 108'768'00, kNone},
                                           {3'238'00, 8'196'00, 15'112'00, kNone},
                                           {0.0968, 0.1482, 0.1652, 0.1784, 0.0}};
  SetBrackets(year, 5, kNewBrunswick2004, kNewBrunswick2005, kNewBrunswickOther);

  constexpr Brackets kOntario2004 = {{33'375'00, 66'752'00, kNone, kNone},
                                     {2'019'00, 5'073'00, kNone, kNone},
                                     {0.0605, 0.0915, 0.1116, 0.0, 0.0}};
  constexpr Brackets kOntario2005 = {{34'010'00, 68'020'00, kNone, kNone},
                                     {2'058'00, 5'170'00, kNone, kNone},
                                     {0.0605, 0.0915, 0.1116, 0.0, 0.0}};
  constexpr Brackets kOntarioOther = {{34'758'00, 69'517'00, kNone, kNone},
                                      {2'103'00, 5'283'00, kNone, kNone},
                                      {0.0605, 0.0915, 0.1116, 0.0, 0.0}};
  SetBrackets(year, 6, kOntario2004, kOntario2005, kOntarioOther);

  constexpr Brackets kManitoba = {{30'544'00, 65'000'00, kNone, kNone},
                                  {3'329'00, 8'153'00, kNone, kNone},
                                  {0.109, 0.14, 0.174, 0.0, 0.0}};
  // Only the middle rate, 0.135 against 0.14, differs from the row before, yet the second base tax
  // moves with it: 3,329.30 + 34,456.00 x 0.135 = 7,980.86, kept as 7,981.00, where 0.14 gives
  // 8,153.00.
  constexpr Brackets kManitobaOther = {{30'544'00, 65'000'00, kNone, kNone},
                                       {3'329'00, 7'981'00, kNone, kNone},
                                       {0.109, 0.135, 0.174, 0.0, 0.0}};
  SetBrackets(year, 7, kManitoba, kManitoba, kManitobaOther);

  constexpr Brackets kSaskatchewan2004 = {{36'155'00, 103'300'00, kNone, kNone},
                                          {3'977'00, 12'706'00, kNone, kNone},
                                          {0.11, 0.13, 0.15, 0.0, 0.0}};
  constexpr Brackets kSaskatchewan2005 = {{36'770'00, 105'056'00, kNone, kNone},
                                          {4'045'00, 12'922'00, kNone, kNone},
                                          {0.11, 0.13, 0.15, 0.0, 0.0}};
  constexpr Brackets kSaskatchewanOther = {{37'579'00, 107'367'00, kNone, kNone},
                                           {4'134'00, 13'206'00, kNone, kNone},
                                           {0.11, 0.13, 0.15, 0.0, 0.0}};
  SetBrackets(year, 8, kSaskatchewan2004, kSaskatchewan2005, kSaskatchewanOther);

  // The one table that uses all five brackets, so it holds no kNone. A change to kBracketCount has
  // to leave room for it.
  constexpr Brackets kBritishColumbia2004 = {{32'476'00, 64'954'00, 74'575'00, 90'555'00},
                                             {1'965'00, 4'937'00, 6'063'00, 8'252'00},
                                             {0.0605, 0.0915, 0.117, 0.137, 0.147}};
  constexpr Brackets kBritishColumbia2005 = {{33'061'00, 66'123'00, 75'917'00, 92'185'00},
                                             {2'000'00, 5'025'00, 6'171'00, 8'400'00},
                                             {0.0605, 0.0915, 0.117, 0.137, 0.147}};
  constexpr Brackets kBritishColumbiaOther = {{33'755'00, 67'511'00, 77'511'00, 94'121'00},
                                              {2'042'00, 5'131'00, 6'301'00, 8'576'00},
                                              {0.0605, 0.0915, 0.117, 0.137, 0.147}};
  SetBrackets(year, 10, kBritishColumbia2004, kBritishColumbia2005, kBritishColumbiaOther);

  // The thresholds are the federal ones of the same column, and the rates are 0.44 of 0.16, 0.22,
  // 0.26 and 0.29: 0.44 x 0.16 = 0.0704. When the federal bounds move, these move too; the lowest
  // rate stays at 0.0704 although the federal one falls to 0.15.
  constexpr Brackets kYukon2004 = {{35'000'00, 70'000'00, 113'804'00, kNone},
                                   {2'464'00, 5'852'00, 10'863'00, kNone},
                                   {0.0704, 0.0968, 0.1144, 0.1276, 0.0}};
  constexpr Brackets kYukon2005 = {{35'595'00, 71'190'00, 115'739'00, kNone},
                                   {2'506'00, 5'951'00, 11'048'00, kNone},
                                   {0.0704, 0.0968, 0.1144, 0.1276, 0.0}};
  constexpr Brackets kYukonOther = {{36'378'00, 72'756'00, 118'285'00, kNone},
                                    {2'561'00, 6'082'00, 11'291'00, kNone},
                                    {0.0704, 0.0968, 0.1144, 0.1276, 0.0}};
  SetBrackets(year, 11, kYukon2004, kYukon2005, kYukonOther);

  constexpr Brackets kNorthwest2004 = {{33'245'00, 66'492'00, 108'101'00, kNone},
                                       {2'394'00, 5'685'00, 10'657'00, kNone},
                                       {0.072, 0.099, 0.1195, 0.1355, 0.0}};
  // From 2005 the lower rates fall and the upper ones rise, so the bases cannot be scaled from
  // 2004: 33,811.00 x 0.059 = 1,994.85, kept as 1,995.00, is below the 2,394.00 of the year before
  // despite the higher bound.
  constexpr Brackets kNorthwest2005 = {{33'811'00, 67'622'00, 109'939'00, kNone},
                                       {1'995'00, 4'903'00, 10'065'00, kNone},
                                       {0.059, 0.086, 0.122, 0.1405, 0.0}};
  constexpr Brackets kNorthwestOther = {{34'555'00, 69'110'00, 112'358'00, kNone},
                                        {2'039'00, 5'010'00, 10'287'00, kNone},
                                        {0.059, 0.086, 0.122, 0.1405, 0.0}};
  SetBrackets(year, 12, kNorthwest2004, kNorthwest2005, kNorthwestOther);

  // The bounds again follow the federal ones, but the rates are the territory's own: 35,000.00 x
  // 0.04 = 1,400.00, then 35,000.00 x 0.07 more gives 3,850.00.
  constexpr Brackets kNunavut2004 = {{35'000'00, 70'000'00, 113'804'00, kNone},
                                     {1'400'00, 3'850'00, 7'792'00, kNone},
                                     {0.04, 0.07, 0.09, 0.115, 0.0}};
  constexpr Brackets kNunavut2005 = {{35'595'00, 71'190'00, 115'739'00, kNone},
                                     {1'424'00, 3'915'00, 7'925'00, kNone},
                                     {0.04, 0.07, 0.09, 0.115, 0.0}};
  constexpr Brackets kNunavutOther = {{36'378'00, 72'756'00, 118'285'00, kNone},
                                      {1'455'00, 4'002'00, 8'099'00, kNone},
                                      {0.04, 0.07, 0.09, 0.115, 0.0}};
  SetBrackets(year, 18, kNunavut2004, kNunavut2005, kNunavutOther);

  // Alberta (9) taxes at a single rate of its own and code 13 has no
  // provincial tax: both tables stay all zero.
}

// ---- Jurisdiction rates ----

void SetRates(int32_t year, int code, const JurisdictionRateRow& r2004, const JurisdictionRateRow& r2005,
              const JurisdictionRateRow& rOther) {
  // The code is used directly as the index of the row, with no range check; callers pass the fixed
  // codes below.
  JurisdictionRateRow& r = g_params.JurisdictionRates[code];
  YearValueDouble(year, &r.factor, r2004.factor, r2005.factor, rOther.factor);
  YearValueDouble(year, &r.surtaxRate1, r2004.surtaxRate1, r2005.surtaxRate1, rOther.surtaxRate1);
  YearValue64(year, &r.surtaxThreshold1, r2004.surtaxThreshold1, r2005.surtaxThreshold1, rOther.surtaxThreshold1);
  YearValueDouble(year, &r.surtaxRate2, r2004.surtaxRate2, r2005.surtaxRate2, rOther.surtaxRate2);
  YearValue64(year, &r.surtaxThreshold2, r2004.surtaxThreshold2, r2005.surtaxThreshold2, rOther.surtaxThreshold2);
  YearValueDouble(year, &r.addedRate, r2004.addedRate, r2005.addedRate, rOther.addedRate);
}

// For a jurisdiction whose rates are the same in each column; the row is simply passed three
// times.
void SetSameRates(int32_t year, int code, const JurisdictionRateRow& r) { SetRates(year, code, r, r, r); }

// Factor of federal tax (Quebec's is the abatement, negative; code 13's the
// non-resident surtax), then the two surtax tiers on the provincial tax.
void SetFederalRates(int32_t year) { SetSameRates(year, 0, {0.0, 0.0, 0, 0.0, 0, 0.0}); }

// Each row lists its values by position: factor, first surtax rate and threshold, second surtax
// rate and threshold, added rate. A surtax that does not exist is a rate of 0.0 with a threshold
// of 0, so it adds nothing at any income.
void SetProvincialRates(int32_t year) {
  // The same -0.165 is held in QuebecAbatementRate, and the 0.48 of code 13 in
  // NonResidentSurtaxRate. Each pair has to be changed together.
  SetSameRates(year, 1, {-0.165, 0.0, 0, 0.0, 0, 0.0});
  SetRates(year, 2, {0.661, 0.09, 7'032'00, 0.0, 0, 0.0}, {0.705, 0.09, 7'032'00, 0.0, 0, 0.0},
           {0.705, 0.09, 7'032'00, 0.0, 0, 0.0});
  SetSameRates(year, 3, {0.575, 0.10, 5'200'00, 0.0, 0, 0.0});
  SetSameRates(year, 4, {0.575, 0.10, 10'000'00, 0.0, 0, 0.0});
  SetSameRates(year, 5, {0.57, 0.0, 0, 0.0, 0, 0.0});
  // The only row with two surtax tiers. Both thresholds are measured on provincial tax and rise
  // each year, while the rates of 0.20 and 0.36 stay.
  SetRates(year, 6, {0.385, 0.20, 3'856'00, 0.36, 4'864'00, 0.0}, {0.385, 0.20, 3'929'00, 0.36, 4'957'00, 0.0},
           {0.385, 0.20, 4'016'00, 0.36, 5'065'00, 0.0});
  SetSameRates(year, 7, {0.5, 0.0, 0, 0.0, 0, 0.0});
  SetSameRates(year, 8, {0.5, 0.0, 0, 0.0, 0, 0.0});
  SetSameRates(year, 9, {0.1, 0.0, 0, 0.0, 0, 0.0});
  // The factors 0.378 and 0.403 appear once more in BritishColumbiaMinTaxRate, year by year, and
  // should stay equal to it.
  SetRates(year, 10, {0.378, 0.0, 0, 0.0, 0, 0.0}, {0.403, 0.0, 0, 0.0, 0, 0.0}, {0.403, 0.0, 0, 0.0, 0, 0.0});
  SetSameRates(year, 11, {0.44, 0.05, 6'000'00, 0.0, 0, 0.0});
  SetSameRates(year, 12, {0.45, 0.0, 0, 0.0, 0, 0.0});
  SetSameRates(year, 18, {0.45, 0.0, 0, 0.0, 0, 0.0});
  SetSameRates(year, 13, {0.48, 0.0, 0, 0.0, 0, 0.0});
}

// ---- Political contribution credits ----

void SetPolitical(int32_t year, int code, const PoliticalCreditRow& r2004, const PoliticalCreditRow& r2005,
                  const PoliticalCreditRow& rOther) {
  // limit1 is where the first tier ends, but width2 is the width of the second tier and not its
  // end. With 100.00 and 450.00 the third tier starts at 550.00 of contributions.
  PoliticalCreditRow& r = g_params.PoliticalCreditTable[code];
  YearValueDouble(year, &r.rate1, r2004.rate1, r2005.rate1, rOther.rate1);
  YearValue64(year, &r.limit1, r2004.limit1, r2005.limit1, rOther.limit1);
  YearValueDouble(year, &r.rate2, r2004.rate2, r2005.rate2, rOther.rate2);
  YearValue64(year, &r.width2, r2004.width2, r2005.width2, rOther.width2);
  YearValueDouble(year, &r.rate3, r2004.rate3, r2005.rate3, rOther.rate3);
  YearValue64(year, &r.maximumCredit, r2004.maximumCredit, r2005.maximumCredit, rOther.maximumCredit);
  YearValue64(year, &r.maximumReachedAt, r2004.maximumReachedAt, r2005.maximumReachedAt, rOther.maximumReachedAt);
  YearValue32(year, &r.formLine, r2004.formLine, r2005.formLine, rOther.formLine);
  YearValue32(year, &r.secondFormLine, r2004.secondFormLine, r2005.secondFormLine, rOther.secondFormLine);
}

// For a credit that is the same in each column; only Manitoba's row differs by year and calls
// SetPolitical itself.
void SetSamePolitical(int32_t year, int code, const PoliticalCreditRow& r) { SetPolitical(year, code, r, r, r); }

// The federal credit (T1 line 410) has no contributions figure at its
// maximum.  Quebec's credit is rate1 of the contributions up to limit1 and of
// the municipal ones up to width2.
void SetFederalPolitical(int32_t year) {
  // The tiers would reach the 650.00 maximum at 1,275.00 of contributions, as in the Saskatchewan
  // row, but the figure here is 0. Code that reads maximumReachedAt must take 0 as no figure, not
  // as a limit of nothing.
  SetSamePolitical(year, 0, {0.75, 400'00, 0.5, 350'00, kOneThird, 650'00, 0, 0, 0});
}

// Where the tiers reach the maximum credit at 1,150.00 of contributions,
// that is the figure kept (Prince Edward Island, and British Columbia in
// 2004).
void SetProvincialPolitical(int32_t year) {
  SetSamePolitical(year, 1, {0.75, 400'00, 0.75, 140'00, 0.0, 500'00, 0, 0, 0});
  // The seventh value follows from the others. Here 100.00 x 0.75 = 75.00 and 450.00 x 0.5 =
  // 225.00 make 300.00; the 200.00 missing to the 500.00 maximum takes 600.00 at one third, so it
  // is reached at 100.00 + 450.00 + 600.00 = 1,150.00.
  SetSamePolitical(year, 2, {0.75, 100'00, 0.5, 450'00, kOneThird, 500'00, 1'150'00, 53, 0});
  SetSamePolitical(year, 3, {0.75, 100'00, 0.5, 450'00, kOneThird, 500'00, 1'150'00, 70, 0});
  SetSamePolitical(year, 4, {0.75, 100'00, 0.5, 450'00, kOneThird, 500'00, 1'150'00, 2, 0});
  SetSamePolitical(year, 5, {0.75, 200'00, 0.5, 350'00, kOneThird, 500'00, 1'075'00, 67, 0});
  // The same sum with these tiers: 252.00 + 392.00 = 644.00, the remaining 476.00 takes 1,428.00
  // at one third, and 336.00 + 784.00 + 1,428.00 = 2,548.00. A change to a limit or to the maximum
  // means working out this figure anew.
  SetSamePolitical(year, 6, {0.75, 336'00, 0.5, 784'00, kOneThird, 1'120'00, 2'548'00, 20, 0});
  // From 2005 the first tier doubles to 400.00 and the maximum rises to 650.00, which moves the
  // point where it is reached from 1,075.00 to 1,275.00. The form line is the same in the three
  // columns.
  SetPolitical(year, 7, {0.75, 200'00, 0.5, 350'00, kOneThird, 500'00, 1'075'00, 62, 0},
               {0.75, 400'00, 0.5, 350'00, kOneThird, 650'00, 1'275'00, 62, 0},
               {0.75, 400'00, 0.5, 350'00, kOneThird, 650'00, 1'275'00, 62, 0});
  SetSamePolitical(year, 8, {0.75, 400'00, 0.5, 350'00, kOneThird, 650'00, 1'275'00, 57, 0});
  // The one row with a second form line; the others give 0 there.
  SetSamePolitical(year, 9, {0.75, 200'00, 0.5, 900'00, kOneThird, 1'000'00, 2'300'00, 45, 47});
  SetSamePolitical(year, 10, {0.75, 100'00, 0.5, 450'00, kOneThird, 500'00, 1'150'00, 57, 0});
  SetSamePolitical(year, 11, {0.75, 100'00, 0.5, 450'00, kOneThird, 500'00, 1'150'00, 2, 0});
  // The whole first 100.00 is credited, the second tier has no width, and the rest counts for
  // half: 100.00 + 0.5 x 800.00 = 500.00, reached at 900.00.
  SetSamePolitical(year, 12, {1.0, 100'00, 0.0, 0, 0.5, 500'00, 900'00, 16, 0});
  SetSamePolitical(year, 18, {1.0, 100'00, 0.0, 0, 0.5, 500'00, 900'00, 8, 0});
  // Code 13 has no credit: its row stays all zero.
}

// ---- Federal personal amounts and credits ----

void SetFederalAmounts(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.BasicPersonalAmount, 8'012'00, 8'648'00, 9'039'00);
  YearValue64(year, &p.AgeAmountMax, 3'912'00, 3'979'00, 4'067'00);
  YearValue64(year, &p.SpouseAmountBase, 6'803'00, 7'344'00, 7'675'00);
  // The threshold is a tenth of the base above it, rounded up to the dollar: 680.30 becomes
  // 681.00, 734.40 becomes 735.00 and 767.50 becomes 768.00.
  YearValue64(year, &p.SpouseAmountThreshold, 681'00, 735'00, 768'00);
  YearValue64(year, &p.InfirmDependantBase, 9'152'00, 9'308'00, 9'513'00);
  YearValue64(year, &p.InfirmDependantMax, 3'784'00, 3'848'00, 3'933'00);
  YearValue64(year, &p.DisabilityBaseAmount, 6'486'00, 6'596'00, 6'741'00);
  YearValue64(year, &p.DisabilitySupplementMax, 3'784'00, 3'848'00, 3'933'00);
  YearValue64(year, &p.DisabilityCareThreshold, 2'216'00, 2'254'00, 2'304'00);
  Fixed64(year, &p.PensionIncomeAmountMax, 1'000'00);
  YearValue64(year, &p.CaregiverIncomeLimit, 16'705'00, 16'989'00, 17'363'00);
  YearValue64(year, &p.CaregiverMax, 3'784'00, 3'848'00, 3'933'00);
  // The rate equals the lowest federal bracket rate of each column and must follow it.
  YearValueDouble(year, &p.FedCreditRate, 0.16, 0.15, 0.15);
  Fixed64(year, &p.DonationLowRateThreshold, 200'00);
  FixedDouble(year, &p.DonationHighRate, 0.29);
  YearValue64(year, &p.MedSuppFamilyIncomeThreshold, 21'301'00, 21'663'00, 22'140'00);
  // At the reduction rate of 0.05 the 2005 maximum of 750.00 is spread over 15,000.00 of income,
  // so from the threshold of 21,663.00 it is used up at 36,663.00.
  YearValue64(year, &p.MedSuppMax, 562'00, 750'00, 768'00);
  YearValue64(year, &p.MedSuppEarnedIncomeMin, 2'809'00, 2'857'00, 2'920'00);
  FixedDouble(year, &p.MedSuppRate, 0.25);
  FixedDouble(year, &p.MedSuppReductionRate, 0.05);
  FixedDouble(year, &p.MedicalThresholdRate, 0.03);
  YearValue64(year, &p.MedicalThresholdMax, 1'813'00, 1'844'00, 1'885'00);
  YearValue64(year, &p.DependantMedicalMax, 5'000'00, 10'000'00, 10'000'00);
  // The federal column of the provincial table holds the same figure.
  p.ProvOtherDependantsMedicalMax[0] = p.DependantMedicalMax;
  // The line before this copies DependantMedicalMax, so it has to stay after the call that stores
  // that field; earlier it would copy the cleared value. SetProvincialCredits later fills the same
  // table for codes 2 to 12 and 18 and leaves entry 0 alone.
  FixedDouble(year, &p.DependantMedicalThresholdRate, 0.03);
  // kNotComputed marks that there is no maximum in dollars. A 0 here would read as a maximum of
  // nothing.
  Fixed64(year, &p.QueMedicalThresholdMax, kNotComputed);
  Fixed64(year, &p.MedSpecificFedCap, 10'000'00);
  Fixed64(year, &p.MedSpecificFedCap2, 5'000'00);
  Fixed64(year, &p.MedSpecificFedCap3, 2'000'00);
  Fixed64(year, &p.MedSpecificQueCap, 10'000'00);
  Fixed64(year, &p.MedSpecificQueCap2, 5'000'00);
  Fixed64(year, &p.MedSpecificQueCap3, 2'000'00);
  YearValue64(year, &p.MedSpecificQueCap5, 0, 200'00, 200'00);
  // The three caps move together: the second is half of the first and the third a fifth of it, in
  // whole dollars. For 2004, 11,124.00 gives 5,562.00 and 2,224.80, kept as 2,225.00.
  YearValue64(year, &p.MedSpecificCap1, 11'124'00, 11'335'00, 11'584'00);
  YearValue64(year, &p.MedSpecificCap2, 5'562'00, 5'667'00, 5'792'00);
  YearValue64(year, &p.MedSpecificCap3, 2'225'00, 2'267'00, 2'317'00);
  Fixed64(year, &p.EducationAmountFullTime, 400'00);
  Fixed64(year, &p.TuitionTransferMax, 5'000'00);
  Fixed64(year, &p.EducationAmountPartTime, 120'00);
  Fixed64(year, &p.ProvEducationFullTimeBase, 200'00);
  Fixed64(year, &p.ProvEducationPartTimeBase, 60'00);
  FixedDouble(year, &p.FedDividendCreditRate, 0.1333333);
  // The share is taken of the grossed-up dividend: with SlipDividendGrossUpRate at 1.25, a
  // dividend of 100.00 becomes 125.00, of which 25.00 is 0.2. The two figures depend on each
  // other.
  FixedDouble(year, &p.DividendGrossUpShare, 0.2);
}

// ---- Provincial and territorial personal amounts ----

void SetPersonalAmounts(int32_t year) {
  YearParameters& p = g_params;
  // Each row names its code, so the rows may stand in any order. A code that is left out keeps the
  // 0 from the clearing in InitYearParameters.
  struct Amount {
    int code;
    int64_t value2004, value2005, valueOther;
  };
  constexpr Amount kBasic[] = {
      {2, 7'410'00, 7'410'00, 7'410'00},    {3, 7'412'00, 7'412'00, 7'412'00},
      {4, 7'231'00, 7'231'00, 7'231'00},    {5, 7'756'00, 7'888'00, 8'061'00},
      {6, 8'044'00, 8'196'00, 8'377'00},    {7, 7'634'00, 7'634'00, 7'734'00},
      {8, 8'264'00, 8'404'00, 8'589'00},    {9, 14'337'00, 14'523'00, 14'799'00},
      {10, 8'523'00, 8'676'00, 8'858'00},   {11, 8'012'00, 8'148'00, 8'328'00},
      {12, 11'415'00, 11'609'00, 11'864'00}, {18, 10'495'00, 10'674'00, 10'909'00},
  };
  for (const Amount& a : kBasic) YearValue64(year, &p.ProvBasicAmount[a.code], a.value2004, a.value2005, a.valueOther);
  // These rates are the same for the twelve codes. Federal entry 0, Quebec's 1 and code 13 are not
  // in the list and stay at the cleared value.
  for (int code : kProvinceCodes) {
    FixedDouble(year, &p.ProvAgeRate[code], 0.15);
    FixedDouble(year, &p.ProvMedicalRate[code], 0.03);
    FixedDouble(year, &p.ProvSpareRate[code], 0.0);
  }
}

void SetQuebecAmounts(int32_t year) {
  YearParameters& p = g_params;
  // SetInstalmentsAndTransfers stores the same three figures again as QueImpairedSpouseBase, so an
  // update has to reach both.
  YearValue64(year, &p.QueBasicPersonalAmount, 6'275'00, 6'365'00, 6'520'00);
  YearValue64(year, &p.QueFamilyFirstChild, 2'000'00, 2'049'00, 2'049'00);
  YearValue64(year, &p.QueFamilySecondChild, 1'000'00, 1'024'00, 1'024'00);
  YearValue64(year, &p.QueFamilyThirdChild, 1'000'00, 1'024'00, 1'024'00);
  YearValue64(year, &p.QueFamilyFurtherChild, 1'500'00, 1'536'00, 1'536'00);
  YearValue64(year, &p.QueFamilyInfirmChildMonth, 121'00, 161'50, 161'50);
  YearValue64(year, &p.QueFamilyNoSpouse, 700'00, 717'00, 717'00);
  YearValue64(year, &p.QueFamilyNoSpouseMinimum, 280'00, 287'00, 287'00);
  YearValue64(year, &p.QueFamilyFirstChildMinimum, 561'00, 575'00, 575'00);
  YearValue64(year, &p.QueFamilyOtherChildMinimum, 517'00, 530'00, 530'00);
  // The same 42,800.00 and 31,600.00 return as QueWorkFamilyLimitA and QueWorkFamilyLimitB in the
  // work premium, where they follow from that premium's rates.
  Fixed64(year, &p.QueFamilyThresholdSpouse, 42'800'00);
  Fixed64(year, &p.QueFamilyThresholdNoSpouse, 31'600'00);
  FixedDouble(year, &p.QueFamilyReductionRate, 0.04);
}

void SetSalesTaxFactors(int32_t year) {
  // The factor turns a price before tax into one with tax. A tax on top of the GST multiplies:
  // 1.07 x 1.075 = 1.15025 for Quebec and 1.07 x 1.10 = 1.177 for Prince Edward Island. One beside
  // it adds: 1 + 0.07 + 0.07 = 1.14.
  struct Factor {
    int code;
    double value;
  };
  // The GST alone (federal and the jurisdictions without a sales tax),
  // Quebec's tax on top of the GST, the harmonized tax and Ontario's 8 per
  // cent, Prince Edward Island's tax on top of the GST, GST and 7 per cent.
  constexpr Factor kFactors[] = {{0, 1.07}, {9, 1.07},  {11, 1.07}, {12, 1.07}, {18, 1.07}, {1, 1.15025}, {2, 1.15},
                                 {4, 1.15}, {5, 1.15},  {6, 1.15},  {3, 1.177}, {7, 1.14},  {8, 1.14},    {10, 1.14}};
  for (const Factor& f : kFactors) FixedDouble(year, &g_params.SalesTaxFactors[f.code], f.value);
}

// ---- The federal and Quebec groups ----

void SetContributions(int32_t year) {
  YearParameters& p = g_params;
  YearValueDouble(year, &p.EIRate, 0.0198, 0.0195, 0.0187);
  Fixed64(year, &p.EIMaxInsurable, 39'000'00);
  // The largest premium is the rate times the largest insurable earnings: 39,000.00 x 0.0198 =
  // 772.20 for 2004, 760.50 at 0.0195 and 729.30 at 0.0187. The repayment threshold of 48,750.00
  // is 1.25 times the same 39,000.00.
  YearValue64(year, &p.EIMaxPremium, 772'20, 760'50, 729'30);
  Fixed64(year, &p.EIMinInsurable, 2'000'00);
  Fixed64(year, &p.EIRepaymentThreshold, 48'750'00);
  FixedDouble(year, &p.EIRepaymentRate, 0.30);
  Fixed64(year, &p.PensionBasicExemption, 3'500'00);
  // Contributory earnings are the maximum earnings below less the basic exemption above: 40,500.00
  // - 3,500.00 = 37,000.00. The three lines have to agree in each column.
  YearValue64(year, &p.PensionMaxContributory, 37'000'00, 37'600'00, 38'600'00);
  YearValue64(year, &p.PensionMaxEarnings, 40'500'00, 41'100'00, 42'100'00);
  FixedDouble(year, &p.CppRate, 0.0495);
  // This is 1 / 0.0495, which leads from a contribution back to the earnings behind it: 49.50 x
  // 20.2020202 is 1,000.00 to the cent. It has to change with CppRate.
  FixedDouble(year, &p.PensionRateInverse, 20.2020202);
}

void SetSocialBenefitsRepayment(int32_t year) {
  YearValue64(year, &g_params.OasRecoveryThreshold, 59'790'00, 60'806'00, 62'144'00);
  FixedDouble(year, &g_params.OasRecoveryRate, 0.15);
}

void SetPlansAndCapitalGains(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.RrspEarnedIncomeRate, 0.18);
  // At the rate of 0.18 the 2005 limit of 18,000.00 corresponds to earned income of 100,000.00.
  YearValue64(year, &p.RrspNextYearDollarLimit, 16'500'00, 18'000'00, 19'000'00);
  FixedDouble(year, &p.CapGainsRate50, 0.5);
  // Kept as a quotient for full precision. Elsewhere this file uses 0.6667 for other shares; the
  // two are not interchangeable, since on 100,000.00 they differ by 3.33.
  FixedDouble(year, &p.CapGainsRate23, 2.0 / 3.0);
  FixedDouble(year, &p.CapGainsRate34, 0.75);
  Fixed64(year, &p.CgLifetimeLimit, 500'000'00);
  Fixed64(year, &p.Cnil6808CapBase, 2'500'00);
  Fixed64(year, &p.Cnil6808CapExtra, 6'250'00);
}

void SetExchangeRate(int32_t year) { YearValueDouble(year, &g_params.UsDollarRate, 1.3015, 1.2116, 1.2116); }

void SetRebates(int32_t year) {
  // The share of tax inside a price that already includes it, hence the division by 107 and not by
  // 100: of 107.00 paid, 7.00 is tax. The next line does the same at 15 per cent.
  FixedDouble(year, &g_params.GstRebateRate, 7.0 / 107.0);
  FixedDouble(year, &g_params.HstRebateRate, 15.0 / 115.0);
  FixedDouble(year, &g_params.ThirdRebateRate, 2.0 / 27.0);
}

void SetRemainingItems(int32_t year) {
  YearParameters& p = g_params;
  YearValueDouble(year, &p.MinTaxRate, 0.16, 0.15, 0.15);
  Fixed64(year, &p.MinTaxExemption, 40'000'00);
  // Whole cents, so 7'50 is 750. The separator has no meaning to the compiler. An amount below one
  // dollar must be written without a leading zero, as 75, because 0'75 would be an octal number
  // with the value 61.
  Fixed64(year, &p.ResidenceDayAmount, 7'50);
  Fixed64(year, &p.ResidenceDayAmountZoneB, 3'75);
  FixedDouble(year, &p.ResidenceIncomeLimitRate, 0.20);
  FixedDouble(year, &p.QueAdoptionCreditRate, 0.30);
  Fixed64(year, &p.QueAdoptionCreditMax, 6'000'00);
  FixedDouble(year, &p.QueInfertilityCreditRate, 0.30);
  Fixed64(year, &p.QueInfertilityCreditMax, 6'000'00);
  YearValueDouble(year, &p.QuebecTaxTransferRate, 0.40, 0.45, 0.45);
  Fixed64(year, &p.T4Footnote20Limit, 1'000'00);
  FixedDouble(year, &p.QuebecAbatementRate, -0.165);
  FixedDouble(year, &p.FirstNationsAbatementRate, 0.75);
  FixedDouble(year, &p.NonResidentSurtaxRate, 0.48);
  FixedDouble(year, &p.OntarioDividendCreditRate, 0.0513);
  FixedDouble(year, &p.OntarioOverseasCreditShare, 0.385);
  FixedDouble(year, &p.OntarioMinTaxFactor, 0.375);
  YearValue64(year, &p.AgeAmountThreshold, 29'124'00, 29'619'00, 30'271'00);
  FixedDouble(year, &p.NetCapitalLossFactor, 0.75);
}

void SetIncomeLines(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.ScholarshipExemptionStudent, 3'000'00);
  Fixed64(year, &p.ScholarshipExemption, 500'00);
  // A rounded four-digit share, not 2.0 / 3.0: on 10,000.00 it gives 6,667.00. Replacing it by the
  // quotient changes results by some cents.
  FixedDouble(year, &p.LoggingTaxCreditShare, 0.6667);
  FixedDouble(year, &p.LoggingIncomeCreditRate, 0.0667);
}

void SetPersonYearSetup(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.QueImpairmentAmount, 2'200'00, 2'200'00, 2'250'00);
  FixedDouble(year, &p.DonationLimitRate, 0.75);
  FixedDouble(year, &p.QueDonationLimitRate, 0.75);
  // Four amounts for one year, rising within 2004 and 2005; the last of 2004, 471.76, is the first
  // of 2005. The other-year column repeats 484.63 in the four entries.
  YearValue64(year, &p.OasMonthlyAmounts[0], 462'47, 471'76, 484'63);
  YearValue64(year, &p.OasMonthlyAmounts[1], 463'39, 473'65, 484'63);
  YearValue64(year, &p.OasMonthlyAmounts[2], 466'63, 476'97, 484'63);
  YearValue64(year, &p.OasMonthlyAmounts[3], 471'76, 479'83, 484'63);
  FixedDouble(year, &p.SlipDividendGrossUpRate, 1.25);
  FixedDouble(year, &p.SlipResourceAllowanceQueRate, 0.25);
}

void SetQuebecRegistration(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.QueRegistrationFee, 32'00, 32'00, 0);
}

void SetCoverPage(int32_t year) {
  YearParameters& p = g_params;
  // The four cover figures repeat QuePropertyTaxMax, QuePropertyTaxRate,
  // QuePropertyTaxReductionRate and QuePropertyTaxPerPerson from SetForm22000, column by column.
  // Change both places, or the cover and the form work from different figures.
  YearValue64(year, &p.CoverQueQ1Amount, 1'365'00, 1'385'00, 1'420'00);
  FixedDouble(year, &p.CoverQueQ2Rate, 0.4);
  FixedDouble(year, &p.CoverQueQ3Rate, 0.03);
  YearValue64(year, &p.CoverQueQ4PerAdult, 455'00, 460'00, 470'00);
}

void SetQuebecPass(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.QueCreditRate, 0.20);
}

void SetProvincialCreditCaps(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.OntarioEmployeeOwnershipMax, 4'150'00);
  Fixed64(year, &p.ManitobaEquityCreditMax, 1'500'00);
  YearValue64(year, &p.SaskGraduateCreditAmount, 500'00, 675'00, 675'00);
}

void SetAdditionalDeductions(int32_t year) { Fixed64(year, &g_params.AddDeductionMaximum, 3'960'00); }

void SetTuitionTransferCaps(int32_t year) {
  YearParameters& p = g_params;
  // The same three figures as MedSpecificCap2, but a separate field: they agree in these years and
  // nothing ties one to the other.
  YearValue64(year, &p.OntarioTuitionTransferMax, 5'562'00, 5'667'00, 5'792'00);
}

void SetRoundCompletion(int32_t year) {
  YearParameters& p = g_params;
  // The 0 for 2004 stands for a year without this threshold, not for a notice at any income.
  YearValue64(year, &p.QueIncomeNoticeThreshold, 0, 30'000'00, 30'000'00);
}

void SetDependantAmounts(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.QueCreditBaseAmount, 163'00, 165'00, 169'00);
  YearValue64(year, &p.QueDependantBaseAmount, 2'550'00, 2'585'00, 2'650'00);
  YearValue64(year, &p.QueInfirmSupplement, 3'725'00, 3'780'00, 3'870'00);
  YearValue64(year, &p.QueTermAmountBase, 2'765'00, 2'805'00, 2'875'00);
  YearValue64(year, &p.QueSingleParentAmount, 1'380'00, 1'400'00, 1'435'00);
  // Five times QueCreditRate (0.20) is 1, so multiplying by this factor undoes that rate: a credit
  // of 163.00 corresponds to an amount of 815.00. If the credit rate changes, the factor has to
  // change too.
  FixedDouble(year, &p.QueMemberMultiplier, 5.0);
}

void SetFamilyMembers(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.SportRecreationLimit, 0, 150'00, 150'00);
  // The weekly limits are the yearly maximums of SetChildCare times FedChildCareWeeklyRate:
  // 10,000.00 x 0.025 = 250.00, 7,000.00 x 0.025 = 175.00 and 4,000.00 x 0.025 = 100.00. The
  // Quebec lines hold the same figures.
  Fixed64(year, &p.FedChildCareLimitDisabled, 250'00);
  Fixed64(year, &p.FedChildCareLimitUnder7, 175'00);
  Fixed64(year, &p.FedChildCareLimit7To16, 100'00);
  Fixed64(year, &p.QueChildCareLimitDisabled, 250'00);
  Fixed64(year, &p.QueChildCareLimitUnder7, 175'00);
  Fixed64(year, &p.QueChildCareLimitOther, 100'00);
}

void SetChildCare(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.FedChildCareUnder7Max, 7'000'00);
  Fixed64(year, &p.FedChildCare7To16Max, 4'000'00);
  Fixed64(year, &p.FedChildCareDisabledMax, 10'000'00);
  Fixed64(year, &p.QueChildCareUnder7Max, 7'000'00);
  Fixed64(year, &p.QueChildCare7To16Max, 4'000'00);
  Fixed64(year, &p.QueChildCareInfirmMax, 10'000'00);
  FixedDouble(year, &p.FedChildCareEarnedIncomeRate, 2.0 / 3.0);
  FixedDouble(year, &p.FedChildCareWeeklyRate, 0.025);
}

void SetLabourFundCredit(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.LabourFundCreditRate, 0.15);
  // This is 0.15 of 5,000.00, so the rate and the maximum belong together.
  Fixed64(year, &p.LabourFundCreditMax, 750'00);
}

void SetDonationsAndMedical(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.QueDonationThreshold, 2'000'00);
  // A factor, not a rate: 1.2 x the credit rate of 0.20 gives 0.24, the top Quebec bracket rate.
  FixedDouble(year, &p.QueDonationHighRateFactor, 1.2);
  // Written directly, without a YearValue helper. It gives what YearDayCount gives for each
  // column.
  p.DaysInYear = year == 2004 ? 366 : 365;
  FixedDouble(year, &p.DonationGiftedGainsRate, 0.25);
  Fixed64(year, &p.QueMedicalWorkIncomeMin, 2'500'00);
}

void SetInvestmentLines(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.QueDividendCreditRate, 0.1083);
  FixedDouble(year, &p.Form24000Rate1, 0.1);
  FixedDouble(year, &p.Form24000Rate2, 0.3);
  // The third rate is 0.0 for 2004, so the matching part comes to nothing that year.
  // QueForm24000Line54Rate has the same three values.
  YearValueDouble(year, &p.Form24000Rate3, 0.0, 0.1, 0.1);
}

void SetResourceDeductions(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.QueResourceRate1, 0.25);
  FixedDouble(year, &p.QueResourceRate2, 0.1042);
  FixedDouble(year, &p.QueResourceRate3, 0.2083);
  FixedDouble(year, &p.QueResourceRate4, 0.5);
  YearValueDouble(year, &p.ResourceProfitRate, 0.75, 0.65, 0.65);
}

void SetSplitIncome(int32_t year) {
  YearParameters& p = g_params;
  // The 0.29 and the 0.24 of the next line are the top rates of bracket tables 0 and 1, written
  // again here. They do not follow those tables by themselves.
  FixedDouble(year, &p.SplitIncomeFedRate, 0.29);
  FixedDouble(year, &p.QueTopRate, 0.24);
  FixedDouble(year, &p.QueSplitDividendCreditRate, 0.1083);
}

void SetFamilyCredits(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.QueCreditSpouseAmount, 163'00, 165'00, 169'00);
  YearValue64(year, &p.QueCreditAloneAmount, 110'00, 112'00, 115'00);
  YearValue64(year, &p.QueCreditIncomeThreshold, 27'635'00, 28'030'00, 28'030'00);
  FixedDouble(year, &p.QueCreditReductionRate, 0.03);
  Fixed64(year, &p.QueCreditHalvingLimit, 50'00);
  Fixed64(year, &p.QueCreditMinimum, 2'00);
  Fixed64(year, &p.QueSupportedPersonAmount, 550'00);
  YearValue64(year, &p.GstAdultAmount, 227'00, 232'00, 232'00);
  YearValue64(year, &p.GstChildAmount, 120'00, 123'00, 123'00);
  FixedDouble(year, &p.GstSupplementRate, 0.02);
  YearValue64(year, &p.GstSupplementThreshold, 7'377'00, 7'539'00, 7'539'00);
  YearValue64(year, &p.GstIncomeThreshold, 29'618'00, 30'270'00, 30'270'00);
  FixedDouble(year, &p.GstReductionRate, 0.05);
  // The array takes its length from the class constant, so a longer list fails to compile, while a
  // shorter one would leave the last limits at 0.
  constexpr int64_t kApplyLimits[YearParameters::kGstApplyLimits] = {34'000'00, 36'000'00, 38'500'00, 40'500'00,
                                                                     42'500'00};
  for (int k = 0; k < YearParameters::kGstApplyLimits; ++k) Fixed64(year, &p.GstApplyIncomeLimits[k], kApplyLimits[k]);
}

void SetCapitalGainsSchedule(int32_t year) { FixedDouble(year, &g_params.CapGainsInclusionRate, 0.5); }

void SetMovingExpenses(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.MovingOtherCostItemMax, 5'000'00);
  // There is no Fixed helper for 32-bit fields, so an unchanging whole number is passed three
  // times.
  YearValue32(year, &p.MovingMinDistanceKm, 40, 40, 40);
}

void SetPensionAndLearningPlans(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.RppPastServiceLimitFed, 3'500'00);
  Fixed64(year, &p.RppPastServiceLimitQue, 5'500'00);
  Fixed64(year, &p.LlpAnnualLimit, 10'000'00);
  Fixed64(year, &p.LlpTotalLimit, 20'000'00);
}

void SetNetCapitalLosses(int32_t year) { Fixed64(year, &g_params.NclOtherIncomeLimit, 2'000'00); }

void SetChildBenefitEstimates(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.CctbBasicAmount, 1'228'00, 1'255'00, 1'255'00);
  YearValue64(year, &p.CctbThirdChildSupplement, 86'00, 88'00, 88'00);
  YearValue64(year, &p.CctbYoungChildSupplement, 243'00, 249'00, 249'00);
  FixedDouble(year, &p.YoungChildCareRate, 0.25);
  // The figure meets the end of the supplement for one child: for 2005, 20,435.00 + 1,945.00 /
  // 0.122 = 36,377.62, next to 36,378.00; for 2004, 21,480.00 + 1,722.00 / 0.122 = 35,594.75, next
  // to 35,595.00. A new amount, rate or threshold should be checked against this.
  YearValue64(year, &p.CctbIncomeThreshold, 35'595'00, 36'378'00, 36'378'00);
  FixedDouble(year, &p.CctbReductionRateOne, 0.02);
  FixedDouble(year, &p.CctbReductionRateMore, 0.04);
  YearValue64(year, &p.NcbsIncomeThreshold, 21'480'00, 20'435'00, 20'435'00);
  YearValue64(year, &p.NcbsFirstChild, 1'722'00, 1'945'00, 1'945'00);
  YearValue64(year, &p.NcbsSecondChild, 1'502'00, 1'720'00, 1'720'00);
  YearValue64(year, &p.NcbsThirdChild, 1'420'00, 1'637'00, 1'637'00);
  FixedDouble(year, &p.NcbsReductionRateOne, 0.122);
  YearValueDouble(year, &p.NcbsReductionRateTwo, 0.228, 0.23, 0.23);
  YearValueDouble(year, &p.NcbsReductionRateMore, 0.329, 0.333, 0.333);
  YearValue64(year, &p.CdbAmount, 1'681'00, 2'000'00, 2'000'00);
  Fixed64(year, &p.AlbertaCctbUnder7, 1'071'00);
  Fixed64(year, &p.AlbertaCctb7To11, 1'143'00);
  Fixed64(year, &p.AlbertaCctb12To15, 1'279'00);
  Fixed64(year, &p.AlbertaCctb16To17, 1'355'00);
}

void SetNonResidentLimits(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.NonResFedLowestRate, 0.16);
  const struct {
    int code;
    double rate;
  } rates[] = {{2, 0.1057}, {3, 0.098}, {4, 0.0977}, {5, 0.0968},  {6, 0.0605},  {7, 0.109},
               {8, 0.11},   {9, 0.10},  {10, 0.0605}, {11, 0.0704}, {12, 0.072}, {18, 0.04}};
  // Codes without a rate in the list, such as 0, 1 and 13, are set to 0.0 here, so the table is
  // complete whatever it held before.
  for (double& rate : p.NonResProvLowestRates) rate = 0.0;
  for (const auto& r : rates) FixedDouble(year, &p.NonResProvLowestRates[r.code], r.rate);
}

void SetOasReturnAndRoyalties(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.OasRecoveryShare, 0.75);
  Fixed64(year, &p.RoyaltyCreditLimit, 2'000'000'00);
  YearValueDouble(year, &p.RoyaltyCreditRate, 0.6885, 0.25, 0.25);
  for (double& rate : p.RoyaltyQuarterRates) FixedDouble(year, &rate, 0.25);
}

void SetInvestmentTaxCredit(int32_t year) {
  static const double kRates[8] = {0.30, 0.30, 0.20, 0.20, 0.10, 0.20, 0.15, 0.15};
  // The index is the position in the list, with no names attached, so inserting a rate in the
  // middle moves the ones after it. Both 8s have to change together.
  for (int i = 0; i < 8; ++i) FixedDouble(year, &g_params.ItcLineRates[i], kRates[i]);
  FixedDouble(year, &g_params.ItcRefundRate, 0.40);
}

void SetDisabilitySupports(int32_t year) {
  // The weekly amount reaches the maximum after 40 weeks: 40 x 375.00 = 15,000.00. The Quebec
  // figures in SetQuebecLineDetails are the same pair.
  Fixed64(year, &g_params.DisabilitySupportsWeekly, 375'00);
  Fixed64(year, &g_params.DisabilitySupportsMax, 15'000'00);
}

void SetAccumulatedIncomePayments(int32_t year) {
  FixedDouble(year, &g_params.AipTaxRateFed, 0.20);
  FixedDouble(year, &g_params.AipTaxRateQue, 0.08);
  Fixed64(year, &g_params.AipTransferLimit, 50'000'00);
  FixedDouble(year, &g_params.AipQuebecFederalShare, 0.6);
}

void SetForm22000(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.QueFamilyIncomeThreshold, 27'635'00, 28'030'00, 28'710'00);
  YearValue64(year, &p.QueLivingAloneAmount, 1'115'00, 1'130'00, 1'155'00);
  Fixed64(year, &p.QueAgeAmount, 2'200'00);
  FixedDouble(year, &p.QueMedicalExpenseRate, 0.03);
  FixedDouble(year, &p.QueMedicalCreditRate, 0.25);
  YearValue64(year, &p.QueMedicalCreditCap, 535'00, 750'00, 768'00);
  YearValue64(year, &p.QueMedicalCreditThreshold, 18'600'00, 18'865'00, 19'325'00);
  FixedDouble(year, &p.QueMedicalCreditReductionRate, 0.05);
  // The ceiling is where the credit has been taken back in full: threshold plus cap divided by the
  // reduction rate. For 2004, 18,600.00 + 535.00 / 0.05 = 29,300.00; for 2005, 18,865.00 + 750.00
  // / 0.05 = 33,865.00. It has to be worked out again when one of the three changes.
  YearValue64(year, &p.QueMedicalCreditCeiling, 29'300'00, 33'865'00, 34'685'00);
  YearValue64(year, &p.QueMedicalCreditWorkIncome, 2'500'00, 2'500'00, 2'560'00);
  YearValue64(year, &p.QuePropertyTaxPerPerson, 455'00, 460'00, 470'00);
  YearValue64(year, &p.QuePropertyTaxMax, 1'365'00, 1'385'00, 1'420'00);
  FixedDouble(year, &p.QuePropertyTaxRate, 0.40);
  FixedDouble(year, &p.QuePropertyTaxReductionRate, 0.03);
}

// ---- Provincial non-refundable credits ----

void SetProvincialCredits(int32_t year) {
  YearParameters& p = g_params;
  // The row holds a pointer to a table inside the parameter set, so filling through it writes the
  // set directly. The twelve values go by position and not by code: position 0 is code 2, position
  // 10 is code 12 and position 11 is code 18.
  struct Row {
    int64_t* table;
    int64_t value2004[12], value2005[12], valueOther[12];
  };
  // One row per table, its values by province code 2 to 12 and 18.
  const Row kRows[] = {
      {p.ProvAgeAmount,
       {3'482'00, 3'619'00, 3'531'00, 3'787'00, 3'928'00, 3'728'00, 3'912'00, 4'022'00, 3'822'00, 3'912'00, 5'583'00, 7'871'00},
       {3'482'00, 3'619'00, 3'531'00, 3'851'00, 4'002'00, 3'728'00, 3'979'00, 4'074'00, 3'891'00, 3'979'00, 5'678'00, 8'005'00},
       {3'482'00, 3'619'00, 3'531'00, 3'936'00, 4'090'00, 3'728'00, 4'067'00, 4'151'00, 3'973'00, 4'067'00, 5'803'00, 8'182'00}},
      {p.ProvAgeThreshold,
       {25'921'00, 26'941'00, 26'284'00, 28'193'00, 29'237'00, 27'749'00, 29'123'00, 29'942'00, 28'450'00, 29'124'00, 29'123'00, 29'123'00},
       {25'921'00, 26'941'00, 26'284'00, 28'672'00, 29'793'00, 27'749'00, 29'619'00, 30'331'00, 28'962'00, 29'619'00, 29'619'00, 29'619'00},
       {25'921'00, 26'941'00, 26'284'00, 29'303'00, 30'448'00, 27'749'00, 30'271'00, 30'907'00, 29'570'00, 30'271'00, 30'271'00, 30'271'00}},
      {p.ProvSpouseAmount,
       {6'055'00, 6'294'00, 6'140'00, 6'586'00, 6'830'00, 6'482'00, 8'264'00, 14'337'00, 7'298'00, 6'803'00, 11'415'00, 10'495'00},
       {6'055'00, 6'294'00, 6'140'00, 6'698'00, 6'960'00, 6'482'00, 8'404'00, 14'523'00, 7'429'00, 6'919'00, 11'609'00, 10'674'00},
       {6'055'00, 6'294'00, 6'140'00, 6'845'00, 7'113'00, 6'482'00, 8'589'00, 14'799'00, 7'585'00, 7'071'00, 11'864'00, 10'909'00}},
      {p.ProvSpouseThreshold,
       {606'00, 629'00, 614'00, 659'00, 683'00, 649'00, 826'00, 0, 730'00, 681'00, 0, 0},
       {606'00, 629'00, 614'00, 670'00, 696'00, 649'00, 840'00, 0, 743'00, 692'00, 0, 0},
       {606'00, 629'00, 614'00, 685'00, 711'00, 649'00, 859'00, 0, 759'00, 707'00, 0, 0}},
      {p.ProvInfirmBase,
       {7'410'00, 7'412'00, 7'231'00, 8'860'00, 9'181'00, 8'720'00, 9'152'00, 9'409'00, 9'670'00, 9'152'00, 9'152'00, 9'152'00},
       {7'410'00, 7'412'00, 7'231'00, 9'011'00, 9'355'00, 8'720'00, 9'308'00, 9'531'00, 9'844'00, 9'308'00, 9'308'00, 9'308'00},
       {7'410'00, 7'412'00, 7'231'00, 9'209'00, 9'561'00, 8'720'00, 9'513'00, 9'712'00, 10'051'00, 9'513'00, 9'513'00, 9'513'00}},
      {p.ProvCaregiverBase,
       {13'853'00, 14'399'00, 15'837'00, 16'172'00, 16'762'00, 15'917'00, 16'706'00, 17'174'00, 16'351'00, 16'705'00, 16'706'00, 16'706'00},
       {13'853'00, 14'399'00, 15'837'00, 16'447'00, 17'081'00, 15'917'00, 16'989'00, 17'397'00, 16'645'00, 16'989'00, 16'989'00, 16'989'00},
       {13'853'00, 14'399'00, 15'837'00, 16'809'00, 17'457'00, 15'917'00, 17'363'00, 17'728'00, 16'995'00, 17'363'00, 17'363'00, 17'363'00}},
      {p.ProvCaregiverMax,
       {2'353'00, 2'446'00, 4'176'00, 3'663'00, 3'791'00, 3'605'00, 3'784'00, 3'890'00, 3'730'00, 3'784'00, 3'784'00, 3'784'00},
       {2'353'00, 2'446'00, 4'176'00, 3'725'00, 3'863'00, 3'605'00, 3'848'00, 3'940'00, 3'796'00, 3'848'00, 3'848'00, 3'848'00},
       {2'353'00, 2'446'00, 4'176'00, 3'807'00, 3'948'00, 3'605'00, 3'933'00, 4'015'00, 3'876'00, 3'933'00, 3'933'00, 3'933'00}},
      {p.ProvDisabilityAmount,
       {5'000'00, 5'400'00, 4'293'00, 6'279'00, 6'499'00, 6'180'00, 6'486'00, 6'668'00, 6'392'00, 6'486'00, 9'257'00, 10'495'00},
       {5'000'00, 5'400'00, 4'293'00, 6'386'00, 6'622'00, 6'180'00, 6'596'00, 6'755'00, 6'507'00, 6'596'00, 9'414'00, 10'674'00},
       {5'000'00, 5'400'00, 4'293'00, 6'526'00, 6'768'00, 6'180'00, 6'741'00, 6'883'00, 6'644'00, 6'741'00, 9'621'00, 10'909'00}},
      {p.ProvDisabilitySupplement,
       {2'353'00, 3'015'00, 2'941'00, 3'663'00, 3'791'00, 3'605'00, 3'784'00, 3'890'00, 3'729'00, 3'784'00, 3'784'00, 3'784'00},
       {2'353'00, 3'015'00, 2'941'00, 3'725'00, 3'863'00, 3'605'00, 3'848'00, 3'940'00, 3'796'00, 3'848'00, 3'848'00, 3'848'00},
       {2'353'00, 3'015'00, 2'941'00, 3'807'00, 3'948'00, 3'605'00, 3'933'00, 4'015'00, 3'876'00, 3'933'00, 3'933'00, 3'933'00}},
      {p.ProvSupplementThreshold,
       {2'000'00, 2'050'00, 2'000'00, 2'145'00, 2'221'00, 2'112'00, 2'216'00, 2'278'00, 2'165'00, 2'216'00, 2'216'00, 2'216'00},
       {2'000'00, 2'050'00, 2'000'00, 2'181'00, 2'263'00, 2'112'00, 2'254'00, 2'308'00, 2'204'00, 2'254'00, 2'254'00, 2'254'00},
       {2'000'00, 2'050'00, 2'000'00, 2'229'00, 2'313'00, 2'112'00, 2'304'00, 2'352'00, 2'250'00, 2'304'00, 2'304'00, 2'304'00}},
      {p.ProvOtherDependantsMedicalMax,
       {5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00, 5'000'00},
       {10'000'00, 10'000'00, 10'000'00, 5'000'00, 10'000'00, 10'000'00, 10'000'00, 10'000'00, 10'000'00, 10'000'00, 5'000'00, 5'000'00},
       {10'000'00, 10'000'00, 10'000'00, 5'000'00, 10'000'00, 10'000'00, 10'000'00, 10'000'00, 10'000'00, 10'000'00, 5'000'00, 5'000'00}},
      {p.ProvInfirmMax,
       {2'353'00, 2'446'00, 2'386'00, 3'663'00, 3'684'00, 3'605'00, 3'784'00, 3'890'00, 3'730'00, 3'784'00, 3'784'00, 3'784'00},
       {2'353'00, 2'446'00, 2'386'00, 3'726'00, 3'863'00, 3'605'00, 3'848'00, 3'890'00, 3'797'00, 3'848'00, 3'848'00, 3'848'00},
       {2'353'00, 2'446'00, 2'386'00, 3'807'00, 3'863'00, 3'605'00, 3'933'00, 3'890'00, 3'876'00, 3'933'00, 3'933'00, 3'933'00}},
      {p.ProvMedicalCap,
       {1'614'00, 1'678'00, 1'637'00, 1'755'00, 1'821'00, 1'728'00, 1'813'00, 1'865'00, 1'772'00, 1'813'00, 1'813'00, 1'813'00},
       {1'614'00, 1'678'00, 1'637'00, 1'785'00, 1'856'00, 1'728'00, 1'844'00, 1'889'00, 1'804'00, 1'844'00, 1'844'00, 1'844'00},
       {1'614'00, 1'678'00, 1'637'00, 1'824'00, 1'897'00, 1'728'00, 1'885'00, 1'925'00, 1'842'00, 1'885'00, 1'885'00, 1'885'00}},
  };
  for (const Row& r : kRows) {
    // kProvinceCodes turns the position into the table index, so i = 11 writes entry 18. The order
    // of that list and the order of the columns above are one agreement: reordering the list alone
    // would give provinces each other's amounts without an error. Entries 0, 1 and 13 to 17 are
    // left untouched.
    for (int i = 0; i < 12; ++i) YearValue64(year, &r.table[kProvinceCodes[i]], r.value2004[i], r.value2005[i], r.valueOther[i]);
  }
  YearValue64(year, &p.ProvPensionMaxOntario, 1'112'00, 1'133'00, 1'158'00);
  YearValue64(year, &p.ProvPensionMaxAlberta, 1'111'00, 1'126'00, 1'147'00);
  FixedDouble(year, &p.AgeGainsRate, 0.5);
  Fixed64(year, &p.SupplementChildCareCap, 10'000'00);
  FixedDouble(year, &p.OtherDependantsMedicalRate, 0.03);
  // Alberta's 0.10 stands in for a bracket table, as table 9 is all zero. It is held again in
  // AlbertaTaxRate, AlbertaCreditRate and AlbertaSplitIncomeTopRate.
  FixedDouble(year, &p.AlbertaFlatRate, 0.10);
  FixedDouble(year, &p.AlbertaDonationHighRate, 0.1275);
  YearValue64(year, &p.SaskChildAmount, 2'583'00, 2'626'00, 2'684'00);
  YearValue64(year, &p.SaskSeniorSupplement, 1'033'00, 1'051'00, 1'074'00);
  Fixed64(year, &p.ManitobaSpouseAgeReduction, 225'00);
  YearValue64(year, &p.AlbertaEducationFullTime, 445'00, 450'00, 459'00);
  YearValue64(year, &p.AlbertaEducationPartTime, 133'00, 135'00, 138'00);
  YearValue64(year, &p.OntarioEducationFullTime, 433'00, 441'00, 451'00);
  YearValue64(year, &p.OntarioEducationPartTime, 130'00, 132'00, 135'00);
  Fixed64(year, &p.PeiTeacherAmountMax, 500'00);
}

void SetQuebecNetIncome(int32_t year) {
  Fixed64(year, &g_params.QueGainShareAnnualCap, 3'000'00);
  Fixed64(year, &g_params.QueGainShareTotalCap, 6'000'00);
}

void SetQuebecTaxOnIncome(int32_t year) {
  YearValue64(year, &g_params.QueLine356Minimum, 9'200'00, 2'965'00, 3'035'00);
  FixedDouble(year, &g_params.QueRebateRate, 0.07);
}

// The provincial dividend tax credit rates (the same in every year) and the
// top rates of the provincial tax on split income that do not come from the
// bracket tables.
void SetProvincialSplitIncome(int32_t year) {
  struct Rate {
    int code;
    double rate;
  };
  constexpr Rate kDividendRates[] = {{2, 0.05},  {3, 0.077},  {4, 0.077}, {5, 0.037},  {6, 0.0513}, {7, 0.05},
                                     {8, 0.08},  {9, 0.064},  {10, 0.051}, {11, 0.059}, {12, 0.06},  {18, 0.04}};
  for (const Rate& r : kDividendRates) FixedDouble(year, &g_params.ProvDividendCreditRate[r.code], r.rate);
  FixedDouble(year, &g_params.NewfoundlandSplitDividendRate, 0.0);
  // The top rate of Manitoba's bracket table, repeated as a figure of its own; it has to follow
  // that table.
  FixedDouble(year, &g_params.ManitobaSplitIncomeTopRate, 0.174);
  FixedDouble(year, &g_params.AlbertaSplitIncomeTopRate, 0.10);
}

void SetOntarioAndWorksheet(int32_t year) {
  YearParameters& p = g_params;
  YearValueDouble(year, &p.OntarioMinTaxRate, 0.3781, 0.4033, 0.4033);
  YearValue64(year, &p.OntarioReductionBasic, 186'00, 190'00, 194'00);
  YearValue64(year, &p.OntarioReductionPerChild, 343'00, 350'00, 357'00);
  YearValue64(year, &p.OntarioReductionPerDisabled, 343'00, 350'00, 357'00);
  FixedDouble(year, &p.OntarioLsvcExtraRate, 0.05);
  // The cap is the extra rate on the cost cap: 0.05 x 5,000.00 = 250.00.
  Fixed64(year, &p.OntarioLsvcExtraCap, 250'00);
  Fixed64(year, &p.OntarioPropertyMax[0], 250'00);
  Fixed64(year, &p.OntarioPropertyMax[1], 625'00);
  Fixed64(year, &p.OntarioCreditThreshold[0], 4'000'00);
  FixedDouble(year, &p.OntarioCreditReductionRate[0], 0.02);
  // Index 0, 1 and 2 of the threshold and of the reduction rate belong together, so each pair is
  // set in adjacent lines.
  Fixed64(year, &p.OntarioCreditThreshold[1], 22'000'00);
  FixedDouble(year, &p.OntarioCreditReductionRate[1], 0.04);
  // The senior couple row gives 0 at 0% for 2004, as the parameter table
  // has it.
  YearValue64(year, &p.OntarioCreditThreshold[2], 0, 22'250'00, 22'250'00);
  YearValueDouble(year, &p.OntarioCreditReductionRate[2], 0.0, 0.04, 0.04);
  FixedDouble(year, &p.OntarioRentShare, 0.20);
  FixedDouble(year, &p.OntarioOccupancyShare, 0.10);
  Fixed64(year, &p.OntarioSalesCreditAdult, 100'00);
  Fixed64(year, &p.OntarioSalesCreditChild, 50'00);
  Fixed64(year, &p.OntarioCreditCap[0], 1'000'00);
  Fixed64(year, &p.OntarioCreditCap[1], 1'125'00);
  FixedDouble(year, &p.OntarioFlowThroughRate, 0.05);
  Fixed64(year, &p.OntarioOtherCredit1PerUnit, 1'000'00);
  FixedDouble(year, &p.OntarioOtherCredit6Rate, 0.05);
  Fixed64(year, &p.OntarioOtherCredit7PerUnit, 5'000'00);

  FixedDouble(year, &p.LsvcRate, 0.15);
  FixedDouble(year, &p.LsvcRateHigh, 0.20);
  Fixed64(year, &p.LsvcCostCapLow, 3'500'00);
  Fixed64(year, &p.LsvcCostCap, 5'000'00);
  // The maximum follows from the rates and cost caps just above: 0.15 x 3,500.00 = 525.00 for 2004
  // and 0.20 x 5,000.00 = 1,000.00 from 2005.
  YearValue64(year, &p.NsLsvcMax, 525'00, 1'000'00, 1'000'00);
  Fixed64(year, &p.LsvcLimitBritishColumbia, 2'000'00);
  Fixed64(year, &p.MbInvestorCap, 9'000'00);
  Fixed64(year, &p.NbInvestorCap, 15'000'00);

  Fixed64(year, &p.NwtCostOfLivingLow, 12'000'00);
  YearValueDouble(year, &p.NwtCostOfLivingRate1, 0.016, 0.026, 0.026);
  Fixed64(year, &p.NwtCostOfLivingMiddle, 48'000'00);
  FixedDouble(year, &p.NwtCostOfLivingRate2, 0.0125);
  // Each base is what the tiers below it add up to. For 2004, 12,000.00 x 0.016 = 192.00, and
  // 36,000.00 x 0.0125 = 450.00 more gives the 642.00 of the third tier. From 2005 the first step
  // is 312.00 and the third base 762.00. A changed rate or bound therefore changes the bases after
  // it.
  YearValue64(year, &p.NwtCostOfLivingBase2, 192'00, 312'00, 312'00);
  FixedDouble(year, &p.NwtCostOfLivingRate3, 0.01);
  YearValue64(year, &p.NwtCostOfLivingBase3, 642'00, 762'00, 762'00);
  // The third tier adds 180.00 at 0.01 before the maximum, that is 18,000.00 of income above
  // 48,000.00, in each column: 642.00 + 180.00 = 822.00 and 762.00 + 180.00 = 942.00.
  YearValue64(year, &p.NwtCostOfLivingMax, 822'00, 942'00, 942'00);
  Fixed64(year, &p.NuCostOfLivingLow, 12'000'00);
  FixedDouble(year, &p.NuCostOfLivingRate1, 0.02);
  FixedDouble(year, &p.NuCostOfLivingRate2, 0.015);
  // The first tier in full: 12,000.00 x 0.02 = 240.00. The 750.00 maximum is then reached after
  // 34,000.00 more at 0.015.
  Fixed64(year, &p.NuCostOfLivingBase2, 240'00);
  Fixed64(year, &p.NuCostOfLivingMax, 750'00);

  // Upper ends of income bands in rising order. The narrow bands are as wide as their rate needs
  // to climb to the next flat amount: 5,000.00 x 0.06 = 300.00, 2,500.00 x 0.06 = 150.00 and
  // 600.00 x 0.25 = 150.00.
  constexpr int64_t kLimits[kHealthPremiumBands] = {20'000'00, 25'000'00, 36'000'00, 38'500'00,  48'000'00,
                                                    48'600'00, 72'000'00, 72'600'00, 200'000'00, 200'600'00};
  // One entry per band. A positive kind is a band where the premium climbs at the rate of that
  // kind, the negative one after it the level stretch at the same kind's flat amount. The band up
  // to 25,000.00 has kind 1 and climbs to 300.00; the next, up to 36,000.00, has kind -1 and stays
  // there.
  constexpr int32_t kKinds[kHealthPremiumBands] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5};
  // Indexed by the kind without its sign; kind 0 is the band with no premium. A negative kind used
  // directly as an index would read before the array.
  constexpr double kRates[kHealthPremiumKinds] = {0.0, 0.06, 0.06, 0.25, 0.25, 0.25};
  // The amount each climb ends at. An income of 37,000.00 lies in the kind 2 band: 300.00 + 0.06 x
  // 1,000.00 = 360.00, below its 450.00.
  constexpr int64_t kFlat[kHealthPremiumKinds] = {0, 300'00, 450'00, 600'00, 750'00, 900'00};
  for (int b = 0; b < kHealthPremiumBands; ++b) {
    Fixed64(year, &p.OnHealthPremiumLimits[b], kLimits[b]);
    YearValue32(year, &p.OnHealthPremiumKinds[b], kKinds[b], kKinds[b], kKinds[b]);
  }
  for (int k = 0; k < kHealthPremiumKinds; ++k) {
    FixedDouble(year, &p.OnHealthPremiumRates[k], kRates[k]);
    Fixed64(year, &p.OnHealthPremiumFlat[k], kFlat[k]);
  }
}

void SetQuebecLineDetails(int32_t year) {
  YearParameters& p = g_params;
  YearValueDouble(year, &p.QueReplacementIncomeRate, 0.16, 0.8, 0.8);
  // A double and not an amount in cents, because 4.5246 and 23.005 have more decimals than whole
  // cents can hold. The 2004 figures of this line and the one above are on another scale than the
  // later ones, so rate and daily amount must come from the same year.
  YearValueDouble(year, &p.QueReplacementDailyAmount, 4.5246, 23.005, 23.005);
  Fixed64(year, &p.QueLine424ThirdLimit, 5'000'00);
  Fixed64(year, &p.QueLine424CreditCap, 750'00);
  Fixed64(year, &p.QueLine250Allowance, 50'000'00);
  // The monthly figures are a twelfth of yearly ones in SetDependantAmounts: 12 x 215.41 =
  // 2,584.92 for the 2,585.00 of QueDependantBaseAmount. Twelve months can thus miss the yearly
  // figure by some cents. For 2004 there are no monthly figures, hence 0.
  YearValue64(year, &p.QueChildMonthlyAmount, 0, 215'41, 220'83);
  YearValue64(year, &p.QueChildMonthlyExtra, 0, 18'33, 18'75);
  YearValue64(year, &p.QueStudentMonthlyAmount, 0, 116'67, 119'58);
  YearValue64(year, &p.QueStudentAnnualAmount, 1'380'00, 1'400'00, 1'435'00);
  // Twelve times 315.00 is 3,780.00, and twelve times 322.50 is 3,870.00: QueInfirmSupplement
  // exactly, with no rounding left over.
  YearValue64(year, &p.QueInfirmChildMonthly, 0, 315'00, 322'50);
  Fixed64(year, &p.QueSupportsWeeklyAmount, 375'00);
  Fixed64(year, &p.QueSupportsStudentCap, 15'000'00);
}

void SetQuebecCover(int32_t year) {
  YearParameters& p = g_params;
  // Flags, 1 for 2004 and 2005 and 0 for other years, like YearSupported.
  YearValue32(year, &p.QueCoverSummaryPage, 1, 1, 0);
  YearValue32(year, &p.QueCoverForAll, 1, 1, 0);
}

void SetManitobaBritishColumbia(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.ManitobaFederalShareRate, 0.5);
  FixedDouble(year, &p.ManitobaCarryoverRate, 0.5);
  // The first rate of bracket table 7 written again; BritishColumbiaLowestRate does the same for
  // table 10. Neither follows its table by itself.
  FixedDouble(year, &p.ManitobaLowestRate, 0.109);
  Fixed64(year, &p.ManitobaReductionBasic, 225'00);
  Fixed64(year, &p.ManitobaReductionSpouse, 225'00);
  Fixed64(year, &p.ManitobaReductionDependant, 225'00);
  Fixed64(year, &p.ManitobaReductionAge, 225'00);
  Fixed64(year, &p.ManitobaReductionDisability, 300'00);
  Fixed64(year, &p.ManitobaReductionPerInfirm, 300'00);
  Fixed64(year, &p.ManitobaReductionPerChild, 300'00);
  FixedDouble(year, &p.ManitobaReductionIncomeRate, 0.01);
  Fixed64(year, &p.ManitobaCommunityEnterpriseMax, 9'000'00);
  Fixed64(year, &p.ManitobaPersonalBasic, 190'00);
  Fixed64(year, &p.ManitobaPersonalAge, 110'00);
  Fixed64(year, &p.ManitobaPersonalPerInfirm, 60'00);
  Fixed64(year, &p.ManitobaPersonalPerChild, 25'00);
  FixedDouble(year, &p.ManitobaCreditIncomeRate, 0.01);
  FixedDouble(year, &p.ManitobaRentShare, 0.20);
  Fixed64(year, &p.ManitobaHomeAssistanceCap, 400'00);
  Fixed64(year, &p.ManitobaOccupancyDeduction, 250'00);
  Fixed64(year, &p.ManitobaPropertyMax, 675'00);
  Fixed64(year, &p.ManitobaPropertySeniorExtra, 125'00);
  YearValue32(year, &p.ManitobaSchoolAge, 55, 55, 55);
  Fixed64(year, &p.ManitobaSchoolIncomeLimit, 23'800'00);
  Fixed64(year, &p.ManitobaSchoolTaxThreshold, 160'00);
  Fixed64(year, &p.ManitobaSchoolMax, 175'00);
  // The school figures form a staircase: 175.00 up to 15,100.00, then 173.00 less 2.00 for each
  // 100.00 of income. After 86 steps, at 23,700.00, 1.00 is left, so the income limit of 23,800.00
  // is where it runs out. Start, base, step, width and limit have to be changed as a group.
  Fixed64(year, &p.ManitobaSchoolStepStart, 15'100'00);
  Fixed64(year, &p.ManitobaSchoolStepBase, 173'00);
  Fixed64(year, &p.ManitobaSchoolStep, 2'00);
  Fixed64(year, &p.ManitobaSchoolStepWidth, 100'00);
  FixedDouble(year, &p.ManitobaMiningRate, 0.10);
  FixedDouble(year, &p.BritishColumbiaMiningRate, 0.20);
  YearValueDouble(year, &p.BritishColumbiaMinTaxRate, 0.378, 0.403, 0.403);
  FixedDouble(year, &p.BritishColumbiaLowestRate, 0.0605);
  // The limit is where the reduction is used up: threshold plus amount divided by rate. For 2005,
  // 16,000.00 + 360.00 / 0.036 = 26,000.00; in the last column, 16,336.00 + 368.00 / 0.036 =
  // 26,558.22, which is why this limit has cents. For 2004 the whole group is 0.
  YearValue64(year, &p.BritishColumbiaReductionLimit, 0, 26'000'00, 26'558'22);
  YearValue64(year, &p.BritishColumbiaReductionAmount, 0, 360'00, 368'00);
  YearValue64(year, &p.BritishColumbiaReductionThreshold, 0, 16'000'00, 16'336'00);
  YearValueDouble(year, &p.BritishColumbiaReductionRate, 0.0, 0.036, 0.036);
  Fixed64(year, &p.BritishColumbiaShareCreditsCap, 2'000'00);
  FixedDouble(year, &p.BritishColumbiaLoggingDivisor, 3.0);
  Fixed64(year, &p.BritishColumbiaSalesThreshold, 15'000'00);
  Fixed64(year, &p.BritishColumbiaSalesThresholdCouple, 18'000'00);
  Fixed64(year, &p.BritishColumbiaSalesCredit, 75'00);
  FixedDouble(year, &p.BritishColumbiaSalesRate, 0.02);
  Fixed64(year, &p.BritishColumbiaVentureCap, 60'000'00);
}

void SetQuebecCapitalGains(int32_t year) { Fixed64(year, &g_params.QueLossAgainstIncomeMax, 1'000'00); }

void SetResidencePeriods(int32_t year) {
  YearParameters& p = g_params;
  YearValue32(year, &p.TaxYearDays, 366, 365, 365);
  FixedDouble(year, &p.ResidenceZoneARate, 1.0);
  FixedDouble(year, &p.ResidenceZoneBRate, 0.5);
}

void SetQuebecReturnWriter(int32_t year) {
  YearValue64(year, &g_params.QppMaxPensionableEarnings, 40'500'00, 41'100'00, 42'100'00);
}

void SetAlbertaAndTerritories(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.AlbertaTaxRate, 0.10);
  FixedDouble(year, &p.AlbertaFederalShareRate, 0.35);
  FixedDouble(year, &p.AlbertaCreditRate, 0.10);
  Fixed64(year, &p.AlbertaCreditAddition, 1'000'00);
  FixedDouble(year, &p.RoyaltyRebateRate, 0.10);
  // The maximum is what the rate takes between the two incomes below: 0.03 x (25,000.00 -
  // 15,000.00) = 300.00.
  Fixed64(year, &p.YukonReductionMax, 300'00);
  Fixed64(year, &p.YukonReductionIncomeLimit, 25'000'00);
  Fixed64(year, &p.YukonReductionThreshold, 15'000'00);
  FixedDouble(year, &p.YukonReductionRate, 0.03);
  FixedDouble(year, &p.YukonReductionCap, 0.80);
  Fixed64(year, &p.YukonSmallBusinessCap, 25'000'00);
  FixedDouble(year, &p.YukonLsvcRate, 0.25);
  Fixed64(year, &p.YukonLsvcMax, 1'250'00);
  FixedDouble(year, &p.YukonFirstNationsCreditRate, 0.95);
  // The zeros for 2004 switch this group off for that year: cap, tier, rates and maximum are all
  // 0, so no part of it yields a credit.
  YearValue64(year, &p.NwtShareCap, 0, 100'000'00, 100'000'00);
  YearValue64(year, &p.NwtFirstTierAmount, 0, 5'000'00, 5'000'00);
  YearValueDouble(year, &p.NwtFirstTierRate, 0.0, 0.15, 0.15);
  YearValueDouble(year, &p.NwtSecondTierRate, 0.0, 0.30, 0.30);
  YearValueDouble(year, &p.NwtVentureRate, 0.0, 0.30, 0.30);
  YearValue64(year, &p.NwtInvestmentCreditCap, 0, 30'000'00, 30'000'00);
  YearValue64(year, &p.NwtSupplementBase, 250'00, 350'00, 350'00);
  YearValue64(year, &p.NwtSupplementExtra, 250'00, 350'00, 350'00);
}

void SetQuebecSchedulePages(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.QueA18LowerThreshold, 11'905'00, 12'075'00, 12'370'00);
  // The middle threshold is the lower one plus 15,000.00 in each column.
  YearValue64(year, &p.QueA18MiddleThreshold, 26'905'00, 27'075'00, 27'370'00);
  YearValue64(year, &p.QueA18UpperThreshold, 41'400'00, 41'990'00, 43'010'00);
  Fixed64(year, &p.QueA18LowerCap, 150'00);
  Fixed64(year, &p.QueA18UpperCap, 850'00);
  Fixed64(year, &p.QueTaxiPermitAmount, 500'00);
  FixedDouble(year, &p.QueTaxiIncomeRate, 0.02);
  Fixed64(year, &p.QueTaxiPermitDayCap, 500'00);
  FixedDouble(year, &p.QueTaxiDayRate, 137.0);
  YearValueDouble(year, &p.QueForm24000Line54Rate, 0.0, 0.1, 0.1);
  YearValue64(year, &p.QueDrugSingleThreshold, 12'240'00, 12'490'00, 12'490'00);
  YearValue64(year, &p.QueDrugCoupleThreshold, 19'850'00, 20'250'00, 20'250'00);
  YearValue64(year, &p.QueDrugCoupleOneChild, 2'765'00, 2'805'00, 2'805'00);
  YearValue64(year, &p.QueDrugCoupleChildren, 5'315'00, 5'390'00, 5'390'00);
  // The additions fit together: 12,240.00 + 7,610.00 is the couple threshold of 19,850.00, and
  // 10,375.00 is 7,610.00 plus the 2,765.00 of a couple's first child. The 2005 figures obey the
  // same sums, so a new year can be checked with them.
  YearValue64(year, &p.QueDrugSingleOneChild, 7'610'00, 7'760'00, 7'760'00);
  YearValue64(year, &p.QueDrugSingleChildren, 10'375'00, 10'565'00, 10'565'00);
  Fixed64(year, &p.QueDrugFirstBracket, 5'000'00);
  YearValueDouble(year, &p.QueDrugRateSingle1, 0.0495, 0.0526, 0.0526);
  YearValueDouble(year, &p.QueDrugRateCouple1, 0.0248, 0.0264, 0.0264);
  YearValueDouble(year, &p.QueDrugRateSingle2, 0.0744, 0.0791, 0.0791);
  YearValueDouble(year, &p.QueDrugRateCouple2, 0.0373, 0.0397, 0.0397);
  // The second bracket starts from the first one in full: 5,000.00 x 0.0495 = 247.50 and 5,000.00
  // x 0.0248 = 124.00 for 2004, 263.00 and 132.00 from 2005.
  YearValue64(year, &p.QueDrugAddSingle2, 247'50, 263'00, 263'00);
  YearValue64(year, &p.QueDrugAddCouple2, 124'00, 132'00, 132'00);
  YearValue64(year, &p.QueDrugPremiumCap, 494'00, 521'00, 521'00);
  // For 2004 the year's maximum is six months at each of the two monthly rates below: 6 x 38.33 +
  // 6 x 41.17 = 477.00. The rate for the second half of one year is the rate for the first half of
  // the next.
  YearValue64(year, &p.QueDrugYearMaximum, 477'00, 507'50, 521'00);
  YearValue64(year, &p.QueDrugMonthRate1, 38'33, 41'17, 43'42);
  YearValue64(year, &p.QueDrugMonthRate2, 41'17, 43'42, 43'42);
}

void SetQuebecInvestAndWorkPremium(int32_t year) {
  YearParameters& p = g_params;
  YearValueDouble(year, &p.QueInvestExpenseRate, 0.7541, 1.0, 1.0);
  YearValue64(year, &p.QueWorkMaxSingle, 0, 9'700'00, 9'700'00);
  YearValue64(year, &p.QueWorkMaxCouple, 0, 14'800'00, 14'800'00);
  YearValue64(year, &p.QueWorkThresholdSingle, 0, 2'400'00, 2'400'00);
  YearValue64(year, &p.QueWorkThresholdCouple, 0, 3'600'00, 3'600'00);
  YearValueDouble(year, &p.QueWorkRateSingle, 0.0, 0.07, 0.07);
  YearValueDouble(year, &p.QueWorkRateSingleChild, 0.0, 0.3, 0.3);
  YearValueDouble(year, &p.QueWorkRateCouple, 0.0, 0.07, 0.07);
  YearValueDouble(year, &p.QueWorkRateCoupleChild, 0.0, 0.25, 0.25);
  YearValueDouble(year, &p.QueWorkReductionSingle, 0.0, 0.1, 0.1);
  YearValueDouble(year, &p.QueWorkReductionCouple, 0.0, 0.1, 0.1);
  // Where the premium ends. For a couple with a child, 0.25 x (14,800.00 - 3,600.00) = 2,800.00;
  // taken back at 0.1 it lasts 28,000.00 beyond 14,800.00, up to 42,800.00. With the 0.07 rate the
  // premium is 784.00 and ends at 22,640.00, the figure in QueWorkChildLimitA.
  YearValue64(year, &p.QueWorkFamilyLimitA, 0, 42'800'00, 42'800'00);
  YearValue64(year, &p.QueWorkChildLimitA, 0, 22'640'00, 22'640'00);
  // The B limits are those of a single person: 0.3 x (9,700.00 - 2,400.00) = 2,190.00 ends at
  // 9,700.00 + 21,900.00 = 31,600.00, and at 0.07 the 511.00 ends at 14,810.00. All four depend on
  // the maximums, thresholds and rates above.
  YearValue64(year, &p.QueWorkFamilyLimitB, 0, 31'600'00, 31'600'00);
  YearValue64(year, &p.QueWorkChildLimitB, 0, 14'810'00, 14'810'00);
}

void SetAtlanticReductions(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.PeLowIncomeBasic, 250'00);
  Fixed64(year, &p.PeLowIncomeSpouse, 250'00);
  Fixed64(year, &p.PeLowIncomeChild, 200'00);
  Fixed64(year, &p.PeLowIncomeThreshold, 15'000'00);
  FixedDouble(year, &p.PeLowIncomeRate, 0.05);
  YearValue64(year, &p.NbLowIncomeBasic, 460'00, 468'00, 478'00);
  YearValue64(year, &p.NbLowIncomeSpouse, 460'00, 468'00, 478'00);
  // The maximum is the basic and the spouse amount together, 460.00 + 460.00 = 920.00.
  // Newfoundland's below is built the same way, 416.00 + 48.00 = 464.00.
  YearValue64(year, &p.NbLowIncomeMaximum, 920'00, 936'00, 956'00);
  YearValue64(year, &p.NbLowIncomeThreshold, 12'500'00, 12'713'00, 12'993'00);
  FixedDouble(year, &p.NbLowIncomeRate, 0.05);
  // Newfoundland's low-income figures are 0 for 2004, rate included, so they yield nothing that
  // year. The labour and equity credits after them apply to each column.
  YearValue64(year, &p.NlLowIncomeBasic, 0, 416'00, 416'00);
  YearValue64(year, &p.NlLowIncomeSpouse, 0, 48'00, 48'00);
  YearValue64(year, &p.NlLowIncomeMaximum, 0, 464'00, 464'00);
  YearValue64(year, &p.NlLowIncomeThreshold, 0, 12'000'00, 12'000'00);
  YearValue64(year, &p.NlLowIncomeFamilyThreshold, 0, 19'000'00, 19'000'00);
  YearValueDouble(year, &p.NlLowIncomeRate, 0.0, 0.16, 0.16);
  FixedDouble(year, &p.NlLabourCreditRate, 0.15);
  Fixed64(year, &p.NlLabourCreditMax, 750'00);
  Fixed64(year, &p.NlEquityCreditLimit, 50'000'00);
  Fixed64(year, &p.NsLowIncomeBasic, 300'00);
  Fixed64(year, &p.NsLowIncomeSpouse, 300'00);
  Fixed64(year, &p.NsLowIncomeChild, 165'00);
  Fixed64(year, &p.NsLowIncomeThreshold, 15'000'00);
  FixedDouble(year, &p.NsLowIncomeRate, 0.05);
  Fixed64(year, &p.NsHospContributionCap, 2'000'00);
  Fixed64(year, &p.NsEquityCreditLimit, 15'000'00);
}

// The GST alone, as in SalesTaxFactors for code 0. CcaOutsideSalesTaxFactor holds it too, so a
// change of the tax has to reach all three.
void SetVehicleLeasing(int32_t year) { FixedDouble(year, &g_params.LeasingFallbackSalesTaxFactor, 1.07); }

void SetCapitalCostAllowance(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.CcaClass101Ceiling, 30'000'00);
  FixedDouble(year, &p.EligibleCapitalFraction, 0.75);
  FixedDouble(year, &p.CcaOutsideSalesTaxFactor, 1.07);
}

void SetQuebecMealsLimit(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.QuebecMealsThreshold1, 32'500'00);
  Fixed64(year, &p.QuebecMealsThreshold2, 52'000'00);
  // Both rates arrive at the cap at their own threshold: 0.02 x 32,500.00 = 650.00 and 0.0125 x
  // 52,000.00 = 650.00. Between the two incomes the cap is level, and the second rate takes over
  // without a jump.
  Fixed64(year, &p.QuebecMealsCap, 650'00);
  FixedDouble(year, &p.QuebecMealsRate1, 0.02);
  FixedDouble(year, &p.QuebecMealsRate2, 0.0125);
}

void SetEmployeeRebates(int32_t year) { FixedDouble(year, &g_params.QstRebateRate, 0.07); }

void SetQuebecEmploymentForms(int32_t year) {
  FixedDouble(year, &g_params.QueEmplCommissionRate, 0.06);
  Fixed64(year, &g_params.QueEmplCommissionCeiling, 750'00);
  FixedDouble(year, &g_params.QueToolsIncomeRate, 0.05);
}

void SetEmploymentExpenses(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.EmplToolsThresholdRate, 0.05);
  Fixed64(year, &p.EmplToolsThresholdFloor, 1'000'00);
  FixedDouble(year, &p.EmplSixPercentRate, 0.06);
  Fixed64(year, &p.EmplSixPercentCap, 750'00);
  FixedDouble(year, &p.EmplMealsShare, 0.5);
}

// Capital property dispositions and the principal residence designation.
void SetCapitalDispositions(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.PersonalUsePropertyFloor, 1'000'00);
  FixedDouble(year, &p.GiftReducedInclusionShare, 0.5);
  FixedDouble(year, &p.OptionGiftBenefitShare, 0.25);
  FixedDouble(year, &p.Election1994ValueFactor, 1.1);
}

void SetAdoptionAndAveraging(int32_t year) {
  YearParameters& p = g_params;
  YearValue64(year, &p.FedAdoptionExpenseMax, 0, 10'000'00, 10'000'00);
  YearValue32(year, &p.AveragingFirstYear, 1979, 1979, 1979);
  YearValue32(year, &p.AveragingLastYear, 2004, 2004, 2004);
}

void SetForeignTreatyRates(int32_t year) {
  FixedDouble(year, &g_params.ForeignTreatyRate, 0.15);
  FixedDouble(year, &g_params.ForeignTreatyRateCountry1Kind12, 0.10);
  FixedDouble(year, &g_params.ForeignPensionExemptRate, 0.15);
}

void SetMinimumTaxWorksheets(int32_t year) {
  YearParameters& p = g_params;
  // This share and the next are the two parts of a whole, 0.4 + 0.6 = 1, and have to keep that
  // sum.
  FixedDouble(year, &p.MinTaxOptionShare, 0.4);
  FixedDouble(year, &p.MinTaxAddBackShare, 0.6);
  FixedDouble(year, &p.MinTaxForeignTaxShare, 0.6667);
  Fixed64(year, &p.QueMinTaxExemption, 40'000'00);
  FixedDouble(year, &p.QueMinTaxRate, 0.16);
}

void SetForeignTaxCredits(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.OverseasMaxAmount, 80'000'00);
  FixedDouble(year, &p.OverseasIncomeRate, 0.8);
  YearValue32(year, &p.YearLengthDays, 366, 365, 365);
  FixedDouble(year, &p.QuebecBusinessShare, 0.45);
  FixedDouble(year, &p.Tp772Line2Rate, 0.25);
}

// Instalments, the instalment estimate, the spouse transfer and the
// donation carry-forward.
void SetInstalmentsAndTransfers(int32_t year) {
  YearParameters& p = g_params;
  Fixed64(year, &p.InstalmentThreshold, 2'000'00);
  Fixed64(year, &p.InstalmentThresholdQuebecResident, 1'200'00);
  Fixed64(year, &p.QueInstalmentThreshold, 1'200'00);
  FixedDouble(year, &p.FarmerInstalmentShare, 2.0 / 3.0);
  Fixed64(year, &p.InstalmentDetailThreshold, 1'000'00);
  YearValueDouble(year, &p.EstimateSelfEmpRate, 0.0, 0.00737, 0.00737);
  // Rate and ceiling are both 0 for 2004, so the estimate has no such part that year.
  YearValue64(year, &p.EstimateSelfEmpCeiling, 0, 57'000'00, 57'000'00);
  Fixed64(year, &p.QueEstimateHalvedCreditAbove, 500'00);
  // The group repeats figures from other setters: the base is QueBasicPersonalAmount, the cap
  // QueImpairmentAmount, and the rate and multiplier are QueCreditRate and QueMemberMultiplier. An
  // update there belongs here too.
  YearValue64(year, &p.QueImpairedSpouseBase, 6'275'00, 6'365'00, 6'520'00);
  FixedDouble(year, &p.QueImpairedSpouseRate, 0.20);
  FixedDouble(year, &p.QueImpairedSpouseMultiplier, 5.0);
  YearValue64(year, &p.QueImpairedSpouseCap, 2'200'00, 2'200'00, 2'250'00);
  Fixed64(year, &p.SpouseTransferPageMargin, 2'000'00);
  FixedDouble(year, &p.QueDonationRaisedRate, 1.25);
}

// Meals and lodging of transport employees.
void SetTransportMealsLodging(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.TransportMealsShare, 0.5);
  Fixed64(year, &p.TransportClaimFileMinimum, 1'00);
}

void SetPartnershipSlipStatement(int32_t year) {
  YearParameters& p = g_params;
  FixedDouble(year, &p.SlipResourceShareHigh, 0.3);
  FixedDouble(year, &p.SlipResourceShareLow, 0.1);
  FixedDouble(year, &p.SlipBusInvLossShare, 0.5);
}

void SetCapGainsHistory(int32_t year) {
  YearParameters& p = g_params;
  // The same code as HistoryYearCode: 2004 gives 21 and 2005 gives 22. The limit on the next line
  // is on that scale, so 24 corresponds to 2007.
  p.CapHistYearCode = year - 1983;
  p.CapHistYearCodeLimit = 24;
  Fixed64(year, &p.CapHistKind19CapFederal, 2'000'00);
  Fixed64(year, &p.CapHistKind19CapQuebec, 1'000'00);
  FixedDouble(year, &p.CapHistConvert8889, 0.75);
  FixedDouble(year, &p.CapHistConvert9099, 2.0 / 3.0);
}

}  // namespace

// Bound once to the object and not to a copy, so a refill shows through it at once. Code that
// keeps a value from it across a call of InitYearParameters keeps the old year's value.
const YearParameters& YearParams = g_params;
// The year the set was last filled for; 0 until the first fill. InitYearParameters compares it
// before skipping, so a value changed from outside leads to a refill.
int32_t ParameterYear = 0;

namespace {

// What the last fill of the parameters was made from (the year, the edition,
// the run date and the log directory are all that it reads), and the bytes
// it left.  Every batch header fills the set again, mostly from the same
// four: while the set still holds those bytes (nothing has written it
// since), a fill from the same four would give them again and is left out.
struct ParameterSource {
  // False in the initial LastSource and true in every source built by a call, so the first call
  // cannot match, not even for year 0 with empty texts.
  bool filled = false;
  int32_t year = 0;
  int16_t edition = 0;
  // Sized from the globals themselves, so the copies below take in the whole arrays and stay right
  // when a size changes.
  char runDate[sizeof RunDateText] = {};
  char logDirectory[sizeof LogDirectory] = {};
  // Compares the arrays element by element over their full length, including what stands after the
  // terminating NUL. Left-over bytes there can cause a refill that was not needed, but cannot hide
  // a difference. A setter that starts to read another global needs a field for it here, or a
  // stale set would be kept.
  bool operator==(const ParameterSource&) const = default;
};
ParameterSource LastSource;
// Without this property neither the byte comparison nor the copy would be valid; a member such as
// std::string would break both, and the build stops here instead.
static_assert(std::is_trivially_copyable_v<YearParameters>, "compared and copied as bytes");
// The set as the last fill left it, service states included. It is compared with g_params to
// notice changes made since.
YearParameters LastFill;

}  // namespace

// Makes the parameter set that of the given year. It is cheap to call again with the same inputs.
// After a real fill, year, values, service states and snapshot all belong together.
void InitYearParameters(int32_t year) {
  ParameterSource source;
  source.filled = true;
  source.year = year;
  source.edition = EditionCode;
  std::memcpy(source.runDate, RunDateText, sizeof source.runDate);
  std::memcpy(source.logDirectory, LogDirectory, sizeof source.logDirectory);
  // Three things have to hold before the fill is skipped: the inputs are the same, the year
  // variable still says so, and the bytes are still those of the last fill. The inputs alone would
  // not do, as a value overwritten in between would then stay.
  if (source == LastSource && ParameterYear == year && std::memcmp(&g_params, &LastFill, sizeof g_params) == 0) {
    // The switch below is logged each time it acts all the same.
    if (LogDirectoryOpensServices()) EventLog("NF_OK active: e-filing services open");
    return;
  }

  // Starts from an empty set so that nothing of the previous year survives. Setters rely on this
  // for what they do not write, such as bracket tables 9 and 13 and the credit row of code 13.
  g_params = YearParameters{};
  ParameterYear = year;
  YearParameters& p = g_params;

  // Entry 0 is the year just before: for 2005 the list starts 2004, 2003, 2002.
  for (int n = 1; n <= kPriorYearCount; ++n) p.PriorYears[n - 1] = year - n;
  p.HistoryYearCode = year - 1983;
  // Written with slashes and bounded by the field's size; for 2005 the text is 31/12/2005, ten
  // characters and a NUL. The cast makes the argument match %d on platforms where int32_t is
  // another type.
  std::snprintf(p.YearEndText, sizeof p.YearEndText, "31/12/%d", static_cast<int>(year));

  // Within this list the order is mostly free, as the setters write separate fields and hardly
  // read each other's. The filing season has to be done before the run date test further down. A
  // new setter belongs in this list, between the clearing and the snapshot.
  SetFilingSeason(year);
  SetBracketTables(year);
  SetFederalRates(year);
  SetFederalAmounts(year);
  SetFederalPolitical(year);
  SetProvincialRates(year);
  SetProvincialPolitical(year);
  SetPersonalAmounts(year);
  SetQuebecAmounts(year);
  SetSalesTaxFactors(year);
  SetContributions(year);
  SetSocialBenefitsRepayment(year);
  SetPlansAndCapitalGains(year);
  SetExchangeRate(year);
  SetRebates(year);
  SetRemainingItems(year);
  SetIncomeLines(year);
  SetPersonYearSetup(year);
  SetQuebecRegistration(year);
  SetCoverPage(year);
  SetQuebecPass(year);
  SetProvincialCreditCaps(year);
  SetAdditionalDeductions(year);
  SetTuitionTransferCaps(year);
  SetRoundCompletion(year);
  SetDependantAmounts(year);
  SetFamilyMembers(year);
  SetChildCare(year);
  SetLabourFundCredit(year);
  SetDonationsAndMedical(year);
  SetInvestmentLines(year);
  SetResourceDeductions(year);
  SetSplitIncome(year);
  SetFamilyCredits(year);
  SetCapitalGainsSchedule(year);
  SetMovingExpenses(year);
  SetPensionAndLearningPlans(year);
  SetNetCapitalLosses(year);
  SetChildBenefitEstimates(year);
  SetNonResidentLimits(year);
  SetOasReturnAndRoyalties(year);
  SetInvestmentTaxCredit(year);
  SetDisabilitySupports(year);
  SetAccumulatedIncomePayments(year);
  SetForm22000(year);
  SetProvincialCredits(year);
  SetQuebecNetIncome(year);
  SetQuebecTaxOnIncome(year);
  SetProvincialSplitIncome(year);
  SetOntarioAndWorksheet(year);
  SetQuebecLineDetails(year);
  SetQuebecCover(year);
  SetManitobaBritishColumbia(year);
  SetQuebecCapitalGains(year);
  SetResidencePeriods(year);
  SetQuebecReturnWriter(year);
  SetAlbertaAndTerritories(year);
  SetQuebecSchedulePages(year);
  SetQuebecInvestAndWorkPremium(year);
  SetAtlanticReductions(year);
  SetVehicleLeasing(year);
  SetCapitalCostAllowance(year);
  SetQuebecMealsLimit(year);
  SetEmployeeRebates(year);
  SetQuebecEmploymentForms(year);
  SetEmploymentExpenses(year);
  SetForeignTreatyRates(year);
  SetMinimumTaxWorksheets(year);
  SetForeignTaxCredits(year);
  SetInstalmentsAndTransfers(year);
  SetCapGainsHistory(year);
  SetCapitalDispositions(year);
  SetTransportMealsLodging(year);
  SetAdoptionAndAveraging(year);
  SetPartnershipSlipStatement(year);

  // Replaces the provisional open states by the state on the run date, one service at a time with
  // its own dates. The run date is part of ParameterSource for this reason: the same year on
  // another day can give another state.
  ApplyRunDate(&p.FilingServiceStatus[kFederalService], p.FederalOpeningDate, p.FederalClosingDate);
  ApplyRunDate(&p.FilingServiceStatus[kQuebecService], p.QuebecOpeningDate, p.QuebecClosingDate);

  // A log directory named with NF_OK opens both services for any date and
  // year.  It is logged every time it acts so that it cannot stay on
  // unnoticed.
  if (LogDirectoryOpensServices()) {
    // Done after the run date test, which would otherwise set the states back to not yet open or
    // closed. It overrides unsupported years as well, while YearSupported keeps its own value.
    p.FilingServiceStatus[kFederalService] = kServiceOpen;
    p.FilingServiceStatus[kQuebecService] = kServiceOpen;
    EventLog("NF_OK active: e-filing services open");
  }
  // Recorded at the very end, when the set is complete. Recorded earlier, the snapshot would lack
  // the later changes, the byte comparison would fail and each call would fill the set again.
  LastSource = source;
  // A byte copy and not an assignment, because the later comparison is on bytes: an assignment
  // need not copy the padding between members, and a difference there would count as a change.
  std::memcpy(static_cast<void*>(&LastFill), &g_params, sizeof g_params);
}
