#pragma once
// The desktop's share sheet: a "Share via" popup with the text to share, Copy (to the clipboard, then a
// toast) and E-mail. While it is the share handler every share of the game opens it; closing it is
// coming back to the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class ShareSheet : public engine::Component {
 public:
  engine::Handle<engine::Text> messageText;
  engine::Handle<RippleButton> copyButton, mailButton, closeButton;

  void Open(const std::string& subject, const std::string& text);
  void Copy();
  void Mail();
  void Close();
  bool IsOpen() const;
  const std::string& text() const { return text_; }

 protected:
  void Awake() override;

 private:
  std::string subject_, text_;
};

}  // namespace game
