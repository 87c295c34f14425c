#pragma once
// The number spinner of the design tools: a zero-based value shown one-based in an input field,
// wrapping modulo maxIndex (0: no wrapping). Only OnSelect raises onSelectNumber.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/framework/Wiring.h"

namespace engine::ui {
class InputField;
}

class UINumberSelect : public engine::Behaviour {
 public:
  int32_t maxIndex = 0;
  Required<engine::ui::InputField> inputField;
  engine::Event<int32_t> onSelectNumber;

  int32_t Current() const { return current; }
  void ChangeNumber(int32_t x);
  void IncNumber();
  void DecNumber();
  // Reads the typed one-based number. Text that is not a whole number from 1 to maxIndex (any
  // number from 1 when maxIndex is 0) is refused: the field shows the value again.
  void InputNumber();
  void OnSelect();

  void OnStart() override { Show(); }

 private:
  int32_t Wrap(int64_t x) const;
  void Show();
  int32_t current = 0;
};
