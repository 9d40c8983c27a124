#pragma once
// Lays the active children with a RectTransform out in a row, left to right, inside this element's
// rectangle less the padding. Children are anchored to the top-left corner; their scale is ignored (a
// pressed button does not push its neighbours).
//
// - childControlWidth: the children share the free width equally (minus spacing); otherwise each keeps
//   its width and the row as a whole is placed by childAlignment, or with childForceExpandWidth the
//   spare width is shared as equal slots and each child sits in its slot by childAlignment.
// - childControlHeight: each child gets the full inner height; otherwise it keeps its height and sits
//   by childAlignment. (childForceExpandHeight changes nothing: with no preferred sizes, a controlled
//   height is already the full height.)
// Layout runs every LateUpdate and whenever LayoutNow() is called.
#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

class HorizontalLayoutGroup : public Component {
 public:
  float spacing = 0;
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void LayoutNow();
  void SetDirty() { dirty_ = true; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool dirty_ = true;
};

}  // namespace engine
