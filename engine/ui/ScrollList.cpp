/*
 * Shows a long list through a few reused rows of items. Setters, drags and LateUpdate change the
 * offset, count or rebind flag, and Layout turns that state into content size, slot rows and bind
 * calls. A slot holds one row of items, and its row is -1 while parked. Item factories and bind
 * callbacks are outside code that may change or even destroy the list during a layout, so Layout
 * defers nested calls and checks that the list still exists.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// One factory and one cloner serve all lists; each is empty until the application installs it.
ScrollList::TemplateFactory& TemplateMaker() {
  static ScrollList::TemplateFactory f;
  return f;
}
ScrollList::ObjectCloner& Cloner() {
  static ScrollList::ObjectCloner f;
  return f;
}
// Limits the passes when a bind callback changes the list every time. A rebind request left over
// after the last pass stays pending for the next Layout.
constexpr int kMaxLayoutPasses = 4;
}  // namespace

void ScrollList::SetTemplateFactory(TemplateFactory f) { TemplateMaker() = std::move(f); }
void ScrollList::SetObjectCloner(ObjectCloner f) { Cloner() = std::move(f); }

void ScrollList::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  if (!GetComponent<RectMask2D>()) gameObject()->AddComponent<RectMask2D>();
  if (!GetComponent<Graphic>()) {
    auto* catcher = gameObject()->AddComponent<Image>();
    catcher->color = Color::Clear();
  }
  // A model item authored inside the list is only a model.
  if (GameObject* model = itemObject.Get(); model && model->transform().IsChildOf(&transform())) model->SetActive(false);
  EnsureContent();
}

void ScrollList::OnEnable() {
  // Visible items are bound again, as their data may have changed while the list was disabled.
  rebindPending_ = true;
  Layout(false);
}

void ScrollList::OnDisable() {
  // A drag cut short here must not leave the list held. An OnEndDrag that still arrives is
  // harmless, since the count stops at zero.
  drags_ = 0;
  velocity_ = 0;
}

void ScrollList::EnsureContent() {
  if (content_) return;
  GameObject* go = nullptr;
  if (Transform* t = transform().Find("Content")) go = t->gameObject();
  if (!go) go = GameObject::Create("Content", gameObject());
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) rt = go->AddComponent<RectTransform>();
  // Anchored and pivoted at the viewport's top edge, full width, so a positive anchored y equal to
  // the scroll offset moves the content up.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  content_ = rt;
}

RectTransform* ScrollList::content() const { return content_.Get(); }

GameObject* ScrollList::MakeItem() {
  RectTransform* c = content_.Get();
  if (!c) return nullptr;
  GameObject* parent = c->gameObject();
  GameObject* item = nullptr;
  // The first configured source decides: when itemFactory is set but yields nothing, the template
  // and the model are not tried.
  if (itemFactory) {
    Engine::SafeCall("ScrollList item", this, [&] { item = itemFactory(parent); });
  } else if (!itemTemplate.empty() && TemplateMaker()) {
    Engine::SafeCall("ScrollList item", this, [&] { item = TemplateMaker()(itemTemplate, parent); });
  } else if (GameObject* model = itemObject.Get(); model && Cloner()) {
    Engine::SafeCall("ScrollList item", this, [&] { item = Cloner()(model, parent); });
  }
  if (!item) {
    // Layout tries again on later frames, so without the flag this would be logged each time.
    if (!reportedNoItems_)
      Log::Error("[UI] ScrollList '" + name() + "' cannot make items (no item factory, template or copyable object)");
    reportedNoItems_ = true;
    return nullptr;
  }
  if (item->transform().parent() != &parent->transform()) item->transform().SetParent(&parent->transform(), false);
  if (!item->GetComponent<RectTransform>()) item->AddComponent<RectTransform>();
  item->SetActive(true);
  return item;
}

Vec2 ScrollList::ViewportSize() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt->size() : Vec2{0, 0};
}

Vec2 ScrollList::CellSize() const {
  int cols = std::max(1, columns);
  float w = itemSize.x;
  // The gaps lie between columns only. Example: width 340, padding 10 on each side, spacing 10 and
  // 3 columns give (340 - 20 - 20) / 3 = 100.
  if (!(w > 0)) w = std::max(0.0f, (ViewportSize().x - padding.horizontal() - spacing.x * float(cols - 1)) / float(cols));
  return {w, std::max(0.0f, itemSize.y)};
}

// Never below 1, because Layout divides by it.
float ScrollList::RowStride() const { return std::max(1.0f, CellSize().y + spacing.y); }

int ScrollList::rowCount() const {
  int cols = std::max(1, columns);
  // Rounds up so a partly filled last row counts: 7 items in 3 columns make 9 / 3 = 3 rows.
  return itemCount > 0 ? (itemCount + cols - 1) / cols : 0;
}

float ScrollList::ContentHeight() const {
  int rows = rowCount();
  float h = padding.vertical();
  if (rows > 0) h += float(rows) * CellSize().y + float(rows - 1) * spacing.y;
  return h;
}

float ScrollList::MaxScroll() const { return std::max(0.0f, ContentHeight() - ViewportSize().y); }

void ScrollList::ClampOffset() {
  // A NaN would pass through std::clamp and spoil each later position.
  if (!std::isfinite(offset_)) offset_ = 0;
  offset_ = std::clamp(offset_, 0.0f, MaxScroll());
}

float ScrollList::PixelsPerUnit() const {
  // Measured on screen, so the canvas scale and any scale above the list are both in it.
  if (auto* rt = GetComponent<RectTransform>()) {
    Rect r = rt->CanvasRect();
    Vec2 c[4];
    rt->ScreenCorners(c);
    // Compares the left edge's length on screen with the unscaled height, which also holds for a
    // rotated list.
    float px = Vec2::Distance(c[0], c[3]);
    if (r.h > 0 && px > 0) return px / r.h;
  }
  Canvas* canvas = GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1;
}

void ScrollList::SetItemCount(int n) {
  itemCount = std::max(0, n);
  rebindPending_ = true;
  Layout(false);
}

void ScrollList::Reload() {
  rebindPending_ = true;
  Layout(false);
}

void ScrollList::ScrollTo(int index) {
  int cols = std::max(1, columns);
  // The inner max keeps the bounds in order for an empty list, where index becomes 0.
  index = std::clamp(index, 0, std::max(0, itemCount - 1));
  offset_ = padding.top + float(index / cols) * RowStride();
  velocity_ = 0;
  Layout(false);
}

void ScrollList::SetScrollOffset(float offset) {
  offset_ = offset;
  velocity_ = 0;
  Layout(false);
}

void ScrollList::PlaceSlot(Slot& s) {
  Vec2 cell = CellSize();
  for (size_t c = 0; c < s.items.size(); ++c) {
    GameObject* item = s.items[c].Get();
    if (!item) continue;
    auto* rt = item->GetComponent<RectTransform>();
    if (!rt || s.row < 0) continue;
    float left = padding.left + float(c) * (cell.x + spacing.x);
    float top = padding.top + float(s.row) * RowStride();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = cell;
    // Canvas y points up, so rows go down as negative y, and the pivot shifts the point inside the
    // cell. Example: top 110, cell height 100 and pivot 0.5 give y = -160.
    rt->anchoredPosition = {left + rt->pivot.x * cell.x, -(top + (1 - rt->pivot.y) * cell.y)};
  }
}

void ScrollList::BindSlot(Slot& s, int row) {
  // Set before the callbacks run, so IndexOf already gives the right answer inside bind.
  s.row = row;
  int cols = int(s.items.size());
  for (int c = 0; c < cols; ++c) {
    GameObject* item = s.items[size_t(c)].Get();
    if (!item) continue;
    // Row -1 parks the slot by deactivating its items. Example: with 7 items in 3 columns, row 2
    // covers indices 6 to 8; only 6 is bound.
    int index = row < 0 ? -1 : row * cols + c;
    if (index < 0 || index >= itemCount) {
      item->SetActive(false);
      continue;
    }
    item->SetActive(true);
    if (bind) Engine::SafeCall("ScrollList bind", this, [&] { bind(item, index); });
  }
}

void ScrollList::Layout(bool rebindAll) {
  if (inLayout_) {
    // A bind callback changed the list: finish this pass, then lay out again.
    layoutAgain_ = true;
    return;
  }
  // Tells after outside code has run whether this list was destroyed; members must not be touched
  // if it was.
  Handle<Component> self(this);
  inLayout_ = true;
  for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
    layoutAgain_ = false;
    bool rebind = rebindAll || rebindPending_;
    rebindPending_ = false;
    EnsureContent();
    RectTransform* c = content_.Get();
    if (!c) break;
    int cols = std::max(1, columns);
    // Slots are built with a fixed number of items, so a new column count means starting over.
    if (cols != builtColumns_) {
      for (auto& s : slots_)
        for (auto& h : s.items)
          if (GameObject* go = h.Get()) Destroy(go);
      slots_.clear();
      builtColumns_ = cols;
    }
    ClampOffset();
    c->sizeDelta = {0, ContentHeight()};
    c->anchoredPosition = {0, offset_};

    int rows = rowCount();
    float stride = RowStride();
    // The extra row covers a top row that is partly scrolled out. Example: viewport 500 and stride
    // 110 give 5 + 1 = 6 rows.
    int want = rows == 0 ? 0 : std::min(rows, int(std::ceil(ViewportSize().y / stride)) + 1);
    while (int(slots_.size()) < want) {
      Slot s;
      for (int i = 0; i < cols; ++i) {
        GameObject* item = MakeItem();
        if (!item) break;
        s.items.emplace_back(item);
      }
      // An incomplete row is thrown away, so each slot has exactly cols items. The break also
      // keeps a failing factory from looping forever.
      if (int(s.items.size()) < cols) {
        for (auto& h : s.items)
          if (GameObject* go = h.Get()) Destroy(go);
        break;
      }
      for (auto& h : s.items) h->SetActive(false);
      slots_.push_back(std::move(s));
    }
    if (!self) return;
    // Items destroyed from outside are made again.
    for (auto& s : slots_)
      for (auto& h : s.items)
        if (!h) {
          if (GameObject* item = MakeItem()) {
            h = item;
            s.row = -1;  // needs binding
          }
        }

    int usable = std::min(want, int(slots_.size()));
    int first = 0;
    if (usable > 0) {
      // Example: offset 250, no padding, stride 110 gives row 2. The clamp holds the window within
      // the existing rows at both ends.
      first = int(std::floor((offset_ - padding.top) / stride));
      first = std::clamp(first, 0, rows - usable);
    }
    int last = first + usable;  // exclusive
    std::vector<bool> covered(size_t(std::max(0, usable)), false);
    std::vector<Slot*> free;
    for (auto& s : slots_) {
      // A slot whose row is still in view stays as it is, with no bind call. On a rebind all slots
      // are freed, so each visible row is bound anew.
      if (!rebind && s.row >= first && s.row < last) {
        covered[size_t(s.row - first)] = true;
      } else {
        // These pointers lead into slots_, which must not grow or shrink for the rest of the pass.
        free.push_back(&s);
      }
    }
    size_t nextFree = 0;
    for (int r = first; r < last; ++r) {
      if (covered[size_t(r - first)] || nextFree >= free.size()) continue;
      Slot& s = *free[nextFree++];
      s.row = r;
      // Placed before binding, so the callback sees the item at its final position and size.
      PlaceSlot(s);
      BindSlot(s, r);
      if (!self) return;
    }
    for (; nextFree < free.size(); ++nextFree) BindSlot(*free[nextFree], -1);
    // Slots that kept their row are placed too, since item size, spacing or padding may have
    // changed without any scrolling.
    for (auto& s : slots_) PlaceSlot(s);
    if (!layoutAgain_) break;
  }
  inLayout_ = false;
}

void ScrollList::LateUpdate() {
  float dt = Time::unscaledDeltaTime();
  if (drags_ > 0) {
    if (dt > 0) {
      float v = (offset_ - prevOffset_) / dt;
      // Blends in the newest speed, about a sixth of it at 60 frames per second, so one uneven
      // frame does not decide the coasting speed.
      velocity_ = mathf::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
  } else if (inertia && velocity_ != 0 && dt > 0) {
    offset_ += velocity_ * dt;
    // The power of dt makes the slowdown independent of frame rate: two half-second steps leave
    // the same share as one full second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Decay alone only approaches zero, so slow coasting is cut off.
    if (std::fabs(velocity_) < 1) velocity_ = 0;
    float before = offset_;
    ClampOffset();
    if (offset_ != before) velocity_ = 0;  // stopped by an end
  } else if (!inertia) {
    velocity_ = 0;
  }
  // Taken after coasting, so the next frame's difference holds just what drags and setters moved
  // in between.
  prevOffset_ = offset_;
  Layout(false);
}

void ScrollList::OnInitializePotentialDrag(const PointerEvent&) { velocity_ = 0; }

// Counted rather than flagged, so with several pointers the list stays held until the last one
// lets go.
void ScrollList::OnBeginDrag(const PointerEvent&) { ++drags_; }

void ScrollList::OnDrag(const PointerEvent& e) {
  // Screen y grows downwards: a finger moving up scrolls further down the list.
  offset_ -= e.delta.y / PixelsPerUnit();
  // Clamped at once, so movement past an end does not add up and turning back scrolls immediately.
  ClampOffset();
  Layout(false);
}

void ScrollList::OnEndDrag(const PointerEvent&) { drags_ = std::max(0, drags_ - 1); }

GameObject* ScrollList::ItemAt(int index) const {
  if (index < 0 || index >= itemCount) return nullptr;
  int cols = std::max(1, columns);
  for (auto& s : slots_)
    if (s.row == index / cols && size_t(index % cols) < s.items.size()) {
      GameObject* go = s.items[size_t(index % cols)].Get();
      // A slot in view can hold deactivated items past itemCount, and these are not reported.
      return go && go->activeSelf() ? go : nullptr;
    }
  return nullptr;
}

int ScrollList::IndexOf(const GameObject* item) const {
  if (!item) return -1;
  for (auto& s : slots_)
    for (size_t c = 0; c < s.items.size(); ++c)
      if (s.items[c].Get() == item) {
        int index = s.row < 0 ? -1 : s.row * int(s.items.size()) + int(c);
        return index >= 0 && index < itemCount ? index : -1;
      }
  return -1;
}

std::vector<GameObject*> ScrollList::ItemObjects() const {
  std::vector<GameObject*> out;
  for (auto& s : slots_)
    for (auto& h : s.items)
      if (GameObject* go = h.Get()) out.push_back(go);
  return out;
}

}  // namespace engine
