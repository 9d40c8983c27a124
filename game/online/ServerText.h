#pragma once
// Texts that come from a server (error messages, script answers) are never logged as they are: a server
// that echoes the request would put the session ticket, the authorization code or the verifier in the
// log. Whoever gets a secret registers it here, and it stays registered for the run (a spent ticket or
// code echoed later is still kept out); ForLog removes every registered secret from a server's text,
// escapes what is not printable ASCII and caps the length.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class ServerText {
 public:
  static constexpr size_t kMaxLogLength = 200;
  static constexpr const char* kRedacted = "<redacted>";

  // Secrets are matched as held and in their URL-escaped form. One shorter than kMinSecretLength is
  // ignored: it guards nothing (it can be guessed) and would blank every text it happens to occur in
  // (a hostile link's "code=a").
  static constexpr size_t kMinSecretLength = 8;
  static void HoldSecret(const std::string& secret);
  static void ReleaseAllForTests();

  // At most kMaxLogLength characters, ending in "..." when cut; every held secret replaced by kRedacted;
  // control characters, the backslash and non-ASCII bytes written as \n, \r, \t, \\ or \xNN.
  static std::string ForLog(std::string_view serverText);
};

}  // namespace game
