// What a server's text looks like once it is fit for the log.
#include <gtest/gtest.h>

#include "game/online/ServerText.h"

namespace {

using game::ServerText;

class ServerTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ServerText::ReleaseAllForTests(); }
  void TearDown() override { ServerText::ReleaseAllForTests(); }
};

TEST_F(ServerTextTest, SecretsAreRedactedAsHeldAndUrlEscaped) {
  ServerText::HoldSecret("tick/et+1=");
  ServerText::HoldSecret("verifier-abc");
  ServerText::HoldSecret("verifier");  // inside another secret: the longer one goes whole
  ServerText::HoldSecret("c");         // too short to guard anything: ignored, not blanking every "c"
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain message", "plain message"},
      {"t=tick/et+1=&v=verifier-abc", "t=<redacted>&v=<redacted>"},
      {"escaped tick%2Fet%2B1%3D here", "escaped <redacted> here"},
      {"verifierverifier-abc", "<redacted><redacted>"},
      {"cc verifier", "cc <redacted>"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerText::ForLog(c.in), c.out) << c.in;
}

TEST_F(ServerTextTest, ControlCharactersAndNonAsciiAreEscaped) {
  EXPECT_EQ(ServerText::ForLog(std::string("a\nb\r\tc\\d\x1b[0m\0e", 14)), "a\\nb\\r\\tc\\\\d\\x1b[0m\\x00e");
  EXPECT_EQ(ServerText::ForLog("caf\xc3\xa9"), "caf\\xc3\\xa9");
}

TEST_F(ServerTextTest, LongTextsAreCutToTheLimitWithoutSplittingAnEscape) {
  EXPECT_EQ(ServerText::ForLog(std::string(200, 'a')), std::string(200, 'a'));
  std::string cut = ServerText::ForLog(std::string(201, 'a'));
  EXPECT_EQ(cut, std::string(197, 'a') + "...");
  // Escapes of four characters around the cut: none is left half written.
  cut = ServerText::ForLog(std::string(195, 'a') + std::string(10, '\x01'));
  EXPECT_EQ(cut, std::string(195, 'a') + "...");
  EXPECT_LE(cut.size(), ServerText::kMaxLogLength);
  // A secret that straddles the limit is redacted before the cut, so no prefix of it survives.
  ServerText::HoldSecret("SECRETSECRETSECRET");
  cut = ServerText::ForLog(std::string(190, 'a') + "SECRETSECRETSECRET");
  EXPECT_EQ(cut.find("SECRET"), std::string::npos);
  EXPECT_EQ(cut, std::string(190, 'a') + "<redacted>");
}

}  // namespace
