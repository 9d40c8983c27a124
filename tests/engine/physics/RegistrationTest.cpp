// Templates reach the physics components through the component registry.
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Reflection.h"

namespace physics_test {
namespace {

class RegistrationTest : public PhysicsTest {
 protected:
  // Adds a registered component by name and applies its fields, as the template builder does.
  template <class T>
  T* Add(GameObject* go, const char* type, const nlohmann::json& fields) {
    std::unique_ptr<Component> made = ComponentRegistry::Create(type);
    EXPECT_TRUE(made) << type;
    // EXPECT_TRUE does not leave the function, so this return keeps an empty pointer from being
    // attached.
    if (!made) return nullptr;
    Component* c = go->AttachComponent(std::move(made));
    std::vector<std::string> unknownFields, errors;
    ComponentRegistry::Apply(*c, fields, refs, &unknownFields, &errors);
    unknown.insert(unknown.end(), unknownFields.begin(), unknownFields.end());
    problems.insert(problems.end(), errors.begin(), errors.end());
    // A registered type that is not a T gives null here, which the test's ASSERT_TRUE catches
    // before any field is read.
    return dynamic_cast<T*>(c);
  }
  ReferenceResolver refs;
  // Both lists gather over all Add calls, so one check after the batch covers every component.
  std::vector<std::string> unknown, problems;
};

TEST_F(RegistrationTest, AuthoredFieldsReachTheComponents) {
  engine.BeginBatch();
  GameObject* root = Object("Bar", {0, 0});
  GameObject* knob = Object("Knob", {0, -2}, root);
  refs.SetRoot(root);
  auto* rb = Add<Rigidbody2D>(root, "Rigidbody2D",
                              {{"bodyType", "Kinematic"}, {"constraints", "FreezePositionX|FreezeRotation"},
                               {"gravityScale", 0.5}, {"mass", 3}, {"angularDrag", 0.2}});
  // The key "sizee" is misspelt on purpose: it must be reported as unknown, without counting as an
  // error or stopping the other fields.
  auto* box = Add<BoxCollider2D>(root, "BoxCollider2D",
                                 {{"size", {2, 0.5}}, {"offset", {1, 0}}, {"isTrigger", true},
                                  {"sharedMaterial", {{"friction", 0}, {"bounciness", 0.5}}}, {"sizee", 1}});
  auto* capsule = Add<CapsuleCollider2D>(root, "CapsuleCollider2D", {{"size", {1, 0.3}}, {"direction", "Horizontal"}});
  Rigidbody2D* knobBody = Add<Rigidbody2D>(knob, "Rigidbody2D", nlohmann::json::object());
  auto* rope = Add<DistanceJoint2D>(root, "DistanceJoint2D",
                                    {{"connectedBody", "@Knob"}, {"distance", 1.5}, {"maxDistanceOnly", true}});
  auto* hinge = Add<HingeJoint2D>(knob, "HingeJoint2D", {{"useLimits", true}, {"limits", {{"min", -5}, {"max", 5}}}});
  // References such as "@Knob" are linked here, after all objects and components exist and while
  // the batch is still open.
  auto unresolved = refs.ResolveAll();
  engine.EndBatch();
  ASSERT_TRUE(rb && box && capsule && knobBody && rope && hinge);
  EXPECT_TRUE(unresolved.empty());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(unknown, (std::vector<std::string>{"sizee"}));

  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  EXPECT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_EQ(rb->mass(), 3.0f);
  EXPECT_EQ(rb->angularDrag(), 0.2f);
  EXPECT_EQ(box->size(), Vec2(2, 0.5f));
  EXPECT_EQ(box->offset(), Vec2(1, 0));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->friction(), 0.0f);
  EXPECT_EQ(box->bounciness(), 0.5f);
  EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
  EXPECT_EQ(rope->connectedBody(), knobBody);
  // Giving a distance turns the automatic length off. Otherwise it would be worked out from the
  // objects, which start 2 apart, and the 1.5 checked below would be lost.
  EXPECT_FALSE(rope->autoConfigureDistance());
  EXPECT_EQ(hinge->limits().min, -5.0f);
  EXPECT_TRUE(hinge->useLimits());
  Frame();
  Frame();
  EXPECT_TRUE(rope->IsActive());
  EXPECT_EQ(rope->distance(), 1.5f);
  // The root is at x = 0 and its body is Kinematic, so gravity does not move it during the two
  // frames and the centre is just the offset.
  EXPECT_NEAR(box->bounds().center().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
