/*
 * Collects finger and key reports between frames and turns them into one consistent picture per
 * frame. The press, move and release calls only set flags on a finger's record or bits for a key;
 * BeginFrame reads them, rebuilds both touch lists and clears what belonged to the past frame.
 * Reports made after BeginFrame therefore show up at the next one.
 */
#include "platform/input.h"

#include <algorithm>

namespace rc {

// The pointer goes stale once fingers_ grows or is erased from, so callers use it at once.
Input::Finger* Input::FindFinger(int id) {
  for (auto& f : fingers_) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

void Input::PressFinger(int finger, Vec2 position) {
  if (Finger* f = FindFinger(finger)) {
    // Pressed again before the frame saw the release: treat as a move.
    f->position = position;
    f->down = true;
    f->moved = true;
    return;
  }
  fingers_.push_back(Finger{finger, position, true, true, false, false, false});
}

void Input::MoveFinger(int finger, Vec2 position) {
  if (Finger* f = FindFinger(finger); f != nullptr && f->down) {
    // Compared before the position is overwritten; the flag stays set even if the finger returns
    // to its start before the frame.
    if (f->position != position) f->moved = true;
    f->position = position;
  }
}

void Input::ReleaseFinger(int finger) {
  if (Finger* f = FindFinger(finger)) {
    f->down = false;
    f->released = true;
  }
}

void Input::PressKey(Key key) {
  const auto k = static_cast<std::size_t>(key);
  if (k >= kKeys) return;
  // A driver's key repeat finds the bit already down and adds no second press.
  if (!keys_down_.test(k)) struck_.set(k);
  keys_down_.set(k);
}

void Input::ReleaseKey(Key key) {
  const auto k = static_cast<std::size_t>(key);
  if (k < kKeys) keys_down_.reset(k);
}

void Input::BeginFrame() {
  pressed_ = struck_;
  // A key struck and released between frames is still held for one frame.
  held_now_ = keys_down_ | struck_;
  struck_.reset();
  touches_.clear();
  all_touches_.clear();
  for (auto& f : fingers_) {
    TouchState phase = TouchState::Stationary;
    if (f.began) {
      phase = TouchState::Began;
    } else if (f.released && !f.down) {
      phase = TouchState::Ended;
    } else if (f.moved) {
      phase = TouchState::Moved;
    }
    // A touch pressed and released between two frames still shows as Began;
    // its end is reported on the next frame.
    if (covered_) f.held_back = true;
    all_touches_.push_back(Touch{f.id, phase, f.position});
    // held_back is never cleared, so a finger caught under a cover stays hidden from the scene
    // even after the cover goes, its Ended included.
    if (!f.held_back) touches_.push_back(all_touches_.back());
    const bool ended_now = phase == TouchState::Ended;
    f.began = false;
    f.moved = false;
    // Only marked here, since erasing inside the loop would invalidate the iteration.
    if (ended_now) f.id = -1;  // gone after this frame
    else if (!f.down) f.released = true;
  }
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id == -1; }),
                 fingers_.end());
}

}  // namespace rc
