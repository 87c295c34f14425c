/*
 * Hands its object to the current engine on creation, so an engine must be current by then.
 */
#include "game/framework/DontDestroyOnLoadObject.h"

#include "engine/core/Engine.h"

namespace Velmora {

void DontDestroyOnLoadObject::OnCreate() { engine::Engine::Current().DontDestroyOnLoad(&GetSceneObject()); }

}  // namespace Velmora
