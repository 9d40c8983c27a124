#pragma once
// A recycling vertical list (a grid with columns > 1). The list sits on the viewport element; items
// live under its "Content" child. Only the rows that can be seen at once, plus one, are ever made;
// scrolling hands rows that leave the view to the rows that enter it and calls `bind(item, index)`
// for each item that shows a new index. Items past itemCount in the last row are deactivated.
//
// Scrolling: drag (with inertia after the release, clamped at both ends), ScrollTo(index) or
// SetScrollOffset. Offsets are canvas units from the top. Drawing of the items is clipped to the
// viewport (a RectMask2D is added when missing), and the viewport gets an invisible raycast target when
// it has no graphic, so a drag between items still reaches the list and not the world behind.
//
// Making items: itemFactory (code), else the template at itemTemplate, else a copy of itemObject. The
// last two go through the factories the application installs (the resource store, an object cloner).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

class ScrollList : public Component, public IPointerHandler, public IDragHandler {
 public:
  std::string itemTemplate;
  Handle<GameObject> itemObject;
  int itemCount = 0;
  Vec2 itemSize{100, 100};  // canvas units; x <= 0: the inner width shared by the columns
  int columns = 1;
  Vec2 spacing{0, 0};
  RectOffset padding;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second of coasting
  std::function<void(GameObject* item, int index)> bind;
  std::function<GameObject*(GameObject* parent)> itemFactory;

  using TemplateFactory = std::function<GameObject*(const std::string& path, GameObject* parent)>;
  static void SetTemplateFactory(TemplateFactory f);
  using ObjectCloner = std::function<GameObject*(GameObject* original, GameObject* parent)>;
  static void SetObjectCloner(ObjectCloner f);

  // Sets the count and binds every visible item again.
  void SetItemCount(int n);
  // Binds every visible item again (the data changed).
  void Reload();
  // Puts the row of `index` at the top (as far as the list can scroll).
  void ScrollTo(int index);
  void SetScrollOffset(float offset);
  float scrollOffset() const { return offset_; }
  float MaxScroll() const;
  float ContentHeight() const;
  int rowCount() const;
  float velocity() const { return velocity_; }
  bool dragging() const { return drags_ > 0; }

  // The live item showing `index`, or null when that index is not in view.
  GameObject* ItemAt(int index) const;
  // The index an item of this list shows, or -1.
  int IndexOf(const GameObject* item) const;
  // Every item made so far (shown or parked).
  std::vector<GameObject*> ItemObjects() const;
  RectTransform* content() const;
  // Lays out and binds now rather than at the end of the frame.
  void Refresh() { Layout(false); }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  struct Slot {
    std::vector<Handle<GameObject>> items;
    int row = -1;
  };
  void EnsureContent();
  GameObject* MakeItem();
  Vec2 CellSize() const;
  float RowStride() const;
  Vec2 ViewportSize() const;
  float PixelsPerUnit() const;
  void ClampOffset();
  void Layout(bool rebindAll);
  void BindSlot(Slot& s, int row);
  void PlaceSlot(Slot& s);

  std::vector<Slot> slots_;
  Handle<RectTransform> content_;
  float offset_ = 0;
  float prevOffset_ = 0;
  float velocity_ = 0;
  int drags_ = 0;
  int builtColumns_ = 0;
  bool inLayout_ = false;
  bool layoutAgain_ = false;
  bool rebindPending_ = true;
  bool reportedNoItems_ = false;
};

}  // namespace engine
