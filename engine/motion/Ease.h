#pragma once
// Named easing curves: map a progress in [0, 1] to an eased progress (0 -> 0, 1 -> 1; Back and
// Elastic overshoot in between). The definitions are the usual ones of animation tools.
#include <optional>
#include <string_view>

namespace engine {

// The named curves, In/Out/InOut of each family.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The ease called `name` ("OutQuad"), or nothing.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
