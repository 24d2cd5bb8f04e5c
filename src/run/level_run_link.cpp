/*
 * Holds which level run is current for the whole program and gives the default timeline and sound
 * services, with lookups preferring a living override to the controller's run.
 */
#include "run/level_run_link.h"

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"

namespace tf {
namespace {

// Weak handles: a run that is gone (its scene unloaded, its engine shut down) reads as none.
Ref<LevelRunLink> current_;
Ref<LevelRunLink> override_;

} // namespace

LevelRunLink* LevelRunLink::Current() {
  if (LevelRunLink* link = override_.Get()) return link;
  return current_.Get();
}

void LevelRunLink::SetOverride(LevelRunLink* link) { override_ = link; }

void LevelRunLink::BecomeCurrent() { current_ = this; }

void LevelRunLink::StopBeingCurrent() {
  // A run that ends after another became current must not clear its successor.
  if (current_.Get() == this) current_ = nullptr;
}

void LevelRunLink::AddToTimeline(const EventPtr& e) {
  if (e) eventsOnTimeline.push_back(e);
}

void LevelRunLink::RemoveFromTimeline(const TemporaryEvent& e) {
  // Matches by address, and drops null entries in the same pass.
  std::erase_if(eventsOnTimeline, [&](const EventPtr& p) { return !p || p.get() == &e; });
}

void LevelRunLink::CreateInstantSound(const std::shared_ptr<const AudioClip>& clip) { PlayInstantSound(clip); }

Vec2 RunPlayField() {
  if (LevelRunLink* run = LevelRunLink::Current()) return run->PlayField();
  return {16, 32};
}

} // namespace tf
