// The per-person state: the two person slots, the current person and the
// return being worked on.
//
// Slot 0 holds the applicant (or the dependant being computed), slot 1 the
// spouse.  Calculation code works on the current person without arguments;
// SelectPerson is the one routine that changes it.  A slot is reset by zero
// fill, so PersonRecord stays trivially copyable: no owning members.
//
// This state lies below the modules that read and write it (the client-data
// reader, the output, the calculation); it includes nothing of theirs.  What
// those modules must do when the current person changes, or when the event
// log writes a line, they do through the hooks they set here and in
// common/eventlog.h.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/jurisdictionrates.h"
#include "common/money.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/ccaclassentries.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"

class cClientCtx;
class cStatementSet;
class cMemFile;
struct MemberBlock;
struct PersDBRec;

inline constexpr int kIdNumbers = 52;
inline constexpr int kIdTexts = 53;
inline constexpr int kKeyAreaSize = 736;
inline constexpr int kSectionNumbers = 201;
inline constexpr int kForeignCountryBlocks = 13;
inline constexpr int kCodeLists = 7;
inline constexpr int kCodeListSize = 5;  // codes kept per code list

// Sizes of the areas that only the calculation uses.
inline constexpr int kFurtherAmounts = 64;
inline constexpr int kStatementOwnerAreaSize = 64;
inline constexpr int kClientNumberTextSize = 16;
inline constexpr int kDisplayNameSize = 88;
inline constexpr int kBankruptDateSize = 11;  // a date text of 10 characters and its NUL
inline constexpr int kDateTextSize = 11;      // a dd-mm-yyyy text and its NUL
inline constexpr int kInfirmityTextSize = 64;  // infirmity description and its NUL
inline constexpr int kOwnedFiles = 4;
inline constexpr int kDisplayFlags = 8;

// The two further amounts that start every round as not computed.
inline constexpr int kFurtherAmountNotComputedFirst = 0;
inline constexpr int kFurtherAmountNotComputedSecond = 1;

// The owned memory files of a slot.
inline constexpr int kHistoryFile = 0;      // next-year history buffer
inline constexpr int kLineSourceFile = 3;   // where the amounts of return lines came from

// Display names: "%s, %s" (last, first) and "%s %s" (first, last).
inline constexpr int kDisplayNameLastFirst = 0;
inline constexpr int kDisplayNameFirstLast = 1;

// Positions of the identification values (IdNumbers) used by the frame.
inline constexpr int kIdValueSend = 2;
inline constexpr int kIdValueBankruptcy = 3;
inline constexpr int kIdValueMailAddress = 8;
inline constexpr int kIdValueEfileAddress = 17;
inline constexpr int kIdValueEfileAuthorize = 18;
inline constexpr int kIdValueEfileQuebec = 19;
inline constexpr int kIdValueEfile = 20;
inline constexpr int kIdValueElections = 21;
inline constexpr int kIdValueAddressFam = 22;
inline constexpr int kIdValueIndian = 26;
inline constexpr int kIdValueInstExceed = 27;
inline constexpr int kIdValueInstalMethod = 28;
inline constexpr int kIdValueItcRefundOV = 30;
inline constexpr int kIdValueLanguage = 31;
inline constexpr int kIdValueNoIncome = 34;
inline constexpr int kIdValuePrintPhone = 35;
inline constexpr int kIdValuePreparerCode = 36;
inline constexpr int kIdValueProvince = 37;  // mailing address
inline constexpr int kIdValueProvResidence = 39;
inline constexpr int kIdValuePensionElectOV = 43;  // CPP-Elect-OV, QPP-Elect-OV
inline constexpr int kIdValueRelation = 45;
inline constexpr int kIdValuePreAssessCode = 46;
inline constexpr int kIdValueSex = 48;
inline constexpr int kIdValueUsConvert = 51;

// Positions of the identification amounts (InputAmounts, inputCounts): a
// net income the user gives directly (a spouse who files elsewhere).
inline constexpr int kIdAmountQueNetIncome = 19;  // Net-Inc-Que
inline constexpr int kIdAmountNetIncome = 42;     // Net-Income

// Positions of the identification texts (IdTexts) used by the frame.
inline constexpr int kIdTextFirst = 0;
inline constexpr int kIdTextApartment = 1;
inline constexpr int kIdTextCareOf = 8;  // Care-of
inline constexpr int kIdTextBirthDate = 6;
inline constexpr int kIdTextCity = 12;
inline constexpr int kIdTextCountry = 17;  // Country.a
inline constexpr int kIdTextImmigrationDate = 19;
inline constexpr int kIdTextEfileAuthExpire = 24;
inline constexpr int kIdTextFax = 27;
inline constexpr int kIdTextFirstName = 30;
inline constexpr int kIdTextLastName = 31;
inline constexpr int kIdTextPostCode = 37;
inline constexpr int kIdTextPhone = 38;
inline constexpr int kIdTextSignDate = 44;
inline constexpr int kIdTextSin = 45;
inline constexpr int kIdTextStreet = 48;
inline constexpr int kIdTextPoBox = 49;

// Person types.
inline constexpr int32_t kPersonApplicant = 1;
inline constexpr int32_t kPersonSpouse = 2;
inline constexpr int32_t kPersonFamilyMember = 3;
inline constexpr int32_t kPersonOtherMember = 4;
inline constexpr int32_t kPersonNoCalculation = 5;

// One code list of a person (calc/codelists.h): the summary code (0 when
// no code was recorded) and the distinct codes in the order of their first
// recording, 0 for a free place.
struct CodeList {
  uint8_t summary;
  uint8_t codes[kCodeListSize];
};
static_assert(sizeof(CodeList) == 6, "a code list is six bytes");

// The record of one person slot, in the order of its areas.  Areas that only
// the calculation uses are sized here and laid out by it.
// Values of a return's e-filing state (PersonRecord::EfileState).
inline constexpr uint8_t kEfileStateWritten = 1;    // transmission written
inline constexpr uint8_t kEfileStateAccepted = 6;   // already transmitted and accepted
inline constexpr uint8_t kEfileStateRefused = 10;   // filing refused

// The position of PersonRecord::CapGainsAmounts that SetupCapGains adds up.
inline constexpr int kCapGainsAmountSetup = 2;

// PersonRecord::OptimiserSettings holds the optimiser items by number (1 to 34).
inline constexpr int kOptimiserItems = 35;

// The gifts of one donation kind (0 to 8) and jurisdiction (0 federal, 1
// Quebec) of a person, collected from the gift entries and the slips of the
// round; the claim is what the donations credit (or the user) claims this
// year.
inline constexpr int kDonationKinds = 9;
struct DonationBlock {
  int64_t carryForward;          // gifts of earlier years brought forward
  int64_t currentGifts;          // this year's gifts
  int64_t claim;                 // claimed this year
  int64_t unitedStatesIncome;    // kind 2: the income that limits gifts to United States charities
  int64_t expiringCarryForward;  // the carry-forward that cannot be carried further
  uint8_t count;                 // gift items added
  uint8_t claimOverridePresent;
  uint8_t unitedStatesIncomePresent;
  int64_t slipGifts;             // the part of the current gifts the slips added
  // ---- Kept by the donation carry-forward ----
  // The gifts of this year and the four years before it left unclaimed,
  // carried to next year.
  int64_t nextYearCarryForward;
};

// Lines of form 27000 kept per person (PersonRecord::QueCapGainLines),
// indexed by line number.
inline constexpr int kQueCapGainLineCount = 100;

// Bit 0x01 of ResidencyFlags: the 90% test of a non-resident or part-year
// resident was not met, so the amounts that depend on residence are
// cleared.  A deemed resident carries 0x01 together with 0x04 and keeps
// them.
inline bool ResidencyTestFailed(uint8_t flags) { return (flags & 0x05) == 0x01; }

struct PersonRecord {
  // The person's inclusion rates: kPersonInclusionRate* and kYear2000Rate*
  // (person/capgainsarea.h).
  double capitalGainsInclusion[4];
  double UsConversionFactor;
  // The two proration factors of the year, 1.0 for a full-year return:
  // factor 1 is the part of the year the person was resident, factor 2 the
  // part of the year a bankruptcy return covers.  Their product scales the
  // year's credit amounts.
  double ProrationFactor1;
  double ProrationFactor2;
  cClientCtx* clientCtx;  // made for every round, released after it
  cStatementSet* statementSet;
  cClientCtx* clientCtxCopy;  // the same context, where the statements look for it
  int64_t furtherAmounts[kFurtherAmounts];
  // The results: the block, then the extended results (whose first
  // positions are the identification amounts the field reader stores), then
  // the further results (person/resultlines.h).
  int64_t results[kResultEntries];
  // Per extended result position: the values the user gave (0 none).
  uint8_t inputCounts[kExtendedResults];
  // Identification areas, filled from the items outside sections.
  double idNumber;
  uint32_t clientNumber;
  int32_t ParentIndicator;
  uint32_t IdNumbers[kIdNumbers];
  uint8_t idNumberCounts[kIdNumbers];
  // The counter tables, one after the other in table order
  // (person/diagcounters.h).
  int32_t ErrorCounters[kErrorCounterCount];
  int32_t WarningCounters[kWarningCounterCount];
  int32_t NoteCounters[kNoteCounterCount];
  int32_t OptimizationCounters[kOptimizationCounterCount];
  int32_t SituationFlags[kSituationCounterCount];
  int32_t EfileReasons[2][kEfileReasonCount];
  // The text a note's or an optimisation's "%s" or "%i" receives, one per
  // row of NoteCounters and OptimizationCounters (a person's name, or a
  // member number as a one-byte text); null when the row takes none.  Names
  // are client text: the pages escape them before they are shown.
  const char* NoteArgs[kNoteCounterCount];
  const char* OptimizationArgs[kOptimizationCounterCount];
  const char* IdTexts[kIdTexts];
  uint32_t idTextLengths[kIdTexts];
  uint8_t keyArea[kKeyAreaSize];
  int32_t age;
  int32_t personType;  // 1 applicant, 2 spouse, 3 other family member
  uint32_t FirstYearFlags[2];  // federal, Quebec
  int32_t printQueueSlot;  // output slot of the print queue; -1 when none
  cMemFile* ownedFiles[kOwnedFiles];  // history buffer, two work files, line sources (federal/linesources.h)
  uint32_t status;  // 2 after a status change, else 0
  uint32_t QuebecReturn;
  uint32_t stateWord;
  uint8_t statementOwnerArea[kStatementOwnerAreaSize];
  PersDBRec* pPersDBRec;  // the family entry whose stream this person reads
  MemberBlock* memberBlock;  // the block of the dependant being computed
  uint8_t flagBytes[4];
  uint8_t sameAddress;
  char clientNumberText[kClientNumberTextSize];
  CodeList codeLists[kCodeLists];
  char displayNames[2][kDisplayNameSize];
  uint8_t bankruptcyStatus;
  uint8_t sectionCounts[kSectionNumbers];
  // Which returns the person files, decided by the output phase.
  uint8_t FederalReturnDue;
  uint8_t QuebecReturnDue;
  uint8_t ResidencyFlags;
  uint8_t EfileState[2];  // federal, Quebec: kEfileState* values
  uint8_t DisplayFlags[kDisplayFlags];  // flag n at index n - 1
  void* foreignCountryBlocks[kForeignCountryBlocks];  // owned by the special forms
  const char* extraText;  // the text of input item 10005 (family claims, cover page)
  cMemFile* moreHistoryBuffers[3];  // next-year history buffers 1 to 3 (buffer 0: ownedFiles[0])
  uint8_t preBankruptMark;  // 0 nothing written, 0xFF header written, else the open information code
  char pageCode[4];         // code of the page the writers opened last for the person
  uint32_t pageCount;       // pages opened on the person's print queue
  // The date of the bankruptcy event (BankruptDate, else Proposal-Date; at
  // most 10 characters, empty when none) and whether its companion code was
  // 4, for the client context and the record of the pre-bankruptcy amounts.
  char bankruptDateText[kBankruptDateSize];
  uint8_t bankruptDateCode4;
  // ---- Read by the output phase ----
  // Set by the form writers when the T1 General pages, and the first page
  // of the Quebec return, are written.
  uint8_t FederalReturnPrinted;
  uint8_t QuebecReturnPrinted;
  uint8_t MinTaxMarker;       // minimum tax applies
  uint8_t MultiJurisFlag;     // income split among several jurisdictions
  uint8_t InfirmityMarker;    // set by the infirmity section
  uint8_t DependantMarker;    // a spouse entered among the related persons
  uint8_t QueCapGainsMarker;  // set by the Quebec capital gains schedule
  int64_t QuebecAbatementAmount;      // provincial amount kept for the Quebec abatement
  int64_t QueCarriedCapGainsAmount;   // Quebec capital gains carried into the year
  int64_t CapitalPropertyAmounts[2];  // kept by the capital property calculation
  int32_t ResidenceDays;              // days of the year of the residence period
  int32_t BankruptcyDays;             // days of the year a bankruptcy return covers
  // ---- Kept by the round preparation ----
  uint8_t coupleCategory;        // 2 for a person living as a couple, else 1
  uint8_t jointClaim;            // the couple claims jointly (0 or 1)
  uint8_t FedClaimDesignation;   // 1 this person claims, 2 the other person
  uint8_t QueClaimDesignation;   // the same for the Quebec family income credit
  uint8_t optimiserState[2];     // the optimiser's two state bytes
  uint8_t statementTypeFlags[6];  // statement types in use, flag n at index n - 1
  uint8_t FedDisability;         // federal disability flag
  uint8_t QueDisability;         // Quebec disability flag
  int64_t capitalGainsTotals[2];  // the statements' gain totals, for the capital gains forms
  int64_t PovertyOV;              // Poverty-OV: amount of a vow of perpetual poverty
  int64_t capGainsReserve;        // reserve amount carried by the capital gains setup
  // ---- Kept by the person year setup and the federal pass ----
  uint8_t EligibleDependantMark;  // may claim the eligible-dependant amount (line 305)
  uint8_t SingleParentMark;       // single parent for the Quebec return
  uint8_t SpouseEnteredMark;      // separated from a spouse in the year
  uint8_t MedicalSupplementFlag;  // eligible for the refundable medical expense supplement
  double FedDonationLimitRate;    // share of net income that gifts may reach, federal
  double QueDonationLimitRate;    // the same, Quebec
  // ---- Kept by the capital gains calculations ----
  // Five capital-gains amounts A to E: A and D of the taxable capital gains
  // calculation, B and E of the Quebec one, C (kCapGainsAmountSetup) added
  // up by SetupCapGains while the input is loaded and read by the net
  // capital loss step of the federal taxable income.
  int64_t CapGainsAmounts[5];
  // ---- Kept by the income line preparation of the federal pass ----
  // The political contribution credit of each jurisdiction, by the same
  // jurisdiction code as the contributions (kExtPoliticalByJurisdiction + j).
  int64_t PoliticalCredits[kExtPoliticalJurisdictions];
  // ---- Kept by the federal pass: credits and the refund ----
  // The GST/HST credit choice: 1 this person applies, 2 the other one; 0
  // when not set.
  uint32_t GstCreditChoice;
  // ---- Kept by the person year setup ----
  // The bankruptcy period: the month of the bankruptcy date (0 none), the
  // share of the year's months the return covers, and a copy of proration
  // factor 2 as the setup left it.
  uint8_t bankruptcyMonth;
  double bankruptcyMonthFactor;
  double ProrationFactor2Copy;
  // The first and last months of the residence period in the year.
  int32_t firstResidenceMonth;
  int32_t lastResidenceMonth;
  // ---- Kept by the section routines of the family status ----
  // The date of the status change (a death) the person's status counts
  // (dd-mm-yyyy, empty when none), and the year of the Quebec impairment
  // (0 when none).
  char statusChangeDateText[kDateTextSize];
  int32_t QueInfirmityYear;
  // ---- Kept by the income slip walker ----
  // Counts of the person's section-92 slips for the statistics of the run:
  // interest and dividend entries, slips by kind group (kinds 1 and 6, 7, 3
  // and 12, 18, 11, 10, 2, 9, 8, 29) and fund-RRSP slips.
  uint32_t SlipInterestEntries;
  uint32_t SlipDividendEntries;
  uint32_t SlipKindGroupCounts[10];
  uint32_t SlipFundRrspCount;
  // ---- Kept by the federal page writers: form statistics ----
  // Schedule 1 pages written for the person (the rental-only page apart).
  uint32_t Schedule1PageCount;
  // T1 returns written for the person: returns with the full pages, returns
  // on the rental-only page "F07", and printed returns with a line 235.
  uint32_t T1ReturnCount;
  uint32_t T1RentalOnlyReturnCount;
  uint32_t T1Line235Count;
  // Pension contribution pages with self-employment or elected earnings
  // ("S08" or "S06"), overpayment pages ("S24") and tuition pages ("S20").
  uint32_t CppSelfEmploymentPageCount;
  uint32_t OverpaymentPageCount;
  uint32_t TuitionPageCount;
  // The RRSP pages "N03", "S09" and "A53", and the RRSP-Contrib items read
  // by the output call.
  uint32_t RrspWorkPageCount;
  uint32_t RrspSchedulePageCount;
  uint32_t QuePlanRepaymentPageCount;
  uint32_t RrspContributionItemCount;
  // ---- Kept by the e-filing driver and the federal transmission ----
  // Business and rental statements of the return, federal and Quebec (the
  // driver adds the statement set's counts); they bound the statement
  // groups of the transmission.
  uint32_t StatementCounts[2];
  uint32_t FederalTransmissionCount;  // federal transmissions written
  // Set by the calculation: the person lives in a northern zone (has the
  // northern residents' section 44), the spouse entered as a related party
  // is self-employed (the same answer as SpouseSelfEmployedMark).  The
  // first-return indicators are FirstYearFlags.
  uint8_t NorthernFlag;
  uint8_t SelfEmploymentFlag;
  // The QST registration number the e-filing eligibility check found for a
  // QST rebate (a text of the person's client data; null when none).
  const char* QstRegistrationText;
  // ---- Kept by the calculation, read by the e-filing eligibility ----
  // Shares acquired under a stock option among the dispositions (set by
  // the capital gains set-up); a return bought at a discount (the
  // discounter's section 12, set by the section calculations); the first
  // year of the federal disability claim (the Quebec one is
  // QueInfirmityYear).
  uint8_t StockOptionFlag;
  uint8_t DiscountedReturnFlag;
  int32_t FedInfirmityYear;
  // ---- Kept by page AA9 (Quebec business registration) ----
  // The NEQ and RegistrationDate texts of section 196 (pointers into the
  // person's client data; null when absent), for the calculation and the
  // next-year history; and 1 when the section has no Reference-Number.
  const char* QueNeqText;
  const char* QueRegistrationDateText;
  uint8_t QueNoReferenceNumber;
  // ---- Kept by the Quebec transmission ----
  uint32_t QuebecTransmissionCount;  // Quebec transmissions written
  // ---- Kept by the Quebec pass ----
  // 1 when the person may use the Quebec schedule of form 22000.
  uint8_t QueA03Eligible;
  // ---- Kept by the section routines of losses, credits and carry-forwards ----
  // Listed-personal-property losses of other years available, and the limit
  // the person sets on applying them (federal, Quebec), replaced by each
  // entry of the net capital loss section; a limit counts only when its
  // mark is set (no limit otherwise).
  int64_t LppLossesOtherYears[2];
  int64_t LppLossLimit[2];
  uint8_t LppLossLimitGiven[2];
  // The prison state of the person for the year: 0 not given, 1 or 2, set
  // by the provincial credits section of either spouse.
  int32_t PrisonStatus;
  // Set once a loading of the person has added the Saskatchewan graduate
  // credit carried forward (taken from the whole stream, so once per load),
  // and once it has applied the user's overrides of the Yukon mining and
  // research credits (a later entry applies only a replacing override).
  uint8_t SaskPostSecCarryLoaded;
  uint8_t YukonCreditOverridesApplied;
  // ---- Kept by the additional-deduction section ----
  // The Quebec amounts of the code-8 additional deductions of a Quebec
  // filer, added up over the person's items of the round.
  int64_t QueAddDeductionCode8Total;
  // ---- Kept by the section routines of the family status ----
  // Status change (section 51): its return type; the date of a change that
  // is not a death or separation (dd-mm-yyyy, empty when none); marks of a
  // change of kind 4 or 12, of kind 6, and of a separation dated more than
  // 90 days before the end of the tax year.
  int32_t StatusChangeReturnKind;
  char otherChangeDateText[kDateTextSize];
  uint8_t StatusChangeKind412Mark;
  uint8_t StatusChangeKind6Mark;
  uint8_t StatusChange90DayMark;
  // Infirmity (section 14): the Quebec infirmity mark (the federal one is
  // InfirmityMarker) and the description of the infirmity ("*" when none).
  uint8_t QueInfirmityMarker;
  char InfirmityText[kInfirmityTextSize];
  // Related parties (section 3): the spouse is self-employed, the spouse is
  // a non-resident, an ex-spouse was entered, transfers from the spouse
  // were entered.
  uint8_t SpouseSelfEmployedMark;
  uint8_t SpouseNonResidentMark;
  uint8_t ExSpouseMark;
  uint8_t SpouseTransfersMark;
  // Related-party records with support paid, and with support received.
  uint32_t SupportPaidInstances;
  uint32_t SupportReceivedInstances;
  // Claim controls (section 148): who claims, 1 this person or 2 the
  // spouse, under transfer override 6 (A) and 15 (B).
  uint8_t TransferOverrideA;
  uint8_t TransferOverrideB;
  // Optimiser choices (section 149 of the applicant), items 23 and 24:
  // 1 this person, 2 the other one; 0 when not chosen.
  uint16_t OptimiserChoiceWords[2];
  // Tuition transferred by dependants (section 11): the transfer choice
  // (1 to 7; 0 when not given).
  int32_t TuitionTransferChoice;
  // The value of input item 10011, kept beside the First-Year answer
  // (FirstYearFlags[0]).
  uint32_t FirstYearItem;
  // ---- Kept by the optimiser controls and the dividend election test ----
  // The optimiser's two state bytes above are the first (gifts) and second
  // (spouse amounts) claim choice bytes.  The election to report the
  // spouse's taxable dividends (line 120); how the person shares the
  // couple's claims (2 takes every shared claim, 6 leaves them to the
  // other); the fixed amounts of the two claim choices (code 22); the
  // settings of the optimiser items by item number (items 12 and 16 are
  // kept in the results, where the provincial forms read them), and the
  // second setting of item 26.
  uint8_t DividendElection;
  uint8_t SharingKind;
  int64_t ClaimChoiceAmounts[2];
  int64_t OptimiserSettings[kOptimiserItems];
  int64_t OptimiserItem26Second;
  // ---- Kept by the round completion ----
  // A federal disability amount first claimed in the tax year (set, never
  // cleared within the round).
  uint8_t DisabilityYearFlag;
  // ---- Kept by the medical period step ----
  // The end of the twelve-month medical expense period, and the date the
  // medical expense statement uses (dd-mm-yyyy; empty when none).
  char MedicalPeriodDates[2][kDateTextSize];
  // ---- Kept by the input checks ----
  // The couple is married or living common-law on December 31 (both slots
  // get the same mark).
  uint8_t MarriedAtYearEnd;
  // ---- Kept by the gift entries and the donations credit ----
  // The donation blocks by jurisdiction and kind, rebuilt every round.
  DonationBlock Donations[2][kDonationKinds];
  // ---- Kept by the resource deductions ----
  // Calls that found a Quebec additional deduction for exploration, and
  // pages "S89" begun for the person.
  int32_t QueResourceAddDeductionCount;
  int32_t ResourcePageS89Count;
  // ---- Kept by the tax on split income: form statistics ----
  // Split-income pages (S87) written for the person.
  uint32_t SplitIncomePageCount;
  // ---- Kept by the family credit worksheets: form statistics ----
  // Pages written for the person: the GST/HST credit worksheet (N50), the
  // Quebec family income credit worksheet (N52) and the Quebec supported
  // persons form (A44).
  uint32_t GstWorksheetPageCount;
  uint32_t QueFamilyCreditPageCount;
  uint32_t QueSupportedPersonsPageCount;
  // ---- Kept by the capital gains set-up and the federal capital gains schedule ----
  // Gains and proceeds of the dispositions by slot (person/capgainsarea.h),
  // federal and Quebec; filled at input loading and only read afterwards.
  int64_t CapGainBySlot[2][kCapGainSlots];
  int64_t CapProceedsBySlot[2][kCapGainSlots];
  // The schedule amounts other modules fill, and the schedule's lines as
  // CalcTaxableCapGains last closed it.
  FedCapGainsInputs FedCapGainsIn;
  FedCapGainsLines FedCapGains;
  // Pages of the capital gains deduction written with a deduction.
  uint32_t CgDeductionPageCount;
  // ---- Kept by the moving expense pages: form statistics ----
  // Moving expense pages (federal and Quebec) written without the
  // distance-under-40-km mark.
  uint32_t MovingPageCount;
  // ---- Kept by the partnership slips (section 92, kinds 4, 5, 13, 15) ----
  // By return (0 federal, 1 Quebec): the reserves of the slips by companion
  // code 1, 2 and 8 (page S22); the capital gains of the slips by code 1, 2,
  // 10 and any other code (the capital gains calculation); the net income of
  // companion code 16.
  int64_t PartnershipReserves[2][3];
  int64_t PartnershipCapGains[2][4];
  int64_t PartnershipCode16Amounts[2];
  // Slip statistics: partnership-type slips computed, and those of kind 4
  // (a slip in United States dollars counts as kind 4).
  uint32_t PartnershipSlipCount;
  uint32_t PartnershipKind4SlipCount;
  // The identification numbers the Quebec forms print: [0] the PINQ.t and
  // [1] the PIN.t text of the last slip with amounts of the kind, by kind
  // (limited partnership, rental, business, fishing and farming,
  // professional, commission; calc/partnershipslip.h).  Pointers into the
  // person's client data; null when none.
  const char* PartnershipIdTexts[2][6];
  // ---- Kept by the RRSP and pension plan deductions ----
  // Calls that found the person ineligible for the lifelong learning plan
  // (its income then shows under another source code); calls that dropped
  // spousal-plan contributions of a person without a spouse; pension plan
  // sides with current-service amounts but no pension adjustment.
  int32_t RrspLlpExclusionCount;
  int32_t RrspSpousalDroppedCount;
  int32_t RppWithoutAdjustmentCount;
  // ---- Kept by the net investment loss and net capital loss forms ----
  // The amount kept next to schedule line 176 that the split of the net
  // capital losses takes off it (0 until a module fills it); pages S34/S67
  // and S92 written for the person.
  int64_t CapGainsLine176Reduction;
  uint32_t CnilPageCount;
  uint32_t NclChartPageCount;
  // ---- Kept by the business investment loss: form statistics ----
  // Pages "S51" written for the person.
  uint32_t BusinessInvLossPageCount;
  // ---- Kept by the direct deposit and child care pages: form statistics ----
  // Direct deposit requests (page S59) and child care pages (S11) written
  // for the person.
  uint32_t DirectDepositPageCount;
  uint32_t ChildCarePageCount;
  // ---- Kept by the loss carry-back request, the dependants page and the
  // donations page ----
  // The listed-personal-property loss applied to the three previous years
  // (the next year's carry-forward records take it off the losses they
  // carry); pages "S52", "SA4" and "S05" written for the person.
  int64_t LppCarryBackApplied;
  uint32_t LossCarryBackPageCount;
  uint32_t DependantsPageCount;
  uint32_t DonationsPageCount;
  // ---- Kept by the RRSP pages: form statistics ----
  // RRSP schedules whose deduction differs from line 208 while contributions
  // were excluded from this year's deduction.
  int32_t RrspScheduleMismatchCount;
  // ---- Kept by the OAS return, retroactive payment, royalty credit and
  // foreign property pages: form statistics ----
  // Pages "S85", "SA5", "S93" and "S99" written for the person.
  uint32_t OasReturnPageCount;
  uint32_t RetroLumpSumPageCount;
  uint32_t RoyaltyCreditPageCount;
  uint32_t ForeignPropertyPageCount;
  // ---- Kept by the investment tax credit, the disability supports
  // deduction and the tax on accumulated income payments ----
  // Set when the minimum tax applies to the person: the investment tax
  // credit is then held to the tax above the minimum-tax amount.
  uint8_t ItcFlag;
  // Form statistics: pages "S48", "S10", "SA0" and "AA0" written.
  uint32_t ItcPageCount;
  uint32_t DisabilitySupportsPageCount;
  uint32_t AipPageCount;
  uint32_t QueAipPageCount;
  // ---- Kept by the Quebec form 22000 schedule: form statistics ----
  // Quebec schedule pages of the person's own data (the cover reads it).
  uint8_t QueSchedulePageCount;
  // ---- Kept by the Quebec income stage and page A74 (TP-1 line 233 and
  // the lines of form 27000) ----
  // TP-1 line 233 of the person, which lives beside the results.
  int64_t QueLine233;
  // The lines of form 27000 (Quebec capital gains), by line number.
  int64_t QueCapGainLines[kQueCapGainLineCount];
  // ---- Kept by the allocation among jurisdictions and the provincial tax
  // dispatch ----
  // By return (0 federal, 1 Quebec): the total amount allocated among the
  // jurisdictions and the share of it that belongs to each jurisdiction
  // code, as the allocation built them while the input was read.  The
  // dispatch never rescales these: it normalises a copy (with the user's
  // MultiJurisOV shares) into AllocationSharesUsed on every call.
  int64_t AllocatedTotal[2];
  double AllocationShares[2][kJurisdictionSlots];
  double AllocationSharesUsed[2][kJurisdictionSlots];
  // The share of the person's income that each jurisdiction taxes, and the
  // basic federal tax that goes with it (form T2203 lines 400+j and 6).
  double IncomeShares[kJurisdictionSlots];
  int64_t FederalTaxShares[kJurisdictionSlots];
  // 0 none yet, a province code, or 'c' when amounts went to several.
  uint8_t AllocationJurisdiction;
  // Set once the non-resident amounts have been allocated for the request.
  uint8_t NonResAllocationDone;
  // ---- Kept by the provincial tax and credit forms: form statistics ----
  // Provincial credit forms printed for the person (the tax forms are
  // counted in the key area), pages "P42" (Ontario flow-through slips), and
  // calls of the investor credits of Manitoba and New Brunswick.
  uint32_t ProvCreditFormCount;
  uint32_t OntarioFlowThroughPageCount;
  uint32_t ProvInvestorCreditCount[2];  // Manitoba, New Brunswick
  uint32_t ProvInvestorPageCount;
  // ---- Kept by the Quebec direct-deposit page: form statistics ----
  // Pages "A87" written for the person.
  uint32_t QueDirectDepositPageCount;
  // ---- Kept by the Quebec schedule writers, read by the Quebec cover ----
  // Pages of the other Quebec schedules (A11, A23/A24, A39, A44, A52, A68,
  // AB0/AB1 and the like) written in the print output.
  uint8_t QueSchedulePageCount2;
  // ---- Kept by the marital status change loader (section 51) ----
  // Set when the person's change lets a couple take the studies amount of
  // the designated dependant; 0 until the loader sets it.
  uint8_t StatusChangeFlag;
  // ---- Kept by the Manitoba and British Columbia forms ----
  // A copy of the display name of the other person when it claims a
  // provincial credit for both (the argument of the claimant messages).
  char ProvClaimantName[kDisplayNameSize];
  // The Manitoba mining exploration credit used in the year.
  int64_t ManitobaMiningCreditUsed;
  // Pages "SB8" (Manitoba) and "P41" (British Columbia) of the mining
  // exploration credits written for the person.
  uint32_t ManitobaMiningPageCount;
  uint32_t BritishColumbiaMiningPageCount;
  // ---- Kept by the Quebec capital gains form and its schedules (form
  // 27000, pages A21/A33, A35 and A40) ----
  // The amounts of form 27000 the input loading prepares, and the capital
  // gains reserves by type (person/capgainsarea.h).
  QueCapGainInputs QueCapGainIn;
  CapReservePair CapReserveAmounts[2][kCapReserveTypes];
  // The Quebec listed-personal-property loss still available after the year.
  int64_t LppLossLeft;
  // Form statistics: pages A35, A21 (with a deduction) and A40 written.
  uint32_t QueA35PageCount;
  uint32_t QueA21PageCount;
  uint32_t QueA40PageCount;
  // ---- Kept by the statement summary, read by the Quebec business income
  // lines (form 32000) ----
  // The two description texts of lines 23, 24, 25, 26 and 29 (null: none),
  // and the byte set when the person has a statement of kind 1, 14 or 15.
  const char* QueBusinessLineTexts[5][2];
  uint8_t QueBusinessStatementKinds;
  // ---- Kept by the Alberta forms: form statistics ----
  // Pages "S31" (royalty tax rebate) and "S29" (stock savings plan credit)
  // written for the person.
  uint32_t AlbertaRoyaltyPageCount;
  uint32_t AlbertaSavingsPageCount;
  // ---- Kept by the Quebec loss carry-back (pages A50 and A51) ----
  // The listed-personal-property loss of the year carried back to the three
  // previous years on the Quebec return, rewritten at every Quebec pass.
  int64_t LppLossCarriedBack;
  // ---- Kept by the Newfoundland and Labrador tax form: form statistics ----
  // Equity tax credit pages "SC3" written for the person.
  uint32_t NewfoundlandEquityFormCount;
  // ---- Kept by the capital gains input (SetupCapGains, StoreCapGainSummary)
  // and read by the Saskatchewan capital gains tax reduction ----
  // The summary amounts by kSkGains* index (investments/capgains.h).
  int64_t SkCapGainAmounts[3];
  // ---- Kept by the Saskatchewan tax form ----
  // Pages "SB0" (capital gains tax reduction) written for the person, and
  // set once the next-year mineral exploration history has been written
  // for the request.
  uint32_t SkCapGainsPageCount;
  uint8_t SkMiningHistoryDone;
  // ---- Kept by the capital cost allowance class list: built at the start
  // of each round, freed at its end and when the slot is reset ----
  CcaClassList ccaClasses;
  // ---- Kept by the Quebec tools form (TP-78), read by the TP-64.3 writer:
  // the tools text of the employer's certificate (its condition 21), a copy
  // the slot owns (empty: none; reset with the slot) ----
  static constexpr int kQueToolsTextSize = 31;  // 30 characters and the NUL
  char QueToolsText[kQueToolsTextSize];
  // ---- Kept by the farming income stabilization print driver: form
  // statistics ----
  // T1163 and T1273 statements printed for the person.
  uint32_t CaisT1163FormCount;
  uint32_t CaisT1273FormCount;
  // ---- Kept by the stock-option deferral: form statistics ----
  // Pages "S36" written for the person.
  uint32_t StockOptionPageCount;
  // ---- Kept by the capital gains set-up and the slip walker: the rest of
  // the capital gains area (person/capgaintotals.h), only added to ----
  CapGainsArea CapArea;
  // ---- Kept by the slip box rules ----
  // Set when a T4A slip carries commission.
  uint8_t T4aCommissionFlag;
  // ---- Kept by the employment slips ----
  // The footnote code 2 amounts of the person's employment slips, kept
  // when the person files a Quebec return.
  int64_t T4FootnoteCode2Person;
  // ---- Kept by the Quebec minimum tax worksheet (form 39000) ----
  // Pages "A26" written for the person, and the flag set while the
  // worksheet's line 30 is not 0 (the Quebec minimum tax applies).
  uint32_t QueMinTaxPageCount;
  uint8_t QueMinTaxApplies;
  // ---- Kept by the foreign tax credits: form statistics ----
  // Pages "S19" (T2209), "S43" (T2036), "A47" (TP-772) and "S46" (T626)
  // written for the person.
  uint32_t T2209PageCount;
  uint32_t T2036PageCount;
  uint32_t Tp772PageCount;
  uint32_t T626PageCount;
  // ---- Kept by the foreign income listing by country: form statistics ----
  // Pages "S30" written for the person.
  uint32_t ForeignListingPageCount;
  // ---- Kept by the capital gains history pages, the reserves summary and
  // the emigrant's property list ----
  // Pages "N81", "N91", "S22" and "S81" written for the person.
  uint32_t CapHistFedPageCount;
  uint32_t CapHistQuePageCount;
  uint32_t ReservesPageCount;
  uint32_t EmigrantPageCount;
  // The federal opening reserve balances of positions 1 to 6 as the input
  // loaded them, kept by the reserves summary at its first call of the
  // round so that every later call applies the user's overrides to the
  // loaded balance, never to an overridden one.
  int64_t ReserveOpeningLoaded[7];
  uint8_t ReserveOpeningKept;
  // Set once the property still held has been copied into the next-year
  // history in the round.
  uint8_t CapPropertyHistDone;
  // ---- Kept by the principal residence designation: form statistics ----
  // Federal designation forms (page "SF4") and Quebec ones (page "A22")
  // begun for the person.
  uint32_t PrincipalResFedFormCount;
  uint32_t PrincipalResQueFormCount;
  // ---- Kept by the carry-forward builder: form statistics ----
  // Loss carry-forward pages written for the person: N83 (federal) and N93
  // (Quebec); Quebec investment carry-forward pages A20.
  uint32_t NonCapLossPageCount[2];
  uint32_t QueInvestCarryPageCount;
  // ---- Kept by the capital gains schedule pages: form statistics ----
  // Pages "S04", "S78", "A11", "A58" and "A74" written for the person.
  uint32_t CapGainsS04PageCount;
  uint32_t CapGiftsS78PageCount;
  uint32_t QueCapGainsA11PageCount;
  uint32_t QueCapGiftsA58PageCount;
  uint32_t QueBusInvLossA74PageCount;
  // The Quebec limiting amount of the gifts of capital property (the
  // counterpart of form 19000 line 6826), for page A58; 0 until the Quebec
  // capital gains calculation keeps one.
  int64_t QueGiftLimitingAmount;
  // ---- Kept by the adjustment requests, income averaging, non-resident
  // trust forms, adoption and infertility pages: form statistics ----
  // Requests to adjust a return (pages "S69" federal, "A69" Quebec) and, of
  // them, those for the tax year itself; all requests together.
  uint32_t AdjustmentPageCount[2];
  uint32_t AdjustmentCurrentYearCount[2];
  uint32_t AdjustmentRequestCount;
  // Pages "A48" (income averaging), "S73" (T1141) and "S60" (T1142), and
  // the trust pages of both forms together.
  uint32_t AveragingPageCount;
  uint32_t T1141PageCount;
  uint32_t T1142PageCount;
  uint32_t TrustFormCount;
  // Adoption pages ("SC2" federal, "A75" Quebec) and infertility pages
  // ("A88") with a part for the person.
  uint32_t AdoptionPageCount[2];
  uint32_t InfertilityPageCount;
  // ---- Kept by the partnership slip statement ----
  // Entries of the person's tax-shelter list in use: the list's nodes are
  // kept by the statement's module, and the slot reset empties the list by
  // zeroing this count.
  uint32_t TaxShelterCount;
};
static_assert(std::is_trivially_copyable_v<PersonRecord>, "person slots are reset by zero fill");

extern PersonRecord PersonSlots[2];

// Current-person state, set only by SelectPerson.
extern int32_t CurrentPerson;
extern int64_t* CurResults;
extern int64_t* OtherResults;
extern uint32_t* CurIdNumbers;
extern const char** CurIdTexts;
extern uint8_t* CurPersonKey;
extern int64_t* CurInputAmounts;
extern uint8_t* CurInputCounts;

// 0 for a single applicant, 1 when a spouse is present (the last slot number).
extern int32_t CoupleFlag;

// 0 while the federal return is computed or written, 1 for the Quebec
// return.  While it is 1, every client-data item read gives its
// jurisdiction sub-value in place of its first value.
extern int32_t ReturnJurisdiction;

// What the upper layers do when a slot becomes current, called by
// SelectPerson in this order once the pointers point at the slot: the
// output makes the person's print queue the current output slot, the client
// data binds the person (and the other slot) into its client context.  Each
// is set once by the module that owns it; a hook left null does nothing.
using PersonSelectedHook = void (*)(PersonRecord& person, PersonRecord& other);
extern PersonSelectedHook SelectPersonOutputHook;
extern PersonSelectedHook SelectPersonContextHook;

// Makes slot (0 or 1) current: points the current-person pointers at it,
// then runs the output hook and the client-context hook.  Any other slot
// number is logged as internal error 630 and slot 0 is used; so is a stored
// current slot outside 0 and 1.
void SelectPerson(int32_t slot);

// The identification amounts of a slot: its extended results.
inline int64_t* InputAmounts(PersonRecord& p) { return p.results + kExtendedResultsBase; }
inline const int64_t* InputAmounts(const PersonRecord& p) { return p.results + kExtendedResultsBase; }

// The current slot's record.
inline PersonRecord& CurrentRecord() { return PersonSlots[CurrentPerson == 1 ? 1 : 0]; }
