#pragma once
// Where the authored assets live. Paths inside the store are relative to the root and carry no
// extension ("Textures/icon_chest"); Resolve adds the extension that the caller expects.
#include <string>

namespace engine {

class Assets {
 public:
  // Root folder of the assets (no trailing slash). Defaults to PT_ASSETS env, else the build-time folder.
  static const std::string& Root();
  static void SetRoot(const std::string& root);
  // "Textures/icon_chest" + ".svg" -> "<root>/Textures/icon_chest.svg". Rejects paths that would leave the
  // root (absolute, or with a ".." component): answers an empty string.
  static std::string Resolve(const std::string& path, const std::string& ext);
  static bool Exists(const std::string& path, const std::string& ext);
  // Whole file as text; false when missing or unreadable.
  static bool ReadText(const std::string& path, const std::string& ext, std::string& out);
};

}  // namespace engine
