#pragma once
// Plain value types of the drawing layer, shared by Renderer and TextureCache.
#include "engine/core/Math.h"

namespace engine {

// Normal: straight-alpha "over". Add: glows and particles (rgb * alpha added to the destination).
// Multiply: the destination's rgb times the source's rgb (alpha ignored, destination alpha kept); masks
// compose with it.
enum class BlendMode { Normal, Add, Multiply };

// One corner of a triangle for DrawTriangles: output pixels, straight-alpha colour, texture 0..1.
struct Vertex {
  Vec2 pos;
  Color color = Color::White();
  Vec2 uv;
};

// Bold: the rounded face for titles, buttons and every number. Regular: small body text.
enum class FontStyle { Bold = 0, Regular = 1, Title = Bold, Body = Regular };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Where a linear fill (loading bar, timer) starts growing from.
enum class FillOrigin { Left, Right, Top, Bottom };

// 9-slice borders, one per side.
struct SliceBorders {
  float left = 0, top = 0, right = 0, bottom = 0;
  static constexpr SliceBorders All(float b) { return {b, b, b, b}; }
};

}  // namespace engine
