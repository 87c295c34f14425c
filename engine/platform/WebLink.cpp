#include "engine/platform/WebLink.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr size_t kMaxLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Printable, safe to show in one log line.
std::string ForLog(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (url.size() > 200) out += "...";
  return out;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reap the opener when it exits so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

// The engine's launcher (tests install one); a thread with no engine has its own.
struct LauncherSlot final : EngineSystem {
  WebLink::Launcher launcher;
};

WebLink::Launcher& CurrentLauncher() {
  if (Engine* e = Engine::CurrentOrNull()) return e->System<LauncherSlot>().launcher;
  thread_local WebLink::Launcher detached;
  return detached;
}

}  // namespace

bool WebLink::IsAllowed(std::string_view url) {
  if (url.empty() || url.size() > kMaxLength) return false;
  // Visible ASCII only: no spaces, controls or bytes a program could read as something else.
  for (char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  size_t rest;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  // A host must follow the scheme.
  return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#' && url[rest] != '@';
}

bool WebLink::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("WebLink: refused to open '" + ForLog(url) + "': only http:// and https:// links are opened");
    return false;
  }
  std::vector<std::string> argv{kOpener, std::string(url)};
  Launcher& launcher = CurrentLauncher();
  bool ok = launcher ? launcher(argv) : SpawnDetached(argv);
  if (!ok) Log::Warning("WebLink: could not start " + std::string(kOpener) + " for '" + ForLog(url) + "'");
  return ok;
}

void WebLink::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

}  // namespace engine
