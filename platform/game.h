/*
 * Free functions that let gameplay code reach scenes, objects, time, input and services without
 * being handed a Runtime. No state lives here: the forwarding calls ask for the current runtime
 * again each time, so no old pointer to it is kept between frames. Several results are references
 * and not copies, so a caller copies what must outlast a change in the runtime.
 */
#pragma once
// What a script uses of the runtime, one line each. Every call goes to the
// runtime of this process (Runtime::Current()).
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"

namespace rc {

// Scenes
inline bool LoadScene(std::string_view name) { return Runtime::Current().LoadScene(name); }
inline const std::string& ActiveScene() { return Runtime::Current().active_scene(); }

// Objects
inline ObjectRef Find(std::string_view name) { return Runtime::Current().Find(name); }
inline ObjectRef FindByTag(std::string_view tag) { return Runtime::Current().FindByTag(tag); }
inline std::vector<ObjectRef> FindAllByTag(std::string_view tag) { return Runtime::Current().FindAllByTag(tag); }
// The name is taken by value and moved on, so a temporary string is not copied here.
inline Object& CreateObject(std::string name, Object* parent = nullptr) { return Runtime::Current().CreateObject(std::move(name), parent); }
inline ObjectRef Instantiate(std::string_view path, const Vec3& p, const Quat& q) { return Runtime::Current().Instantiate(path, p, q); }
inline ObjectRef Instantiate(const ObjectTemplate& t, const Vec3& p, const Quat& q) { return Runtime::Current().Instantiate(t, p, q); }
inline void Destroy(Object& o, float delay = 0.0f) { Runtime::Current().Destroy(o, delay); }
// For callers that hold a handle: it is passed on as it is and not dereferenced here.
inline void Destroy(ObjectRef o, float delay = 0.0f) { Runtime::Current().Destroy(o, delay); }
inline void KeepAcrossScenes(Object& o) { Runtime::Current().KeepAcrossScenes(o); }

// Time
inline float TimeSinceStart() { return static_cast<float>(Runtime::Current().time().time); }
inline float FrameDuration() { return Runtime::Current().time().frame_duration; }
// OpenAlMixer::Advance() moves the sounds on by this same value, so it is the one to use for
// timing against a sound.
inline float UnscaledFrameDuration() { return Runtime::Current().time().unscaled_frame_duration; }
// Read from GameTime itself and not from the running clock, so SetTimeScale() leaves it as it is.
inline float PhysicsStep() { return GameTime::kPhysicsStep; }
inline float TimeScale() { return Runtime::Current().time().time_scale; }
inline void SetTimeScale(float s) { Runtime::Current().set_time_scale(s); }

// The immediate GUI, from OnGuiPass()
inline ImmediateGui& Gui() { return Runtime::Current().gui(); }

// Settings store
inline SettingsStore& Settings() { return Runtime::Current().settings(); }

// Input
inline const std::vector<Touch>& Touches() { return Runtime::Current().input().touches(); }
inline Vec3 Acceleration() { return Runtime::Current().input().acceleration(); }
inline bool KeyPressed(Key k) { return Runtime::Current().input().KeyPressed(k); }

// Services
inline AdService& Ads() { return Runtime::Current().ads(); }
inline float RandomRange(float a, float b) { return Runtime::Current().RandomRange(a, b); }
// Has a name of its own because RandomRange(0, 3) would turn its whole numbers into floats and
// return a float.
inline int RandomRangeInt(int a, int b) { return Runtime::Current().RandomRangeInt(a, b); }
inline int ScreenWidth() { return Runtime::Current().screen_width(); }
inline int ScreenHeight() { return Runtime::Current().screen_height(); }
inline void SetTargetFrameRate(int fps) { Runtime::Current().set_target_frame_rate(fps); }
inline void Quit() { Runtime::Current().Quit(); }
inline void OpenUrl(std::string_view url) { Runtime::Current().OpenUrl(url); }
inline bool FileExists(std::string_view path) { return Runtime::Current().FileExists(path); }
inline void CaptureScreen(std::string_view file) { Runtime::Current().CaptureScreen(file); }

}  // namespace rc
