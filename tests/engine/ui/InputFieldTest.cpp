// The text field: focus, typing through the input system, filters and the limit, editing keys,
// ending the edit, and the caret.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// Drives one text field through injected input and checks its text, its focus and the two events
// it raises. SetUp puts the field on an image, with a label and a placeholder stretched over it as
// children, and its listeners append to changes and ends. Type and Key inject one event and then
// run a frame, so the checks after them see the field once it has handled the input. Both lists
// keep growing within a test, so a later comparison includes earlier entries.
class FieldTest : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    canvas = MakeCanvas();
    Image* bg = MakeImage("Name", canvas->gameObject(), {100, 100, 600, 100});
    field = bg->gameObject()->AddComponent<InputField>();
    RectTransform* textRt = MakeRect("Text", bg->gameObject(), {});
    textRt->StretchToParent();
    text = With<Text>(textRt);
    text->raycastTarget = false;
    RectTransform* phRt = MakeRect("Placeholder", bg->gameObject(), {});
    phRt->StretchToParent();
    placeholder = With<Text>(phRt);
    placeholder->text = "Your name";
    field->textComponent = text;
    field->placeholder = placeholder;
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    Frame();
  }
  void Type(const std::string& s) {
    Input::InjectText(s);
    Frame();
  }
  void Key(TextKey k) {
    Input::InjectKey(k);
    Frame();
  }
  // The field covers canvas x 100 to 700 and y 100 to 200, so this point is inside it. Screen
  // turns it into the coordinates the pointer uses.
  Vec2 OnField() { return Screen({300, 150}); }

  Canvas* canvas = nullptr;
  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(FieldTest, ClickFocusesAndTypedTextShows) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(placeholder->enabled());

  Tap(OnField());
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(InputSystem::Get()->textFocus(), field);
  Type("Bo");
  Type("b");
  EXPECT_EQ(field->text, "Bob");
  EXPECT_EQ(text->text, "Bob");
  EXPECT_FALSE(placeholder->enabled());
  // One event is raised per injected string, not per character: "Bo" arrives whole. The text sent
  // before focus leaves no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"Bo", "Bob"}));

  Key(TextKey::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(InputSystem::Get()->textFocus(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"Bob"}));
  Type("!");  // no longer focused
  EXPECT_EQ(field->text, "Bob");
}

TEST_F(FieldTest, FiltersAndLimitCountCharacters) {
  // A limit of 0 means no limit, as "-12a3-4" keeping five characters shows. In the broken UTF-8
  // row, 0xC3 announces a second byte but "(" cannot be one, so only the lead byte goes and "("
  // stays.
  struct Case {
    InputContentType type;
    int limit;
    std::string start, typed, want;
  } cases[] = {
      {InputContentType::Standard, 0, "", "a\nb\tc\x7f", "abc"},          // one line, no controls
      {InputContentType::Standard, 5, "", "h\xc3\xa9llo w\xc3\xb6rld", "h\xc3\xa9llo"},  // é is one character
      {InputContentType::Standard, 3, "ab", "\xf0\x9f\x98\x80zz", "ab\xf0\x9f\x98\x80"},  // so is an emoji
      {InputContentType::Standard, 0, "", "a\xff\xc3(b", "a(b"},          // broken UTF-8 is dropped
      {InputContentType::IntegerNumber, 0, "", "-12a3-4", "-1234"},
      {InputContentType::IntegerNumber, 0, "5", "-6", "56"},              // minus only in front
      {InputContentType::IntegerNumber, 2, "", "12345", "12"},
  };
  for (const Case& c : cases) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // The start text goes in before the edit begins, so only the typed part is new. With "ab" and
    // limit 3, the four-byte emoji takes the one free place and both z's are refused.
    field->SetTextWithoutNotify(c.start);
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text, c.want) << c.typed;
    // Ends the edit so that the next row starts a new one under its own type and limit.
    field->DeactivateInputField();
  }
  // Assigning through SetText runs the same rules.
  field->contentType = InputContentType::IntegerNumber;
  field->characterLimit = 0;
  field->SetText("4x2");
  EXPECT_EQ(field->text, "42");
}

TEST_F(FieldTest, BackspaceRemovesWholeCharactersAndEscapeRestores) {
  // Set without notifying, so the first entry in changes comes from the first backspace. The last
  // letter is two bytes long and must go in one step.
  field->SetTextWithoutNotify("Zo\xc3\xab");  // Zoë
  Tap(OnField());
  Key(TextKey::Backspace);
  EXPECT_EQ(field->text, "Zo");
  Key(TextKey::Backspace);
  Key(TextKey::Backspace);
  Key(TextKey::Backspace);  // nothing left to remove
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(placeholder->enabled());
  // Four backspaces give three entries, because the one on empty text changes nothing and raises
  // no event.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zo", "Z", ""}));
  Type("Max");
  // Escape brings back the text held when the tap gave focus, undoing the deletions as well as
  // "Max". The end event carries that restored text.
  Key(TextKey::Escape);
  EXPECT_EQ(field->text, "Zo\xc3\xab");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Zo\xc3\xab"}));
}

TEST_F(FieldTest, PressElsewhereOrDisablingEndsTheEdit) {
  Image* other = MakeImage("Other", canvas->gameObject(), {100, 800, 200, 200});
  (void)other;
  Tap(OnField());
  Tap(OnField());  // a second click on the field keeps it
  EXPECT_TRUE(field->isFocused());
  Type("a");
  Tap(Screen({150, 850}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"a"}));

  Tap(OnField());
  field->gameObject()->SetActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(InputSystem::Get()->textFocus(), nullptr);
  // Switching the object off counts as an end of the edit, so it adds the second entry after "a".
  EXPECT_EQ(ends.size(), 2u);
  field->gameObject()->SetActive(true);

  // The object is active again by now, so interactable alone is what keeps this tap from giving
  // focus.
  field->interactable = false;
  Tap(OnField());
  EXPECT_FALSE(field->isFocused());
}

TEST_F(FieldTest, CaretBlinksWhileFocusedAndRestartsOnTyping) {
  EXPECT_FALSE(field->caretVisible());
  Tap(OnField());
  EXPECT_TRUE(field->caretVisible());
  GameObject* caret = nullptr;
  for (Transform* t : text->transform().children())
    if (t->gameObject()->name() == "Caret") caret = t->gameObject();
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->activeSelf());
  // 0.85 blinks a second: off from about 0.59 s to 1.18 s.
  for (int i = 0; i < 42; ++i) Frame();
  // The 42 frames must finish inside the dark half of the blink, so this count depends on the time
  // step that Frame uses.
  EXPECT_FALSE(field->caretVisible());
  EXPECT_FALSE(caret->activeSelf());
  Type("x");
  EXPECT_TRUE(field->caretVisible());
  // A rate of 0 stops the blinking: the same number of frames that hid the caret before now leaves
  // it showing.
  field->caretBlinkRate = 0;
  for (int i = 0; i < 42; ++i) Frame();
  EXPECT_TRUE(field->caretVisible());
  Key(TextKey::Enter);
  EXPECT_FALSE(caret->activeSelf());
}

}  // namespace
