#include "clientdata/reconcile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "clientdata/family.h"
#include "common/numtext.h"

namespace {

// Client-data variables the reconciliation reads or writes.
constexpr uint16_t kLastName = 102;
constexpr uint16_t kFirstName = 103;
constexpr uint16_t kSin = 107;
constexpr uint16_t kStreet = 1016;
constexpr uint16_t kCity = 1017;
constexpr uint16_t kProvince = 7001;
constexpr uint16_t kPostCode = 1019;
constexpr uint16_t kBusPartner = 12302;
constexpr uint16_t kOwnerShareOverride = 13626;
constexpr uint16_t kSpousePartnerShare = 14558;
constexpr uint16_t kPartnerFirstName = 13960;
constexpr uint16_t kPartnerStreet = 11029;
constexpr uint16_t kPartnerCity = 11030;
constexpr uint16_t kPartnerProvince = 11031;
constexpr uint16_t kPartnerPostCode = 11032;
constexpr uint16_t kPartnerSin = 11038;
constexpr int kActivitySection = 35;
constexpr const char* kPartnerGroup = "105";
constexpr int kMirrorChoice = 5;

int32_t TextInt(const char* text) { return text ? FieldToInt(text, static_cast<uint32_t>(std::strlen(text))) : 0; }
double TextNumber(const char* text) {
  return text ? FieldToDouble(text, static_cast<uint32_t>(std::strlen(text))) : 0.0;
}

char* Dup(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

void SetText(char*& slot, char* text) {
  std::free(slot);
  slot = text;
}

void FreeInfo(SpouseInfo& info) {
  for (char*& t : info.texts) SetText(t, nullptr);
}

// The stream of an entry and its length (without the terminating NUL).
bool EntryStream(const PersDBRec& entry, const unsigned char** data, const unsigned char** end) {
  if (!entry.stream || entry.streamSize == 0) return false;
  *data = reinterpret_cast<const unsigned char*>(entry.stream);
  *end = *data + (entry.streamSize - 1);
  return true;
}

void CollectInfo(const PersDBRec& entry, SpouseInfo& info) {
  const unsigned char *cursor, *end;
  if (!EntryStream(entry, &cursor, &end)) return;
  cRecItem item;
  while (item.Read(cursor, end)) {
    switch (item.Code()) {
      case kLastName: SetText(info.texts[SpouseInfo::kLastName], Dup(item.Value())); break;
      case kFirstName: SetText(info.texts[SpouseInfo::kFirstName], Dup(item.Value())); break;
      case kSin: SetText(info.texts[SpouseInfo::kSin], Dup(item.Value())); break;
      case kProvince: SetText(info.texts[SpouseInfo::kProvince], Dup(item.Value())); break;
      case kStreet: SetText(info.texts[SpouseInfo::kStreet], item.JoinedValue()); break;
      case kCity: SetText(info.texts[SpouseInfo::kCity], item.JoinedValue()); break;
      case kPostCode: SetText(info.texts[SpouseInfo::kPostCode], item.JoinedValue()); break;
      default: break;
    }
  }
}

void AppendItem(cRecList& list, uint16_t code, const char* value, const char* second = nullptr) {
  cRecItem item;
  item.SetCode(code);
  item.SetValue(value);
  item.SetSecond(second);
  list.Append(item);
}

// Rewrites spouse i's stream into own, and the activities it shares by
// choice 5 into mirrored (which goes to the other spouse).
void RewriteStream(const PersDBRec& entry, const SpouseInfo& self, const SpouseInfo& other, cRecBuf& own,
                   cRecBuf& mirrored) {
  const unsigned char *cursor, *end;
  if (!EntryStream(entry, &cursor, &end)) return;
  cRecItem item;
  while (item.Read(cursor, end)) {
    own.Append(item);
    if (item.Code() != kItemSectionStart || TextInt(item.Value()) != kActivitySection) continue;

    cRecList instance;
    instance.Append(item);
    int shareMark = -1, ownerMark = -1;
    double partnerShares = 0.0;
    bool ended = false;
    while (item.Read(cursor, end)) {
      if (item.Code() == kItemSectionEnd) {
        ended = true;
        break;
      }
      own.Append(item);
      instance.Append(item);
      if (item.Code() == kSpousePartnerShare) shareMark = instance.Mark();
      else if (item.Code() == kOwnerShareOverride) ownerMark = instance.Mark();
      else if (item.Code() == kBusPartner) partnerShares += TextNumber(item.Value());
    }
    if (!ended) break;  // a section cut off by the end of the stream: copied as it stands

    cRecItem* share = instance.Marked(shareMark);
    if (share) {
      cRecList partner;
      AddPartnerRecords(other, partner, share->Value() ? share->Value() : "");
      partner.EncodeAll(own);
    }
    own.Append(item);  // the 9999

    if (share && TextInt(share->Second()) == kMirrorChoice) {
      double shareValue = TextNumber(share->Value());
      double x;
      cRecItem* owner = instance.Marked(ownerMark);
      if (owner) {
        x = TextNumber(owner->Value());
        owner->SetValue(share->Value() ? share->Value() : "");
      } else {
        x = 100.0 - partnerShares - shareValue;
      }
      char text[64];
      std::snprintf(text, sizeof text, "%f", x);
      AddPartnerRecords(self, instance, text);
      std::snprintf(text, sizeof text, "%f", -x);
      share->SetValue(text);
      instance.Append(item);
      instance.EncodeAll(mirrored);
    }
  }
}

void ReplaceStream(PersDBRec& entry, const cRecBuf& own, const cRecBuf& received) {
  uint64_t length = static_cast<uint64_t>(own.Used()) + received.Used();
  if (length + 1 > UINT32_MAX) return;
  char* stream = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (!stream) return;  // the old stream stays
  if (own.Used()) std::memcpy(stream, own.Data(), own.Used());
  if (received.Used()) std::memcpy(stream + own.Used(), received.Data(), received.Used());
  stream[length] = 0;
  std::free(entry.stream);
  entry.stream = stream;
  entry.streamSize = static_cast<uint32_t>(length) + 1;
  entry.cursor = 0;
}

}  // namespace

void AddPartnerRecords(const SpouseInfo& info, cRecList& list, const char* share) {
  AppendItem(list, kBusPartner, share, info.texts[SpouseInfo::kLastName]);
  bool any = false;
  for (const char* t : info.texts) any = any || t != nullptr;
  if (!any) return;
  AppendItem(list, kItemGroupStart, kPartnerGroup);
  const struct {
    uint16_t code;
    int text;
  } kGroupItems[] = {{kPartnerFirstName, SpouseInfo::kFirstName}, {kPartnerStreet, SpouseInfo::kStreet},
                     {kPartnerCity, SpouseInfo::kCity},           {kPartnerProvince, SpouseInfo::kProvince},
                     {kPartnerPostCode, SpouseInfo::kPostCode},   {kPartnerSin, SpouseInfo::kSin}};
  for (const auto& g : kGroupItems)
    if (info.texts[g.text]) AppendItem(list, g.code, info.texts[g.text]);
  AppendItem(list, kItemGroupEnd, nullptr);
}

void MatchSpouseRecs() {
  PersDBRec& applicant = FamilyTable[0];
  PersDBRec& spouse = FamilyTable[1];
  const unsigned char *a, *b;
  if (!EntryStream(applicant, &a, &a) || !EntryStream(spouse, &b, &b)) return;

  SpouseInfo info[2] = {};
  CollectInfo(applicant, info[0]);
  CollectInfo(spouse, info[1]);
  if (!info[1].texts[SpouseInfo::kStreet]) {
    for (int t : {SpouseInfo::kStreet, SpouseInfo::kCity, SpouseInfo::kProvince, SpouseInfo::kPostCode})
      SetText(info[1].texts[t], Dup(info[0].texts[t]));
  }

  cRecBuf own[2], mirrored[2];
  for (int i = 0; i < 2; ++i) RewriteStream(FamilyTable[i], info[i], info[1 - i], own[i], mirrored[1 - i]);
  for (int i = 0; i < 2; ++i) {
    if (own[i].Used() || mirrored[i].Used()) ReplaceStream(FamilyTable[i], own[i], mirrored[i]);
  }
  FreeInfo(info[0]);
  FreeInfo(info[1]);
}
