#include "game/scene/Billboard.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

void Billboard::OnStart() {
  if (!useMainCameraOnInit) return;
  if (engine::Camera* c = engine::Camera::Main()) cam = &c->GetSceneObject();
}

void Billboard::OnLateUpdate() {
  if (!engine::Presenting()) return;  // faces a camera no one looks through
  // A camera made later, or one that replaced a destroyed one, is picked up too.
  if (!cam && useMainCameraOnInit) OnStart();
  engine::SceneObject* c = cam.Get();
  if (!c) return;
  engine::Transform& t = GetTransform();
  const engine::Transform& ct = c->GetTransform();
  // The camera's own up keeps a camera looking straight down well defined.
  t.LookAt(t.Position() + ct.Forward(), ct.Up());
}
