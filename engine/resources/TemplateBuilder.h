#pragma once
// Builds GameObject trees from template JSON (the format is described in Resources.h). Used by the
// resource store inside an engine batch, so no Awake/OnEnable runs until the caller ends the batch.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class ReferenceResolver;

class TemplateBuilder {
 public:
  // With `problems` every problem is collected there (linting); without, each is logged (unknown fields
  // once per run).
  TemplateBuilder(ReferenceResolver& refs, std::vector<std::string>* problems);

  // One template (a file's root or a scene file's object) as a new object under parent. `source` names
  // it in messages. Null when nothing could be built.
  GameObject* Build(const nlohmann::json& node, const std::string& source, const std::string& defaultName,
                    GameObject* parent);
  // Binds every "@" reference met so far and reports the ones that did not resolve.
  void ResolveReferences();
  void Report(const std::string& message, bool onceWhenLogging = false);
  size_t problemCount() const { return problemCount_; }

  // "ObjectIngame/PullBar" -> "PullBar".
  static std::string LastSegment(const std::string& path);

 private:
  struct Scope {
    std::string source;       // template path, for messages
    Handle<GameObject> root;  // where "@Path" starts
  };
  GameObject* BuildNode(const nlohmann::json& node, GameObject* parent, Scope& scope, const std::string& parentPath,
                        const std::string& defaultName, int depth, bool startsScope);
  void ApplyKeys(GameObject* go, const nlohmann::json& node, Scope& scope, const std::string& parentPath, int depth);
  void ApplyTransform(GameObject* go, const nlohmann::json& t, const std::string& where);
  void BuildComponent(GameObject* go, const nlohmann::json& comp, Scope& scope, const std::string& where);

  ReferenceResolver& refs_;
  std::vector<std::string>* problems_;
  std::vector<std::string> stack_;  // template paths being built, to stop cycles
  size_t problemCount_ = 0;
};

}  // namespace engine
