/*
 * Edits a single line of UTF-8 text while the field holds the input system's text focus. A click
 * activates the field, typed text and keys then change it through Filter and Changed, and EndEdit
 * closes the session and raises onEndEdit. LateUpdate copies the text to the visible component
 * each time and places the caret, so direct assignments to text also show up, though unfiltered
 * and without an event.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Next code point of `s` from `i` (advanced past it); malformed bytes are skipped one at a time.
bool NextCodePoint(const std::string& s, size_t& i, uint32_t& cp, size_t& start) {
  while (i < s.size()) {
    start = i;
    auto b = uint8_t(s[i]);
    // The lead byte gives the length; 0 marks a stray continuation byte or an invalid lead. A
    // sequence cut off by the end of the string is skipped as well.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + size_t(len) > s.size()) {
      ++i;
      continue;
    }
    uint32_t v = len == 1 ? b : len == 2 ? (b & 0x1fu) : len == 3 ? (b & 0x0fu) : (b & 0x07u);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto c = uint8_t(s[i + size_t(k)]);
      if ((c & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 0xE9.
      v = (v << 6) | (c & 0x3fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin holds the smallest value that needs each length, so C0 80, which decodes to 0 in two
    // bytes, is rejected.
    if (!ok || v < kMin[len] || (v >= 0xd800 && v <= 0xdfff) || v > 0x10ffff) {
      ++i;
      continue;
    }
    cp = v;
    i += size_t(len);
    return true;
  }
  return false;
}

bool IsControl(uint32_t cp) { return cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0); }
}  // namespace

// Keeps the accepted code points in order. For integers a minus counts only as the first kept
// character, so "1-2a3" becomes "123". The limit counts code points rather than bytes, and dropped
// characters do not use it up.
std::string InputField::Filter(const std::string& s) const {
  std::string out;
  size_t i = 0, start = 0;
  uint32_t cp = 0;
  int count = 0;
  while (NextCodePoint(s, i, cp, start)) {
    if (IsControl(cp)) continue;  // one line: no newlines or tabs either
    if (contentType == InputContentType::IntegerNumber) {
      bool digit = cp >= '0' && cp <= '9';
      bool sign = cp == '-' && out.empty();
      if (!digit && !sign) continue;
    }
    if (characterLimit > 0 && count >= characterLimit) break;
    out.append(s, start, i - start);
    ++count;
  }
  return out;
}

void InputField::SetText(const std::string& s) {
  std::string f = Filter(s);
  bool changed = f != text;
  text = std::move(f);
  Changed(changed);
}

void InputField::SetTextWithoutNotify(const std::string& s) {
  text = Filter(s);
  Changed(false);
}

void InputField::Changed(bool notify) {
  // Restarting the blink makes the caret of a focused field visible right after an edit.
  blinkStart_ = Time::unscaledTime();
  ShowText();
  if (notify) {
    // Listeners get a copy because they may set the text again while the event is running.
    std::string copy = text;
    onValueChanged.Invoke(this, "onValueChanged", copy);
  }
}

void InputField::Append(const std::string& utf8) {
  // The whole result is filtered, not just the new part, so the limit and the sign rule take the
  // existing text into account.
  std::string f = Filter(text + utf8);
  if (f == text) return;
  text = std::move(f);
  Changed(true);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  Append(utf8);
}

void InputField::OnKey(TextKey key) {
  if (!focused_) return;
  switch (key) {
    case TextKey::Backspace: {
      if (text.empty() || !IsInteractable()) return;
      size_t n = text.size();
      while (n > 0 && (uint8_t(text[n - 1]) & 0xc0) == 0x80) --n;  // continuation bytes
      // n now sits just after the lead byte, so one more byte goes: for 61 C3 A9, n stops at 2 and
      // only 61 remains.
      text.resize(n > 0 ? n - 1 : 0);
      Changed(true);
      break;
    }
    case TextKey::Enter: EndEdit(); break;
    case TextKey::Escape:
      // Escape restores the text from the start of the edit, and listeners hear of that change
      // before onEndEdit.
      if (text != original_) {
        text = original_;
        Changed(true);
      }
      EndEdit();
      break;
  }
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  original_ = text;
  blinkStart_ = Time::unscaledTime();
  if (auto* in = InputSystem::Get()) in->SetTextFocus(this);
  UpdateCaret();
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::OnFocusLost() { EndEdit(); }

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the focus is released and listeners are called, so a nested EndEdit, for
  // example through OnFocusLost, returns at once and onEndEdit is raised once.
  focused_ = false;
  if (auto* in = InputSystem::Get()) in->ClearTextFocus(this);
  UpdateCaret();
  std::string copy = text;
  onEndEdit.Invoke(this, "onEndEdit", copy);
}

bool InputField::caretVisible() const {
  if (!focused_) return false;
  if (!(caretBlinkRate > 0)) return true;
  double phase = (Time::unscaledTime() - blinkStart_) * double(caretBlinkRate);
  // The caret shows for the first half of each cycle: at rate 2 that is a quarter second on, a
  // quarter off. A rate that is not positive keeps it steady.
  return phase - std::floor(phase) < 0.5;
}

void InputField::ShowText() {
  if (Text* t = textComponent.Get()) {
    t->term.clear();  // typed text is not looked up
    t->text = text;
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::UpdateCaret() {
  bool show = caretVisible();
  GameObject* caret = caret_.Get();
  if (!show) {
    if (caret) caret->SetActive(false);
    return;
  }
  Text* t = textComponent.Get();
  GameObject* host = t ? t->gameObject() : gameObject();
  // The caret is created when first shown and then reused; if it was destroyed meanwhile, the
  // handle is null and a new one is made.
  if (!caret) {
    caret = GameObject::Create("Caret", host);
    caret->AddComponent<RectTransform>();
    auto* img = caret->AddComponent<Image>();
    // Keeps the caret out of UI raycasts.
    img->raycastTarget = false;
    caret_ = caret;
  }
  caret->SetActive(true);
  auto* rt = caret->GetComponent<RectTransform>();
  if (auto* img = caret->GetComponent<Image>()) img->color = caretColor;
  if (!rt) return;
  float w = t ? t->MeasureLine(text).x : 0;
  float h = t ? t->fontSize * 1.15f : 40.0f;
  float ax = 0, x = w;
  // The caret goes to the end of the line, measured from the anchor that matches the alignment.
  // Centred text 100 wide ends 50 right of the middle; right-aligned text ends at the anchor
  // itself.
  if (t && t->hAlign == TextHAlign::Center) {
    ax = 0.5f;
    x = w / 2;
  } else if (t && t->hAlign == TextHAlign::Right) {
    ax = 1;
    x = 0;
  }
  rt->anchorMin = rt->anchorMax = {ax, 0.5f};
  rt->pivot = {0, 0.5f};
  rt->sizeDelta = {caretWidth, h};
  rt->anchoredPosition = {x, 0};
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // A field that stops being interactable during an edit closes it here, keeping what was typed.
  if (focused_ && !IsInteractable()) EndEdit();
  ShowText();  // text may have been assigned directly
  UpdateCaret();
}

void InputField::OnDisable() {
  EndEdit();
  if (GameObject* c = caret_.Get()) c->SetActive(false);
  Selectable::OnDisable();
}

void InputField::OnDestroy() {
  // Only the focus is given up here; no onEndEdit is raised from destruction.
  if (auto* in = InputSystem::Get()) in->ClearTextFocus(this);
}

}  // namespace engine
