#include "game/online/ServerText.h"

#include <algorithm>
#include <set>
#include <mutex>
#include <vector>

#include "engine/net/Url.h"

namespace game {

namespace {

struct Held {
  std::mutex mutex;
  std::set<std::string> secrets;
};

Held& H() {
  static Held held;
  return held;
}

void Redact(std::string& text, const std::string& secret) {
  if (secret.empty()) return;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), ServerText::kRedacted);
    at += std::char_traits<char>::length(ServerText::kRedacted);
  }
}

// One character of the text as it is written to the log.
std::string Printable(unsigned char c) {
  switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\\': return "\\\\";
    default: break;
  }
  if (c >= 0x20 && c < 0x7f) return std::string(1, char(c));
  static const char* kHex = "0123456789abcdef";
  return std::string{'\\', 'x', kHex[c >> 4], kHex[c & 15]};
}

}  // namespace

void ServerText::HoldSecret(const std::string& secret) {
  if (secret.size() < kMinSecretLength) return;
  std::lock_guard lock(H().mutex);
  H().secrets.insert(secret);
}

void ServerText::ReleaseAllForTests() {
  std::lock_guard lock(H().mutex);
  H().secrets.clear();
}

std::string ServerText::ForLog(std::string_view serverText) {
  std::string text(serverText);
  {
    std::lock_guard lock(H().mutex);
    // Longest first, so a secret that contains another is replaced whole.
    std::vector<std::string> forms;
    for (const std::string& secret : H().secrets) {
      forms.push_back(secret);
      std::string escaped = engine::Url::Escape(secret);
      if (escaped != secret) forms.push_back(std::move(escaped));
    }
    std::sort(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& f : forms) Redact(text, f);
  }
  // Escapes are kept whole when the text is cut, so a cut never leaves half of one.
  std::string out;
  const size_t room = kMaxLogLength - 3;
  size_t keptUpTo = 0;  // out's length when it last fitted in `room`
  for (unsigned char c : text) {
    std::string piece = Printable(c);
    if (out.size() + piece.size() <= room) keptUpTo = out.size() + piece.size();
    out += piece;
    if (out.size() > kMaxLogLength) break;
  }
  if (out.size() > kMaxLogLength) {
    out.resize(keptUpTo);
    out += "...";
  }
  return out;
}

}  // namespace game
