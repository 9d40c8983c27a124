#pragma once
// A UI text. With `term` set, the text comes from the localization table (and follows a language change).
// Numbers and titles use the bold face.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextHAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign { Top = 0, Middle = 1, Bottom = 2 };
enum class TextFont { Bold = 0, Regular = 1 };

class Text : public Graphic {
 public:
  std::string text;
  std::string term;  // localization key; wins over `text` when set
  TextFont font = TextFont::Bold;
  float fontSize = 48;  // canvas units
  TextHAlign hAlign = TextHAlign::Center;
  TextVAlign vAlign = TextVAlign::Middle;
  bool wrap = true;
  float outlineWidth = 0;  // canvas units
  Color outlineColor{0.23f, 0.14f, 0.07f, 1};

  // What is shown: the localized term, or the text.
  std::string Displayed() const;
  // The plain face is the small text: this factor (1 or more) enlarges every plain-face text, as far as
  // its box lets it grow; the bold face keeps its size.
  static void SetSmallTextScale(float scale);
  static float SmallTextScale();
  // The size drawn before any fitting: the authored size, times the small-text factor for the plain face.
  float ShownFontSize() const;
  // Size of `s` in canvas units as this text would draw it on one line (no wrapping), at the current
  // canvas scale; {0, 0} with no renderer running or nothing to draw.
  Vec2 MeasureLine(const std::string& s) const;
  void DrawUI(const UIDrawContext& ctx) override;
};

}  // namespace engine
