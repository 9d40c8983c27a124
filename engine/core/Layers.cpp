/*
 * Translates layer names to numbers and masks through one process-wide table of 32 strings, which
 * every lookup and rename here shares without a lock.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on the first call, so static initialisers in other files can already use it.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  // Unnamed slots, such as 3 by default, hold empty strings that an empty name would match.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[size_t(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Names()[size_t(layer)];
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer < 0 || layer >= kCount) return;
  Names()[size_t(layer)] = name;
}

void Layers::ResetToDefaults() {
  auto& n = Names();
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

uint32_t Layers::Mask(std::initializer_list<const char*> names) {
  uint32_t m = 0;
  for (const char* name : names) {
    int l = NameToLayer(name);
    if (l < 0) {
      Log::Warning(std::string("[Layers] unknown layer name '") + name + "'");
      continue;
    }
    // With the default names, "Water" and "UI" give 16 | 32 = 48.
    m |= 1u << l;
  }
  return m;
}

}  // namespace engine
