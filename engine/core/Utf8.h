#pragma once
// Text that leaves the program (log, dump, messages) is valid UTF-8: bad bytes become U+FFFD.
#include <string>
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);
std::string ToValidUtf8(std::string_view text);

}  // namespace engine
