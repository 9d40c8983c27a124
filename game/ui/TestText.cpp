/*
 * Each Update writes the unescaped authored string into the text widget, so text set on the widget
 * directly is overwritten.
 */
#include "game/ui/TestText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

std::string TestText::Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The four characters a\nb become three; a lone backslash at the end is kept.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

void TestText::Awake() {
  if (!t) t = GetComponent<engine::Text>();
}

void TestText::Update() {
  if (engine::Text* w = t.Get()) w->text = Unescape(text);
}

}  // namespace game
