/*
 * Supplies the components and the temporary assets folder that the resource tests load data into.
 * The registrations bind JSON field names to members, setters or parsing lambdas, so a test can
 * author a component as text and read the outcome back through Dump or through what TestProbe
 * recorded. Hooks append to one shared Trace list. TempAssets redirects the global asset root
 * while it lives, so its construction and destruction must bracket the loading.
 */
#include "TestComponents.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

namespace restest {

// The list lives as long as the process and the hooks only append to it, so a test has to clear it
// before comparing its content.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

namespace {
void Note(const Component* c, const char* hook) { Trace().push_back(c->name() + "." + c->TypeName() + "." + hook); }

std::string V(Vec2 v) {
  std::ostringstream s;
  s << v.x << "," << v.y;
  return s.str();
}
std::string V(Vec3 v) {
  std::ostringstream s;
  s << v.x << "," << v.y << "," << v.z;
  return s.str();
}
std::string V(Color c) {
  std::ostringstream s;
  s << c.r << "," << c.g << "," << c.b << "," << c.a;
  return s.str();
}
template <class T>
std::string L(const std::vector<T>& v) {
  // Every element is followed by a semicolon, so {1, 2} gives "[1;2;]" and an empty vector gives
  // "[]".
  std::ostringstream s;
  s << "[";
  for (const auto& x : v) {
    if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>)
      s << V(x) << ";";
    else
      s << x << ";";
  }
  return s.str() + "]";
}
}  // namespace

std::string TestAllFields::Dump() const {
  // A default object starts "7|1.5|2.5|0|def|0|0|1,1|1,1,1|". The handle vectors add only their
  // sizes, so a handle swapped inside one does not change the text.
  std::ostringstream out;
  out << i << "|" << f << "|" << d << "|" << b << "|" << s << "|" << big << "|" << mask << "|" << V(v2) << "|"
      << V(v3) << "|" << V(color) << "|" << L(ints) << L(floats) << L(doubles)
      << L(std::vector<int>(bools.begin(), bools.end())) << L(strings) << L(bigs) << L(points) << L(v3s)
      << L(colors) << "|" << int(mode) << "|" << flags << "|" << factor << "|" << product << "|" << V(viaLambda)
      << "|" << items.size() << "|" << target.Get() << marker.Get() << targets.size() << markers.size();
  return out.str();
}

void TestProbe::Awake() {
  Note(this, "Awake");
  awakeSawMarker = bool(marker);
  // -1 stands for an unset marker here, and for childCount it means that Awake has not run, since
  // a real count is never negative.
  awakeMarkerId = marker ? marker->id : -1;
  awakeChildCount = transform().childCount();
  awakePosition = transform().position();
}
void TestProbe::OnEnable() { Note(this, "OnEnable"); }
void TestProbe::Start() { Note(this, "Start"); }

// ---- registrations ----

PT_REGISTER_COMPONENT(restest::TestEmpty);
PT_REGISTER_COMPONENT(TestMarker, [](auto& f) { f.Field("id", &TestMarker::id); });

PT_REGISTER_COMPONENT(TestAllFields, [](auto& f) {
  using T = TestAllFields;
  f.Field("i", &T::i);
  f.Field("f", &T::f);
  f.Field("d", &T::d);
  f.Field("b", &T::b);
  f.Field("s", &T::s);
  f.Field("big", &T::big);
  f.Field("mask", &T::mask);
  f.Field("v2", &T::v2);
  f.Field("v3", &T::v3);
  f.Field("color", &T::color);
  f.Field("ints", &T::ints);
  f.Field("floats", &T::floats);
  f.Field("doubles", &T::doubles);
  f.Field("bools", &T::bools);
  f.Field("strings", &T::strings);
  f.Field("bigs", &T::bigs);
  f.Field("points", &T::points);
  f.Field("v3s", &T::v3s);
  f.Field("colors", &T::colors);
  f.Enum("mode", &T::mode, {{"Idle", Mode::Idle}, {"Run", Mode::Run}, {"Jump", Mode::Jump}});
  f.Flags("flags", &T::flags, {{"A", 1}, {"B", 2}, {"C", 4}});
  f.Field("factor", &T::factor);
  // Bound to a method, so the stored value depends on factor at that moment: 2 with factor 3
  // becomes 6, but stays 2 while factor is still 1.
  f.Field("product", &T::SetProduct);
  f.Setter("viaLambda", [](T& t, Vec2 v) { t.viaLambda = v * 2; });
  f.Custom("items", [](T& t, const nlohmann::json& j) {
    if (!j.is_array()) return false;
    // Parsed into a local first: a missing id throws out of at() before t.items is touched, so the
    // old items survive. A missing count becomes 0.
    std::vector<T::Item> out;
    for (auto& e : j) out.push_back({e.at("id").get<std::string>(), e.value("count", 0)});
    t.items = std::move(out);
    return true;
  });
  f.Field("target", &T::target);
  f.Field("marker", &T::marker);
  f.Field("targets", &T::targets);
  f.Field("markers", &T::markers);
  f.Ignore("legacy");
});

PT_REGISTER_COMPONENT(TestProbe, [](auto& f) {
  f.Field("other", &TestProbe::other);
  f.Field("marker", &TestProbe::marker);
  f.Field("markers", &TestProbe::markers);
  f.Field("value", &TestProbe::value);
});

// Derived first: its table is built on first use, when the base is registered too.
PT_REGISTER_COMPONENT(TestCircle, [](auto& f) {
  f.Inherit(engine::TypeTag<TestShape>{});
  f.Field("filled", &TestCircle::filled);
  // Replaces the base's entry: radius is clamped for circles.
  f.Setter("radius", [](TestCircle& c, float r) { c.radius = std::max(0.0f, r); });
});
PT_REGISTER_COMPONENT(TestShape, [](auto& f) {
  f.Field("radius", &TestShape::radius);
  f.Field("label", &TestShape::label);
});

// ---- TempAssets ----

TempAssets::TempAssets() {
  // The process id keeps parallel test processes apart, and the counter keeps several fixtures in
  // one process apart.
  static std::atomic<int> counter{0};
  base_ = std::filesystem::temp_directory_path() /
          ("pt_resources_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  root_ = base_ / "assets";
  std::filesystem::create_directories(root_);
  // Must be read before SetRoot replaces it, because the destructor puts it back.
  previousRoot_ = Assets::Root();
  Assets::SetRoot(root_.string());
  Resources::ClearCache();
}

// The cache is emptied again so that nothing loaded from this folder outlives it. The error_code
// overload keeps a failed removal from throwing out of a destructor.
TempAssets::~TempAssets() {
  Resources::ClearCache();
  Assets::SetRoot(previousRoot_);
  std::error_code ec;
  std::filesystem::remove_all(base_, ec);
}

// The path may name subfolders, which are created on demand: "a/b" with the default extension
// lands in a/b.json. Binary mode keeps line endings as given, and an existing file is replaced.
void TempAssets::Write(const std::string& path, const std::string& text, const std::string& ext) const {
  std::filesystem::path file = root_ / (path + ext);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace restest
