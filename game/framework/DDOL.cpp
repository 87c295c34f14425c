/*
 * Marks its object on creation but turns the log off only in OnStart, so earlier lines can still
 * be written.
 */
#include "game/framework/DDOL.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Velmora {

void DDOL::OnCreate() { engine::Engine::Current().DontDestroyOnLoad(&GetSceneObject()); }

void DDOL::OnStart() { engine::Log::SetEnabled(false); }

}  // namespace Velmora
