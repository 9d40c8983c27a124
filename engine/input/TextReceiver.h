#pragma once
// The receiving end of typed text: the input system hands window text events (or injected ones) to the
// one receiver that has the text focus.
#include <string>

namespace engine {

enum class TextKey { Backspace, Enter, Escape };

class ITextReceiver {
 public:
  virtual ~ITextReceiver() = default;
  // Committed text, UTF-8 (one or more characters).
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKey(TextKey key) = 0;
  // The focus moved elsewhere or was cleared.
  virtual void OnFocusLost() {}
};

}  // namespace engine
