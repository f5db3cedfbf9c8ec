// The name screen: typed text, any letters, quotes and SQL-looking text
// included, is stored and shown as typed, in whole characters, cut to ten;
// the stored name survives a restart; the keyboard variant does the same.
#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "menus/escena_introducir_nombre.h"
#include "platform/gui.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "state/valores_guardados.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// Follows a name from the typed text to the large label, then through the save into the store and
// back out. Escribir takes a Runtime instead of being a fixture method, so the restart test, which
// builds its own, can type in the same way. NombreTecleado runs the whole path over a table of
// names, while single tests start from absent, valid and impossible stored names. Those are
// written before the scene is loaded, because loading reads them. TecladoNombre builds a small
// scene by hand and sets the keyboard's text directly.
const std::string kMenu = std::string(nombres::kBotonMenuPrincipal);

// Taps the text field (a GUI element, top-left origin) so it takes the
// keyboard, then types.
void Escribir(Runtime& rt, const std::string& texto) {
  // The position comes from the elements the GUI has drawn, so the caller must have run a frame of
  // the scene first. With more than one text field the last one met would be used.
  Vec2 centro{0.0f};
  bool hay = false;
  for (const GuiElement& e : rt.gui().elements()) {
    if (e.kind != GuiElementKind::TextField) continue;
    // Touch positions have their origin at the bottom, so y is turned over: on a screen 720 high,
    // a field at y 100 and 40 high has its centre at 720 - 120 = 600.
    centro = Vec2(e.rect.x + e.rect.width * 0.5f,
                  static_cast<float>(rt.screen_height()) - (e.rect.y + e.rect.height * 0.5f));
    hay = true;
  }
  // In a helper this returns from Escribir alone; the calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(hay) << "no text field drawn";
  rt.input().PressFinger(0, centro);
  rt.Frame();
  rt.input().ReleaseFinger(0);
  rt.Frame();
  // The press and the release have each had a frame by now, so the field holds the keyboard when
  // the text arrives.
  rt.gui().Type(texto);
  rt.Frame();
  rt.Frame();  // the large label follows the field a frame later
}

class IntroducirNombre : public PantallaMenu {
 protected:
  std::string Grande() { return Label("NombrePilotoGrande").text; }
  // Reads through the game's own reader, where the tests also use GetString for the raw value; the
  // dashes stand in when there is no usable name.
  std::string Guardado() { return valores_guardados::LeerTexto(store(), claves::kNombrePiloto, "---"); }
};

// What is typed and the one text then expected in the large label, in the store and in the top
// bar.
struct CasoNombre {
  const char* comentario;
  std::string tecleado;
  std::string guardado;
};

void PrintTo(const CasoNombre& c, std::ostream* os) { *os << c.comentario; }

class NombreTecleado : public IntroducirNombre, public ::testing::WithParamInterface<CasoNombre> {};

TEST_P(NombreTecleado, IsShownAndStoredAsTypedCutToTenCharacters) {
  Open(escenas::kIntroducirNombre);
  Escribir(rt_, GetParam().tecleado);
  EXPECT_EQ(Grande(), GetParam().guardado);
  Tap(kMenu);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  // The default differs from each expected name, so a missing key fails the check.
  EXPECT_EQ(store().GetString(claves::kNombrePiloto, "absent"), GetParam().guardado);
  EXPECT_EQ(Guardado(), GetParam().guardado) << "the game reads back what it wrote";
  // Gives the main menu a frame, so that its bar can show the name.
  rt_.Frame();
  EXPECT_EQ(Label("NombrePilotoBarra").text, GetParam().guardado);
}

// The limit counts characters, not bytes: in the first case Ñandú is 5, the space 6, the quote 7,
// and O, ' and N make 10, which takes 12 bytes in UTF-8. In the wide-character case the euro sign
// is the tenth and is kept whole. The control case mixes a tab, the byte 7f and the two-byte
// control c2 85; its literal is split because a hex escape would otherwise take the C or D after
// it as further digits.
INSTANTIATE_TEST_SUITE_P(
    Nombres, NombreTecleado,
    ::testing::Values(CasoNombre{"quotes and SQL", "Ñandú \"O'Neil\"; DROP TABLE", "Ñandú \"O'N"},
                      CasoNombre{"two-byte letters past ten", "ÑÑÑÑÑÑÑÑÑÑÑÑ", "ÑÑÑÑÑÑÑÑÑÑ"},
                      CasoNombre{"three-byte characters past ten", "€€€€€€€€€€€€", "€€€€€€€€€€"},
                      CasoNombre{"four-byte characters past ten", "🏁🏁🏁🏁🏁🏁🏁🏁🏁🏁🏁", "🏁🏁🏁🏁🏁🏁🏁🏁🏁🏁"},
                      CasoNombre{"a wide character right at the cut", "abcdefghi€x", "abcdefghi€"},
                      CasoNombre{"fourteen plain letters", "ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
                      CasoNombre{"spaces kept", "  Ana  ", "  Ana  "},
                      CasoNombre{"control bytes dropped", "A\tB\x7f" "C\xc2\x85" "D", "ABCD"},
                      CasoNombre{"percent and backslash", "100%\\_'--", "100%\\_'--"}));

TEST_F(IntroducirNombre, WithNoNameStoredTheLabelShowsDashesThenTheEmptyFieldAndLeavingStoresEmpty) {
  // Loaded without Open, which would run a frame: the dashes are there only between loading and
  // the first frame, when the label begins to follow the field.
  ASSERT_TRUE(rt_.LoadSceneNow(escenas::kIntroducirNombre));
  EXPECT_EQ(Grande(), "---");
  rt_.Frame();
  EXPECT_EQ(Grande(), "");
  Tap(kMenu);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  // An empty name is written as a text, which is not the same as no key; the "absent" default
  // below tells the two apart.
  EXPECT_EQ(store().TypeOf(claves::kNombrePiloto), SettingType::String);
  EXPECT_EQ(store().GetString(claves::kNombrePiloto, "absent"), "");
}

TEST_F(IntroducirNombre, AStoredNameOpensInTheFieldSoLeavingWithoutTypingKeepsIt) {
  store().SetString(claves::kNombrePiloto, "Ana");
  Open(escenas::kIntroducirNombre);
  EXPECT_EQ(Grande(), "Ana");
  Tap(kMenu);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  EXPECT_EQ(store().GetString(claves::kNombrePiloto), "Ana");
}

TEST_F(IntroducirNombre, TypingGoesOnFromTheStoredName) {
  store().SetString(claves::kNombrePiloto, "Ana");
  Open(escenas::kIntroducirNombre);
  // The typed letters go after the stored ones, 3 + 3 = 6 characters, so the cut to ten plays no
  // part.
  Escribir(rt_, "bel");
  EXPECT_EQ(Grande(), "Anabel");
  Tap(kMenu);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  EXPECT_EQ(store().GetString(claves::kNombrePiloto), "Anabel");
}

TEST_F(IntroducirNombre, AnImpossibleStoredNameIsNotTakenIntoTheField) {
  // Far over ten characters. The empty label shows that such a name is refused whole, not cut to
  // its first ten; the one with a line break below is refused as well.
  store().SetString(claves::kNombrePiloto, std::string(1000, 'x'));
  Open(escenas::kIntroducirNombre);
  EXPECT_EQ(Grande(), "");
  store().SetString(claves::kNombrePiloto, "A\nB");
  Open(escenas::kIntroducirNombre);
  EXPECT_EQ(Grande(), "");
}

TEST_F(IntroducirNombre, APressReleasedElsewhereSavesNothingAndStays) {
  Open(escenas::kIntroducirNombre);
  Escribir(rt_, "Zoe");
  PressAndReleaseElsewhere(kMenu);
  RunSeconds(0.5f);
  EXPECT_EQ(rt_.active_scene(), escenas::kIntroducirNombre);
  // Typing alone does not save: the key appears only once the button's release is accepted.
  EXPECT_FALSE(store().HasKey(claves::kNombrePiloto));
}

TEST(IntroducirNombreEnArchivo, TheTypedNameIsInTheStoreFileAfterARestart) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "rc_nombre_en_archivo";
  // Clears what an earlier run may have left, so that the name found at the end was written by
  // this one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "ajustes.db").string();
  const std::string tecleado = "Ñandú \"O'Neil\"; DROP TABLE";
  {
    RuntimeOptions opciones;
    opciones.store_path = path;
    Runtime rt(opciones);
    // The same set-up as in the EscenaMenu constructor, done by hand because this Runtime needs a
    // store path of its own.
    rt.AddSystem(MakePhysicsWorld());
    rt.AddSystem(MakeHeadlessAudio(rt));
    RegisterContent(rt);
    rt.settings().SetInt("otra", 7);
    ASSERT_TRUE(rt.LoadSceneNow(escenas::kIntroducirNombre));
    rt.Frame();
    Escribir(rt, tecleado);
    ScreenImage* boton = nullptr;
    for (const ObjectRef& o : rt.AllObjects())
      if (o->name() == kMenu) boton = o->GetScript<ScreenImage>().get();
    ASSERT_NE(boton, nullptr);
    rt.input().PressFinger(0, boton->rect.Centre());
    rt.Frame();
    rt.input().ReleaseFinger(0);
    // Thirty frames leave time for the click to play out and the main menu to load.
    rt.RunFrames(30);
    EXPECT_EQ(rt.active_scene(), escenas::kMenuPrincipal);
    // The fixture checks this in TearDown; a test without a fixture has to do it itself.
    EXPECT_EQ(rt.caught_failures(), 0u);
  }
  {
    // The Runtime ended with the block above, so what is read here comes from the file.
    std::unique_ptr<SettingsStore> s = SettingsStore::Open(path);
    // A store held in memory would say nothing about the file, so the test stops here if that is
    // what it got.
    ASSERT_FALSE(s->in_memory());
    EXPECT_EQ(valores_guardados::LeerTexto(*s, claves::kNombrePiloto, "---"), "Ñandú \"O'N");
    EXPECT_EQ(s->GetInt("otra"), 7);
    // Nothing else came in beside the name and the one key written here.
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"NombrePiloto", "otra"}));
  }
  std::filesystem::remove_all(dir);
}

// The keyboard variant, on a screen of its own.
class TecladoNombre : public IntroducirNombre {
 protected:
  void SetUp() override {
    // Creates just the objects that EscenaIntroducirNombre refers to, and the sound source beside
    // it. The script is added last, and its three references are set before the scene runs a
    // frame.
    rt_.RegisterScene("NOMBRE_CON_TECLADO", [](Runtime& rt) {
      Object& boton = rt.CreateObject("BotonGuardar");
      ScreenImage& img = boton.AddScript<ScreenImage>();
      img.rect = PixelRect{900, 40, 300, 80};
      Object& grande = rt.CreateObject("NombrePilotoGrande");
      ScreenLabel& l = grande.AddScript<ScreenLabel>();
      Object& caption = rt.CreateObject("RotuloGuardar");
      ScreenLabel& c = caption.AddScript<ScreenLabel>();
      Object& o = rt.CreateObject("EscenaIntroducirNombre");
      SoundSource& s = o.AddScript<SoundSource>();
      s.clip = "Sonidos/Click";
      EscenaIntroducirNombre& e = o.AddScript<EscenaIntroducirNombre>();
      e.boton_guardar_configuracion = ScriptRef<ScreenImage>(boton.ref(), &img);
      e.nombre_piloto_grande = ScriptRef<ScreenLabel>(grande.ref(), &l);
      e.guitext_boton_guardar_configuracion = ScriptRef<ScreenLabel>(caption.ref(), &c);
    });
  }
  EscenaIntroducirNombre& Escena() { return *Named("EscenaIntroducirNombre")->GetScript<EscenaIntroducirNombre>(); }
};

TEST_F(TecladoNombre, ShowsTheStoredNameThenTheKeyboardsTextCutToTenAndSavesToTheMainMenu) {
  store().SetString(claves::kNombrePiloto, "Ana");
  // Without a frame the label shows the stored name; after the first one the keyboard is there
  // with an empty text. Unlike the text field, it does not start from the stored name.
  ASSERT_TRUE(rt_.LoadSceneNow("NOMBRE_CON_TECLADO"));
  EXPECT_EQ(Grande(), "Ana");
  rt_.Frame();
  EXPECT_EQ(Label("RotuloGuardar").text, "Guardar configuracion");
  ASSERT_NE(Escena().texto_teclado, nullptr);
  EXPECT_EQ(Escena().texto_teclado->texto, "");
  EXPECT_TRUE(Escena().texto_teclado->una_linea);
  EXPECT_FALSE(Escena().texto_teclado->autocorreccion);

  Escena().texto_teclado->texto = "Ñandú \"O'Neil\"; DROP TABLE";
  rt_.RunFrames(2);
  // The cut is written back into the keyboard's own text, not just shown in the label.
  EXPECT_EQ(Escena().texto_teclado->texto, "Ñandú \"O'N");
  EXPECT_EQ(Grande(), "Ñandú \"O'N");

  // Pressed, slid off and lifted elsewhere: it still saves.
  PressAndReleaseElsewhere("BotonGuardar");
  // Read before waiting for the main menu: the name is stored on the release, not on the change of
  // scene.
  EXPECT_EQ(store().GetString(claves::kNombrePiloto), "Ñandú \"O'N");
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  EXPECT_EQ(Loads(escenas::kIntermedia), 0);
}

}  // namespace
}  // namespace rc
