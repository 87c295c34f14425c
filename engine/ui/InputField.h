#pragma once
// A one-line text entry. A click focuses it; while focused it takes the typed text of the frame,
// "backspace" deletes the last character, "return" (or a press elsewhere) ends the edit.
// Shows its text in `textComponent`, the placeholder while empty, and a blinking caret.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;  // shows the text; may be empty
  Ref<Text> placeholder;    // shown while the text is empty; may be empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;   // codepoints; 0 = no limit
  glm::vec4 caretColor{0.1f, 0.1f, 0.1f, 1};
  float caretBlinkRate = 1.7f;  // blinks per second (real time)
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;  // after return, a press elsewhere or DeactivateInput()

  const std::string& GetText() const { return text_; }
  // Sets the text (filtered by the content type and limit) without ending an edit.
  void SetText(std::string text, bool notify = true);
  bool IsFocused() const { return focused_; }
  void ActivateInput();
  void DeactivateInput();
  // Whether the caret shows now (focused and in the visible half of its blink).
  bool CaretVisible() const;

  void OnPointerClick(const PointerEventData&) override;
  bool TakesFocus() const override { return true; }
  void OnSelect() override { ActivateInput(); }
  void OnDeselect() override { DeactivateInput(); }
  void OnUpdate() override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  std::string Filter(const std::string& typed, const std::string& current) const;
  void Refresh();
  void EnsureCaret();
  std::string text_;
  bool focused_ = false;
  double focusTime_ = 0;  // real time when focused, for the blink
};

// The caret of an input field, drawn over its text (created by the field).
class InputCaret : public Graphic {
 public:
  Ref<InputField> field;
  Text* Label() const;
  void Populate(UIMeshBuilder& mb, const RectLayout& layout, glm::vec4 color) override;
};

}  // namespace engine::ui
