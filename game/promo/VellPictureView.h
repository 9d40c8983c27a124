#pragma once
// A UI picture drawn from downloaded pixels (the in-house pictures are not SVG art). The texture is made
// when first drawn and again whenever the picture changes.
#include <memory>

#include "engine/render/PixelImage.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture;
}

namespace game {

class VellPictureView : public engine::Graphic {
 public:
  VellPictureView();
  ~VellPictureView() override;
  void SetPicture(const engine::PixelImage& image);
  bool HasPicture() const { return !image_.Empty(); }
  void DrawUI(const engine::UIDrawContext& ctx) override;

 private:
  engine::PixelImage image_;
  std::unique_ptr<engine::Texture> texture_;
  bool dirty_ = false;
};

}  // namespace game
