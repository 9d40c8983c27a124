/*
 * Builds the style table on the first call and returns that same table by reference afterwards.
 * Rows are placed by LiquidKind value, so a new kind needs kLiquidKinds raised too, or its row
 * lies past the end.
 */
#include "game/liquids/LiquidLook.h"

namespace game {

namespace {
// Takes 0xRRGGBB and scales each byte to 0..1: 0xff6a1a becomes about 1.0, 0.416, 0.102. Alpha is
// passed separately.
engine::Color Hex(unsigned rgb, float a = 1) {
  return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}
}  // namespace

const std::vector<engine::MetaballStyle>& LiquidStyles() {
  static const std::vector<engine::MetaballStyle> styles = [] {
    std::vector<engine::MetaballStyle> s(kLiquidKinds);
    engine::MetaballStyle& water = s[int(LiquidKind::Water)];
    water.fill = Hex(0x3fa9f5);
    water.outline = Hex(0x1b6fc2);
    water.top = Hex(0x8fd0fb);
    water.accent = Hex(0xffffff);
    water.pattern = engine::MetaballPattern::Ripples;

    engine::MetaballStyle& magma = s[int(LiquidKind::Magma)];
    magma.fill = Hex(0xff6a1a);
    magma.outline = Hex(0xd62f0a);
    magma.top = Hex(0xff9a3c);
    magma.accent = Hex(0xffd23f);
    magma.glow = Hex(0xffd23f, 0.8f);
    magma.pattern = engine::MetaballPattern::Bubbles;

    engine::MetaballStyle& gas = s[int(LiquidKind::Gas)];
    // The outline's alpha is higher than the fill's, so the cloud's edge stands out from its
    // see-through body.
    gas.fill = Hex(0x8fd14f, 0.55f);
    gas.outline = Hex(0x5e9e2a, 0.8f);
    gas.top = Hex(0xb2e27f, 0.55f);
    gas.pattern = engine::MetaballPattern::DottedEdge;

    engine::MetaballStyle& frost = s[int(LiquidKind::Frost)];
    frost.fill = Hex(0x9ff0ff);
    frost.outline = Hex(0xffffff);
    frost.top = Hex(0xd4f9ff);
    frost.accent = Hex(0xffffff);
    frost.pattern = engine::MetaballPattern::Sparkles;
    return s;
  }();
  return styles;
}

}  // namespace game
