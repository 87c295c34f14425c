/*
 * Ties the router's life to engine events: Install adds a callback to the start-up event, and that
 * callback registers the router and adds a second one for scene unloads. Install must run before
 * the first scene loads, since the rest hangs on that event.
 */
#include "game/framework/ApplicationStart.h"

#include "engine/core/Engine.h"
#include "game/framework/MessageRouter.h"
#include "game/framework/ServiceFactory.h"

namespace Velmora {

void ApplicationStart::OnStartBeforeSceneLoad(engine::Engine& engine) {
  ServiceFactory::Instance().RegisterSingleton<MessageRouter>();
  engine.Scenes().sceneUnloaded.Add(engine::Callable<void(engine::Scene&)>([](engine::Scene&) {
    // Resolving first makes the router exist, so the container's reset keeps it.
    if (MessageRouter* router = ServiceFactory::Instance().Resolve<MessageRouter>()) router->Reset();
    ServiceFactory::Instance().Reset();
  }));
}

void ApplicationStart::Install(engine::Engine& engine) {
  engine::Engine* e = &engine;
  engine.beforeFirstSceneLoad.Add(engine::Callable<void()>([e] { OnStartBeforeSceneLoad(*e); }));
}

}  // namespace Velmora
