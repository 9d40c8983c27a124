#pragma once
// A single-line text field. A click focuses it (in a window SDL text input starts, which brings up the
// on-screen keyboard on phones); typed text arrives through OnTextInput and editing keys through OnKey,
// both called by the input system for the focused field. Enter, or a press anywhere else, ends the
// edit (onEndEdit); Escape puts back the text the edit started with and ends it too.
//
// The caret stays at the end. characterLimit counts characters (not bytes); IntegerNumber accepts
// digits and a leading minus sign only. The typed text shows in textComponent, the placeholder graphic
// only while the text is empty, and a blinking caret (a child of the text object) while focused.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/TextReceiver.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

enum class InputContentType { Standard = 0, IntegerNumber = 2 };

class InputField : public Selectable, public ITextReceiver {
 public:
  std::string text;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  int characterLimit = 0;  // 0: no limit
  InputContentType contentType = InputContentType::Standard;
  float caretBlinkRate = 0.85f;  // blinks per second; 0: steady
  float caretWidth = 3;          // canvas units
  Color caretColor{0.23f, 0.14f, 0.07f, 1};
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  // Filtered and cut to the limit; listeners hear only a real change.
  void SetText(const std::string& s);
  void SetTextWithoutNotify(const std::string& s);
  // What the filter and the limit make of `s`.
  std::string Filter(const std::string& s) const;

  void ActivateInputField();
  void DeactivateInputField();
  bool isFocused() const { return focused_; }
  // Whether the caret is drawn this frame.
  bool caretVisible() const;

  void OnTextInput(const std::string& utf8) override;
  void OnKey(TextKey key) override;
  void OnFocusLost() override;

  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Append(const std::string& utf8);
  void Changed(bool notify);
  void EndEdit();
  void ShowText();
  void UpdateCaret();
  bool focused_ = false;
  std::string original_;
  double blinkStart_ = 0;
  Handle<GameObject> caret_;
};

}  // namespace engine
