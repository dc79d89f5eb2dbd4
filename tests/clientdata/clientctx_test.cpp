// The client context and statement set of a person slot.
#include <gtest/gtest.h>

#include "output/valuelist.h"

#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "person/personslots.h"

namespace {

// Gives slot 0 a record whose document is a tiny stream, and sets the globals a new context takes
// its values from. Slot 1 stays without a context and serves as the other person.
class ClientCtxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    // These globals reach the contexts the tests make: plan 3 and year 2005 are copied at
    // creation, and the run date is the date text used when the sign date does not qualify.
    PlanNumber = 3;
    TaxYear = 2005;
    std::strcpy(RunDateText, "01-03-2006");
    entry_.document = &document_;
    ::PersonSlots[0].pPersDBRec = &entry_;
  }
  void TearDown() override {
    // The slots are reset while entry_ and document_ still exist, since slot 0 points at them
    // until then.
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    SelectPerson(0);
    PlanNumber = 0;
  }

  // One item: the bytes 66 00 are code 102, low byte first, followed by its text. The literal is
  // split because a, b and c are hex digits and would otherwise be read as part of the \x00
  // escape. The array's spare bytes are zero, so a NUL follows the five bytes given to the
  // document.
  const char stream_[8] = "\x66\x00" "abc";
  // Declared after stream_, because members are initialised in this order and the document is
  // built on those bytes.
  cClientDoc document_{stream_, 5};
  PersDBRec entry_{};
};

TEST_F(ClientCtxTest, MakeFillsBothObjectsFromThePersonAndFreeReleasesThem) {
  PersonRecord& p = ::PersonSlots[0];
  cClientCtx* ctx = MakePersonContexts(&p);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(p.clientCtx, ctx);
  // Both fields hold the same object, so a release has to clear both while freeing it once.
  EXPECT_EQ(p.clientCtxCopy, ctx);
  EXPECT_EQ(ctx->document, &document_);
  EXPECT_EQ(ctx->plan, 3u);
  EXPECT_EQ(ctx->taxYear, 2005u);
  EXPECT_EQ(ctx->writerSlot, &ctx->recordWriter);
  for (int32_t* table : ctx->counters) EXPECT_EQ(table, nullptr) << "no counters before the first binding";
  EXPECT_TRUE(ctx->date.IsValid()) << "today";
  ASSERT_NE(p.statementSet, nullptr);
  EXPECT_EQ(p.statementSet->ownerArea, p.statementOwnerArea);
  EXPECT_EQ(p.statementSet->context, ctx);
  EXPECT_STREQ(p.statementSet->lastRentalId, "");

  // Made again for the next round: the first pair is released, not lost.
  cClientCtx* again = MakePersonContexts(&p);
  // Only the stored pointer is checked. The new context may get the address of the released one,
  // so a test that the two differ would prove nothing.
  EXPECT_EQ(p.clientCtx, again);
  FreePersonContexts(&p);
  EXPECT_EQ(p.clientCtx, nullptr);
  EXPECT_EQ(p.clientCtxCopy, nullptr);
  EXPECT_EQ(p.statementSet, nullptr);
  FreePersonContexts(&p);  // nothing left: nothing happens
}

TEST_F(ClientCtxTest, SelectingAPersonBindsItsIdentity) {
  PersonRecord& p = ::PersonSlots[0];
  PersonRecord& other = ::PersonSlots[1];
  MakePersonContexts(&p);
  std::strcpy(p.displayNames[kDisplayNameLastFirst], "Tremblay, Marc");
  p.IdNumbers[kIdValueProvResidence] = 6;
  p.ResidencyFlags = 0x05;
  p.bankruptcyStatus = 7;
  std::strcpy(p.bankruptDateText, "15-03-2005");
  p.status = 2;
  other.IdTexts[kIdTextSin] = "046 454 286";
  const struct {
    uint32_t quebecReturn;
    uint8_t expected;
  } quebec[] = {{1, 1}, {0, 0}, {2, 0}};
  for (const auto& q : quebec) {
    p.QuebecReturn = q.quebecReturn;
    // Going to slot 1 and back makes each pass bind slot 0 afresh, with the changed QuebecReturn.
    SelectPerson(1);
    SelectPerson(0);
    const cClientCtx& ctx = *p.clientCtx;
    EXPECT_EQ(ctx.quebecReturn, q.expected) << q.quebecReturn;
    EXPECT_EQ(ctx.displayName, p.displayNames[kDisplayNameLastFirst]);
    EXPECT_EQ(ctx.keyArea, p.keyArea);
    EXPECT_EQ(ctx.province, 6u);
    // The bit keeps its place value: 0x05 holds bits 1 and 4, and the context gets 4, not 1.
    EXPECT_EQ(ctx.residencyBit, 4);
    EXPECT_STREQ(ctx.otherSin, "046 454 286");
    EXPECT_EQ(ctx.bankruptcyStatus, 7u);
    EXPECT_EQ(ctx.date.day, 15);
    EXPECT_EQ(ctx.date.month, 3);
    EXPECT_EQ(ctx.date.year, 2005);
    EXPECT_EQ(ctx.statusChanged, 1);
    EXPECT_EQ(ctx.secondStatus, 7u);  // the bankruptcy value again
    EXPECT_EQ(ctx.counters[0], p.ErrorCounters);
    EXPECT_EQ(ctx.counters[6], p.EfileReasons[1]);
  }
  // A slot without a context is left alone.
  SelectPerson(1);
  EXPECT_EQ(other.clientCtx, nullptr);
}

// A later binding takes every change of the record; an empty bankruptcy
// date keeps the date the context holds, and every table gets its size.
TEST_F(ClientCtxTest, BindingAgainTakesTheRecordAsItIsNow) {
  PersonRecord& p = ::PersonSlots[0];
  PersonRecord& other = ::PersonSlots[1];
  cClientCtx* ctx = MakePersonContexts(&p);
  std::strcpy(p.bankruptDateText, "15-03-2005");
  // The first binding puts 15-03-2005 into the context. The text is emptied before the second one,
  // so the date found afterwards can only be the one kept.
  BindPersonContext(&p, &other);
  p.bankruptDateText[0] = 0;
  p.bankruptcyStatus = 2;
  p.status = 2;
  p.QuebecReturn = 1;
  p.ResidencyFlags = 0x04;
  p.IdNumbers[kIdValueProvResidence] = 9;
  other.IdTexts[kIdTextSin] = "527 000 145";
  BindPersonContext(&p, &other);
  EXPECT_EQ(ctx->date.day, 15);
  EXPECT_EQ(ctx->date.month, 3);
  EXPECT_EQ(ctx->date.year, 2005);
  EXPECT_EQ(ctx->bankruptcyStatus, 2u);
  EXPECT_EQ(ctx->secondStatus, 2u);
  EXPECT_EQ(ctx->statusChanged, 1);
  EXPECT_EQ(ctx->quebecReturn, 1);
  EXPECT_EQ(ctx->residencyBit, 4);
  EXPECT_EQ(ctx->province, 9u);
  EXPECT_STREQ(ctx->otherSin, "527 000 145");
  // Without another person the pointer must become null; otherwise it would go on showing the SIN
  // text of the person bound before.
  BindPersonContext(&p, nullptr);
  EXPECT_EQ(ctx->otherSin, nullptr);
  // The order is the table numbering AddCount uses: 0 is ErrorCounters, and the two rows of
  // EfileReasons are tables 5 and 6.
  int32_t* const tables[kContextCounterTables] = {
      p.ErrorCounters,  p.WarningCounters, p.NoteCounters,  p.OptimizationCounters,
      p.SituationFlags, p.EfileReasons[0], p.EfileReasons[1],
  };
  for (int t = 0; t < kContextCounterTables; ++t) {
    EXPECT_EQ(ctx->counters[t], tables[t]) << t;
    EXPECT_EQ(ctx->counterSizes[t], kCounterTableSizes[t]) << t;
  }
}

// A context keeps the counter tables of the person it was bound to between
// selections; tables bound through BindCounters in between, or a person
// other than the last one bound, are replaced by the person's own tables at
// the next binding.
TEST_F(ClientCtxTest, CounterTablesFollowThePersonAfterOtherBindings) {
  PersonRecord& p = ::PersonSlots[0];
  PersonRecord& other = ::PersonSlots[1];
  cClientCtx* ctx = MakePersonContexts(&p);
  // Compares pointers, not contents, so it tells the two records apart even while all their
  // counters are zero.
  auto expectBoundTo = [&](PersonRecord& person, const char* step) {
    int32_t* const tables[kContextCounterTables] = {
        person.ErrorCounters,  person.WarningCounters, person.NoteCounters,  person.OptimizationCounters,
        person.SituationFlags, person.EfileReasons[0], person.EfileReasons[1],
    };
    for (int t = 0; t < kContextCounterTables; ++t) {
      EXPECT_EQ(ctx->counters[t], tables[t]) << step << ' ' << t;
      EXPECT_EQ(ctx->counterSizes[t], kCounterTableSizes[t]) << step << ' ' << t;
    }
  };
  BindPersonContext(&p, &other);
  // The second binding changes nothing in the record, and the tables must still be there with
  // their sizes.
  BindPersonContext(&p, &other);
  expectBoundTo(p, "bound twice");

  int32_t spare[kContextCounterTables][200] = {};
  // Table 1 is null on purpose: BindCounters must give it size 0, and the next binding must bring
  // back both its pointer and its size.
  int32_t* const foreign[kContextCounterTables] = {spare[0], nullptr, spare[2], spare[3], spare[4], spare[5], spare[6]};
  ctx->BindCounters(foreign);
  EXPECT_EQ(ctx->counterSizes[1], 0);
  BindPersonContext(&p, &other);
  expectBoundTo(p, "after BindCounters");
  // Counts in table 1, the one that was null, to show that the restored table is usable and
  // belongs to the person's own record.
  ctx->AddCount(1, 5);
  EXPECT_EQ(p.WarningCounters[5], 1);

  // The same context handed to the other slot's record (as a copied record
  // would hold it) takes that record's tables.
  other.clientCtx = ctx;
  BindPersonContext(&other, &p);
  expectBoundTo(other, "other record");
  // Taken out again so that only slot 0 holds the context when TearDown resets both slots.
  other.clientCtx = nullptr;
  BindPersonContext(&p, &other);
  expectBoundTo(p, "back to the person");
}

TEST_F(ClientCtxTest, TheDateTextIsTheSignDateOnlyWhenItHasTenCharacters) {
  PersonRecord& p = ::PersonSlots[0];
  MakePersonContexts(&p);
  const struct {
    const char* signDate;
    const char* expected;
  } cases[] = {{"30-04-2006", "30-04-2006"}, {"3-04-2006", "01-03-2006"}, {"", "01-03-2006"},
               {"30-04-2006 ", "01-03-2006"}};
  for (const auto& c : cases) {
    p.IdTexts[kIdTextSignDate] = c.signDate;
    BindPersonContext(&p, &::PersonSlots[1]);
    EXPECT_STREQ(p.clientCtx->dateText, c.expected) << '"' << c.signDate << '"';
  }
}

TEST_F(ClientCtxTest, AddCountRaisesOnlyABoundCounterInsideItsTable) {
  PersonRecord& p = ::PersonSlots[0];
  cClientCtx* ctx = MakePersonContexts(&p);
  // The tables are still null here, so the call must return without writing.
  ctx->AddCount(0, 3);  // not bound yet
  EXPECT_EQ(p.ErrorCounters[3], 0);
  BindPersonContext(&p, &::PersonSlots[1]);
  const struct {
    int32_t table, entry;
  } calls[] = {{0, 3}, {0, 3}, {6, 166}, {4, 72}, {7, 0}, {-1, 0}, {0, 65}, {1, -1}, {2, 34}};
  for (const auto& c : calls) ctx->AddCount(c.table, c.entry);
  EXPECT_EQ(p.ErrorCounters[3], 2);
  EXPECT_EQ(p.EfileReasons[1][166], 1);
  EXPECT_EQ(p.SituationFlags[72], 1);
  // Nothing else moved: the tables lie one after the other in the record.
  int64_t total = 0;
  for (int32_t v : p.ErrorCounters) total += v;
  for (int32_t v : p.WarningCounters) total += v;
  for (int32_t v : p.NoteCounters) total += v;
  for (int32_t v : p.OptimizationCounters) total += v;
  for (int32_t v : p.SituationFlags) total += v;
  for (const auto& row : p.EfileReasons)
    for (int32_t v : row) total += v;
  // A stray write such as entry 65 of table 0 would land in a neighbouring table and raise this
  // sum above the four valid calls.
  EXPECT_EQ(total, 4);
}

TEST_F(ClientCtxTest, QuebecModeIsPassedToTheDocument) {
  cClientCtx* ctx = MakePersonContexts(&::PersonSlots[0]);
  // The result is the mode the document was in before the call, so the first switch gives false
  // and switching back gives true.
  EXPECT_FALSE(ctx->SetQuebecMode(1));
  EXPECT_EQ(ctx->quebecMode, 1u);
  EXPECT_TRUE(ctx->SetQuebecMode(0)) << "the document was in Quebec mode";
  EXPECT_EQ(ctx->quebecMode, 0u);
  // With no document to ask, the result is false, but the context still records the mode for
  // itself.
  cClientCtx without(0, 2005, nullptr);
  EXPECT_FALSE(without.SetQuebecMode(1));
  EXPECT_EQ(without.quebecMode, 1u);
  // Writers are kept only when one is given.
  without.SetRecordWriter(nullptr);
  without.SetX12Writer(nullptr);
  EXPECT_EQ(without.recordWriter, nullptr);
  EXPECT_EQ(without.x12Writer, nullptr);
}

TEST_F(ClientCtxTest, ValueListsAreMadeOnceOnFirstUse) {
  PlanNumber = 0;
  cClientCtx* ctx = MakePersonContexts(&::PersonSlots[0]);
  ASSERT_NE(ctx, nullptr);
  cValueList* first = ctx->GetValueList1();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ctx->GetValueList1(), first) << "two calls give the same list";
  // The two lists are separate objects, so records added to one do not end up in the other.
  EXPECT_NE(ctx->GetValueList2(), first);
  EXPECT_EQ(first->AddRecord(12002, "abc"), 6);
  FreePersonContexts(&::PersonSlots[0]);  // the lists go with the context
  EXPECT_EQ(::PersonSlots[0].clientCtx, nullptr);
}

}  // namespace
