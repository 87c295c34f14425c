/*
 * Runs a recording through the game's own Application with a throwaway save folder and turns the
 * exit code into a verdict. The action builds a command line for the app and hooks in after a
 * script frame, where it may collect a Shot or ask the engine to quit. After Run it prints the
 * verdict and, with --html, WritePage packs the shots into one page, using Base64 for pictures and
 * Escape for text. The app's exit code is passed on, so a calling script can tell a differing
 * replay from a matching one.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/tools/ToolCommand.h"
#include "engine/app/Application.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/GameApp.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

std::string Base64(const std::string& bytes) {
  static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Takes three bytes at a time as four 6-bit indices: the bytes of Man give 19, 22, 5 and 46,
  // hence TWFu. Testing i + 2 < size() rather than subtracting keeps an empty string from wrapping
  // around.
  for (; i + 2 < bytes.size(); i += 3) {
    // The uint8_t casts matter: a plain char of 0x80 or more may be negative, and its sign bits
    // would spoil the other fields.
    const unsigned v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
  }
  // One byte left over makes two characters and two signs of padding, M giving TQ==; two bytes
  // make three and one, Ma giving TWE=.
  if (i + 1 == bytes.size()) {
    const unsigned v = uint8_t(bytes[i]) << 16;
    out += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
    out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
  }
  return out;
}

// Works on single characters of the input, so the ampersand of an entity it has just written is
// not escaped again.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

struct Shot {
  long long frame;
  std::string png;  // the picture's bytes; empty when it could not be made
  nlohmann::json dump;
};

// One page with nothing outside it: each picture inline beside its dump.
bool WritePage(const fs::path& out, const std::string& recording, const std::vector<Shot>& shots, int rc,
               const std::string& verdict) {
  std::ostringstream h;
  h << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Replay of " << Escape(recording) << "</title>"
    << "<style>body{font-family:sans-serif;margin:1em}.shot{display:flex;gap:1em;margin:1em 0;"
       "border-top:1px solid #ccc;padding-top:1em}img{width:270px;height:auto;border:1px solid #888}"
       "pre{font-size:12px;white-space:pre-wrap;max-width:60em;margin:0}</style></head><body>"
    << "<h1>Replay of " << Escape(recording) << "</h1><p data-rc=\"" << rc << "\">" << Escape(verdict) << "</p>";
  for (const Shot& s : shots) {
    h << "<div class=\"shot\" data-frame=\"" << s.frame << "\"><div><h3>frame " << s.frame << "</h3>";
    if (!s.png.empty()) h << "<img alt=\"frame " << s.frame << "\" src=\"data:image/png;base64," << Base64(s.png) << "\">";
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw and lose the page.
    h << "</div><pre>" << Escape(s.dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) << "</pre></div>";
  }
  h << "</body></html>\n";
  // Written beside the target and then renamed over it, so an earlier page is not overwritten
  // piece by piece.
  const fs::path tmp = out.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary);
    f << h.str();
    if (!f) return false;
  }
  std::error_code ec;
  fs::rename(tmp, out, ec);
  return !ec;
}

}  // namespace

ToolAction SetupReplay(CLI::App& sub) {
  struct Args {
    std::string file, html;
    long long until = -1;
    int shots = 0;
  };
  auto a = std::make_shared<Args>();
  sub.add_option("FILE", a->file, "A recording (merge-battle --record, or a report's recording.script)")
      ->required()
      ->check(CLI::ExistingFile);
  sub.add_option("--until", a->until, "Stop at this frame")->check(CLI::NonNegativeNumber);
  sub.add_option("--shots", a->shots, "A picture and a dump every N frames (with --html)")->check(CLI::PositiveNumber);
  sub.add_option("--html", a->html, "Write the pictures and dumps into one HTML page");
  sub.footer("Replays headless on an empty save, then says where the state first differs from the\n"
             "recording's expect lines (exit code 3) or that it is the recorded one (0).");
  return [a] {
    if (a->shots > 0 && a->html.empty()) {
      std::cerr << "merge-battle-tools replay: --shots needs --html OUT\n";
      return 2;
    }
    // A writable array, not a pointer to a literal: mkdtemp replaces the X's in place, and dir
    // points into it.
    char tmpl[] = "/tmp/merge-battle-replay-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (!dir) {
      std::cerr << "merge-battle-tools replay: cannot make a temporary folder\n";
      return 1;
    }
    const fs::path work(dir);
    std::vector<Shot> shots;
    std::ostringstream dumps;
    engine::app::Application app("merge-battle", "replay");
    game::ConfigureApp(app);
    app.scriptOut = &dumps;
    long long last = 0;
    app.afterScriptFrame = [&](engine::app::ScriptRunner& r) {
      const long long frame = r.GetEngine().GetTime().frameCount;
      last = frame;
      // With --shots 60 this takes frames 60, 120 and so on. If no picture can be made, png stays
      // empty and the page shows the dump alone.
      if (a->shots > 0 && frame % a->shots == 0) {
        Shot s{frame, "", r.Dump()};
        const fs::path png = work / fmt::format("frame-{}.png", frame);
        std::string error;
        if (r.screenshot && r.screenshot(png.string(), &error)) {
          std::ifstream in(png, std::ios::binary);
          s.png.assign(std::istreambuf_iterator<char>(in), {});
        }
        s.dump.erase("log");
        shots.push_back(std::move(s));
      }
      if (a->until >= 0 && frame >= a->until) r.GetEngine().RequestQuit();
    };
    std::vector<std::string> words{"merge-battle", "--script", a->file, "--save-dir", (work / "save").string()};
    // Pictures need a GL context: the last frame's picture opens one.
    if (!a->html.empty()) words.insert(words.end(), {"--screenshot", (work / "last.png").string()});
    // Pointers are taken only once words has its final size; growing the vector later could move
    // the strings and leave argv dangling.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    const int rc = app.Run(int(argv.size()), argv.data());
    std::string verdict;
    if (rc == 0)
      verdict = a->until >= 0 && last >= a->until ? fmt::format("replayed up to frame {}", last)
                                                   : fmt::format("replayed to frame {}: the state is the recorded one", last);
    else if (rc == engine::app::kExpectFailed)
      verdict = fmt::format("the replay went another way by frame {} (the line above says where)", last);
    else
      verdict = fmt::format("the replay stopped at frame {} (exit code {})", last, rc);
    std::cout << verdict << "\n";
    // Not tied to rc: a replay that differed or stopped early gets its page as well.
    if (!a->html.empty()) {
      if (!WritePage(a->html, a->file, shots, rc, verdict)) {
        std::cerr << "merge-battle-tools replay: cannot write " << a->html << "\n";
        return 1;
      }
      std::cout << "page: " << a->html << " (" << shots.size() << " pictures)\n";
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return rc;
  };
}

}  // namespace tools
