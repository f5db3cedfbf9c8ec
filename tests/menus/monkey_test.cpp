// Random taps, drags and typing on every menu scene, seeded: nothing
// crashes, no script failure is caught, every scene reached is one of the
// game's, a quit from the exit button is followed by a new start on the
// same store, and the store holds afterwards only what the game can have
// written. RC_MONKEY_SECONDS (game seconds per scene, default 3) and
// RC_MONKEY_SEED make the longer run by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "state/escenas.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

constexpr std::string_view kMenuScenes[] = {
    escenas::kInicio,         escenas::kPresentacion,      escenas::kIdioma,        escenas::kPromocion,
    escenas::kMenuPrincipal,  escenas::kIntroducirNombre,  escenas::kSeleccionCoche, escenas::kSeleccionCircuitos,
    escenas::kPrecarga,       escenas::kIntermedia,        escenas::kResultado,     escenas::kClasificacion,
    escenas::kLogros,         escenas::kOpcionesControl,   escenas::kAlertaBorrarDatos,
};

double EnvNumber(const char* name, double fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  char* end = nullptr;
  const double d = std::strtod(v, &end);
  return end != v && *end == '\0' && std::isfinite(d) && d > 0 ? d : fallback;
}

std::unique_ptr<Runtime> NewGame(const std::string& store, std::uint32_t seed) {
  RuntimeOptions o;
  o.store_path = store;
  o.seed = seed;
  auto rt = std::make_unique<Runtime>(o);
  rt->AddSystem(MakePhysicsWorld());
  rt->AddSystem(MakeHeadlessAudio(*rt));
  RegisterContent(*rt);
  return rt;
}

struct Figures {
  long frames = 0, taps = 0, drags = 0, texts = 0, quits = 0;
  std::map<std::string, int> scenes;  // loads of each scene reached
};

// Every key has a row for its type in the table of stored values and reads
// through its checked reader as it is stored: nothing the game cannot have written.
void ExpectStoreWhole(const SettingsStore& s) {
  for (const std::string& key : s.Keys()) {
    const std::optional<SettingType> type = s.TypeOf(key);
    ASSERT_TRUE(type.has_value()) << key;
    const valores_guardados::ClaveGuardada* row = valores_guardados::Buscar(key, *type);
    ASSERT_NE(row, nullptr) << key << " has a type the game never writes under it";
    if (*type == SettingType::Int) {
      const int v = s.GetInt(key, 0);
      EXPECT_EQ(valores_guardados::LeerEntero(s, key, v == 12345 ? 54321 : 12345), v) << key;
    } else if (*type == SettingType::String) {
      const std::string v = s.GetString(key, "");
      EXPECT_EQ(valores_guardados::LeerTexto(s, key, v == "?" ? "!" : "?"), v) << key;
    } else if (!row->rango_del_coche) {
      const float v = s.GetFloat(key, 0.0f);
      EXPECT_EQ(valores_guardados::LeerFloat(s, key, v == -1.0f ? -2.0f : -1.0f), v) << key;
    } else {
      EXPECT_TRUE(std::isfinite(s.GetFloat(key, 0.0f))) << key;
    }
  }
}

TEST(Monkey, RandomTouchesOnEveryMenuBreakNothing) {
  const double seconds = EnvNumber("RC_MONKEY_SECONDS", 3.0);
  const auto seed = static_cast<std::uint32_t>(EnvNumber("RC_MONKEY_SEED", 20270101));
  const std::string dir = ::testing::TempDir() + "monkey_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string store = dir + "/s.db";
  std::mt19937 rng(seed);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  const std::string texts[] = {"Ñandú", "\"O'Neil\"; DROP TABLE", "日本語テキスト", "x", "🙂🙂", std::string(40, 'a')};

  std::set<std::string> known;
  for (std::string_view s : kMenuScenes) known.insert(std::string(s));
  for (int c = 0; c < VariablesGlobales::kNumeroEtapas; ++c) known.insert(std::string(VariablesGlobales::NombreEscenaCircuito(c)));
  known.insert(std::string(kFirstScene));

  Figures f;
  SetLogQuiet(true);
  std::unique_ptr<Runtime> rt = NewGame(store, seed);
  std::size_t seen = 0;  // loads of this runtime counted
  auto count_scenes = [&] {
    const auto& h = rt->scene_history();
    for (; seen < h.size(); ++seen) {
      ++f.scenes[h[seen]];
      EXPECT_TRUE(known.count(h[seen]) == 1) << "scene " << h[seen] << " is not one of the game's";
    }
  };
  for (std::string_view start : kMenuScenes) {
    SCOPED_TRACE(std::string(start));
    ASSERT_TRUE(rt->LoadSceneNow(start));
    // Frames rather than the runtime's time: a restart begins a new runtime.
    long left = std::lround(seconds * 60.0);
    int held = 0;          // frames the finger stays down
    bool dragging = false;
    Vec2 at(0.0f);
    for (; left > 0; --left) {
      const float w = static_cast<float>(rt->screen_width()), h = static_cast<float>(rt->screen_height());
      if (held == 0 && chance(0.15)) {
        at = Vec2(uniform(0.0f, w), uniform(0.0f, h));
        rt->input().PressFinger(0, at);
        held = 1 + static_cast<int>(uniform(0.0f, 20.0f));
        dragging = chance(0.3);
        ++(dragging ? f.drags : f.taps);
      } else if (held > 0) {
        if (dragging) {
          at = glm::clamp(at + Vec2(uniform(-40.0f, 40.0f), uniform(-40.0f, 40.0f)), Vec2(0.0f), Vec2(w, h));
          rt->input().MoveFinger(0, at);
        }
        if (--held == 0) rt->input().ReleaseFinger(0);
      }
      if (chance(0.01)) {
        rt->gui().Type(texts[static_cast<std::size_t>(uniform(0.0f, 5.99f))]);
        ++f.texts;
      }
      rt->Frame();
      ++f.frames;
      count_scenes();
      if (rt->quit_requested()) {
        // Only the main menu's exit button quits; the game starts again on its store.
        EXPECT_EQ(rt->active_scene(), escenas::kMenuPrincipal);
        EXPECT_EQ(rt->caught_failures(), 0u) << "a script failed: see the log";
        ++f.quits;
        rt.reset();
        rt = NewGame(store, seed + static_cast<std::uint32_t>(f.quits));
        seen = 0;
        ASSERT_TRUE(rt->LoadSceneNow(escenas::kMenuPrincipal));
        count_scenes();
        held = 0;
      }
    }
    if (held > 0) rt->input().ReleaseFinger(0);
    EXPECT_EQ(rt->caught_failures(), 0u) << "a script failed: see the log";
  }
  ExpectStoreWhole(rt->settings());
  SetLogQuiet(false);
  rt.reset();
  {
    auto reopened = SettingsStore::Open(store);
    ASSERT_FALSE(reopened->refused());
    ExpectStoreWhole(*reopened);
  }
  std::string reached;
  for (const auto& [scene, n] : f.scenes) reached += " " + scene + "x" + std::to_string(n);
  std::printf("monkey: seed %u, %.0f s a scene, %ld frames, %ld taps, %ld drags, %ld texts, %ld quits; scenes:%s\n", seed,
              seconds, f.frames, f.taps, f.drags, f.texts, f.quits, reached.c_str());
  ::testing::Test::RecordProperty("monkey", reached);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rc
