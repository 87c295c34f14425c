/*
 * Builds and tears down scene nodes and passes changes in active or enabled state to the current
 * engine. Whether an object is active is worked out from its parent chain on request, so a setter
 * only stores its flag and asks the engine to refresh what depends on it. With no current engine
 * the flags still change, but nothing is notified and no routine starts.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  TableScope table(OwnTable());
  // Wired up by hand instead of through Attach, so the engine gets no OnComponentAttached call for
  // it. Going in first also makes it the last component destroyed.
  auto t = std::unique_ptr<Transform>(new Transform());
  transform_ = t.get();
  transform_->object_ = this;
  transform_->created_ = true;
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Components go in reverse order of addition; the transform last.
  while (!components_.empty()) components_.pop_back();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->Parent())
    if (!t->GetSceneObject().activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (auto* e = Engine::CurrentOrNull()) e->RefreshTree(*this);
}

// Out-of-range layers are clamped, not refused: -3 becomes 0 and 40 becomes 31.
void SceneObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void SceneObject::SetLayerRecursive(int layer) {
  SetLayer(layer);
  for (auto* c : transform_->Children()) c->GetSceneObject().SetLayerRecursive(layer);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  // Taken before the move, which leaves c null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (auto* e = Engine::CurrentOrNull()) e->OnComponentAttached(ref);
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }
const std::string& Component::Name() const { return object_->Name(); }

Component::~Component() = default;

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (auto* e = Engine::CurrentOrNull()) e->Refresh(*this);
}

Behaviour::~Behaviour() {
  if (auto* e = Engine::CurrentOrNull()) {
    e->Routines().StopAll(this);
    e->Unregister(*this);
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  auto* e = Engine::CurrentOrNull();
  // An inactive ancestor is enough to refuse, but enabled_ is not checked here. The caller then
  // gets a default handle.
  if (!e || IsDestroyPending() || destroyed_ || !GetSceneObject().ActiveInHierarchy()) {
    Log::Warning("Routine not started: '" + Name() + "' is inactive or destroyed");
    return {};
  }
  return e->Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (auto* e = Engine::CurrentOrNull()) e->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (auto* e = Engine::CurrentOrNull()) e->Routines().StopAll(this);
}

Scene::~Scene() = default;

void Scene::AddRoot(SceneObject* o) { roots_.push_back(o); }

void Scene::RemoveRoot(SceneObject* o) { std::erase(roots_, o); }

// Visits a parent before its children. It iterates the live child list, so fn must not add, remove
// or reorder children of an object being walked.
static void Walk(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
  fn(o);
  for (auto* c : o.GetTransform().Children()) Walk(c->GetSceneObject(), fn);
}

void Scene::ForEachInHierarchy(const std::function<void(SceneObject&)>& fn) const {
  for (auto* r : roots_) Walk(*r, fn);
}

}  // namespace engine
