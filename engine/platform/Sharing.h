#pragma once
// The system's share sheet, opening an address in the browser, and the window's focus.
//
// Desktop has no share sheet of its own: a share goes to the handler the game puts in place (its own
// "Share via" popup); with none it is only logged. Addresses open with SDL (no shell in between) and only
// when they are http or https. Tests replace both with recorders.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Sharing {
 public:
  struct ShareRequest {
    std::string subject;
    std::string text;
  };
  static inline std::function<void(const ShareRequest&)> shareHandler;
  // Where an accepted address goes; the default is the desktop's browser.
  static inline std::function<void(const std::string&)> openHandler;

  static void ShareText(const std::string& subject, const std::string& text);
  // False (logged) for anything but an http or https address with a host, or one with control characters.
  static bool OpenAddress(const std::string& url);
  static bool IsWebAddress(const std::string& url);
  // "mailto:?subject=...&body=..." with both parts percent-escaped, opened like an address (the
  // handler when set, else the desktop's mail program through SDL).
  static std::string MailAddress(const std::string& subject, const std::string& body);
  static bool ComposeMail(const std::string& subject, const std::string& body);
  // Where copied text goes; the default is the system clipboard.
  static inline std::function<void(const std::string&)> clipboardHandler;
  static bool CopyText(const std::string& text);

  // Window focus: the runtime reports it; the game listens (coming back from a share sheet or a page).
  using FocusListener = std::function<void(bool hasFocus)>;
  static int AddFocusListener(FocusListener listener);
  static void RemoveFocusListener(int id);
  static void NotifyFocus(bool hasFocus);

  static void ResetForTests();

 private:
  static std::vector<std::pair<int, FocusListener>>& Listeners();
};

}  // namespace engine
