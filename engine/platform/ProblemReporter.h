#pragma once
// How the game asks for a bug report (a "Report a problem" button): the program installs the
// writer; the game only asks and shows the answer. Without a writer there is no report.
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class ProblemReporter : public EngineSystem {
 public:
  // Writes a report; true with its path in `answer`, false with a one-line reason.
  using Writer = std::function<bool(const std::string& why, std::string& answer)>;
  void SetWriter(Writer writer) { writer_ = std::move(writer); }
  bool Available() const { return bool(writer_); }
  bool Write(const std::string& why, std::string& answer) {
    if (!writer_) {
      answer = "reports cannot be written in this run";
      return false;
    }
    return writer_(why, answer);
  }

 private:
  Writer writer_;
};

}  // namespace engine
