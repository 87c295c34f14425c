/*
 * Helpers the tool commands share: a --content option, a content load that reports failure on
 * stderr, and a parser that turns one-based level text into zero-based inclusive bounds.
 */
#include <charconv>
#include <iostream>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"

namespace tools {

std::shared_ptr<std::string> AddContentOption(CLI::App& sub) {
  auto dir = std::make_shared<std::string>(game::DefaultContentDir().string());
  // The option writes into this string during the parse, so the string must outlive it and be read
  // only afterwards.
  sub.add_option("--content", *dir, "Content folder (default: " + *dir + ")");
  return dir;
}

bool LoadToolContent(const std::string& dir, engine::Engine& engine, const std::string& command) {
  engine::Log::SetConsole(false);
  std::string error;
  if (game::LoadContent(dir, engine, &error)) return true;
  std::cerr << "merge-battle-tools " << command << ": " << error << "\n";
  return false;
}

namespace {
bool ReadNumber(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end check refuses trailing characters, as in "12x"; ec covers overflow.
  return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

bool ParseLevelRange(const std::string& text, int count, int& first, int& last, std::string& why) {
  // Searching from index 1 leaves a leading minus to the number, so "-3" fails the range check
  // below, while "3-7" splits into 3 and 7 and gives bounds 2 and 6.
  const size_t dash = text.find('-', 1);
  int a = 0, b = 0;
  bool ok;
  if (dash == std::string::npos) {
    ok = ReadNumber(text, a);
    b = a;
  } else {
    ok = ReadNumber(std::string_view(text).substr(0, dash), a) && ReadNumber(std::string_view(text).substr(dash + 1), b);
  }
  if (!ok) {
    why = "expected a level number or a range A-B, got '" + text + "'";
    return false;
  }
  if (a < 1 || b < a || b > count) {
    why = "levels run from 1 to " + std::to_string(count) + ", got '" + text + "'";
    return false;
  }
  first = a - 1;
  last = b - 1;
  return true;
}

}  // namespace tools
