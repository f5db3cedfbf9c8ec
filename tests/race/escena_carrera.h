#pragma once
// A small circuit scene for the race tests: "GameLogic" with the start
// lights, clock, overlay and director; the overlay's labels; a chase camera
// stand-in on "CamaraExterior"; and the hand-over scene.
#include <string>
#include <vector>

#include "cameras/camara_seguimiento.h"
#include "platform/game.h"
#include "race/cronometro.h"
#include "race/game_logic.h"
#include "race/gestionar_salida.h"
#include "race/gui_carrera.h"
#include "state/variables_globales.h"
#include "vehicle/control_coche_player.h"

namespace rc::prueba {

inline constexpr const char* kCircuito = "CIRCUITO_PRUEBA";

// Records what the director asks of the chase camera.
struct CamaraFalsa : Script, CamaraSeguimiento {
  int llamadas = 0;
  bool objetivo_presente = true;
  float cuando = -1.0f;
  void SetTarget(ObjectRef target) override {
    ++llamadas;
    objetivo_presente = target.alive();
    cuando = TimeSinceStart();
  }
};

// Every text the message label shows at the end of a frame.
struct TextosVistos : Script {
  ScriptRef<ScreenLabel> etiqueta;
  std::vector<std::string> vistos;
  void OnLateTick() override {
    const ScreenLabel* l = etiqueta.get();
    if (l == nullptr || !l->shown()) return;
    if (vistos.empty() || vistos.back() != l->text) vistos.push_back(l->text);
  }
};

struct OpcionesEscena {
  bool con_camara = true;
  bool con_overlay = true;
  bool con_coche = false;  // a "Player" car whose controller only reports speed and gear
};

struct EscenaCarrera {
  Runtime& rt;
  GameLogic* gl = nullptr;
  GUICarrera* gui = nullptr;
  Cronometro* crono = nullptr;
  GestionarSalida* salida = nullptr;
  CamaraFalsa* camara = nullptr;
  TextosVistos* textos = nullptr;
  ScreenLabel* mensaje = nullptr;
  ScreenImage* fondo = nullptr;
  ScreenLabel* hud_lap = nullptr;
  ScreenLabel* hud_crono = nullptr;
  ScreenLabel* hud_velocimetro = nullptr;
  ScreenLabel* hud_marchas = nullptr;
  ControlCochePlayer* control = nullptr;
  ObjectRef minimap;

  explicit EscenaCarrera(Runtime& runtime, OpcionesEscena op = {}) : rt(runtime) {
    rt.RegisterScene(GameLogic::kEscenaSiguiente, [](Runtime& r) { r.CreateObject("Interstitial"); });
    rt.RegisterScene(kCircuito, [this, op](Runtime& r) { Construir(r, op); });
    rt.LoadSceneNow(kCircuito);
  }

  void Construir(Runtime& r, OpcionesEscena op) {
    Object& o = r.CreateObject("GameLogic");
    salida = &o.AddScript<GestionarSalida>();
    crono = &o.AddScript<Cronometro>();
    gui = op.con_overlay ? &o.AddScript<GUICarrera>() : nullptr;
    gl = &o.AddScript<GameLogic>();
    if (op.con_camara) camara = &r.CreateObject("CamaraExterior").AddScript<CamaraFalsa>();
    if (op.con_coche) {
      Object& coche = r.CreateObject("Coche");
      coche.set_tag("Player");
      control = &coche.AddScript<ControlCochePlayer>();
      control->set_enabled(false);  // no driving here: the test sets speed and gear
    }
    if (gui == nullptr) return;
    Object& m = r.CreateObject("MensajeCarrera");
    mensaje = &m.AddScript<ScreenLabel>();
    mensaje->pixel_offset = Vec2(640.0f, 400.0f);
    gui->guitext_mensaje = m.GetScript<ScreenLabel>();
    Object& f = r.CreateObject("FondoMensaje");
    fondo = &f.AddScript<ScreenImage>();
    fondo->rect = PixelRect{100.0f, 0.0f, 1080.0f, 80.0f};
    fondo->color = Color{0.2f, 0.3f, 0.4f, 0.8f};
    gui->fondo_mensaje = f.GetScript<ScreenImage>();
    Object& mm = r.CreateObject("Minimap");
    minimap = mm.ref();
    gui->minimap_rallycross = minimap;
    Object& hl = r.CreateObject("HudLap");
    hud_lap = &hl.AddScript<ScreenLabel>();
    gui->hud_lap_y_posicion = hl.GetScript<ScreenLabel>();
    Object& hc = r.CreateObject("HudCrono");
    hud_crono = &hc.AddScript<ScreenLabel>();
    gui->hud_crono = hc.GetScript<ScreenLabel>();
    hud_velocimetro = &Etiqueta(r, "HudVelocimetro", gui->hud_velocimetro);
    hud_marchas = &Etiqueta(r, "HudMarchas", gui->hud_marchas);
    Object& t = r.CreateObject("Testigo");
    textos = &t.AddScript<TextosVistos>();
    textos->etiqueta = gui->guitext_mensaje;
  }

  // A read-out label with the text the editor left in it.
  static ScreenLabel& Etiqueta(Runtime& r, const char* nombre, ScriptRef<ScreenLabel>& campo) {
    Object& o = r.CreateObject(nombre);
    ScreenLabel& l = o.AddScript<ScreenLabel>();
    l.text = "-";
    campo = o.GetScript<ScreenLabel>();
    return l;
  }

  static auto& Contadores() { return GameLogic::array_variables_contador; }
  // One checkpoint for a pilot slot, then a frame.
  void Pasar(int slot) {
    ++Contadores()[static_cast<std::size_t>(slot)];
    rt.Frame();
  }
  bool EnCircuito() const { return rt.active_scene() == kCircuito; }
};

}  // namespace rc::prueba
