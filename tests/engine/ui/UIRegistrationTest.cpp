// Templates can author the UI components: names, inherited fields, enums by name or number.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Slider.h"

using namespace uitest;

namespace {

// Build takes the path of an authored template: create by registered name, apply the JSON fields,
// then attach to a new object.
class Authoring : public UIWorld {
 protected:
  template <class T>
  T* Build(const char* type, const nlohmann::json& fields, std::vector<std::string>* unknown = nullptr) {
    auto c = ComponentRegistry::Create(type);
    EXPECT_TRUE(c) << type;
    if (!c) return nullptr;
    ReferenceResolver refs;
    std::vector<std::string> errors;
    // Fields go in before the component is attached, so it already holds its authored values when
    // it joins the object. Keys that match no field are collected in unknown and must not appear
    // among the errors.
    ComponentRegistry::Apply(*c, fields, refs, unknown, &errors);
    EXPECT_TRUE(errors.empty()) << type << ": " << (errors.empty() ? "" : errors[0]);
    // The cast gives null when the name is registered for a type other than T, which is why
    // callers assert the result first.
    return dynamic_cast<T*>(GameObject::Create(type)->AttachComponent(std::move(c)));
  }
};

TEST_F(Authoring, FieldsApplyFromJson) {
  for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "RectMask2D", "Image", "Text", "Button",
                           "Toggle", "Slider", "HorizontalLayoutGroup", "ScrollList", "InputField"})
    EXPECT_TRUE(ComponentRegistry::Has(name)) << name;

  // One enum is given by name and the other by number, 4 being Radial360. The alpha byte 0x80 is
  // 128/255, about 0.502, hence the 0.01 tolerance below.
  auto* img = Build<Image>("Image", {{"type", "Image"}, {"imageType", "Filled"}, {"fillMethod", 4},
                                     {"fillAmount", 0.25}, {"color", "#ff000080"}, {"raycastTarget", false}});
  ASSERT_TRUE(img);
  EXPECT_EQ(img->type, ImageType::Filled);
  EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(img->color.r, 1);
  EXPECT_NEAR(img->color.a, 0.5f, 0.01f);
  EXPECT_FALSE(img->raycastTarget);

  auto* slider = Build<Slider>("Slider", {{"minValue", 1}, {"maxValue", 9}, {"value", 4}, {"wholeNumbers", true},
                                          {"direction", "RightToLeft"}, {"interactable", false}});
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->direction, SliderDirection::RightToLeft);
  EXPECT_EQ(slider->value, 4);
  EXPECT_FALSE(slider->interactable);

  // The nested object names two sides of the padding; a side left out, such as right, keeps its 0.
  auto* row = Build<HorizontalLayoutGroup>(
      "HorizontalLayoutGroup", {{"padding", {{"left", 4}, {"top", 2}}}, {"childAlignment", "MiddleCenter"}});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->padding.left, 4);
  EXPECT_EQ(row->padding.top, 2);
  EXPECT_EQ(row->padding.right, 0);
  EXPECT_EQ(row->childAlignment, TextAnchor::MiddleCenter);

  std::vector<std::string> unknown;
  // The misnamed key is reported while pressedScale beside it is accepted.
  Build<Button>("Button", {{"pressedScale", 1.1}, {"onClick", "x"}}, &unknown);
  EXPECT_EQ(unknown, (std::vector<std::string>{"onClick"}));
}

}  // namespace
