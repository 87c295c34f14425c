#pragma once
// A clip: a length, a loop flag, keyframe tracks on named child transforms and/or a procedural
// function, and events at given times. Clips are plain data, shared by every controller that
// plays them.
//
//   auto bob = std::make_shared<AnimationClip>("Idle", 1.f, true);
//   bob->AddTrack("Body", TrackChannel::Position, {{0, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1, {0, 0, 0}}},
//                 Interpolation::Smooth);
//   attack->AddEventNormalized(0.4f, "DoAttack");   // the hit frame
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Pose.h"

namespace engine {

enum class TrackChannel { Position, Rotation, Scale };
// Between two keys: straight, eased in and out (smoothstep), or holding the earlier key.
enum class Interpolation { Linear, Smooth, Step };

// One key of a track; `value` is a local position, a local scale, or Euler angles in degrees.
struct Keyframe {
  float time;  // seconds from the clip's start
  glm::vec3 value;
};

// A named moment of a clip that controllers turn into a callback.
struct ClipEvent {
  float time = 0;  // seconds from the clip's start, in [0, length]
  std::string function;  // the name callbacks are bound to
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
};

// A playable clip: keyframe tracks and/or a procedural pose function, plus timed events.
class AnimationClip {
 public:
  // time: seconds into the clip; normalizedTime: time / length.
  using Procedural = std::function<void(float time, float normalizedTime, Pose& pose)>;

  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }  // seconds, > 0
  bool Loop() const { return loop_; }

  // Keys are sorted by time here.
  AnimationClip& AddTrack(std::string path, TrackChannel channel, std::vector<Keyframe> keys,
                          Interpolation interpolation = Interpolation::Linear);
  // Runs after the tracks, so it may refine or override what they wrote.
  AnimationClip& SetProcedural(Procedural fn);
  AnimationClip& AddEvent(float seconds, std::string function, float floatParameter = 0,
                          int intParameter = 0, std::string stringParameter = {});
  AnimationClip& AddEventNormalized(float normalizedTime, std::string function);

  // Writes the pose at `seconds` into the clip (clamped to [0, length]).
  void Sample(float seconds, Pose& out) const;
  // The same for the tracks whose entry in `tracks` is non-zero only (one entry a track, in
  // TrackPath order); a clip with a procedural part samples everything.
  void Sample(float seconds, Pose& out, const std::vector<uint8_t>& tracks) const;
  size_t TrackCount() const { return tracks_.size(); }
  const std::string& TrackPath(size_t i) const { return tracks_[i].path; }
  bool HasProcedural() const { return static_cast<bool>(procedural_); }
  // Clip time for an unwrapped state time: wraps when looping, else clamps.
  float ClipTime(double stateSeconds) const;
  // Sorted by time.
  const std::vector<ClipEvent>& Events() const { return events_; }

 private:
  struct Track {
    std::string path;
    TrackChannel channel;
    Interpolation interpolation;
    std::vector<Keyframe> keys;
    std::vector<glm::quat> rotations;  // keys as quaternions, for rotation tracks
  };
  static void SampleTrack(const Track& tr, float seconds, Pose& out);
  std::string name_;
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
  Procedural procedural_;
  std::vector<ClipEvent> events_;
};

}  // namespace engine
