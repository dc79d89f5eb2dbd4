// The details of a business investment loss: for each capital property
// record of a loss kind that carries ABIL-Details groups, a page ("S56" on
// the federal return, "A86" on the Quebec return) with the corporation,
// its partners and administrators, the relation of the holder, the
// measures taken and the endorsement.
#include <algorithm>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "investments/capgainpages.h"
#include "investments/capgainpages_rows.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

using namespace capgainpages;

namespace {

constexpr uint16_t kVarAbilDetails = 14247;  // ABIL-Details: the kind of each detail group
constexpr uint16_t kVarCorpName = 14248;     // Corp-Name.a
constexpr uint16_t kVarEndDate = 14249;      // End-Date.a
constexpr uint16_t kVarRegNumber = 14250;    // Reg-Number.a
constexpr uint16_t kVarActivities = 14251;   // Activities.a
constexpr uint16_t kVarEmployees = 14252;    // Employe#.a
constexpr uint16_t kVarPartners = 14253;     // Partners.a
constexpr uint16_t kVarAdministrators = 14254;  // Administr.a
constexpr uint16_t kVarMeasures = 14255;     // Measures.a
constexpr uint16_t kVarEndorse = 14256;      // Endorse.a
constexpr uint16_t kVarRelated = 14257;      // Related.a
constexpr uint16_t kVarRelation = 14258;     // Relation.a

// Kinds of detail group.
constexpr int32_t kDetailCorporation = 1;
constexpr int32_t kDetailRelation = 2;
constexpr int32_t kDetailMeasures = 3;
constexpr int32_t kDetailEndorsement = 4;
constexpr int32_t kDetailKinds = 4;
// Related.a: the holder is related to the corporation.
constexpr int32_t kRelated = 1;
// Endorse.a of an endorsement given.
constexpr int32_t kEndorsed = 1;

constexpr int32_t kKindBusinessInvLoss = 8;
constexpr int32_t kKindBusinessInvLossOther = 22;

// The relation text of an endorsement group: 63 characters at most.
constexpr size_t kRelationBufferSize = 64;

// The working state of one record.
struct RecordState {
  bool hasDetails = false;
  bool kind[kDetailKinds + 1] = {};
  bool endorsed = false;
  bool endorsedOther = false;
  char relation[kRelationBufferSize] = {};
};

// Reads field of the marked group into CurrentField; false when absent.
bool GroupField(int32_t person, uint16_t code) { return GetField(person, code, kFieldRestart | kFieldInGroup) != 0; }

// The whole text of the item read last (blanks included): it runs in the
// stream to the NUL that ends the item.
const char* FieldText() { return CurrentField.value ? CurrentField.value : ""; }

// Every text of the repeated field of the marked group under one field.
void PutGroupTexts(int32_t person, uint16_t code, uint16_t field) {
  for (int32_t mode = kFieldRestart | kFieldInGroup; GetField(person, code, mode) != 0; mode = kFieldInGroup)
    PutText(field, FieldText());
}

void PutGroupText(int32_t person, uint16_t code, uint16_t field) {
  if (GroupField(person, code)) PutText(field, FieldText());
}

// The relation text of the marked group when the holder is related.
void PutRelatedText(int32_t person, uint16_t field) {
  if (!GroupField(person, kVarRelated) || CurrentField.integer != kRelated) return;
  PutGroupText(person, kVarRelation, field);
}

// The measures taken are kept with the record but have no place on the
// page: the value is handed to a writer that writes nothing.
void PutMeasuresTaken(uint16_t /*field*/, int32_t /*measures*/) {}

void PutEndorsement(const RecordState& s) {
  BeginGroup(1450);
  if (s.endorsed)
    PutMark(140);
  else if (s.endorsedOther)
    PutMark(141);
  PutText(142, s.relation);
  EndGroup(1450);
}

// Walks the ABIL-Details values of the loaded record, each with its group
// marked: visit(value).
template <typename Visit>
void EachDetail(int32_t person, Visit visit) {
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarAbilDetails, mode) != 0;
       mode = kFieldInSection) {
    const int32_t value = CurrentField.integer;
    MarkGroup(person);
    visit(value);
  }
}

void WriteRecordDetails(int32_t person, const char* pageCode) {
  RecordState s;
  const int64_t loss =
      Amount(kAmountCostBase) + Amount(kAmountStockOption) + Amount(kAmountExpenses) - Amount(kAmountProceeds);
  const bool amountsGiven = HasAmount(kAmountCostBase) || HasAmount(kAmountStockOption) ||
                            HasAmount(kAmountExpenses) || HasAmount(kAmountProceeds);
  const char* description = Text(kTextDescription);

  // First walk: which kinds of detail the record has, and the endorsement.
  EachDetail(person, [&](int32_t value) {
    if (!s.hasDetails) {
      s.hasDetails = true;
      BeginPage(pageCode, 0, 0);
      BeginGroup(1000);
      if (amountsGiven) {
        PutText(100, description);
        PutAmount(101, loss);
      }
      EndGroup(1000);
    }
    if (value < kDetailCorporation || value > kDetailKinds) return;
    s.kind[value] = true;
    if (value != kDetailEndorsement) return;
    if (GroupField(person, kVarEndorse)) {
      if (CurrentField.integer == kEndorsed)
        s.endorsed = true;
      else
        s.endorsedOther = true;
    }
    if (GroupField(person, kVarRelated) && GroupField(person, kVarRelation)) {
      const size_t length = std::min<size_t>(CurrentField.valueTextLength, kRelationBufferSize - 1);
      std::memcpy(s.relation, FieldText(), length);
      s.relation[length] = 0;
    }
  });
  if (!s.hasDetails) return;

  // Second walk: one set of groups per value.
  EachDetail(person, [&](int32_t value) {
    switch (value) {
      case kDetailCorporation:
        BeginGroup(1050);
        PutGroupText(person, kVarCorpName, 110);
        PutGroupText(person, kVarEndDate, 111);
        PutGroupText(person, kVarRegNumber, 112);
        PutGroupText(person, kVarActivities, 113);
        if (GroupField(person, kVarEmployees)) PutSmallNumberAlways(114, CurrentField.integer);
        PutGroupTexts(person, kVarPartners, 115);
        EndGroup(1050);
        BeginGroup(1100);
        PutGroupTexts(person, kVarAdministrators, 116);
        EndGroup(1100);
        PutEmptyGroup(1200);
        break;
      case kDetailRelation:
        BeginGroup(1300);
        PutRelatedText(person, 120);
        EndGroup(1300);
        break;
      case kDetailMeasures:
        BeginGroup(1350);
        if (GroupField(person, kVarMeasures)) PutMeasuresTaken(130, CurrentField.integer);
        EndGroup(1350);
        BeginGroup(1400);
        PutRelatedText(person, 131);
        EndGroup(1400);
        PutEndorsement(s);
        break;
      case kDetailEndorsement:
        if (s.kind[kDetailMeasures]) break;
        PutEmptyGroup(1350);
        PutEmptyGroup(1400);
        PutEndorsement(s);
        break;
      default:
        break;
    }
  });

  // The groups of the kinds the record lacks, empty: the page always holds
  // every group.
  if (!s.kind[kDetailCorporation]) {
    PutEmptyGroup(1050);
    PutEmptyGroup(1100);
    PutEmptyGroup(1200);
  }
  if (!s.kind[kDetailRelation]) PutEmptyGroup(1300);
  if (!s.kind[kDetailMeasures] && !s.kind[kDetailEndorsement]) {
    PutEmptyGroup(1350);
    PutEmptyGroup(1400);
    PutEmptyGroup(1450);
  }
}

}  // namespace

void WriteABILDetails(int32_t jurisdiction) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const char* pageCode = jurisdiction == 0 ? "S56" : "A86";
  SectionCtxGuard keep;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionCapitalProperty, mode); mode = kSectionNext) {
    const int32_t kind = Integer(kIntegerKind);
    if (kind != kKindBusinessInvLoss && kind != kKindBusinessInvLossOther) continue;
    WriteRecordDetails(person, pageCode);
  }
}
