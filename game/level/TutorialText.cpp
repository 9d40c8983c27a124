/*
 * Loads and saves a text hint, folding its two stored size values into the one size the mesh
 * takes. Loading fills the fields first and then pushes their product to the mesh. Saving writes
 * the two fields, not the product, so both survive a round trip.
 */
#include "game/level/TutorialText.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/level/JsonDefined.h"

namespace game {

float TutorialText::MeshCharacterSize(float characterSize, int fontSize) {
  // A font size of 20 with character size 0.1 gives 0.1 * 20 / 10 = 0.2; negative sizes fall back
  // to 10 just as 0 does.
  return characterSize * float(fontSize > 0 ? fontSize : kReferenceFontSize) / float(kReferenceFontSize);
}

void TutorialText::Awake() {
  if (!txt) txt = GetComponent<engine::TextMesh>();
}

void TutorialText::Apply() {
  if (engine::TextMesh* t = txt.Get()) t->characterSize = MeshCharacterSize(characterSize, fontSize);
}

JsonRecord TutorialText::ToJsonData() {
  Awake();
  JsonRecord j = ObjectInGame::ToJsonData();
  engine::TextMesh* t = txt.Get();
  j[JsonDefined::Text] = t ? t->text : std::string();
  j[JsonDefined::CharacterSize] = NumberText(characterSize);
  j[JsonDefined::FontSize] = NumberText(fontSize);
  return j;
}

void TutorialText::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  characterSize = GetFloat(data, JsonDefined::CharacterSize);
  fontSize = GetInt(data, JsonDefined::FontSize);
  if (engine::TextMesh* t = txt.Get()) {
    t->term.clear();
    t->text = GetText(data, JsonDefined::Text);
  }
  Apply();
}

}  // namespace game
