// Moving a lone shape's opacity onto its paint: the text changes only where the picture cannot, and
// every shipped SVG rasterizes to the same pixels either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/SvgDocument.h"

using namespace engine;

namespace {

std::string Svg(const std::string& body) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)" + body + "</svg>";
}

TEST(SvgOpacityFold, MovesOpacityOntoTheOnePaintOfAShapeAndLeavesTheRest) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  const Case cases[] = {
      {"fill only (the default black fill)", R"(<rect width="9" height="9" opacity="0.5"/>)",
       R"(<rect width="9" height="9" fill-opacity="0.5"/>)"},
      {"stroke only", R"(<path d="M0 0 H9" fill="none" stroke="#123" opacity="0.8"/>)",
       R"(<path d="M0 0 H9" fill="none" stroke="#123" stroke-opacity="0.8"/>)"},
      {"stroke from the group, no fill", R"(<g stroke="red" fill="none"><line x2="9" opacity="0.3"/></g>)",
       R"(<g stroke="red" fill="none"><line x2="9" stroke-opacity="0.3"/></g>)"},
      {"both paints: the stroke would show the fill through it",
       R"(<rect width="9" height="9" fill="red" stroke="blue" opacity="0.5"/>)", ""},
      {"stroke inherited onto a filled shape", R"(<g stroke="red"><rect width="9" height="9" opacity="0.5"/></g>)", ""},
      {"a paint alpha already inherited", R"(<g fill-opacity="0.5"><rect width="9" height="9" opacity="0.5"/></g>)", ""},
      {"its own paint alpha", R"(<rect width="9" height="9" fill-opacity="0.5" opacity="0.5"/>)", ""},
      {"a group's opacity", R"(<g opacity="0.5"><rect width="9" height="9"/><rect x="4" width="9" height="9"/></g>)", ""},
      {"filtered", R"x(<rect width="9" height="9" filter="url(#f)" opacity="0.5"/>)x", ""},
      {"under defs", R"(<defs><rect id="r" width="9" height="9" opacity="0.5"/></defs>)", ""},
      {"a shape with children", R"(<rect width="9" height="9" opacity="0.5"><title>t</title></rect>)", ""},
      {"the group closes: paints come back", R"(<g stroke="red"></g><rect width="9" height="9" opacity="0.5"/>)",
       R"(<g stroke="red"></g><rect width="9" height="9" fill-opacity="0.5"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SvgDocument::FoldShapeOpacity(Svg(c.in)), Svg(c.out.empty() ? c.in : c.out));
  }
  // Whole documents it does not read are left alone.
  for (const std::string& doc :
       {Svg(R"(<rect id="r" width="9" height="9" opacity="0.5"/><use href="#r" x="10"/>)"),
        Svg(R"(<style>rect { stroke: red }</style><rect width="9" height="9" opacity="0.5"/>)"),
        Svg(R"(<rect width='9' height='9' opacity='0.5'/>)"), std::string(R"(<svg><rect opacity="0.5")")})
    EXPECT_EQ(SvgDocument::FoldShapeOpacity(doc), doc);
}

TEST(SvgOpacityFold, EveryShippedPictureRasterizesTheSameFolded) {
  int folded = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(PT_ASSETS_DIR)) {
    if (e.path().extension() != ".svg") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (SvgDocument::FoldShapeOpacity(text.str()) == text.str()) continue;
    ++folded;
    SCOPED_TRACE(e.path().string());
    std::string why;
    auto plain = SvgDocument::FromData(text.str(), &why, false), fast = SvgDocument::FromData(text.str(), &why, true);
    ASSERT_TRUE(plain && fast) << why;
    // At most 256 pixels on the long side: the unfolded pictures are the slow ones.
    const Vec2 n = plain->NaturalSize();
    const float s = std::min(1.0f, 256.0f / std::max(n.x, n.y));
    const int w = std::max(1, int(n.x * s)), h = std::max(1, int(n.y * s));
    const PixelImage a = plain->Rasterize(w, h, &why), b = fast->Rasterize(w, h, &why);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // Compared premultiplied: a nearly clear pixel's colour is rounding noise.
    // The offscreen layer rounds to 8 bits once more, and cairo antialiases a translucent fill's edges
    // a little differently from an opaque one's where many edges meet: a few pixels differ by a few levels.
    int worst = 0;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
      for (int k = 0; k < 4; ++k) {
        const int pa = k == 3 ? a.rgba[i + 3] : a.rgba[i + k] * a.rgba[i + 3] / 255;
        const int pb = k == 3 ? b.rgba[i + 3] : b.rgba[i + k] * b.rgba[i + 3] / 255;
        worst = std::max(worst, std::abs(pa - pb));
        sum += std::abs(pa - pb);
      }
    EXPECT_LE(worst, 8) << "largest channel difference";
    EXPECT_LT(sum / double(a.rgba.size()), 0.5) << "mean channel difference";
  }
  EXPECT_GT(folded, 0) << "the shipped art has shapes to fold";
}

}  // namespace
