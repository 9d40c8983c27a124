#pragma once
// Marks a field for editor-time wiring (from children, the parent, or anywhere). It does nothing at run
// time; it documents where a reference is expected to come from.

namespace game {

struct AutoAssignAttribute {
  enum class Scope { Children = 0, Parent = 1, Global = 2 };
  Scope scope = Scope::Children;
  constexpr AutoAssignAttribute() = default;
  constexpr explicit AutoAssignAttribute(Scope s) : scope(s) {}
};

using AutoAssign = AutoAssignAttribute;

}  // namespace game
