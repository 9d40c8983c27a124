/*
 * Turns a built level back into the JSON record it can be loaded from, and that record into asset
 * text and a file on disk. Record gathers the envelope, the placed objects and the kept entries;
 * AssetText dumps the result and cuts it into pieces; SaveFile writes the text. NonFinite and
 * LostKeys are separate checks that report problems as lists and change nothing, so the caller has
 * to run them and decide.
 */
#include "game/editor/LevelWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/LevelHardData.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelData.h"

namespace game {

namespace {

const char* ConditionName(Condition c) {
  switch (c) {
    case Condition::Princess: return "Princess";
    case Condition::Enemy: return "Enemy";
    case Condition::Chest: return "Chest";
    case Condition::Coin: return "Coin";
    case Condition::Hero: return "Hero";
    case Condition::Other: return "Other";
  }
  // Reached only by a value outside the enum.
  return "Princess";
}

bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Length of the UTF-8 sequence starting at s[i], or 1 when it is not a valid one.
size_t SequenceLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the first byte give the length: 0xC3 starts two bytes, 0xE2 three, 0xF0 four.
  // A stray continuation byte such as 0x80 matches none and counts as one.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text counts as a single byte, which also keeps the loop
  // below within the string.
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

// Record and NonFinite both walk this list, so they see the same objects in the same order. The
// pointers still belong to the level.
std::vector<ObjectInGame*> LevelWriter::PlacedObjects(LevelData& level) {
  std::vector<ObjectInGame*> out;
  for (engine::Transform* t : level.ObjectContainer()->transform().children()) {
    engine::GameObject* go = t->gameObject();
    // An object marked for destruction can still be among the children; without this test a
    // deleted object would be written out.
    if (go->IsDestroying()) continue;
    if (auto* obj = go->GetComponent<ObjectInGame>()) out.push_back(obj);
  }
  return out;
}

JsonRecord LevelWriter::Record(LevelData& level, const JsonRecord& envelope, const std::vector<Kept>& extra) {
  JsonRecord out = JsonRecord::object();
  // Copied first, so that the fields set below replace the envelope's old values and the rest
  // stays as it was.
  if (envelope.is_object())
    for (auto it = envelope.begin(); it != envelope.end(); ++it) out[it.key()] = it.value();
  // The written condition is the one the level runs with; a name the loader would not know is replaced.
  Condition read;
  const std::string cdw = ObjectInGame::GetText(envelope, JsonDefined::ConditionWin);
  // `read` has no value until ConditionFromName succeeds, so the order of the two tests matters.
  if (!LevelHardData::ConditionFromName(cdw, read) || read != level.condition)
    out[JsonDefined::ConditionWin] = ConditionName(level.condition);
  out[JsonDefined::TargetNumber] = ObjectInGame::NumberText(level.target);
  out[JsonDefined::ActiveRequired] = ObjectInGame::NumberText(level.activeRequired);
  out[JsonDefined::Direction] = ObjectInGame::NumberText(level.direction);
  // Records hold positions of a level built at the origin; the manager moves the root after the build.
  engine::Transform& root = level.transform();
  const engine::Vec3 placed = root.position();
  // Must happen before the ToJsonData calls and be undone after them, or the record would carry
  // the root's offset and the level would stay displaced.
  root.SetPosition({0, 0, 0});
  JsonRecord dat = JsonRecord::array();
  size_t next = 0;
  // Puts back the kept entries whose index has been reached, which needs `extra` in ascending
  // order. With entries for 1 and 2 and objects A and B, the result is A, entry 1, entry 2, B.
  // Indexes beyond the end are appended after the last object.
  auto putKept = [&] {
    while (next < extra.size() && extra[next].index <= dat.size()) dat.push_back(extra[next++].entry);
  };
  for (ObjectInGame* obj : PlacedObjects(level)) {
    putKept();
    dat.push_back(obj->ToJsonData());
  }
  putKept();
  while (next < extra.size()) dat.push_back(extra[next++].entry);
  root.SetPosition(placed);
  out[JsonDefined::Data] = std::move(dat);
  return out;
}

std::vector<std::string> LevelWriter::CutPieces(const std::string& utf8, size_t perPiece) {
  std::vector<std::string> pieces;
  // With zero, the loop would put out an empty first piece and then the whole text as the second.
  if (perPiece == 0) perPiece = 1;
  size_t start = 0, count = 0, i = 0;
  while (i < utf8.size()) {
    // Cuts only when another character follows, so 600 characters at 300 give two pieces and no
    // empty third; 700 give 300, 300 and 100.
    if (count == perPiece) {
      pieces.push_back(utf8.substr(start, i - start));
      start = i;
      count = 0;
    }
    i += SequenceLength(utf8, i);
    ++count;
  }
  if (i > start) pieces.push_back(utf8.substr(start));
  return pieces;
}

std::string LevelWriter::AssetText(const JsonRecord& record, const std::string& find) {
  LevelHardData asset;
  // The cuts drop nothing, so joining the pieces in order gives the dumped text again.
  asset.data = CutPieces(record.dump());
  asset.find = find;
  return asset.ToJsonText();
}

std::vector<std::string> LevelWriter::NonFinite(LevelData& level) {
  std::vector<std::string> out;
  size_t index = 0;
  for (ObjectInGame* obj : PlacedObjects(level)) {
    const size_t at = index++;
    bool bad = false;
    // Walks the object and its descendants with an explicit stack and stops at the first bad
    // transform, so an object is listed once at most.
    std::vector<engine::Transform*> stack{&obj->transform()};
    while (!stack.empty() && !bad) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      bad = !Finite(t->position()) || !Finite(t->eulerAngles()) || !Finite(t->lossyScale());
      for (engine::Transform* c : t->children()) stack.push_back(c);
    }
    if (bad) out.push_back("dat[" + std::to_string(at) + "] (" + obj->name() + ")");
  }
  return out;
}

// Compares structure, not values: a key that is present with another value is not reported. A
// missing key is listed once, without the keys inside it.
std::vector<std::string> LevelWriter::LostKeys(const JsonRecord& original, const JsonRecord& written,
                                               const std::string& at) {
  std::vector<std::string> out;
  if (original.is_object()) {
    for (auto it = original.begin(); it != original.end(); ++it) {
      const std::string here = at.empty() ? it.key() : at + "." + it.key();
      auto w = written.is_object() ? written.find(it.key()) : written.end();
      if (!written.is_object() || w == written.end()) {
        out.push_back(here);
        continue;
      }
      auto inner = LostKeys(it.value(), *w, here);
      out.insert(out.end(), inner.begin(), inner.end());
    }
  } else if (original.is_array() && written.is_array()) {
    // Elements are paired by index up to the shorter length, so the surplus of a longer array is
    // not reported.
    for (size_t i = 0; i < original.size() && i < written.size(); ++i) {
      auto inner = LostKeys(original[i], written[i], at + "[" + std::to_string(i) + "]");
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

bool LevelWriter::SaveFile(const std::string& path, const std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // A failure here is not checked at once; it shows when the temporary file cannot be opened.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::random_device rd;
  // Made in the target's own folder so that the rename stays within one file system. The random
  // suffix makes it unlikely that two saves pick the same name.
  const fs::path temp = target.string() + ".new" + std::to_string(rd() % 1000000);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot create " + temp.string();
      return false;
    }
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    // Checked after the flush, since a full disk may show only when buffered data is written out.
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      error = "cannot write " + temp.string();
      return false;
    }
  }
  // The block above has closed the stream by now, so the complete file is what takes the old one's
  // place.
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    error = "cannot replace " + path;
    return false;
  }
  return true;
}

}  // namespace game
