/*
 * Installs one system per engine, reusing an existing one, and pumps web request completions in
 * its AfterUpdate step.
 */
#include "engine/net/NetSystem.h"

#include "engine/net/WebRequests.h"

namespace engine {

NetSystem* NetSystem::Install(Engine& engine) {
  if (NetSystem* existing = engine.GetSystem<NetSystem>()) return existing;
  return engine.AddSystem(std::make_unique<NetSystem>());
}

void NetSystem::AfterUpdate() { WebRequests::PumpCompletions(); }

}  // namespace engine
