#pragma once
// A text authored with "\n" escapes (two characters) that shows them as line breaks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class TestText : public engine::Component {
 public:
  std::string text;
  engine::Handle<engine::Text> t;

  static std::string Unescape(const std::string& s);

  void Awake() override;
  void Update() override;
};

}  // namespace game
