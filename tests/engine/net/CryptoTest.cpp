// Digests, base64url, randomness and the PKCE pair.
#include <gtest/gtest.h>

#include <set>

#include "engine/net/Crypto.h"
#include "engine/net/Pkce.h"

using engine::Crypto;
using engine::Pkce;

TEST(Crypto, Sha256KnownDigests) {
  // Published test values; Hex writes lowercase digits.
  EXPECT_EQ(Crypto::Hex(Crypto::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Crypto::Hex(Crypto::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Crypto, Base64UrlEncodesWithoutPaddingAndDecodesBack) {
  struct Case {
    std::string in;
    const char* out;
  } cases[] = {
      {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"},
      {"\xfb\xff\xfe", "-__-"},  // the two characters that differ from plain base64
  };
  for (const Case& c : cases) {
    // Output length follows the input without filling up to four: one byte gives two characters,
    // two bytes give three.
    EXPECT_EQ(Crypto::Base64Url(c.in), c.out);
    EXPECT_EQ(Crypto::Base64UrlDecode(c.out), c.in);
  }
  // Padding is accepted on decoding although the encoder does not write it.
  EXPECT_EQ(Crypto::Base64UrlDecode("Zg=="), "f");
  // The plus sign belongs to plain base64 and makes the whole input fail, not just that character.
  EXPECT_EQ(Crypto::Base64UrlDecode("Zm9v+A"), std::nullopt);
  // Five characters leave one over after a group of four; its 6 bits cannot make a byte.
  EXPECT_EQ(Crypto::Base64UrlDecode("Zm9vY"), std::nullopt);
}

// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx, lowercase hex.
bool IsUuidV4(const std::string& id) {
  // Checked first, since the fixed positions below are valid only for 36 characters.
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = id[i];
    // Fails both for a missing dash and for one in the wrong place.
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // Position 14 holds the version digit. Position 19 holds the variant, whose top bits 10 allow
  // only 8, 9, a and b.
  return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

TEST(Crypto, RandomBytesAndUuidsDiffer) {
  EXPECT_EQ(Crypto::RandomBytes(0).size(), 0u);
  EXPECT_EQ(Crypto::RandomBytes(33).size(), 33u);
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string id = Crypto::UuidV4();
    EXPECT_TRUE(IsUuidV4(id)) << id;
    seen.insert(id);
  }
  // A repeated id would leave the set smaller than 50.
  EXPECT_EQ(seen.size(), 50u);
}

TEST(Pkce, MatchesTheRfc7636Example) {
  // RFC 7636 appendix B.
  const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
  EXPECT_EQ(Pkce::Challenge(verifier), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  EXPECT_TRUE(Pkce::Matches(verifier, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
  // Differs from the right challenge in the last character only.
  EXPECT_FALSE(Pkce::Matches(verifier, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cN"));
  EXPECT_FALSE(Pkce::Matches(verifier, ""));
}

TEST(Pkce, VerifiersAreFreshAndWithinTheRfcLimits) {
  std::string a = Pkce::MakeVerifier(), b = Pkce::MakeVerifier();
  EXPECT_TRUE(Pkce::IsValidVerifier(a)) << a;
  EXPECT_NE(a, b);
  EXPECT_TRUE(Pkce::Matches(a, Pkce::Challenge(a)));

  // The allowed length is 43 to 128, tested on both sides of each end.
  EXPECT_FALSE(Pkce::IsValidVerifier(std::string(42, 'a')));
  EXPECT_TRUE(Pkce::IsValidVerifier(std::string(43, 'a')));
  EXPECT_TRUE(Pkce::IsValidVerifier(std::string(128, '~')));
  EXPECT_FALSE(Pkce::IsValidVerifier(std::string(129, 'a')));
  // 43 characters long, so only the plus sign can be the reason for refusal.
  EXPECT_FALSE(Pkce::IsValidVerifier(std::string(42, 'a') + "+"));
  // A too-short verifier never matches, even against its own hash.
  EXPECT_FALSE(Pkce::Matches("short", Pkce::Challenge("short")));
}
