// Escaping, exact query parameters and the log-safe address.
#include <gtest/gtest.h>

#include "engine/net/Url.h"

using engine::Url;

TEST(Url, EscapeKeepsOnlyUnreservedCharacters) {
  // Escaping works on bytes, so the two-byte UTF-8 letter in the table gives two escapes.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b&c=d", "a%20b%26c%3Dd"},
      {"pintower://zbd/login?x=1", "pintower%3A%2F%2Fzbd%2Flogin%3Fx%3D1"},
      {"+%/#", "%2B%25%2F%23"},
      {"\xc3\xa9", "%C3%A9"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Url::Escape(c.in), c.out) << c.in;
    // Decoding what was escaped must give the input back, whatever it holds.
    EXPECT_EQ(Url::Unescape(Url::Escape(c.in)), c.in) << c.in;
  }
}

TEST(Url, UnescapeDecodesAndKeepsBrokenEscapes) {
  EXPECT_EQ(Url::Unescape("a%2fb%2Fc"), "a/b/c");
  EXPECT_EQ(Url::Unescape("a+b"), "a b");
  // With false a plus stays a plus; by default it means a space.
  EXPECT_EQ(Url::Unescape("a+b", false), "a+b");
  EXPECT_EQ(Url::Unescape("100%"), "100%");
  // An escape needs two hex digits; a shorter one is copied as it stands.
  EXPECT_EQ(Url::Unescape("%4"), "%4");
  // The bad escape is kept and decoding goes on behind it, where %41 becomes A.
  EXPECT_EQ(Url::Unescape("%zz%41"), "%zzA");
  // The length is given because the string would otherwise end at the zero byte.
  EXPECT_EQ(Url::Unescape("%00x"), std::string("\0x", 2));
}

TEST(Url, QueryParamMatchesWholeNamesOnly) {
  // error_code stands before code and xstate before state, so a plain text search would hit the
  // wrong name first.
  const std::string link = "pintower://zbd?error_code=bad&xstate=1&code=abc%2B1&state=s%20t#frag";
  EXPECT_EQ(Url::QueryParam(link, "code"), "abc+1");
  EXPECT_EQ(Url::QueryParam(link, "state"), "s t");
  EXPECT_EQ(Url::QueryParam(link, "error_code"), "bad");
  // The query ends at the # sign, so the fragment is not searched.
  EXPECT_EQ(Url::QueryParam(link, "frag"), std::nullopt);
  EXPECT_EQ(Url::QueryParam(link, "cod"), std::nullopt);

  // Only error_code present: "code" must not be found inside it.
  EXPECT_EQ(Url::QueryParam("x://cb?error_code=1&state=z", "code"), std::nullopt);
  EXPECT_EQ(Url::QueryParam("x://cb", "code"), std::nullopt);
  // A name without a value gives an empty string, while a missing name gives nullopt.
  EXPECT_EQ(Url::QueryParam("x://cb?code", "code"), "");
  EXPECT_EQ(Url::QueryParam("x://cb?code=&code=2", "code"), "");  // the first one counts
  // Empty pairs are skipped, and only the first equals sign splits name from value.
  EXPECT_EQ(Url::QueryParam("x://cb?&&code=a=b&", "code"), "a=b");
  EXPECT_EQ(Url::QueryParam("x://cb?c%6Fde=7", "code"), "7");  // names are decoded too
}

TEST(Url, ForLogDropsQueryFragmentAndUserInfo) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"https://api.example.test/v0/oauth2/authorize?state=S&code_challenge=C", "https://api.example.test/v0/oauth2/authorize"},
      {"https://user:pw@host:8443/a/b#x", "https://host:8443/a/b"},
      {"https://host?ticket=1", "https://host"},
      {"http://127.0.0.1:5000/", "http://127.0.0.1:5000/"},
      {"not a url?secret", "not a url"},
  };
  // The port is kept while user and password go. Text that is no address is still cut at the
  // question mark.
  for (const Case& c : cases) EXPECT_EQ(Url::ForLog(c.in), c.out) << c.in;
}
