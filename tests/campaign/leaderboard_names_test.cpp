// What the game takes as a leaderboard name and a server address, before
// anything is sent: the server's own name rules, and an address that is an
// http:// or https:// origin and nothing more.
#include <gtest/gtest.h>

#include <string>

#include "campaign/leaderboard_client.h"
#include "media/net/http.h"

namespace zerant {
namespace {

// Names are trimmed of outer spaces, then must be 1 to 20 characters from a limited set; "  Ace
// Pilot  " becomes "Ace Pilot", keeping the inner space, while a tab, markup or a Windows-1250
// letter is refused.
TEST(LeaderboardNamesTest, NamesFollowTheServersRules) {
  struct Case {
    std::string Given;
    // An empty Taken marks a refusal, so no case here can expect an accepted empty name.
    std::string Taken;  // empty: refused
    std::string Refusal;
  };
  const Case cases[] = {
      {"Ace", "Ace", ""},
      {"  Ace Pilot  ", "Ace Pilot", ""},
      {"top-gun_2", "top-gun_2", ""},
      {"12345678901234567890", "12345678901234567890", ""},
      {"123456789012345678901", "", "at most 20"},
      {"   ", "", "at least one"},
      {"", "", "at least one"},
      {"Ji\xF8\xED", "", "English letters"},  // Windows-1250 letters
      {"<b>x</b>", "", "English letters"},
      {"tab\there", "", "English letters"},
  };
  for (const Case& c : cases) {
    std::string refusal;
    const std::optional<std::string> name = LeaderboardName(c.Given, refusal);
    if (c.Taken.empty()) {
      EXPECT_FALSE(name) << c.Given;
      // Only a fragment of the refusal is matched, so the wording around it may change.
      EXPECT_NE(refusal.find(c.Refusal), std::string::npos) << c.Given << ": " << refusal;
    } else {
      ASSERT_TRUE(name) << c.Given << ": " << refusal;
      EXPECT_EQ(*name, c.Taken);
    }
  }
}

TEST(LeaderboardNamesTest, AddressesAreOriginsOnly) {
  struct Case {
    std::string Given;
    std::string Taken;
    bool Refused;
  };
  const Case cases[] = {
      {"", "", false},  // none: nothing is sent
      {"  ", "", false},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", false},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080", false},
      {"board.example.org", "http://board.example.org", false},
      {"HTTPS://board.example.org:443", "https://board.example.org", false},
      {"https://board.example.org:8443", "https://board.example.org:8443", false},
      {"ftp://board.example.org", "", true},
      {"http://board.example.org/api", "", true},
      {"http://user@board.example.org", "", true},
      {"http://board example.org", "", true},
      {"http://board.example.org:99999", "", true},
      {"http://:80", "", true},
  };
  for (const Case& c : cases) {
    std::string refusal;
    EXPECT_EQ(LeaderboardAddress(c.Given, refusal), c.Taken) << c.Given;
    // A blank address gives an empty result with no refusal, which differs from a refused one that
    // also gives an empty result.
    EXPECT_EQ(!refusal.empty(), c.Refused) << c.Given << ": " << refusal;
  }
}

// The times fit 40 ticks a second with hundredths cut off: 41 ticks is 1.025 s, shown as 0:01.02,
// and 2610 ticks is 65.25 s, shown as 1:05.25.
TEST(LeaderboardNamesTest, TimesAndIdsAsTheBoardShowsThem) {
  EXPECT_EQ(BoardTimeText(0), "0:00.00");
  EXPECT_EQ(BoardTimeText(41), "0:01.02");
  EXPECT_EQ(BoardTimeText(40 * 65 + 10), "1:05.25");
  EXPECT_EQ(LeaderboardMissionId(0xABCull), "0000000000000abc");
  const std::string secret = NewLeaderboardSecret();
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_NE(secret, NewLeaderboardSecret());
}

// The request counts as pending until Finished is called, and the error names only the URL's
// origin, not its path.
TEST(LeaderboardNamesTest, TheOfflineClientAnswersInWords) {
  OfflineHttpClient offline;
  HttpRequest request;
  request.Url = "http://127.0.0.1:9/api/v1/missions";
  const int id = offline.Start(request);
  EXPECT_EQ(offline.Pending(), 1);
  const std::vector<HttpAnswer> answers = offline.Finished();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Id, id);
  EXPECT_FALSE(answers[0].Answered());
  EXPECT_EQ(answers[0].Error,
            "the server at http://127.0.0.1:9 did not answer (this program reaches no network)");
}

}  // namespace
}  // namespace zerant
