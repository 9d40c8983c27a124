#pragma once
// Text placed in the world (labels over objects, floating numbers). Either `text`, or a localization
// `term` looked up through the term resolver that the UI module installs (render cannot depend on ui);
// without a resolver the term itself shows. characterSize is the font size in world units (one unit is
// SpriteRenderer::kPixelsPerUnit pixels at a camera's natural zoom); the text is rasterized at the size it
// covers on screen, so it stays sharp when the camera zooms or the object scales.
#include <functional>
#include <string>

#include "engine/render/Renderable.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Where the object's origin sits on the text block.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

class TextMesh : public Renderable {
 public:
  std::string text;
  std::string term;  // when set, wins over text
  FontStyle fontStyle = FontStyle::Bold;
  float characterSize = 0.4f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  HAlign alignment = HAlign::Center;  // of the lines within the block ("\n" breaks lines)
  Color color = Color::White();
  float outlineWidth = 0;  // world units
  Color outlineColor{0.169f, 0.114f, 0.078f, 1};

  using TermResolver = std::function<std::string(const std::string& term)>;
  // Set once at start-up by the UI module (Localization::Get); an empty function removes it.
  static void SetTermResolver(TermResolver resolver);
  static bool HasTermResolver();

  // What is drawn: the resolved term, else text.
  std::string DisplayText() const;
  // The block's size in world units before the object's scale ({0, 0} when nothing would be drawn).
  Vec2 LocalSize() const;

  void Draw(const RenderContext& ctx) override;
};

}  // namespace engine
