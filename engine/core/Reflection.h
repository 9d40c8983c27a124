#pragma once
// The component registry that templates use: every component type registers its name and a small table
// of authored fields once; the resource store then creates components by name and applies JSON values
// through the table (no hand-written parsing per template).
//
// Usage, at namespace scope in a .cpp (the module libraries are linked whole, so the registration object
// is kept):
//
//   PT_REGISTER_COMPONENT(PullBar, [](auto& f) {
//     f.Field("speed", &PullBar::speed);           // int/float/double/bool/string/int64/Vec2/Vec3/Color, lists
//     f.Field("subPullBar", &PullBar::subPullBar); // Handle<PullBar>: "@Knob" (from the template root), "@"
//     f.Field("mass", &PullBar::SetMass);          // a setter works like a field
//     f.Setter("size", [](PullBar& p, Vec2 s) { p.Resize(s); });
//     f.Enum("bodyType", &PullBar::bodyType, {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
//     f.Flags("constraints", &PullBar::SetConstraints, {{"FreezePositionX", 1}, {"FreezeRotation", 4}});
//     f.Custom("path", [](PullBar& p, const nlohmann::json& j) { ...; return true; });
//     f.Ignore("legacyField");                     // accepted and dropped (the linter stays quiet)
//     f.Inherit(engine::TypeTag<Collider2D>{});    // the registered base's fields
//   });
//
// The name registered is the type's short name ("game::PullBar" -> "PullBar"); PT_REGISTER_COMPONENT_AS
// takes another. Abstract bases may be registered too (fields only, nothing to create) so that derived
// types can Inherit them. Fields are applied in registration order, so a setter may rely on an earlier
// field; a field named again (a derived type overriding a base's field) replaces the earlier entry.
//
// Values: numbers for int/float (integers must be whole and in range); [x, y] / [x, y, z] or {"x", "y"}
// for vectors (a Vec3 given two numbers gets z = 0, keys left out of an object are 0); "#rrggbb",
// "#rrggbbaa", [r, g, b(, a)] in 0..1 or {"r", "g", "b", "a"} for colours (alpha defaults to 1); an enum
// by name or number; flags by name, "A|B", [names] or number. A list field takes a JSON list of those.
// References are "@Path/To/Child" relative to the template root, "@" for the root itself and
// "@/Name/Child" for another root built by the same instantiation (a scene file's objects); null leaves the
// handle empty. A Handle<U> to a component takes the first U on that object (dynamic_cast, so interfaces
// work through U* setters). References are resolved after the whole tree is built.
//
// In a generic lambda, member templates need the `template` keyword; the calls above avoid explicit
// template arguments for that reason (Inherit takes a TypeTag).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
struct TypeTag {};

// One name of an enum, e.g. {"Kinematic", 1} or {"Kinematic", RigidbodyType2D::Kinematic}.
struct EnumName {
  std::string name;
  int64_t value = 0;
  template <class E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>)
  EnumName(const char* n, E v) : name(n), value(static_cast<int64_t>(v)) {}
};

// Collects "@" references met while fields are applied and binds them once the whole tree exists.
class ReferenceResolver {
 public:
  // Receives what each reference resolved to (null where it is null or was not found) and lists the
  // indices whose object lacked the wanted type.
  using Bind = std::function<void(Component& owner, const std::vector<GameObject*>& targets,
                                  std::vector<size_t>& wrongType)>;

  // Where "@Path" starts: the root of the template being built.
  void SetRoot(GameObject* root) { root_ = Handle<GameObject>(root); }
  GameObject* root() const { return root_.Get(); }
  // "@/Name/Path" starts from these: every root built by one instantiation.
  void AddTopLevel(GameObject* go) { topLevel_.emplace_back(go); }
  // Prefix of problem messages, e.g. "Prefabs/PullBar: 'PullBar/Knob' SpriteRenderer".
  void SetContext(std::string where) { context_ = std::move(where); }
  const std::string& context() const { return context_; }

  // "@", "@A/B", "@/Root/A": the object, or null. `root` defaults to the current root.
  GameObject* Find(const std::string& ref) const { return Find(ref, root()); }
  GameObject* Find(const std::string& ref, GameObject* root) const;

  // Records references of `field` on `owner` ("" for a null entry), relative to the current root.
  void Defer(Component& owner, const std::string& field, std::vector<std::string> refs, std::string wantedType,
             Bind bind);
  size_t pendingCount() const { return pending_.size(); }
  // Binds everything deferred so far; answers one message per reference that did not resolve.
  std::vector<std::string> ResolveAll();

 private:
  struct Pending {
    Handle<Component> owner;
    Handle<GameObject> root;
    std::string where;
    std::vector<std::string> refs;
    std::string wantedType;
    Bind bind;
  };
  Handle<GameObject> root_;
  std::vector<Handle<GameObject>> topLevel_;
  std::string context_;
  std::vector<Pending> pending_;
};

// One authored field of a component type, type-erased.
struct FieldInfo {
  // Applies the JSON value to the component; on failure fills `error` (the component keeps its value).
  using ApplyFn = std::function<bool(Component&, const nlohmann::json&, ReferenceResolver&, std::string& error)>;
  std::string name;
  std::string kind;  // "float", "Vec2", "list of int", "enum", "reference to PullBar", "custom", ...
  ApplyFn apply;
};

namespace reflection_detail {
// JSON readers (Reflection.cpp); each answers false with a message such as "expected a number, got string".
bool ReadBool(const nlohmann::json& j, bool& out, std::string& error);
bool ReadInteger(const nlohmann::json& j, int64_t min, int64_t max, int64_t& out, std::string& error);
bool ReadNumber(const nlohmann::json& j, double& out, std::string& error);
bool ReadString(const nlohmann::json& j, std::string& out, std::string& error);
bool ReadVec2(const nlohmann::json& j, Vec2& out, std::string& error);
bool ReadVec3(const nlohmann::json& j, Vec3& out, std::string& error);
bool ReadColor(const nlohmann::json& j, Color& out, std::string& error);
bool ReadEnum(const nlohmann::json& j, const std::vector<EnumName>& names, int64_t& out, std::string& error);
bool ReadFlags(const nlohmann::json& j, const std::vector<EnumName>& names, int64_t& out, std::string& error);
// A reference: "@..." or null (an empty string out).
bool ReadReference(const nlohmann::json& j, std::string& out, std::string& error);
// "string", "number", "array", ...
const char* JsonTypeName(const nlohmann::json& j);
// -1 when j is not an array.
long ArraySize(const nlohmann::json& j);
const nlohmann::json& ArrayAt(const nlohmann::json& j, size_t i);
std::string EnumKind(const std::vector<EnumName>& names);

// Adds or replaces (same name) a field.
void AddField(std::vector<FieldInfo>& table, FieldInfo field);
// Appends the fields registered for `base` (built on demand).
void InheritFields(const std::type_info& base, std::vector<FieldInfo>& table);
// "game::PullBar" -> "PullBar".
std::string ShortName(const char* qualified);

template <class V>
struct ValueReader {
  static constexpr bool kSupported = false;
};
template <>
struct ValueReader<bool> {
  static constexpr bool kSupported = true;
  static const char* Kind() { return "bool"; }
  static bool Read(const nlohmann::json& j, bool& v, std::string& e) { return ReadBool(j, v, e); }
};
template <class V>
  requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct ValueReader<V> {
  static constexpr bool kSupported = true;
  static const char* Kind() { return std::is_signed_v<V> ? "int" : "unsigned int"; }
  static bool Read(const nlohmann::json& j, V& v, std::string& e) {
    constexpr int64_t lo = int64_t(std::numeric_limits<V>::min());
    constexpr int64_t hi = std::numeric_limits<V>::max() > uint64_t(std::numeric_limits<int64_t>::max())
                               ? std::numeric_limits<int64_t>::max()
                               : int64_t(std::numeric_limits<V>::max());
    int64_t x = 0;
    if (!ReadInteger(j, lo, hi, x, e)) return false;
    v = V(x);
    return true;
  }
};
template <class V>
  requires std::is_floating_point_v<V>
struct ValueReader<V> {
  static constexpr bool kSupported = true;
  static const char* Kind() { return "number"; }
  static bool Read(const nlohmann::json& j, V& v, std::string& e) {
    double x = 0;
    if (!ReadNumber(j, x, e)) return false;
    v = V(x);
    return true;
  }
};
template <>
struct ValueReader<std::string> {
  static constexpr bool kSupported = true;
  static const char* Kind() { return "string"; }
  static bool Read(const nlohmann::json& j, std::string& v, std::string& e) { return ReadString(j, v, e); }
};
template <>
struct ValueReader<Vec2> {
  static constexpr bool kSupported = true;
  static const char* Kind() { return "Vec2"; }
  static bool Read(const nlohmann::json& j, Vec2& v, std::string& e) { return ReadVec2(j, v, e); }
};
template <>
struct ValueReader<Vec3> {
  static constexpr bool kSupported = true;
  static const char* Kind() { return "Vec3"; }
  static bool Read(const nlohmann::json& j, Vec3& v, std::string& e) { return ReadVec3(j, v, e); }
};
template <>
struct ValueReader<Color> {
  static constexpr bool kSupported = true;
  static const char* Kind() { return "Color"; }
  static bool Read(const nlohmann::json& j, Color& v, std::string& e) { return ReadColor(j, v, e); }
};
template <class E>
  requires ValueReader<E>::kSupported
struct ValueReader<std::vector<E>> {
  static constexpr bool kSupported = true;
  static std::string Kind() { return std::string("list of ") + ValueReader<E>::Kind(); }
  static bool Read(const nlohmann::json& j, std::vector<E>& v, std::string& e) {
    long n = ArraySize(j);
    if (n < 0) {
      e = std::string("expected a list, got ") + JsonTypeName(j);
      return false;
    }
    std::vector<E> out(static_cast<size_t>(n));
    for (size_t i = 0; i < size_t(n); ++i) {
      E item{};
      if (!ValueReader<E>::Read(ArrayAt(j, i), item, e)) {
        e = "element " + std::to_string(i) + ": " + e;
        return false;
      }
      out[i] = std::move(item);
    }
    v = std::move(out);
    return true;
  }
};

template <class V>
struct HandleTraits {
  static constexpr bool kHandle = false, kList = false, kPointer = false;
};
template <class U>
struct HandleTraits<Handle<U>> {
  static constexpr bool kHandle = true, kList = false, kPointer = false;
  using Target = U;
};
template <class U>
struct HandleTraits<std::vector<Handle<U>>> {
  static constexpr bool kHandle = false, kList = true, kPointer = false;
  using Target = U;
};
template <class U>
  requires std::is_class_v<U>
struct HandleTraits<U*> {
  static constexpr bool kHandle = false, kList = false, kPointer = true;
  using Target = U;
};

template <class U>
U* PickTarget(GameObject* go) {
  if (!go) return nullptr;
  if constexpr (std::is_same_v<U, GameObject>)
    return go;
  else
    return go->GetComponent<U>();
}
template <class U>
std::string TargetName() {
  if constexpr (std::is_same_v<U, GameObject>)
    return "GameObject";
  else
    return TypeNameOf<U>();
}

// What a field writes to: a data member, a setter member function, or a callable (T&, V).
template <class F>
struct CallableArg : CallableArg<decltype(&F::operator())> {};
template <class R, class C, class A0, class A1>
struct CallableArg<R (C::*)(A0, A1) const> {
  using Arg = std::decay_t<A1>;
};
template <class R, class C, class A0, class A1>
struct CallableArg<R (C::*)(A0, A1)> {
  using Arg = std::decay_t<A1>;
};
template <class R, class A0, class A1>
struct CallableArg<R (*)(A0, A1)> {
  using Arg = std::decay_t<A1>;
};

template <class T, class M>
struct Sink;
template <class T, class C, class V>
  requires(!std::is_function_v<V>)
struct Sink<T, V C::*> {
  static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
  using Value = V;
  static auto Make(V C::*m) {
    return [m](T& t, Value&& v) { t.*m = std::move(v); };
  }
};
template <class T, class C, class R, class A>
struct Sink<T, R (C::*)(A)> {
  static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
  using Value = std::decay_t<A>;
  static auto Make(R (C::*m)(A)) {
    return [m](T& t, Value&& v) { (t.*m)(std::move(v)); };
  }
};
template <class T, class C, class R, class A>
struct Sink<T, R (C::*)(A) noexcept> {
  static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
  using Value = std::decay_t<A>;
  static auto Make(R (C::*m)(A) noexcept) {
    return [m](T& t, Value&& v) { (t.*m)(std::move(v)); };
  }
};
template <class T, class F>
  requires(!std::is_member_pointer_v<F>)
struct Sink<T, F> {
  using Value = typename CallableArg<F>::Arg;
  static auto Make(F f) {
    return [f](T& t, Value&& v) { f(t, std::move(v)); };
  }
};
}  // namespace reflection_detail

// The field table of one component type, filled by its registration's setup function.
template <class T>
class FieldTable {
 public:
  explicit FieldTable(std::vector<FieldInfo>& out) : out_(out) {}

  // A data member, a setter member function (void SetX(V)) or a callable (T&, V).
  template <class M>
  FieldTable& Field(const std::string& name, M memberOrSetter) {
    using S = reflection_detail::Sink<T, M>;
    AddValue<typename S::Value>(name, S::Make(memberOrSetter));
    return *this;
  }
  template <class M>
  FieldTable& Property(const std::string& name, M setter) {
    return Field(name, setter);
  }
  template <class F>
  FieldTable& Setter(const std::string& name, F fn) {
    return Field(name, fn);
  }

  // An enum (or integer) field by name or number.
  template <class M>
  FieldTable& Enum(const std::string& name, M memberOrSetter, std::vector<EnumName> names) {
    return AddEnum(name, memberOrSetter, std::move(names), false);
  }
  // A bit set: names, "A|B", a list of names, or the number.
  template <class M>
  FieldTable& Flags(const std::string& name, M memberOrSetter, std::vector<EnumName> names) {
    return AddEnum(name, memberOrSetter, std::move(names), true);
  }

  // Anything else (nested records, lists of structs): fn(T&, const nlohmann::json&) -> bool, or
  // fn(T&, const nlohmann::json&, ReferenceResolver&) -> bool to defer references of its own. Returning
  // false (or throwing) reports the value as wrong.
  template <class F>
  FieldTable& Custom(const std::string& name, F fn) {
    FieldInfo info{name, "custom", {}};
    info.apply = [fn](Component& c, const nlohmann::json& j, ReferenceResolver& refs, std::string& err) -> bool {
      T& t = static_cast<T&>(c);
      bool ok = true;
      if constexpr (std::is_invocable_v<F, T&, const nlohmann::json&, ReferenceResolver&>) {
        if constexpr (std::is_void_v<std::invoke_result_t<F, T&, const nlohmann::json&, ReferenceResolver&>>)
          fn(t, j, refs);
        else
          ok = bool(fn(t, j, refs));
      } else {
        static_assert(std::is_invocable_v<F, T&, const nlohmann::json&>,
                      "Custom takes fn(T&, const nlohmann::json&[, ReferenceResolver&])");
        if constexpr (std::is_void_v<std::invoke_result_t<F, T&, const nlohmann::json&>>)
          fn(t, j);
        else
          ok = bool(fn(t, j));
      }
      if (!ok) err = "value rejected";
      return ok;
    };
    reflection_detail::AddField(out_, std::move(info));
    return *this;
  }

  // Accepted and dropped.
  FieldTable& Ignore(const std::string& name) {
    reflection_detail::AddField(out_, FieldInfo{name, "ignored",
                                                [](Component&, const nlohmann::json&, ReferenceResolver&,
                                                   std::string&) { return true; }});
    return *this;
  }

  // The fields registered for base class B (it must be registered, possibly as an abstract type).
  template <class B>
  FieldTable& Inherit() {
    static_assert(std::is_base_of_v<B, T>, "Inherit takes a base class");
    reflection_detail::InheritFields(typeid(B), out_);
    return *this;
  }
  template <class B>
  FieldTable& Inherit(TypeTag<B>) {
    return Inherit<B>();
  }
  // Runs a base's setup function (void(FieldTable<B>&)) on this table, registered or not.
  template <class B, class F>
  FieldTable& Inherit(TypeTag<B>, F baseSetup) {
    static_assert(std::is_base_of_v<B, T>, "Inherit takes a base class");
    FieldTable<B> base(out_);
    baseSetup(base);
    return *this;
  }

 private:
  template <class V, class Assign>
  void AddValue(const std::string& name, Assign assign) {
    using D = std::decay_t<V>;
    using H = reflection_detail::HandleTraits<D>;
    if constexpr (H::kHandle || H::kPointer) {
      using U = typename H::Target;
      FieldInfo info{name, "reference to " + reflection_detail::TargetName<U>(), {}};
      info.apply = [assign, name](Component& c, const nlohmann::json& j, ReferenceResolver& refs,
                                  std::string& err) -> bool {
        std::string ref;
        if (!reflection_detail::ReadReference(j, ref, err)) return false;
        if (ref.empty()) {
          assign(static_cast<T&>(c), D{});
          return true;
        }
        refs.Defer(c, name, {ref}, reflection_detail::TargetName<U>(),
                   [assign](Component& owner, const std::vector<GameObject*>& targets, std::vector<size_t>& wrong) {
                     if (targets.empty() || !targets[0]) return;
                     U* u = reflection_detail::PickTarget<U>(targets[0]);
                     if (!u) {
                       wrong.push_back(0);
                       return;
                     }
                     assign(static_cast<T&>(owner), D(u));
                   });
        return true;
      };
      reflection_detail::AddField(out_, std::move(info));
    } else if constexpr (H::kList) {
      using U = typename H::Target;
      FieldInfo info{name, "list of references to " + reflection_detail::TargetName<U>(), {}};
      info.apply = [assign, name](Component& c, const nlohmann::json& j, ReferenceResolver& refs,
                                  std::string& err) -> bool {
        long n = reflection_detail::ArraySize(j);
        if (n < 0) {
          err = std::string("expected a list of references, got ") + reflection_detail::JsonTypeName(j);
          return false;
        }
        std::vector<std::string> list(static_cast<size_t>(n));
        for (size_t i = 0; i < size_t(n); ++i) {
          if (!reflection_detail::ReadReference(reflection_detail::ArrayAt(j, i), list[i], err)) {
            err = "element " + std::to_string(i) + ": " + err;
            return false;
          }
        }
        // Empty now (all nulls) so that a list with unresolved entries keeps its length.
        assign(static_cast<T&>(c), D(static_cast<size_t>(n)));
        refs.Defer(c, name, std::move(list), reflection_detail::TargetName<U>(),
                   [assign](Component& owner, const std::vector<GameObject*>& targets, std::vector<size_t>& wrong) {
                     D out(targets.size());
                     for (size_t i = 0; i < targets.size(); ++i) {
                       if (!targets[i]) continue;
                       U* u = reflection_detail::PickTarget<U>(targets[i]);
                       if (u)
                         out[i] = Handle<U>(u);
                       else
                         wrong.push_back(i);
                     }
                     assign(static_cast<T&>(owner), std::move(out));
                   });
        return true;
      };
      reflection_detail::AddField(out_, std::move(info));
    } else {
      static_assert(!std::is_enum_v<D>, "enum fields take f.Enum(name, member, {{\"Name\", value}, ...})");
      static_assert(reflection_detail::ValueReader<D>::kSupported,
                    "unsupported field type: use f.Custom(name, fn(T&, const nlohmann::json&))");
      FieldInfo info{name, reflection_detail::ValueReader<D>::Kind(), {}};
      info.apply = [assign](Component& c, const nlohmann::json& j, ReferenceResolver&, std::string& err) -> bool {
        D v{};
        if (!reflection_detail::ValueReader<D>::Read(j, v, err)) return false;
        assign(static_cast<T&>(c), std::move(v));
        return true;
      };
      reflection_detail::AddField(out_, std::move(info));
    }
  }

  template <class M>
  FieldTable& AddEnum(const std::string& name, M memberOrSetter, std::vector<EnumName> names, bool flags) {
    using S = reflection_detail::Sink<T, M>;
    using V = std::decay_t<typename S::Value>;
    static_assert(std::is_enum_v<V> || std::is_integral_v<V>, "Enum/Flags take an enum or integer field");
    auto assign = S::Make(memberOrSetter);
    FieldInfo info{name, (flags ? "flags " : "enum ") + reflection_detail::EnumKind(names), {}};
    info.apply = [assign, names = std::move(names), flags](Component& c, const nlohmann::json& j,
                                                           ReferenceResolver&, std::string& err) -> bool {
      int64_t v = 0;
      bool ok = flags ? reflection_detail::ReadFlags(j, names, v, err) : reflection_detail::ReadEnum(j, names, v, err);
      if (!ok) return false;
      assign(static_cast<T&>(c), static_cast<V>(v));
      return true;
    };
    reflection_detail::AddField(out_, std::move(info));
    return *this;
  }

  std::vector<FieldInfo>& out_;
};

template <class T>
using FieldSetup = std::function<void(FieldTable<T>&)>;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Registers T under typeName; the setup fills its field table (run on first use, after static
  // initialisation, so Inherit finds bases registered in other files). Registering a name again replaces
  // the earlier entry (logged). Answers true (for static registration objects).
  template <class T, class Setup>
  static bool Register(const std::string& typeName, Setup setup) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    Factory factory;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    std::function<void(std::vector<FieldInfo>&)> build = [setup](std::vector<FieldInfo>& fields) {
      FieldTable<T> table(fields);
      setup(table);
    };
    return RegisterType(typeName, std::type_index(typeid(T)), std::move(factory), std::move(build));
  }
  template <class T>
  static bool Register(const std::string& typeName) {
    return Register<T>(typeName, [](FieldTable<T>&) {});
  }

  static bool Has(const std::string& typeName);
  // A new component of that type; null when unknown, abstract, or its constructor threw (logged).
  static std::unique_ptr<Component> Create(const std::string& typeName);
  // Registered name of a component's type ("" when its type is not registered).
  static std::string NameOf(const Component& c);
  static std::vector<std::string> TypeNames();
  // Field names and kinds of a registered type, in application order (empty when unknown).
  static std::vector<std::pair<std::string, std::string>> Fields(const std::string& typeName);
  static void Unregister(const std::string& typeName);

  // Applies a template's component object: "enabled" (bool), then every registered field present, in
  // table order; "type" is skipped. Keys that are not fields go to unknownFields, problems to errors
  // ("speed: expected a number, got string \"fast\""); when a list is null those are logged instead. A
  // field that fails keeps its value. References are deferred to `refs`. Answers true with no problems.
  static bool Apply(Component& c, const nlohmann::json& obj, ReferenceResolver& refs,
                    std::vector<std::string>* unknownFields = nullptr, std::vector<std::string>* errors = nullptr);
  static bool Apply(Component& c, const nlohmann::ordered_json& obj, ReferenceResolver& refs,
                    std::vector<std::string>* unknownFields = nullptr, std::vector<std::string>* errors = nullptr);

 private:
  static bool RegisterType(const std::string& name, std::type_index type, Factory factory,
                           std::function<void(std::vector<FieldInfo>&)> build);
};

}  // namespace engine

#define PT_REFLECTION_CONCAT2(a, b) a##b
#define PT_REFLECTION_CONCAT(a, b) PT_REFLECTION_CONCAT2(a, b)
// At namespace scope in a .cpp: PT_REGISTER_COMPONENT(PullBar, [](auto& f) { f.Field(...); ... });
#define PT_REGISTER_COMPONENT(Type, ...)                                                   \
  [[maybe_unused]] static const bool PT_REFLECTION_CONCAT(ptRegistered_, __COUNTER__) =          \
      ::engine::ComponentRegistry::Register<Type>(::engine::reflection_detail::ShortName(#Type) \
                                                      __VA_OPT__(, ) __VA_ARGS__)
#define PT_REGISTER_COMPONENT_AS(Type, Name, ...)                                  \
  [[maybe_unused]] static const bool PT_REFLECTION_CONCAT(ptRegistered_, __COUNTER__) = \
      ::engine::ComponentRegistry::Register<Type>(Name __VA_OPT__(, ) __VA_ARGS__)
