// The window's notice that progress is not saved: shown, with the reason,
// when a write of the run cannot reach the file; never while it does.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/aviso_guardado.h"
#include "platform/game.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace rc {
namespace {

TEST(AvisoGuardado, ShownOnlyWhenProgressIsNotSaved) {
  const std::string dir = ::testing::TempDir() + "rallycross_aviso_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    std::string store;
    const char* shown;  // the start of the notice, or nullptr for none
  };
  const Case cases[] = {
      {"a store that saves", dir + "/s.db", nullptr},
      {"a folder that is missing", dir + "/missing/s.db", "No se puede guardar el progreso: cannot use"},
  };
  SetLogQuiet(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeOptions ro;
    ro.store_path = c.store;
    Runtime rt(ro);
    rt.RegisterScene("A", [](Runtime&) {});
    rt.RegisterScene("B", [](Runtime&) {});
    rt.LoadSceneNow("A");
    CrearAvisoGuardado(rt);
    rt.RunFrames(2);
    rt.settings().SetInt("EXP", 1);
    rt.LoadScene("B");
    rt.RunFrames(3);
    const ObjectRef aviso = rt.Find("AvisoGuardado");
    ASSERT_TRUE(aviso) << "kept across scenes";
    const ScreenLabel* texto = aviso->GetScript<AvisoGuardado>()->texto();
    if (c.shown == nullptr) {
      EXPECT_EQ(texto, nullptr) << texto->text;
    } else {
      ASSERT_NE(texto, nullptr);
      EXPECT_TRUE(texto->shown());
      EXPECT_EQ(texto->text.rfind(c.shown, 0), 0u) << texto->text;
      EXPECT_LE(texto->text.size(), 140u) << texto->text;
    }
    EXPECT_EQ(rt.caught_failures(), 0u);
  }
  SetLogQuiet(false);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rc
