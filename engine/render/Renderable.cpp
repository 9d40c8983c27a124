/*
 * Orders world drawables by named sorting layer, and registers each one with the render system
 * while its component is enabled, if such a system exists.
 */
#include "engine/render/Renderable.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names = {"Background", "Default", "Foreground", "Effect", "UI"};
  return names;
}
}  // namespace

// The index is the draw position; an unknown name gets that of "Default", or 0 if there is none.
int SortingLayers::Order(const std::string& name) {
  auto& n = LayerNames();
  int def = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    if (n[i] == name) return int(i);
    if (n[i] == "Default") def = int(i);
  }
  return def;
}

void SortingLayers::Set(const std::vector<std::string>& namesInOrder) { LayerNames() = namesInOrder; }

void Renderable::OnEnable() {
  if (auto* rs = RenderSystem::Get()) rs->AddRenderable(this);
}

void Renderable::OnDisable() {
  if (auto* rs = RenderSystem::Get()) rs->RemoveRenderable(this);
}

}  // namespace engine
