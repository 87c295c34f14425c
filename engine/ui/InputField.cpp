/*
 * Keeps a UTF-8 string in step with typed input, a label and a placeholder, and draws a caret
 * after its last character. Editing happens only at the end of the text, in the per-frame update.
 * A changed string is stored first, then shown by Refresh, then announced, so listeners find the
 * label already up to date. Focus and the event system's selection drive each other, and focused_
 * breaks that loop.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

size_t CountCodepoints(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    Font::NextCodepoint(s, i);
    ++n;
  }
  return n;
}

// Steps back over UTF-8 continuation bytes (10xxxxxx) so a multi-byte character goes as a whole.
// For bytes 61 C3 A9, i moves from A9 to C3 and the erase leaves 61.
void PopLastCodepoint(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

}  // namespace

// Appends to `current` the typed characters that fit and skips the others one by one. `current`
// itself is not checked again. With DecimalNumber, "1." plus typed "-2.5" gives "1.25": the minus
// is not first and a point is already there.
std::string InputField::Filter(const std::string& typed, const std::string& current) const {
  std::string out = current;
  size_t count = CountCodepoints(current);
  for (size_t i = 0; i < typed.size();) {
    size_t at = i;
    char32_t c = Font::NextCodepoint(typed, i);
    if (c < 32 || c == 127) continue;  // control characters are keys, not text
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    if (contentType == ContentType::IntegerNumber) {
      bool sign = c == U'-' && out.empty();
      if (!(c >= U'0' && c <= U'9') && !sign) continue;
    } else if (contentType == ContentType::DecimalNumber) {
      bool sign = c == U'-' && out.empty();
      bool point = (c == U'.') && out.find('.') == std::string::npos;
      if (!(c >= U'0' && c <= U'9') && !sign && !point) continue;
    }
    out.append(typed, at, i - at);
    ++count;
  }
  return out;
}

// Filters against an empty string, so the whole text is checked. An unchanged result still
// refreshes the label but raises no event.
void InputField::SetText(std::string text, bool notify) {
  std::string filtered = Filter(text, "");
  if (filtered == text_) {
    Refresh();
    return;
  }
  text_ = std::move(filtered);
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInput() {
  if (focused_ || !IsInteractable()) return;
  // Set before SetSelected, because OnSelect calls back into this method and must stop at the
  // guard above.
  focused_ = true;
  focusTime_ = Engine::Current().GetTime().realTime;
  EnsureCaret();
  // The click that focused us may carry this frame's typing already: it is taken next update.
  if (auto* es = EventSystem::Current(); es && es->Selected() != this) es->SetSelected(this);
}

void InputField::DeactivateInput() {
  if (!focused_) return;
  // Cleared first so that a nested OnDeselect returns at once and onEndEdit fires once per edit.
  focused_ = false;
  if (auto* es = EventSystem::Current(); es && es->Selected() == this) es->SetSelected(nullptr);
  onEndEdit.Invoke(text_);
}

bool InputField::CaretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0) return true;
  double t = Engine::Current().GetTime().realTime - focusTime_;
  // The phase counts from the moment of focus, so the caret starts visible. At 1.7 blinks per
  // second, 0.2 s gives 0.34 (shown) and 0.4 s gives 0.68 (hidden).
  return std::fmod(t * caretBlinkRate, 1.0) < 0.5;
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  ActivateInput();
}

void InputField::OnUpdate() {
  Selectable::OnUpdate();
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInput();
    return;
  }
  const Input& in = Engine::Current().GetInput();
  std::string next = text_;
  // Typing is applied before backspace, and both lead to at most one change event per frame. A
  // character typed and deleted in the same frame raises none.
  if (!in.TextTyped().empty()) next = Filter(in.TextTyped(), next);
  if (in.KeyDown("backspace")) PopLastCodepoint(next);
  if (next != text_) {
    text_ = std::move(next);
    Refresh();
    onValueChanged.Invoke(text_);
  }
  // Checked after the new text is stored, so onEndEdit receives this frame's characters. Escape
  // keeps the text too.
  if (in.KeyDown("return") || in.KeyDown("enter") || in.KeyDown("keypad enter") || in.KeyDown("escape"))
    DeactivateInput();
}

void InputField::OnCreate() {
  Refresh();
  EnsureCaret();
}

void InputField::EnsureCaret() {
  // The caret rides on the label, so it lines up with the text whatever the padding.
  if (Text* label = textComponent.Get()) {
    // Runs at creation and at each new focus, so a caret already bound to this field must be found
    // here or they would pile up.
    for (auto* c : label->GetSceneObject().GetComponents<InputCaret>())
      if (c->field.Get() == this) return;
    SceneObject* o = Engine::Current().CreateObject("Caret", &label->GetTransform());
    auto* rt = o->AddComponent<RectTransform>();
    // Gives the caret the label's own rectangle, which Populate relies on to lay the text out
    // identically.
    rt->Stretch();
    auto* caret = o->AddComponent<InputCaret>();
    caret->field = this;
    caret->raycastTarget = false;
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInput();
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->text = text_;
  if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

Text* InputCaret::Label() const {
  auto* p = GetTransform().Parent();
  return p ? p->GetSceneObject().GetComponent<Text>() : nullptr;
}

void InputCaret::Populate(UIMeshBuilder& mb, const RectLayout& layout, glm::vec4 col) {
  InputField* f = field.Get();
  Text* label = Label();
  if (!f || !label || !f->CaretVisible()) return;
  const auto& font = label->ResolvedFont();
  if (!font) return;
  TextLayoutResult tl = label->ComputeLayout(layout.rectMin, layout.rectSize);
  float size = tl.fontSize;
  float x = 0, base = 0;
  if (tl.lines.empty() || label->text.empty()) {
    // Empty: where an empty line of this alignment would start.
    int colIx = int(label->alignment) % 3;
    // The remainder picks the column: 0 left, 1 centre, 2 right, so an alignment value of 4 starts
    // in the middle.
    x = colIx == 0 ? layout.rectMin.x : colIx == 1 ? layout.rectMin.x + layout.rectSize.x * 0.5f
                                                   : layout.rectMin.x + layout.rectSize.x;
    base = tl.lines.empty() ? layout.rectMin.y + layout.rectSize.y * 0.5f - font->Ascent(size) * 0.5f
                            : tl.lines.back().baseline;
  } else {
    x = tl.lines.back().x + tl.lines.back().width;
    base = tl.lines.back().baseline;
  }
  float w = std::max(2.f, size * 0.06f);
  glm::vec4 c = f->caretColor;
  // Only the alpha of the incoming colour is used, so the caret fades with its group but keeps its
  // own hue.
  c.a *= col.a;
  mb.SetTexture(nullptr);
  glm::vec2 a(x + 1, base - font->Descent(size)), b(x + 1 + w, base + font->Ascent(size));
  glm::vec2 p[4] = {layout.ToScreen(a), layout.ToScreen({a.x, b.y}), layout.ToScreen(b), layout.ToScreen({b.x, a.y})};
  glm::vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  mb.Quad(p, uv, c);
}

}  // namespace engine::ui
