#pragma once
// Components registered for the resource tests (TestComponents.cpp) and a throw-away assets folder.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace restest {

using namespace engine;

// Hook calls recorded by the components below ("Knob.TestProbe.Awake").
std::vector<std::string>& Trace();

struct TestMarker : Component {
  int id = 0;
};

// Registered with no fields, under a qualified name.
struct TestEmpty : Component {};

enum class Mode { Idle = 0, Run = 1, Jump = 2 };

struct TestAllFields : Component {
  struct Item {
    std::string id;
    int count = 0;
  };
  int i = 7;
  float f = 1.5f;
  double d = 2.5;
  bool b = false;
  std::string s = "def";
  int64_t big = 0;
  uint32_t mask = 0;
  Vec2 v2{1, 1};
  Vec3 v3{1, 1, 1};
  Color color = Color::White();
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<bool> bools;
  std::vector<std::string> strings;
  std::vector<int64_t> bigs;
  std::vector<Vec2> points;
  std::vector<Vec3> v3s;
  std::vector<Color> colors;
  Mode mode = Mode::Idle;
  int flags = 0;
  float factor = 1;
  float product = 0;  // set through SetProduct, which reads factor
  Vec2 viaLambda{0, 0};
  std::vector<Item> items;
  Handle<GameObject> target;
  Handle<TestMarker> marker;
  std::vector<Handle<GameObject>> targets;
  std::vector<Handle<TestMarker>> markers;

  void SetProduct(float v) { product = v * factor; }
  // Every authored value as text, to see what a failed field left untouched.
  std::string Dump() const;
};

// Records what it sees when its hooks run.
struct TestProbe : Component {
  Handle<GameObject> other;
  Handle<TestMarker> marker;
  std::vector<Handle<TestMarker>> markers;
  int value = 0;

  bool awakeSawMarker = false;
  int awakeMarkerId = -1;
  int awakeChildCount = -1;
  Vec3 awakePosition;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
};

// An abstract base registered for its fields only; the derived type is registered first (in file order)
// so the base is found lazily.
struct TestShape : Component {
  float radius = 0;
  std::string label;
  virtual float Area() const = 0;
};
struct TestCircle : TestShape {
  bool filled = false;
  float Area() const override { return 3.14159f * radius * radius; }
};

// A throw-away assets folder (<tmp>/assets) that becomes the store's root for the fixture's lifetime.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  // Writes <root>/<path><ext>.
  void Write(const std::string& path, const std::string& text, const std::string& ext = ".json") const;
  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& base() const { return base_; }

 private:
  std::filesystem::path base_, root_;
  std::string previousRoot_;
};

}  // namespace restest
