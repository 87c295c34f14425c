#pragma once
// Opens a web link in the system's browser. Only http:// and https:// links with a host are
// accepted; anything else is refused with a warning. The opener is started directly with an
// argument vector (the link is one argument) and never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebLink {
 public:
  // Starts a program from argv (argv[0] is looked up on PATH); true when it was started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // True when the link was accepted and the opener started.
  static bool Open(std::string_view url);
  // Whether Open would accept this link.
  static bool IsAllowed(std::string_view url);
  // Replaces the launcher (tests); an empty function restores the system one.
  static void SetLauncher(Launcher launcher);
  // The program that opens links on this system.
  static constexpr const char* kOpener = "xdg-open";
};

}  // namespace engine
