#pragma once
// The project's 32 named layers. Names are set once at start-up by the game; templates and level records
// name layers or give their numbers, and physics masks are 32-bit sets of layer numbers.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, const std::string& name);
  // Restores the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void ResetToDefaults();
  // Mask of the named layers; unknown names are skipped (and logged).
  static uint32_t Mask(std::initializer_list<const char*> names);
  // Every layer but "Ignore Raycast": what a cast with no mask given hits.
  static constexpr uint32_t kIgnoreRaycastLayer = 2;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr uint32_t kAll = 0xffffffffu;
};

}  // namespace engine
