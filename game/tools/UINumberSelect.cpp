/*
 * Stepping, setting and typing all store through Wrap and then redraw the field, so the shown
 * number follows current. Listeners hear nothing until OnSelect hands them the zero-based value.
 */
#include "game/tools/UINumberSelect.h"

#include <charconv>
#include <string>

#include "engine/ui/InputField.h"

int32_t UINumberSelect::Wrap(int64_t x) const {
  // The remainder keeps the dividend's sign, as the pickers have always wrapped.
  return static_cast<int32_t>(maxIndex != 0 ? x % maxIndex : x);
}

void UINumberSelect::Show() {
  // Widened before the + 1, which would overflow at INT32_MAX.
  if (auto* f = inputField.Need(*this, "inputField")) f->SetText(std::to_string(int64_t{current} + 1), false);
}

void UINumberSelect::ChangeNumber(int32_t x) {
  current = Wrap(x);
  Show();
}

void UINumberSelect::IncNumber() {
  current = Wrap(int64_t{current} + 1);
  Show();
}

void UINumberSelect::DecNumber() {
  // Adding maxIndex first keeps the step back from 0 from going negative: with maxIndex 5, (0 + 5
  // - 1) % 5 is 4.
  current = Wrap(int64_t{current} + maxIndex - 1);
  Show();
}

void UINumberSelect::InputNumber() {
  if (auto* f = inputField.Need(*this, "inputField")) {
    const std::string& t = f->GetText();
    int64_t typed = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), typed);
    // from_chars stops at the first non-digit, so the end check is what refuses "12a".
    if (ec == std::errc() && end == t.data() + t.size() && typed >= 1 && (maxIndex == 0 || typed <= maxIndex) &&
        typed <= INT32_MAX)
      current = Wrap(typed - 1);
  }
  Show();
}

void UINumberSelect::OnSelect() { onSelectNumber.Invoke(current); }
