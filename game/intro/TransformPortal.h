#pragma once
// The transformation portal at the end of the road: its field blends between an on and an off
// material, and its icon shows while it is on. Enemies that touch it die.
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class TransformPortal : public engine::Behaviour {
 public:
  static constexpr float kBlendSeconds = 0.5f;

  Required<engine::MeshRenderer> enterFieldRend;
  Required<engine::SceneObject> icon;
  std::shared_ptr<engine::Material> enterFieldEnableMat, enterFieldDisableMat;

  // Blends the field from its current look to on or off over half a second; the icon follows.
  void SetEnterFieldStatus(bool status);
  bool EnterFieldStatus() const { return enterFieldStatus; }

 private:
  bool enterFieldStatus = false;
  engine::Tween blend_;
};
