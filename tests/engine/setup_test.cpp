// The setup stream read in-process: offsets, fixed values, identifiers,
// texts that must end, short streams, test mode.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "clientdata/flataccess.h"
#include "common/enginefile.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "engine/setup.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

namespace {

// The engine keeps its setup in global variables, so the fixture puts back the ones the tests
// depend on and gives each test its own store folder and log. A test builds a block with Base,
// changes the fields it checks, passes it to Load and then compares the globals.
class SetupTest : public ::testing::Test {
 protected:
  // Globals outlast a test, so the run mode, the open engine files and the identifier settings are
  // set again here. The identifier texts differ from those the tests put in the stream, which
  // shows where a value came from.
  void SetUp() override {
    RunMode = 0;
    ResetEngineFilesForTesting();
    std::memset(TransmitterIdSetting, 0, sizeof TransmitterIdSetting);
    std::strcpy(TransmitterIdSetting, "SETTX");
    std::strcpy(FederalChannel5IdSetting, "7654321");
    std::strcpy(QuebecMode5IdSetting, "QID55");
    std::strcpy(QuebecMode5SenderSetting, "QSN55");
  }
  // The library is closed while its folder still exists, because store_ is only destroyed after
  // TearDown. The descriptor is closed here because the fixture opened it.
  void TearDown() override {
    CloseFlatData();
    ResetEngineFilesForTesting();
    if (fd_ >= 0) close(fd_);
  }

  setupblock::Builder Base() { return testsupport::ServerSetup(store_.path()); }

  // Writes the block as the setup file, opens it as the setup stream (once)
  // and reads it.
  int32_t Load(const setupblock::Builder& b) {
    // Every call writes to the same path, and the descriptor opened by the first call stays in
    // use. A later call in the same test therefore makes the engine read the new contents through
    // the old handle.
    std::string path = store_.File("setup.bin");
    EXPECT_TRUE(b.WriteFile(path));
    if (fd_ < 0) {
      fd_ = open(path.c_str(), O_RDONLY);
      std::string text = std::to_string(fd_);
      // The setup file is opened from the decimal text of a descriptor number, not from a path.
      // The length is passed separately.
      EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileOpen, 0, text.data(), static_cast<uint32_t>(text.size())), 0);
    }
    return ReadSetup();
  }

  testsupport::EventLogSandbox log_;
  testsupport::TempDir store_;
  // -1 means the stream is not open yet. GoogleTest builds a new fixture for each test, so each
  // test opens its own.
  int fd_ = -1;
};

TEST_F(SetupTest, SettingsLandFromTheirOffsets) {
  auto b = Base();
  b.Set("LayoutCode", "7");
  b.Set("EditionCode", "-52");
  b.Set("EfileChannel", "1");
  b.Set("StationCode", "AB12");
  b.Set("VersionNumber", "1003");
  b.Set("TestTransmission", "T");
  b.Set("SetupFlags", "64");
  b.Set("EngineLanguage", "F");
  b.Set("TaxYear", "2004");
  b.Set("FederalInfoText", std::string(41, 'i'));
  b.Set("FederalTransmitterId", "FT001");
  b.Set("SecondFederalId", "SF002");
  b.Set("ThirdFederalId", "TF000003");
  b.Set("QuebecSenderId", "QS004");
  b.Set("SecondQuebecId", "SQ005");
  b.Set("DefaultFederalFiling", "1");
  b.Set("DefaultQuebecFiling", "2");
  b.Set("FederalEfileSetUp", "1");
  b.Set("QuebecEfileSetUp", "1");
  b.Set("FilerNumberText", "00123");
  // 305419896 is 0x12345678. Its four bytes all differ, so a wrong offset or byte order would
  // change the value checked in init.setupWord.
  b.Set("InitWord", "305419896");
  b.SetBytes(5204, "opaque");
  EXPECT_EQ(Load(b), 0);
  EXPECT_EQ(LayoutCode, 7);
  EXPECT_EQ(EditionCode, -52);
  EXPECT_EQ(EfileChannel, 1);
  // The Quebec mode is not set in the block: it follows from the channel, as the table in
  // ChannelsTakeTheIdentifierSettings shows.
  EXPECT_EQ(QuebecEfileMode, 1);
  EXPECT_STREQ(StationCode, "AB12");
  EXPECT_EQ(VersionNumber, 1003);
  EXPECT_EQ(TestTransmission, 'T');
  EXPECT_EQ(SetupFlags, 64);
  EXPECT_EQ(EngineLanguage, 'F');
  EXPECT_EQ(TaxYear, 2004);
  EXPECT_EQ(ParameterYear, 2004);
  EXPECT_EQ(std::string(FederalInfoText), std::string(41, 'i'));
  EXPECT_STREQ(FederalTransmitterId, "FT001");
  EXPECT_STREQ(SecondFederalId, "SF002");
  EXPECT_STREQ(ThirdFederalId, "TF000003");
  EXPECT_STREQ(QuebecSenderId, "QS004");
  EXPECT_STREQ(SecondQuebecId, "SQ005");
  EXPECT_EQ(DefaultFederalFiling, 1);
  EXPECT_EQ(DefaultQuebecFiling, 2);
  EXPECT_EQ(FederalEfileSetUp, 1);
  EXPECT_EQ(QuebecEfileSetUp, 1);
  EXPECT_STREQ(FilerNumberText, "00123");
  EXPECT_EQ(std::string(LibraryDirectory), store_.path());
  EXPECT_EQ(std::string(LogDirectory), store_.path());
  EXPECT_STREQ(FixedDateText, "03/04/2006");
  EXPECT_EQ(TitlesValueByte, 1);
  EXPECT_EQ(TitlesValueChar, '2');

  // The library was opened with what the stream says.
  EXPECT_TRUE(FlatDataReady());
  RYLFLAT_Init_t init;
  MakeFlatDataInit(&init);
  EXPECT_EQ(init.recordSize, 1576u);
  // The stream gives the language as the letter F, while the library receives it as the number 2.
  EXPECT_EQ(init.language, 2u);
  EXPECT_EQ(init.one, 1u);
  EXPECT_EQ(init.taxYear, 2004u);
  EXPECT_EQ(init.zero, 0u);
  EXPECT_EQ(init.setupWord, 305419896u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(init.setupBytes), 6), "opaque");
  EXPECT_EQ(std::string(init.libraryDirectory), store_.path());
  EXPECT_EQ(std::string(init.logDirectory), store_.path());
  EXPECT_TRUE(log_.Lines().empty());
}

// A text without a positive leading number gives way to the default. An accepted text is kept
// character for character: 00123 keeps its zeros, and " 12x" keeps its blank and its letter
// because it still starts with 12.
TEST_F(SetupTest, TheFilerNumberDefaultsTo33333) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "33333"},   {"0", "33333"},     {"   ", "33333"}, {"-4", "33333"},
      {"abc", "33333"}, {"00123", "00123"}, {"7", "7"},       {" 12x", " 12x"},
  };
  for (const auto& c : cases) {
    auto b = Base();
    b.Set("FilerNumberText", c.first);
    Load(b);
    EXPECT_STREQ(FilerNumberText, c.second) << "'" << c.first << "'";
  }
}

// Channels 1 and 4 keep all the stream's identifiers. Channel 2 replaces the transmitter and both
// Quebec identifiers, channel 3 the first two federal ones, and channel 5 all five. Quebec mode 5
// goes with channels 2 and 5, the ones that take the Quebec settings.
TEST_F(SetupTest, ChannelsTakeTheIdentifierSettings) {
  struct Case {
    int channel;
    int32_t quebecMode;
    const char* transmitter;
    const char* second;
    const char* third;
    const char* quebecSender;
    const char* secondQuebec;
  } cases[] = {
      {1, 1, "FT001", "SF002", "TF000003", "QS004", "SQ005"},
      {2, 5, "SETTX", "SF002", "TF000003", "QSN55", "QID55"},
      {3, 1, "SETTX", "SETTX", "TF000003", "QS004", "SQ005"},
      {4, 1, "FT001", "SF002", "TF000003", "QS004", "SQ005"},
      {5, 5, "SETTX", "SETTX", "7654321", "QSN55", "QID55"},
  };
  for (const auto& c : cases) {
    auto b = Base();
    b.Set("EfileChannel", std::to_string(c.channel));
    b.Set("FederalTransmitterId", "FT001");
    b.Set("SecondFederalId", "SF002");
    b.Set("ThirdFederalId", "TF000003");
    b.Set("QuebecSenderId", "QS004");
    b.Set("SecondQuebecId", "SQ005");
    Load(b);
    EXPECT_EQ(QuebecEfileMode, c.quebecMode) << c.channel;
    EXPECT_STREQ(FederalTransmitterId, c.transmitter) << c.channel;
    EXPECT_STREQ(SecondFederalId, c.second) << c.channel;
    EXPECT_STREQ(ThirdFederalId, c.third) << c.channel;
    EXPECT_STREQ(QuebecSenderId, c.quebecSender) << c.channel;
    EXPECT_STREQ(SecondQuebecId, c.secondQuebec) << c.channel;
  }
}

TEST_F(SetupTest, OptionsAreParsedAndElevenOfThemFixed) {
  auto b = Base();
  // Positions:        0123456789012345678901234567890123
  b.Set("SetupOptionArea", "79999999994563----9999427OPTIONTEXTX");
  Load(b);
  // Options 4 and 13 to 17 come from the area: 7 from position 0, then 4, 5 and 6 from positions
  // 10 to 12, 42 from positions 22 and 23, and 3 from position 13. The other eleven are fixed; a 9
  // among them would mean the stream had been used. The text is the ten characters from position
  // 24, so the final TX is cut off.
  const int32_t expected[17] = {3, 1, 2, 7, 3, 2, 1, 0, 1, 3, 1, 1, 4, 5, 6, 42, 3};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(SetupOptions[i], expected[i]) << "option " << i + 1;
  EXPECT_STREQ(SetupOptionText, "7OPTIONTEX");

  // A width-2 option whose second character is not a digit, one that does
  // not start with a digit, and a short option text.
  b.Set("SetupOptionArea", std::string("x999999999x9x9----99991-AB\0", 27));
  Load(b);
  EXPECT_EQ(SetupOptions[3], 0);
  EXPECT_EQ(SetupOptions[12], 0);
  EXPECT_EQ(SetupOptions[14], 0);
  EXPECT_EQ(SetupOptions[15], 1);
  EXPECT_STREQ(SetupOptionText, "AB");
}

// Each text fills its field with no NUL in the stream, so the terminator has to come from the
// reader. The log folder has 257 bytes but only 256 characters remain, as the last byte gives way
// to the terminator.
TEST_F(SetupTest, TextsAreAlwaysTerminated) {
  auto b = Base();
  b.Set("StationCode", "WXYZ");
  b.Set("FilerNumberText", std::string(50, '9'));
  b.Set("FederalTransmitterId", "123456");
  b.Set("ThirdFederalId", "12345678");
  b.SetBytes(2847, std::string(257, 'L'));  // the log folder without its NUL
  b.Set("SetupOptionArea", std::string(34, '5'));
  Load(b);
  EXPECT_STREQ(StationCode, "WXYZ");
  EXPECT_EQ(std::strlen(FilerNumberText), 50u);
  EXPECT_STREQ(FederalTransmitterId, "123456");
  EXPECT_STREQ(ThirdFederalId, "12345678");
  EXPECT_EQ(std::strlen(LogDirectory), 256u);
  EXPECT_EQ(std::strlen(SetupOptionText), 10u);
}

TEST_F(SetupTest, AShortStreamLeavesWhatItCannotReadAsItWas) {
  auto b = Base();
  b.Set("LayoutCode", "9");
  b.Set("EngineLanguage", "F");
  b.Set("TaxYear", "2005");
  b.Set("FilerNumberText", "555");
  EXPECT_EQ(Load(b), 0);
  // The server cuts the stream after byte 1000: the layout code (780) is
  // read again, everything beyond keeps its value.
  auto changed = Base();
  changed.Set("LayoutCode", "3");
  ASSERT_TRUE(changed.WriteFile(store_.File("setup.bin")));
  ASSERT_EQ(truncate(store_.File("setup.bin").c_str(), 1000), 0);
  // ReadSetup is called directly because Load would write the whole block again and undo the cut.
  // The open descriptor sees the shortened file.
  EXPECT_NE(ReadSetup(), 0);
  EXPECT_EQ(LayoutCode, 3);
  EXPECT_EQ(EngineLanguage, 'F');
  EXPECT_EQ(TaxYear, 2005);
  EXPECT_STREQ(FilerNumberText, "555");
  EXPECT_EQ(std::string(LibraryDirectory), store_.path());
  // The error total keeps growing: the next full read still reports it.
  ASSERT_TRUE(Base().WriteFile(store_.File("setup.bin")));
  EXPECT_NE(ReadSetup(), 0);
}

TEST_F(SetupTest, WithoutAStreamTheDefaultsAndFixedValuesHold) {
  ResetEngineFilesForTesting();
  EngineLanguage = 'E';
  // The filer number is emptied first, so the 33333 below shows that the default is applied even
  // when nothing could be read. The language has no such default and keeps the E set above.
  std::memset(FilerNumberText, 0, sizeof FilerNumberText);
  EXPECT_NE(ReadSetup(), 0);
  EXPECT_EQ(EngineLanguage, 'E');
  EXPECT_STREQ(FilerNumberText, "33333");
  EXPECT_STREQ(FixedDateText, "03/04/2006");
  EXPECT_EQ(SetupOptions[0], 3);
}

// The block still names store_ as its folder and 2004 as its year, so the checks show that test
// mode overrides both. The last two calls mark the length limit: 256 characters are accepted, 257
// refused.
TEST_F(SetupTest, TestModeKeepsItsFolderAndTheYear2005) {
  RunMode = 1;
  testsupport::TempDir testDir;
  ASSERT_TRUE(SetTestDirectory(testDir.path().c_str()));
  auto b = Base();
  b.Set("TaxYear", "2004");
  Load(b);
  EXPECT_EQ(TaxYear, 2005);
  EXPECT_EQ(ParameterYear, 2005);
  EXPECT_EQ(std::string(LogDirectory), testDir.path());
  EXPECT_EQ(std::string(LibraryDirectory), testDir.path());
  EXPECT_TRUE(std::filesystem::exists(testDir.File("clientdata.sqlite")));
  EXPECT_FALSE(SetTestDirectory(std::string(257, 'd').c_str()));
  EXPECT_TRUE(SetTestDirectory(std::string(256, 'd').c_str()));
  RunMode = 0;
}

TEST_F(SetupTest, EveryReadStartsTheLibraryAgainOnTheNewFolder) {
  Load(Base());
  uint32_t size = 5;
  // Operation 3 stores the five bytes under key 1003 and operation 2 below reads them back.
  ASSERT_TRUE(AccessDB3(3, 1003, const_cast<char*>("hello"), &size, 1, 0));
  testsupport::TempDir other;
  auto b = Base();
  b.Set("LibraryDirectory", other.path());
  Load(b);
  char buf[16];
  // The size goes in as the room in buf and comes back as the length of the record, so it must be
  // set again before each read. A record that does not exist is no failure: the call succeeds with
  // size 0.
  size = sizeof buf;
  ASSERT_TRUE(AccessDB3(2, 1003, buf, &size, 1, 0));
  EXPECT_EQ(size, 0u) << "the record is in the first store";
  // Going back to the first folder finds the record again, so restarting the library on another
  // folder neither moves nor erases what was stored.
  Load(Base());
  size = sizeof buf;
  ASSERT_TRUE(AccessDB3(2, 1003, buf, &size, 1, 0));
  EXPECT_EQ(std::string(buf, size), "hello");
}

}  // namespace
