/*
 * Writes a session as script lines that can be run again. Open writes the head, which holds the
 * version, options, network state, setup lines and stored values, and ends it with `boot`.
 * BeforeFrame then compares the engine with the last recorded state and writes the changes and the
 * pending input; it has to run before the frame consumes that input. Direct adds single lines in
 * between, and Finish writes the expected end values, after which nothing more is recorded. Lines
 * are grouped under `at N` stamps, whose last frame number these methods share.
 */
#include "engine/app/Recorder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/platform/Connectivity.h"

namespace engine::app {

namespace {

// Two digits for each byte, leading zero included, keep the pairs aligned for the `text` command:
// a newline gives `0a`.
std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
  return out;
}

// A store value a `set` line carries unchanged: no comment mark, no line break, no runs of
// blanks (the script splits words on them).
bool FitsSetLine(const std::string& s) {
  // `a b` fits, while `a  b` with two blanks, ` a` and `a#b` do not; an empty string does.
  if (s.find_first_of("#\r\n\t") != std::string::npos) return false;
  if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) return false;
  return s.find("  ") == std::string::npos;
}

}  // namespace

Recorder::Recorder(Engine& engine, std::filesystem::path file, int fd) : engine_(engine), file_(std::move(file)), fd_(fd) {}

Recorder::~Recorder() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<Recorder> Recorder::Open(const std::filesystem::path& file, Engine& engine, const RecordingHead& head,
                                         std::string* error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error) *error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<Recorder> r(new Recorder(engine, file, fd));
  std::string out =
      "# Merge Battle recording. Replay: merge-battle-tools replay FILE\n"
      "# (or merge-battle --script FILE --save-dir EMPTY-FOLDER: it starts from the save below)\n";
  out += fmt::format("recorded version {} content {}\n", head.version.empty() ? "unknown" : head.version,
                     head.content.empty() ? "unknown" : head.content);
  if (!head.options.empty()) {
    out += "options";
    for (auto& w : head.options) out += " " + w;
    out += "\n";
  }
  // The network as the game will see it: read once here and then followed once a second, so
  // the file and the game agree on every reading.
  if (!Connectivity::Override()) {
    // Pinning the current reading as an override keeps the game from seeing a change before
    // BeforeFrame has recorded it. An override that is already set is respected and not followed.
    r->followSystem_ = true;
    Connectivity::SetOverride(Connectivity::SystemConnected());
  }
  r->online_ = Connectivity::IsConnected();
  out += fmt::format("network {}\n", r->online_ ? "on" : "off");
  for (auto& line : head.setup) out += line + "\n";
  for (auto& [key, value] : engine.Store().Values()) {
    // A `set` line takes the key as a single word, so such a key is only noted in a comment, in
    // hexadecimal so that its characters cannot break the line.
    if (key.find_first_of(" \t#") != std::string::npos) {
      out += "# not kept (a key with blanks): " + Hex(key) + "\n";
      continue;
    }
    // Values are expected to be an int or a string; std::get would throw on a further type.
    if (const int* i = std::get_if<int>(&value)) {
      out += fmt::format("set {} {}\n", key, *i);
    } else if (const std::string& s = std::get<std::string>(value); FitsSetLine(s)) {
      out += fmt::format("set {} str:{}\n", key, s);
    } else {
      out += "# not kept (a value a set line cannot hold): " + key + "\n";
    }
  }
  out += "boot\n";
  // The starting state against which BeforeFrame looks for changes; without it the first frame
  // would record differences that never happened.
  r->width_ = Screen::Width();
  r->height_ = Screen::Height();
  r->focused_ = engine.Focused();
  r->paused_ = engine.Paused();
  r->Write(out);
  return r;
}

// After a failed write the descriptor is -1, so later calls return at once. Lines are counted only
// when the whole text has been written.
void Recorder::Write(const std::string& text) {
  if (fd_ < 0 || text.empty()) return;
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd_);  // a full disk: the recording stops, the game goes on
      fd_ = -1;
      return;
    }
    p += n;
    left -= size_t(n);
  }
  for (char c : text)
    if (c == '\n') ++lines_;
}

// Adds `at N` once for each frame number, so callers may stamp before every line and only the
// first call has an effect.
void Recorder::Stamp(std::string& out) {
  const long long frame = engine_.GetTime().frameCount;
  if (stamped_ == frame) return;
  out += fmt::format("at {}\n", frame);
  stamped_ = frame;
}

void Recorder::BeforeFrame(float dt) {
  if (finished_) return;
  // Every frame is stamped, so a recording cut by a kill still says how far the session went.
  std::string out;
  Stamp(out);
  if (Screen::Width() != width_ || Screen::Height() != height_) {
    width_ = Screen::Width();
    height_ = Screen::Height();
    Stamp(out);
    out += fmt::format("screen {} {}\n", width_, height_);
  }
  if (engine_.Focused() != focused_) {
    focused_ = engine_.Focused();
    Stamp(out);
    out += fmt::format("focus {}\n", focused_ ? "on" : "off");
  }
  if (engine_.Paused() != paused_) {
    paused_ = engine_.Paused();
    Stamp(out);
    out += fmt::format("pause {}\n", paused_ ? "on" : "off");
  }
  // Counts calls, not time: the system is asked at every 60th frame, about once a second at 60
  // frames per second.
  if (followSystem_ && ++sinceRead_ >= 60) {
    sinceRead_ = 0;
    const bool system = Connectivity::SystemConnected();
    // Changed before the check below, so the new state reaches the file and the game in the same
    // frame.
    if (system != Connectivity::IsConnected()) Connectivity::SetOverride(system);
  }
  if (Connectivity::IsConnected() != online_) {
    online_ = Connectivity::IsConnected();
    Stamp(out);
    out += fmt::format("network {}\n", online_ ? "on" : "off");
  }
  // A button acts where the moves before it left the pointer; its line repeats that point.
  glm::vec2 pointer = engine_.GetInput().PointerPosition();
  for (const Input::QueuedEvent& e : engine_.GetInput().Pending()) {
    Stamp(out);
    switch (e.kind) {
      case Input::QueuedEvent::Move:
        pointer = e.position;
        out += fmt::format("pointer move {} {}\n", pointer.x, pointer.y);
        break;
      case Input::QueuedEvent::Button:
        // Button 0 is left out, since the `pointer` command assumes it when the word is missing.
        out += fmt::format("pointer {} {} {}{}\n", e.down ? "down" : "up", pointer.x, pointer.y,
                           e.button ? fmt::format(" {}", e.button) : "");
        break;
      case Input::QueuedEvent::Key: out += fmt::format("keyboard {} {}\n", e.text, e.down ? "down" : "up"); break;
      case Input::QueuedEvent::Text: out += fmt::format("text {}\n", Hex(e.text)); break;
      case Input::QueuedEvent::Scroll: out += fmt::format("scroll {}\n", e.amount); break;
      case Input::QueuedEvent::PadButton:
        out += fmt::format("pad button {} {}\n", ToString(PadButton(e.button)), e.down ? "down" : "up");
        break;
      // For pad events `button` carries the button, the axis or the number of controllers,
      // depending on the kind.
      case Input::QueuedEvent::PadAxis: out += fmt::format("pad axis {} {}\n", ToString(PadAxis(e.button)), e.amount); break;
      case Input::QueuedEvent::PadCount: out += fmt::format("pad count {}\n", e.button); break;
    }
  }
  // A steady step is written once and holds until the next `dt` line. The exact comparison is
  // meant: even a tiny difference changes what a replay computes.
  if (dt != dt_) {
    Stamp(out);
    out += fmt::format("dt {}\n", dt);
    dt_ = dt;
  }
  Write(out);
}

// Goes out at once, so it stands ahead of whatever the next BeforeFrame writes.
void Recorder::Direct(const std::string& line) {
  if (finished_) return;
  std::string out;
  Stamp(out);
  Write(out + line + "\n");
}

void Recorder::Finish(const std::vector<std::pair<std::string, nlohmann::json>>& fields) {
  if (finished_) return;
  // Set first, so a second Finish, or a later BeforeFrame or Direct, adds nothing after the
  // expectations.
  finished_ = true;
  std::string out;
  stamped_ = -1;  // the last frame always stands before the expectations
  Stamp(out);
  for (auto& [key, value] : fields)
    out += fmt::format("expect {} {}\n", key, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  Write(out);
}

}  // namespace engine::app
