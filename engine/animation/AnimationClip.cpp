/*
 * Builds an animation clip from keyframe tracks, timed events and an optional procedural function,
 * and samples it into a pose. Keys and events are put in time order as they are added, so sampling
 * can find its keys by binary search. Sampling clamps its time instead of wrapping it, so a
 * running time has to go through ClipTime first to loop.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

// Shorter lengths, zero and negative included, are raised to 0.0001 s, since sampling and looping
// divide by the length.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 1e-4f ? length : 1e-4f), loop_(loop) {}

AnimationClip& AnimationClip::AddTrack(std::string path, TrackChannel channel, std::vector<Keyframe> keys,
                                       Interpolation interpolation) {
  if (keys.empty()) return *this;
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  Track t{std::move(path), channel, interpolation, std::move(keys), {}};
  // Converted after the sort, so rotations[i] belongs to keys[i]; sampling blends these instead of
  // the Euler values.
  if (channel == TrackChannel::Rotation)
    for (auto& k : t.keys) t.rotations.push_back(math::Euler(k.value));
  tracks_.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::SetProcedural(Procedural fn) {
  procedural_ = std::move(fn);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float seconds, std::string function, float f, int i, std::string s) {
  ClipEvent e{std::clamp(seconds, 0.f, length_), std::move(function), f, i, std::move(s)};
  // An event goes in after those with the same time, so they keep the order in which they were
  // added.
  auto pos = std::upper_bound(events_.begin(), events_.end(), e.time,
                              [](float t, const ClipEvent& ev) { return t < ev.time; });
  events_.insert(pos, std::move(e));
  return *this;
}

AnimationClip& AnimationClip::AddEventNormalized(float normalizedTime, std::string function) {
  return AddEvent(normalizedTime * length_, std::move(function));
}

float AnimationClip::ClipTime(double s) const {
  if (loop_) {
    double w = std::fmod(s, static_cast<double>(length_));
    // fmod keeps the sign of its input: -0.25 s in a 1 s clip stays -0.25 and becomes 0.75 here.
    if (w < 0) w += length_;
    return static_cast<float>(w);
  }
  return static_cast<float>(std::clamp(s, 0.0, static_cast<double>(length_)));
}

void AnimationClip::SampleTrack(const Track& tr, float seconds, Pose& out) {
  const auto& keys = tr.keys;
  // First key after `seconds`.
  auto it = std::upper_bound(keys.begin(), keys.end(), seconds, [](float s, const Keyframe& k) { return s < k.time; });
  size_t hi = static_cast<size_t>(it - keys.begin());
  // Before the first key both indices end as 0, past the last both are the last key, so u stays 0
  // and the end value holds. With keys at 0, 0.3 and 0.6, a time of 0.15 gives lo 0, hi 1 and u
  // 0.5.
  size_t lo = hi == 0 ? 0 : hi - 1;
  if (hi >= keys.size()) hi = keys.size() - 1;
  float u = 0;
  if (hi != lo && keys[hi].time > keys[lo].time) u = (seconds - keys[lo].time) / (keys[hi].time - keys[lo].time);
  u = std::clamp(u, 0.f, 1.f);
  if (tr.interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
  if (tr.interpolation == Interpolation::Step) u = 0;
  switch (tr.channel) {
    case TrackChannel::Position: out.SetPosition(tr.path, glm::mix(keys[lo].value, keys[hi].value, u)); break;
    case TrackChannel::Scale: out.SetScale(tr.path, glm::mix(keys[lo].value, keys[hi].value, u)); break;
    case TrackChannel::Rotation:
      out.SetRotation(tr.path, glm::normalize(glm::slerp(tr.rotations[lo], tr.rotations[hi], u)));
      break;
  }
}

void AnimationClip::Sample(float seconds, Pose& out) const {
  seconds = std::clamp(seconds, 0.f, length_);
  for (const Track& tr : tracks_) SampleTrack(tr, seconds, out);
  if (procedural_) procedural_(seconds, seconds / length_, out);
}

void AnimationClip::Sample(float seconds, Pose& out, const std::vector<uint8_t>& tracks) const {
  // The flags match tracks by index. A procedural function gets the whole pose and a list of
  // another size cannot be matched, so both cases sample everything.
  if (procedural_ || tracks.size() != tracks_.size()) return Sample(seconds, out);
  seconds = std::clamp(seconds, 0.f, length_);
  for (size_t i = 0; i < tracks_.size(); ++i)
    if (tracks[i]) SampleTrack(tracks_[i], seconds, out);
}

}  // namespace engine
