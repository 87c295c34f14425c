// The automation script: any text runs or stops with FILE:LINE, on a small empty scene.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

// Runs arbitrary bytes as a script on a fresh engine with two empty scenes, and aborts if the
// runner breaks its contract on exit codes or output.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsole(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Engine e;
  e.Scenes().AddToBuildList("Main", [](engine::Scene&) {});
  e.Scenes().AddToBuildList("Other", [](engine::Scene&) {});
  e.Boot(0);
  std::ostringstream out, err;
  engine::app::ScriptRunner runner(e, out);
  const int rc = runner.RunText(text, "fuzz", err);
  // Only 0 and 2 are accepted return codes.
  if (rc != 0 && rc != 2) std::abort();
  if (!engine::IsValidUtf8(out.str()) || !engine::IsValidUtf8(err.str())) std::abort();
  // A stopped script must begin its error with the name passed to RunText, followed by a colon.
  if (rc == 2 && err.str().rfind("fuzz:", 0) != 0) std::abort();
  e.Shutdown();
  return 0;
}
