// Type names of the editor's components.
#include "engine/core/Reflection.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelEditorView.h"

namespace game {

PT_REGISTER_COMPONENT(LevelEditor);
PT_REGISTER_COMPONENT(LevelEditorView);

}  // namespace game
