#include "output/efile/envelope.h"

#include <cstring>
#include <string>

#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

// The receivers' identifiers and the versions of the standard each
// service takes.
constexpr char kFederalReceiver[] = "CCRAADRCPR     ";
constexpr char kQuebecReceiver[] = "0440-ITED-300  ";
constexpr char kFederalGroupReceiver[] = "GCRCNETFILE";
constexpr char kQuebecGroupReceiver[] = "PROVMRQ";
constexpr char kFederalInterchangeVersion[] = "00401";
constexpr char kQuebecInterchangeVersion[] = "00400";
constexpr char kGroupVersion[] = "004010";
constexpr char kQuebecControlNumber[] = "000000001";

// The federal authorization text of ISA02 by channel, and the one of the
// edition that replaces them all.
constexpr char kAuthorizationChannel3[] = "015C      ";
constexpr char kAuthorizationChannel5[] = "014C      ";
constexpr char kAuthorizationOther[] = "015B      ";
constexpr char kAuthorizationEdition51[] = "013C      ";
constexpr int16_t kEdition51 = -51;

constexpr char kTenBlanks[] = "          ";
constexpr size_t kIsaSenderWidth = 15;
constexpr size_t kFilerTextWidth = 10;
constexpr size_t kStationCodeLongest = 4;

// Listing page of the segments.
constexpr char kListingPage[] = "N28";
constexpr uint16_t kListingTitleField = 65001;
constexpr uint16_t kListingHeadingField = 100;
constexpr uint16_t kListingMarkupField = 99;
constexpr int32_t kListingMarkupFederal = 216;
constexpr int32_t kListingMarkupQuebec = 217;
constexpr uint16_t kListingGroup = 1000;

bool HasInterchange(bool quebec) {
  if (quebec) return FilingChannel == 2 || FilingChannel == 3 || FilingChannel == 5;
  return FilingChannel == 3 || FilingChannel == 5;
}

bool TrailerHasInterchange() { return FilingChannel == 3 || FilingChannel == 5; }

// The control number: the person's social insurance number as nine digits
// (empty when it is not valid) for the federal return, a fixed one for the
// Quebec return.
std::string ControlNumber(bool quebec) {
  if (quebec) return kQuebecControlNumber;
  char digits[kSinDigitsSize] = "";
  const char* sin = CurIdTexts ? CurIdTexts[kIdTextSin] : nullptr;
  if (!ValidateSin(sin, digits, sizeof digits)) return "";
  return digits;
}

const char* SenderId(bool quebec) { return quebec ? QuebecSenderId : FederalTransmitterId; }

// ISA06: the sender's identifier in its 15 characters, blank-padded or cut.
std::string IsaSender(bool quebec) {
  std::string id = SenderId(quebec);
  id.resize(kIsaSenderWidth, ' ');
  return id;
}

const char* Authorization() {
  if (EditionCode == kEdition51) return kAuthorizationEdition51;
  if (FilingChannel == 3) return kAuthorizationChannel3;
  if (FilingChannel == 5) return kAuthorizationChannel5;
  return kAuthorizationOther;
}

std::string RunDate(uint32_t layout) { return FormatDateText(RunDateText, layout); }

// The run time's digits: HHMM, or HHMMSS with seconds.
std::string RunTime(bool seconds) {
  const size_t wanted = seconds ? 6 : 4;
  std::string digits;
  for (size_t i = 0; i < sizeof RunTimeText && RunTimeText[i] && digits.size() < wanted; ++i)
    if (RunTimeText[i] != ':') digits.push_back(RunTimeText[i]);
  return digits;
}

const char* ChannelSuffix(bool quebec) {
  if (FilingChannel == 3 || FilingChannel == 5) return "  -  ~DQQ";
  if (quebec) return "";
  switch (FilingChannel) {
    case 1: return "  -  ~DQR";
    case 2: return "  -  ~DQS";
    case 4: return "  -  ~DQT";
    default: return "";
  }
}

void OpenListing(bool quebec) {
  BeginPage(kListingPage, static_cast<uint8_t>(quebec ? 1 : 0), 0);
  const char* reference = quebec ? "~DD5" : "~DD4";
  PutText(kListingTitleField, reference);
  PutText(kListingHeadingField, (std::string(reference) + ChannelSuffix(quebec)).c_str());
  PutMarkupNumber(kListingMarkupField, quebec ? kListingMarkupQuebec : kListingMarkupFederal);
  BeginGroup(kListingGroup);
}

}  // namespace

int32_t WriteEnvelopeHeader(int32_t quebecArg, int32_t nested) {
  if (nested != 0) return 1;
  const bool quebec = quebecArg != 0;
  // The stored transmission starts here (channels that store it bare).
  if (CheckOutputSlot(EfileOutputSlot, 0) == 0)
    OutputSlots[EfileOutputSlot].savedDataStart = OutputSlots[EfileOutputSlot].writePosition;

  SetOutputMode(kModePrint);
  if (ListX12Segments != 0) OpenListing(quebec);
  SetOutputMode(kModeX12);
  ResetX12Counters();
  ResetTransmissionBytes(quebec ? 1 : 0);

  if (HasInterchange(quebec)) {
    const std::string control = ControlNumber(quebec);
    const std::string sender = IsaSender(quebec);
    const std::string date6 = RunDate(kDateYyMmDd);
    const std::string time4 = RunTime(false);
    const char* test = TestTransmission == 'T' ? "T" : "P";
    ++EnvelopeSegmentCount;
    if (quebec) {
      WriteX12Segment(kSegISA, "00", kTenBlanks, "00", kTenBlanks, "ZZ", sender.c_str(), "ZZ", kQuebecReceiver,
                      date6.c_str(), time4.c_str(), "U", kQuebecInterchangeVersion, control.c_str(), "0", test, ":",
                      nullptr);
    } else {
      WriteX12Segment(kSegISA, "03", Authorization(), "00", kTenBlanks, "ZZ", sender.c_str(), "ZZ",
                      kFederalReceiver, date6.c_str(), time4.c_str(), "U", kFederalInterchangeVersion,
                      control.c_str(), "0", test, ":", nullptr);
    }
    const std::string date8 = RunDate(kDateYyyyMmDd);
    const std::string time = RunTime(quebec);
    WriteX12Segment(kSegGS, "TF", SenderId(quebec), quebec ? kQuebecGroupReceiver : kFederalGroupReceiver,
                    date8.c_str(), time.c_str(), control.c_str(), "X", kGroupVersion, nullptr);
    ++EnvelopeSegmentCount;
  }
  WriteX12Segment(kSegST, "813", "0001", nullptr);
  return 1;
}

int32_t WriteEnvelopeTrailer() {
  int32_t result = 1;
  if (X12StoreFailed != 0) {
    result = 0;
  } else if (!TrailerHasInterchange()) {
    // Records aimed just past the last body segment may still insert.
    EmitX12Segment(&X12SegmentCount, "", kEmitEditRecords);
    const std::string se = "SE*" + std::to_string(X12SegmentCount + 1) + "*0001";
    EmitX12Segment(&X12SegmentCount, se.c_str(), kEmitStore);
  } else {
    // SE counts ST to SE: every segment stored but ISA and GS, and itself.
    const std::string control = ControlNumber(ReturnJurisdiction == 1);
    const std::string count = std::to_string(static_cast<int64_t>(X12SegmentCount) - 1);
    WriteX12Segment(kSegSE, count.c_str(), "0001", nullptr);
    ++EnvelopeSegmentCount;
    WriteX12Segment(kSegGE, "1", control.c_str(), nullptr);
    ++EnvelopeSegmentCount;
    WriteX12Segment(kSegIEA, "1", control.c_str(), nullptr);
    EnvelopeSegmentCount += 2;
  }
  if (X12StoreFailed != 0) result = 0;
  if (ListX12Segments != 0) {
    SetOutputMode(kModePrint);
    EndGroup(kListingGroup);
  }
  SetOutputMode(kModeX12);
  return result;
}

int32_t WriteFilerReferences() {
  WriteX12Segment(kSegREF, "BT", BatchIdSetting, nullptr);
  // Ten characters: the station code at the left, the filer number at the
  // right, "0" between.  A filer number longer than the room left keeps its
  // rightmost characters; the station code always keeps its place.
  char filer[kFilerTextWidth + 1];
  std::memset(filer, '0', kFilerTextWidth);
  filer[kFilerTextWidth] = 0;
  const size_t station = strnlen(StationCode, kStationCodeLongest);
  std::memcpy(filer, StationCode, station);
  const size_t room = kFilerTextWidth - station;
  const size_t number = strnlen(FilerNumberText, sizeof FilerNumberText);
  const size_t kept = number < room ? number : room;
  std::memcpy(filer + kFilerTextWidth - kept, FilerNumberText + number - kept, kept);
  return WriteX12Segment(kSegREF, "FN", filer, nullptr);
}
