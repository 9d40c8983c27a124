/*
 * Passes shares, web addresses, mails and copied text to a handler when one is set; otherwise a
 * share is only logged and the rest goes to SDL. It also keeps the list of focus listeners that
 * NotifyFocus calls in the order they were added.
 */
#include "engine/platform/Sharing.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

void Sharing::ShareText(const std::string& subject, const std::string& text) {
  if (shareHandler) {
    shareHandler({subject, text});
    return;
  }
  Log::Info("[Sharing] no share sheet on this platform: share skipped");
}

bool Sharing::IsWebAddress(const std::string& url) {
  // Spaces are refused along with control characters; bytes from 0x80 up pass.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f || c == ' ') return false;
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  size_t hostStart = 0;
  if (lower.rfind("https://", 0) == 0) hostStart = 8;
  else if (lower.rfind("http://", 0) == 0) hostStart = 7;
  else return false;
  // A host must follow: "https:///x" or "https://" alone is no address.
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

bool Sharing::OpenAddress(const std::string& url) {
  // Tested before the handler is chosen, so openHandler gets only web addresses from here.
  if (!IsWebAddress(url)) {
    Log::Warning("[Sharing] not an http or https address: not opened");
    return false;
  }
  if (openHandler) {
    openHandler(url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("[Sharing] cannot open the browser: page skipped");
    return false;
  }
  return true;
}

// Works byte by byte: a space becomes %20 and '&' becomes %26, so text in the subject cannot start
// a new field.
std::string Sharing::MailAddress(const std::string& subject, const std::string& body) {
  auto escape = [](const std::string& in) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : in) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += char(c);
      else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  };
  return "mailto:?subject=" + escape(subject) + "&body=" + escape(body);
}

bool Sharing::ComposeMail(const std::string& subject, const std::string& body) {
  // Goes out directly, not through OpenAddress, which would refuse the mailto scheme.
  const std::string url = MailAddress(subject, body);
  if (openHandler) {
    openHandler(url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("[Sharing] no mail program: mail skipped");
    return false;
  }
  return true;
}

bool Sharing::CopyText(const std::string& text) {
  if (clipboardHandler) {
    clipboardHandler(text);
    return true;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("[Sharing] no clipboard: text not copied");
    return false;
  }
  return true;
}

std::vector<std::pair<int, Sharing::FocusListener>>& Sharing::Listeners() {
  // Built on first use, so a listener can be added even while other static objects are being
  // constructed.
  static std::vector<std::pair<int, FocusListener>> listeners;
  return listeners;
}

int Sharing::AddFocusListener(FocusListener listener) {
  // Ids start at 1 and are not reused, even after ResetForTests, so an old id cannot remove a
  // newer listener.
  static int next = 0;
  Listeners().emplace_back(++next, std::move(listener));
  return next;
}

void Sharing::RemoveFocusListener(int id) {
  auto& l = Listeners();
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void Sharing::NotifyFocus(bool hasFocus) {
  // A copy: a listener may remove itself.
  auto copy = Listeners();
  for (auto& [id, f] : copy)
    if (f) f(hasFocus);
}

void Sharing::ResetForTests() {
  shareHandler = nullptr;
  openHandler = nullptr;
  clipboardHandler = nullptr;
  Listeners().clear();
}

}  // namespace engine
