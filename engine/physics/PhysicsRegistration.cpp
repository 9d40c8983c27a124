// Authored fields of the physics components, for templates.
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"

namespace engine {

namespace {
// {"a": 1, "b": 2} or [1, 2]: two numbers by name or position.
bool ReadPair(const nlohmann::json& j, const char* a, const char* b, float& x, float& y) {
  // The array form needs exactly two numbers, so [1] or [1, 2, 3] is refused, as neither is an
  // object.
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    x = j[0].get<float>();
    y = j[1].get<float>();
    return true;
  }
  if (!j.is_object()) return false;
  // A missing key leaves its output as it was, so callers pre-fill x and y with the values to
  // keep: {"friction": 0.8} changes friction alone, and {} succeeds without changing anything. A
  // key of the wrong type fails, possibly after x was already written, which is why callers read
  // into a local copy and drop it on failure.
  if (j.contains(a)) {
    if (!j[a].is_number()) return false;
    x = j[a].get<float>();
  }
  if (j.contains(b)) {
    if (!j[b].is_number()) return false;
    y = j[b].get<float>();
  }
  return true;
}
}  // namespace

PT_REGISTER_COMPONENT(Rigidbody2D, [](auto& f) {
  f.Enum("bodyType", &Rigidbody2D::SetBodyType,
         {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
          {"Static", RigidbodyType2D::Static}});
  f.Field("simulated", &Rigidbody2D::SetSimulated);
  f.Field("useAutoMass", &Rigidbody2D::SetUseAutoMass);
  f.Field("mass", &Rigidbody2D::SetMass);
  f.Field("gravityScale", &Rigidbody2D::SetGravityScale);
  f.Field("drag", &Rigidbody2D::SetDrag);
  // A second name for the same setter as "drag". A template should give one of the two, since both
  // write the same value.
  f.Field("linearDrag", &Rigidbody2D::SetDrag);
  f.Field("angularDrag", &Rigidbody2D::SetAngularDrag);
  f.Flags("constraints", &Rigidbody2D::SetConstraints,
          {{"None", RigidbodyConstraints2D::None},
           {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
           {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
           {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
           {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
           {"FreezeAll", RigidbodyConstraints2D::FreezeAll}});
  // Overlaps with the FreezeRotation flag of "constraints" and is listed after it, so it is
  // applied on top of those flags.
  f.Field("freezeRotation", &Rigidbody2D::SetFreezeRotation);
  f.Enum("collisionDetectionMode", &Rigidbody2D::SetCollisionDetectionMode,
         {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}});
  f.Enum("sleepMode", &Rigidbody2D::SetSleepMode,
         {{"NeverSleep", RigidbodySleepMode2D::NeverSleep}, {"StartAwake", RigidbodySleepMode2D::StartAwake},
          {"StartAsleep", RigidbodySleepMode2D::StartAsleep}});
  f.Field("velocity", &Rigidbody2D::SetVelocity);
  f.Field("angularVelocity", &Rigidbody2D::SetAngularVelocity);
});

PT_REGISTER_COMPONENT(Collider2D, [](auto& f) {
  f.Field("isTrigger", &Collider2D::SetIsTrigger);
  f.Field("offset", &Collider2D::SetOffset);
  f.Field("density", &Collider2D::SetDensity);
  // {"friction": 0.4, "bounciness": 0}, or null for the default material.
  f.Custom("sharedMaterial", [](Collider2D& c, const nlohmann::json& j) {
    // Null is a valid value here, not an error: it takes the collider's material away.
    if (j.is_null()) {
      c.SetSharedMaterial(nullptr);
      return true;
    }
    // Each collider read from a template gets a material object of its own, even when two of them
    // carry the same numbers, so changing one material later does not affect the other collider.
    // Keys left out keep the defaults of PhysicsMaterial2D, and a failed read leaves the
    // collider's present material in place.
    auto m = std::make_shared<PhysicsMaterial2D>();
    if (!ReadPair(j, "friction", "bounciness", m->friction, m->bounciness)) return false;
    c.SetSharedMaterial(std::move(m));
    return true;
  });
});

PT_REGISTER_COMPONENT(BoxCollider2D, [](auto& f) {
  // Pulls in the fields registered for Collider2D above, so trigger, offset, density and material
  // are accepted here without being listed again.
  f.Inherit(TypeTag<Collider2D>{});
  f.Field("size", &BoxCollider2D::SetSize);
  f.Field("edgeRadius", &BoxCollider2D::SetEdgeRadius);
});

PT_REGISTER_COMPONENT(CircleCollider2D, [](auto& f) {
  f.Inherit(TypeTag<Collider2D>{});
  f.Field("radius", &CircleCollider2D::SetRadius);
});

PT_REGISTER_COMPONENT(CapsuleCollider2D, [](auto& f) {
  f.Inherit(TypeTag<Collider2D>{});
  f.Field("size", &CapsuleCollider2D::SetSize);
  f.Enum("direction", &CapsuleCollider2D::SetDirection,
         {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}});
});

PT_REGISTER_COMPONENT(EdgeCollider2D, [](auto& f) {
  f.Inherit(TypeTag<Collider2D>{});
  f.Field("points", &EdgeCollider2D::SetPoints);
});

PT_REGISTER_COMPONENT(Joint2D, [](auto& f) {
  f.Field("connectedBody", &Joint2D::SetConnectedBody);  // "@Path" to an object with a Rigidbody2D
  f.Field("anchor", &Joint2D::SetAnchor);
  f.Field("autoConfigureConnectedAnchor", &Joint2D::SetAutoConfigureConnectedAnchor);
  f.Field("connectedAnchor", &Joint2D::SetConnectedAnchor);  // after the flag: an explicit anchor wins
  f.Field("enableCollision", &Joint2D::SetEnableCollision);
  f.Field("breakForce", &Joint2D::SetBreakForce);
});

PT_REGISTER_COMPONENT(HingeJoint2D, [](auto& f) {
  f.Inherit(TypeTag<Joint2D>{});
  f.Field("useLimits", &HingeJoint2D::SetUseLimits);
  // {"min": -10, "max": 10} (or "lowerAngle"/"upperAngle"), or [min, max], in degrees.
  f.Custom("limits", [](HingeJoint2D& h, const nlohmann::json& j) {
    // Starts from the present limits so that one bound can be given alone: {"max": 45} keeps the
    // current min.
    JointAngleLimits2D l = h.limits();
    // One of the angle names is enough to choose that spelling, and the other spelling is then not
    // looked at: {"lowerAngle": -10, "max": 20} sets min to -10 and leaves max alone. Arrays fall
    // through to the second read, where position decides.
    if (j.is_object() && (j.contains("lowerAngle") || j.contains("upperAngle"))) {
      if (!ReadPair(j, "lowerAngle", "upperAngle", l.min, l.max)) return false;
    } else if (!ReadPair(j, "min", "max", l.min, l.max)) {
      return false;
    }
    // Reached only after a full read, so a malformed value never leaves the hinge with one new
    // bound and one old one.
    h.SetLimits(l);
    return true;
  });
  f.Field("useMotor", &HingeJoint2D::SetUseMotor);
  f.Custom("motor", [](HingeJoint2D& h, const nlohmann::json& j) {
    // Works like the limits: start from the current motor and overwrite what is given. As an array
    // the speed comes first, so [90, 1000] is speed 90 with a maximum torque of 1000.
    JointMotor2D m = h.motor();
    if (!ReadPair(j, "motorSpeed", "maxMotorTorque", m.motorSpeed, m.maxMotorTorque)) return false;
    h.SetMotor(m);
    return true;
  });
});

PT_REGISTER_COMPONENT(DistanceJoint2D, [](auto& f) {
  f.Inherit(TypeTag<Joint2D>{});
  f.Field("autoConfigureDistance", &DistanceJoint2D::SetAutoConfigureDistance);
  f.Field("distance", &DistanceJoint2D::SetDistance);  // after the flag: an explicit distance wins
  f.Field("maxDistanceOnly", &DistanceJoint2D::SetMaxDistanceOnly);
});

}  // namespace engine
