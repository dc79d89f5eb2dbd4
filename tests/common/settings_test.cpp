// The settings of the engine from its environment, and the run date and
// time texts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/settings.h"
#include "platform/os/os.h"

namespace {

TEST(Settings, RunDateAndTimeTexts) {
  ASSERT_TRUE(os::SetClockOverride("2006-03-05T09:07:03"));
  // The texts change only when this is called, so it has to follow each new clock setting. The day
  // comes before the month: 5 March gives "05-03-2006".
  SetRunDateTime();
  EXPECT_STREQ(RunDateText, "05-03-2006");
  EXPECT_STREQ(RunTimeText, "09:07:03");
  EXPECT_EQ(RunClock.year, 2006);
  ASSERT_TRUE(os::SetClockOverride("2005-12-31T23:59:59"));
  SetRunDateTime();
  EXPECT_STREQ(RunDateText, "31-12-2005");
  EXPECT_STREQ(RunTimeText, "23:59:59");
  os::SetClockOverride(nullptr);
}

TEST(Settings, TheSettingsOfTheEngineComeFromTheEnvironment) {
  setenv("CALCENGINE_EFILE_TRANSMITTER_ID", "TRX12", 1);
  setenv("CALCENGINE_EFILE_FEDERAL_CHANNEL5_ID", "123456789", 1);  // cut to 7 digits
  unsetenv("CALCENGINE_EFILE_BATCH_ID");
  setenv("CALCENGINE_CERT_QUEBEC_ALT_2005", "QC0000005", 1);
  setenv("CALCENGINE_LAUNCH_PASSWORD", "k042", 1);
  // The environment is read here and the values are kept, so each change needs another load before
  // it shows. The unset batch id falls back to a built-in default.
  LoadEngineSettings();
  EXPECT_STREQ(TransmitterIdSetting, "TRX12");
  EXPECT_STREQ(FederalChannel5IdSetting, "1234567");
  EXPECT_STREQ(BatchIdSetting, "KERVO00000");
  EXPECT_STREQ(QuebecCertificationAlt2005, "QC0000005");
  EXPECT_STREQ(QuebecMode5SenderSetting, "");
  // Case is ignored, but the whole text must match: one character more or one fewer fails, and so
  // does null.
  EXPECT_TRUE(MatchesLaunchPassword("K042"));
  EXPECT_TRUE(MatchesLaunchPassword("k042"));
  EXPECT_FALSE(MatchesLaunchPassword("K0421"));
  EXPECT_FALSE(MatchesLaunchPassword("K04"));
  EXPECT_FALSE(MatchesLaunchPassword(nullptr));

  setenv("CALCENGINE_EFILE_BATCH_ID", "OTHER00001", 1);
  unsetenv("CALCENGINE_LAUNCH_PASSWORD");
  LoadEngineSettings();
  EXPECT_STREQ(BatchIdSetting, "OTHER00001");
  EXPECT_FALSE(MatchesLaunchPassword("")) << "no password configured: nothing matches";
  EXPECT_FALSE(MatchesLaunchPassword("K042"));
  // An empty value counts as no password, so even an empty text does not match.
  setenv("CALCENGINE_LAUNCH_PASSWORD", "", 1);
  LoadEngineSettings();
  EXPECT_FALSE(MatchesLaunchPassword(""));
}

}  // namespace
