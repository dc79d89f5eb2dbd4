// The results registry: every name once, every entry inside the results,
// one name per entry except the aliases of one amount, and the start-of-round
// markers on the entries the round starts with.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "clientdata/personstate.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Compares by content and returns a pointer into the registry itself, or nullptr for an unknown
// name. The alias test relies on this when it compares entries by address.
const ResultEntryInfo* FindName(const std::string& name) {
  for (const ResultEntryInfo& info : kResultRegistry)
    if (name == info.name) return &info;
  return nullptr;
}

TEST(ResultRegistry, NamesAreUniqueAndEntriesLieInsideTheResults) {
  std::set<std::string> names;
  for (const ResultEntryInfo& info : kResultRegistry) {
    EXPECT_TRUE(names.insert(info.name).second) << "name listed twice: " << info.name;
    EXPECT_GE(info.entry, 0) << info.name;
    EXPECT_LT(info.entry, kResultEntries) << info.name;
    EXPECT_EQ(std::strncmp(info.name, "k", 1), 0) << info.name;
  }
  // The set drops repeated names, so this also fails if kResultRegistrySize differs from the
  // number of entries walked.
  EXPECT_EQ(static_cast<int>(names.size()), kResultRegistrySize);
}

TEST(ResultRegistry, OneNamePerEntryExceptDocumentedAliases) {
  // The owners are collected in a first full pass because an alias may stand before its target in
  // the registry. Only names without aliasOf can own an entry.
  std::map<int32_t, const ResultEntryInfo*> owner;
  for (const ResultEntryInfo& info : kResultRegistry) {
    if (info.aliasOf) continue;
    const auto [it, fresh] = owner.emplace(info.entry, &info);
    EXPECT_TRUE(fresh) << info.name << " and " << it->second->name << " share entry " << info.entry;
  }
  for (const ResultEntryInfo& info : kResultRegistry) {
    if (!info.aliasOf) continue;
    const ResultEntryInfo* target = FindName(info.aliasOf);
    // Stops here on an unknown name, since target is dereferenced in the next checks.
    ASSERT_NE(target, nullptr) << info.name << " repeats an unknown name " << info.aliasOf;
    // An alias must point straight at the owning name. A chain of aliases is refused, so one
    // lookup is enough to resolve it.
    EXPECT_EQ(target->aliasOf, nullptr) << info.name << " repeats an alias";
    EXPECT_EQ(target->entry, info.entry) << info.name;
    EXPECT_EQ(owner.at(info.entry), target) << info.name;
  }
}

TEST(ResultRegistry, EachReturnLineHasOneEntry) {
  std::map<std::pair<int32_t, int32_t>, const ResultEntryInfo*> lines;
  for (const ResultEntryInfo& info : kResultRegistry) {
    if (info.form == kFormNone) {
      EXPECT_EQ(info.line, 0) << info.name;
      continue;
    }
    EXPECT_GT(info.line, 0) << info.name;
    // Aliases are not skipped here: two names of one entry, such as the two names of entry 81,
    // pass only if their form and line differ or they carry no form.
    const auto [it, fresh] = lines.emplace(std::make_pair(info.form, info.line), &info);
    EXPECT_TRUE(fresh) << info.name << " and " << it->second->name << " hold form " << info.form << " line "
                       << info.line;
  }
}

// The numbers the modules agree on where their descriptions differed: a
// change here is a change of meaning, not of naming.
TEST(ResultRegistry, SettledEntriesKeepTheirNumbers) {
  // The member holds the constant's value, not its text. Where a number repeats, as 75 does for
  // three names, those names are meant to share one stored amount, so moving one of them alone
  // breaks the agreement.
  const struct {
    int name;
    int entry;
  } cases[] = {
      {kLine150TotalIncome, 5},
      {kLine200TotalIncome, 5},
      {kLine113OldAgeSecurity, 530},
      {kResOntarioMinTaxCarryOver4, 520},
      {kLine438FederalTransfer, 24},
      {kQueLine454FederalTransfer, 24},
      {kResFedBracketRatePercent, 38},
      {kResFedBracketTaxOnExcess, 39},
      {kResCapGainsLimitedInclusion, 723},
      {kResPensionIncomeCutA, 1549},
      {kResPensionTreatyDeduction, 1549},
      {kLine339GiftedPropertyGains, 1223},
      {kResCppSpecialMethodCount, 1456},
      {kResForeignPropertyCount, 2246},
      {kResForeignAdjustment8Rated, 314},
      {kQueLine254TotalDeductions, 81},
      {kQueLine274Deductions, 81},
      {kResIndianExemptFishing, 974},
      {kResCgAglPastA, 1713},
      {kResCgAglPastE, 1344},
      {kResCgAglPastH, 924},
      {kResCgAglPastAEntered, 408},
      {kResCgAglPastBEntered, 455},
      {kResCgAglPastEEntered, 298},
      {kResCgAglPastHEntered, 322},
      {kExtSupportPaid, 2030},
      {kExtEntry128, 2078},
      {kExtCreditRoom, kExtendedResultsBase + 149},
      {kExtOthPropExp, kExtendedResultsBase + 47},
      {kResCnil6808ItemD, kExtendedResultsBase + 47},
      {kQueLine462, 696},
      {kResQueSupportedPersonsCredit, 996},
      {kQueLine295, 411},
      {kQueLine443IncreasedAdditTax, 106},
      {kQueLine419, 392},
      {kLine428ProvTerritorialTax, 456},
      {kLine350NonRefundableCredits, 1323},
      {kResFedCreditsAllowed, 944},
      {kProvForm56000Line6099ChildCount, 1535},
      {kProvForm56000Line6076Count, 363},
      {kLine331OtherDependantsMedical, 488},
      {kLine253NetCapitalLosses, 467},
      {kResManitobaSpouseTransfer, 777},
      {kResProvSpouseTransfer, 1599},
      {kQueLine451TaxDeducted, 664},
      {kResT4fTaxDeducted, 1888},
      {kResProvForeignTaxCredit, 75},
      {kResProvForeignCredit, 75},
      {kResQueMinTaxSrc31, 75},
      {kLine212UnionDues, 115},
      {kResForeignEmplExpLine212, 115},
      {kQueLine399CreditsAmount, 900},
      {kQueLine406, 900},
      {kResQueLine386SlipAmount, 1370},
      {kQueLine386, 1307},
      {kLine479ProvincialCredits, 550},
      {kResTaxLeftForForeignCredit, 167},
      {kLine429BasicFederalTax, 738},
      {kResQcDutyFourCount, 1218},
      {kResSlipOasPension, 1756},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, c.entry);
}

TEST(ResultRegistry, TheExtendedResultsFollowTheBlockInTheRecord) {
  PersonRecord p{};
  // The input amounts are a window into results, not a second array: a write through
  // InputAmounts(p) changes the same storage as results[kExtendedResultsBase + n].
  EXPECT_EQ(InputAmounts(p), &p.results[kExtendedResultsBase]);
  EXPECT_EQ(sizeof p.results, sizeof(int64_t) * kResultEntries);
  // The three blocks follow each other without a gap: return lines, extended results, further
  // results. Enlarging one block shifts the base of those after it.
  EXPECT_EQ(kExtendedResultsBase, kResultLines);
  EXPECT_EQ(kFurtherResultsBase, kResultLines + kExtendedResults);
  // The political amounts take one entry per jurisdiction and end just before kExtEntry128, so a
  // further jurisdiction would run into that entry.
  EXPECT_EQ(kExtPoliticalByJurisdiction + kExtPoliticalJurisdictions, kExtEntry128);
}

// The start of a round marks nine entries not computed, thirty-one empty and the
// Manitoba share 100; every other named entry stays 0.
TEST(ResultRegistry, ResetReturnLinesMarksTheStartOfRoundEntries) {
  // These numbers are written out and not taken from the reset lists, so a change to a list must
  // be repeated here on purpose. The two sets share no number and neither holds 1563, so the order
  // of the tests in the loop does not matter.
  const std::set<int> notComputed = {12, 158, 443, 710, 718, 804, 1225, 1417, 1475, 1593};
  const std::set<int> empty = {10,  11,  15,  104, 116, 276,  278,  298,  322,  406,  408,  421,  455,  569,  634,
                               659, 733, 849, 1019, 1020, 1032, 1099, 1111, 1153, 1268, 1269, 1485, 1731, 1732, 1756, 1895};
  ResetPersonSlot(0);
  // ResetReturnLines takes no person and works on the selected one, so slot 0 has to be selected
  // first. The preceding slot reset clears amounts left by other tests.
  SelectPerson(0);
  ResetReturnLines();
  const PersonRecord& p = PersonSlots[0];
  for (int entry = 0; entry < kResultEntries; ++entry) {
    int64_t expected = 0;
    if (notComputed.count(entry)) expected = kNotComputed;
    if (empty.count(entry)) expected = kEmptyAmount;
    if (entry == 1563) expected = 100;
    // Stops at the first wrong entry; a shifted block would otherwise report a failure for nearly
    // every entry after it.
    ASSERT_EQ(p.results[entry], expected) << "entry " << entry;
  }
  EXPECT_EQ(kResManitobaSchoolTaxShare, 1563);
  // Compared as sets, so the order inside the lists is free and a repeated number would not show.
  std::set<int> listed(std::begin(kResetNotComputedEntries), std::end(kResetNotComputedEntries));
  EXPECT_EQ(listed, notComputed);
  listed = std::set<int>(std::begin(kResetEmptyEntries), std::end(kResetEmptyEntries));
  EXPECT_EQ(listed, empty);
  ResetPersonSlot(0);
}

}  // namespace
