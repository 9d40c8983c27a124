// Authored fields of the UI components, for templates.
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// Ties keys in a template to members of the UI components, so that a component can be filled from
// JSON. Registrations list pairs of key and member; widgets built on Graphic or Selectable pull in
// the base's list through Inherit and add their own. Padding may be written in several JSON
// shapes, so the layout group and the scroll list route it through ReadRectOffset, which reads the
// sides with ReadSide and returns false for input it cannot use. ReadSide takes finite numbers
// alone and leaves its output untouched otherwise.
bool ReadSide(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!std::isfinite(v)) return false;
  out = float(v);
  return true;
}

// {"left": 10, "right": 10, "top": 5, "bottom": 5} (sides left out are 0), [left, right, top, bottom],
// or one number for all four.
bool ReadRectOffset(const nlohmann::json& j, RectOffset& out) {
  // Sides are gathered here and copied to out only once all have been read, so a failure halfway,
  // as in [10, 20, "x", 0], leaves the caller's padding as it was.
  RectOffset r;
  if (j.is_number()) {
    float v = 0;
    if (!ReadSide(j, v)) return false;
    out = {v, v, v, v};
    return true;
  }
  if (j.is_array()) {
    // A list of another length is refused rather than filled up with zeros.
    if (j.size() != 4) return false;
    // The horizontal pair comes first: [10, 20, 5, 0] gives left 10, right 20, top 5 and bottom 0.
    if (!ReadSide(j[0], r.left) || !ReadSide(j[1], r.right) || !ReadSide(j[2], r.top) || !ReadSide(j[3], r.bottom))
      return false;
    out = r;
    return true;
  }
  // Null, strings and booleans end here as failures.
  if (!j.is_object()) return false;
  for (auto& [k, v] : j.items()) {
    // The key picks which member of r to write. An unknown key gives nullptr and fails the whole
    // object, so a misspelt side is reported to the caller instead of silently staying 0.
    float* side = k == "left" ? &r.left : k == "right" ? &r.right : k == "top" ? &r.top : k == "bottom" ? &r.bottom : nullptr;
    if (!side || !ReadSide(v, *side)) return false;
  }
  // An empty object also gets here, and means no padding at all.
  out = r;
  return true;
}
}  // namespace

// The string is the key a template uses and the member pointer is where the value lands. A member
// can be renamed freely in C++, but changing its string breaks templates that use the old key.
PT_REGISTER_COMPONENT(RectTransform, [](auto& f) {
  f.Field("anchorMin", &RectTransform::anchorMin);
  f.Field("anchorMax", &RectTransform::anchorMax);
  f.Field("pivot", &RectTransform::pivot);
  f.Field("anchoredPosition", &RectTransform::anchoredPosition);
  f.Field("sizeDelta", &RectTransform::sizeDelta);
});

PT_REGISTER_COMPONENT(Canvas, [](auto& f) {
  f.Field("sortingOrder", &Canvas::sortingOrder);
  f.Field("referenceResolution", &Canvas::referenceResolution);
  f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  f.Field("scaleWithScreen", &Canvas::scaleWithScreen);
});

PT_REGISTER_COMPONENT(CanvasGroup, [](auto& f) {
  f.Field("alpha", &CanvasGroup::alpha);
  f.Field("interactable", &CanvasGroup::interactable);
  f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
});

// Registered without a field list, so there is nothing to author beyond the component itself.
PT_REGISTER_COMPONENT(RectMask2D);

PT_REGISTER_COMPONENT(Graphic, [](auto& f) {
  f.Field("color", &Graphic::color);
  f.Field("raycastTarget", &Graphic::raycastTarget);
});

// The texture is made at run time; a template only places it.
PT_REGISTER_COMPONENT(RawImage, [](auto& f) { f.Inherit(TypeTag<Graphic>{}); });

PT_REGISTER_COMPONENT(Image, [](auto& f) {
  f.Inherit(TypeTag<Graphic>{});
  f.Field("sprite", &Image::sprite);
  // "type" names the component in a template.
  f.Enum("imageType", &Image::type, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  f.Enum("fillMethod", &Image::fillMethod,
         {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
  f.Field("fillOrigin", &Image::fillOrigin);
  f.Field("fillAmount", &Image::fillAmount);
  f.Field("fillClockwise", &Image::fillClockwise);
  f.Field("preserveAspect", &Image::preserveAspect);
  f.Field("sliceBorder", &Image::sliceBorder);
  f.Field("greyScale", &Image::greyScale);
});

PT_REGISTER_COMPONENT(Text, [](auto& f) {
  f.Inherit(TypeTag<Graphic>{});
  f.Field("text", &Text::text);
  f.Field("term", &Text::term);
  f.Enum("font", &Text::font, {{"Bold", TextFont::Bold}, {"Regular", TextFont::Regular}});
  // Canvas units, not pixels: a bold text of 48 on a canvas drawn at scale 0.5 is rasterized at 24
  // pixels, and may shrink to 12 to fit its box. The Regular face is multiplied by the small-text
  // factor first.
  f.Field("fontSize", &Text::fontSize);
  f.Enum("hAlign", &Text::hAlign, {{"Left", TextHAlign::Left}, {"Center", TextHAlign::Center}, {"Right", TextHAlign::Right}});
  f.Enum("vAlign", &Text::vAlign, {{"Top", TextVAlign::Top}, {"Middle", TextVAlign::Middle}, {"Bottom", TextVAlign::Bottom}});
  f.Field("wrap", &Text::wrap);
  f.Field("outlineWidth", &Text::outlineWidth);
  f.Field("outlineColor", &Text::outlineColor);
});

PT_REGISTER_COMPONENT(Selectable, [](auto& f) {
  f.Field("interactable", &Selectable::interactable);
  f.Field("targetGraphic", &Selectable::targetGraphic);
  f.Field("disabledTint", &Selectable::disabledTint);
});

PT_REGISTER_COMPONENT(Button, [](auto& f) {
  f.Inherit(TypeTag<Selectable>{});
  f.Field("pressedScale", &Button::pressedScale);
});

PT_REGISTER_COMPONENT(Toggle, [](auto& f) {
  f.Inherit(TypeTag<Selectable>{});
  // Bound to the member itself, so a loaded state does not pass through SetIsOn. onValueChanged
  // has no key here; listeners are added in code.
  f.Field("isOn", &Toggle::isOn);
  f.Field("graphic", &Toggle::graphic);
});

PT_REGISTER_COMPONENT(Slider, [](auto& f) {
  f.Inherit(TypeTag<Selectable>{});
  f.Field("minValue", &Slider::minValue);
  f.Field("maxValue", &Slider::maxValue);
  f.Field("wholeNumbers", &Slider::wholeNumbers);
  // Written straight to the member, bypassing SetValue with its clamping, rounding and
  // notification.
  f.Field("value", &Slider::value);
  // Templates spell the direction by these names, so a new enumerator needs an entry here before
  // one can use it.
  f.Enum("direction", &Slider::direction,
         {{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
          {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}});
  f.Field("fillRect", &Slider::fillRect);
  f.Field("handleRect", &Slider::handleRect);
});

PT_REGISTER_COMPONENT(HorizontalLayoutGroup, [](auto& f) {
  f.Field("spacing", &HorizontalLayoutGroup::spacing);
  // Custom hands the raw JSON to the reader, whose result tells the field table whether the value
  // was accepted. A plain 8 sets all four sides to 8.
  f.Custom("padding", [](HorizontalLayoutGroup& g, const nlohmann::json& j) { return ReadRectOffset(j, g.padding); });
  f.Enum("childAlignment", &HorizontalLayoutGroup::childAlignment,
         {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
          {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
          {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
          {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
          {"LowerRight", TextAnchor::LowerRight}});
  f.Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth);
  f.Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
  f.Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth);
  f.Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
  f.Field("reverseArrangement", &HorizontalLayoutGroup::reverseArrangement);
});

PT_REGISTER_COMPONENT(ScrollList, [](auto& f) {
  f.Field("itemTemplate", &ScrollList::itemTemplate);
  f.Field("itemObject", &ScrollList::itemObject);
  f.Field("itemCount", &ScrollList::itemCount);
  f.Field("itemSize", &ScrollList::itemSize);
  f.Field("columns", &ScrollList::columns);
  f.Field("spacing", &ScrollList::spacing);
  // Same reader as the layout group's padding, so both components accept the same shapes.
  f.Custom("padding", [](ScrollList& s, const nlohmann::json& j) { return ReadRectOffset(j, s.padding); });
  f.Field("inertia", &ScrollList::inertia);
  f.Field("decelerationRate", &ScrollList::decelerationRate);
});

PT_REGISTER_COMPONENT(InputField, [](auto& f) {
  f.Inherit(TypeTag<Selectable>{});
  f.Field("text", &InputField::text);
  f.Field("textComponent", &InputField::textComponent);
  f.Field("placeholder", &InputField::placeholder);
  f.Field("characterLimit", &InputField::characterLimit);
  f.Enum("contentType", &InputField::contentType,
         {{"Standard", InputContentType::Standard}, {"IntegerNumber", InputContentType::IntegerNumber}});
  f.Field("caretBlinkRate", &InputField::caretBlinkRate);
  f.Field("caretWidth", &InputField::caretWidth);
  f.Field("caretColor", &InputField::caretColor);
});

}  // namespace engine
