// The pre-race screen: the stage about to be raced with its circuit, the
// rewarded-video offer, the continue button, and the loading panel shown
// for the two seconds before the circuit loads.
#include "career/escena_precarga.h"
#include "career/nombre_etapa.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/video_recompensa.h"
#include "content/visuals/menu_pictures.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "state/variables_globales.h"
#include "texts/texto_escena_previa_partida.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

// The loading panel lies over everything the offer shows.
constexpr int kVueltas = 3;  // every race of the championship
constexpr float kProfVelo = 6, kProfPanelCarga = 7, kProfCircuito = 8, kProfTextoCarga = 9;

ScriptRef<ScreenLabel> Hijo(const ObjectRef& grupo, std::string_view nombre) {
  Object* g = grupo.get();
  if (g == nullptr) return {};
  ObjectRef o = g->FindDescendant(nombre);
  return o ? o->GetScript<ScreenLabel>() : ScriptRef<ScreenLabel>{};
}

void ConstruirPrecarga(Runtime& rt) {
  MenuKit kit(rt);
  kit.Fondo();
  kit.CamaraMenus();
  kit.Imagen("Panel", kit.Fraccion(0.04f, 0.16f, 0.92f, 0.66f), menu_pic::kPanel);

  Object& o = rt.CreateObject("EscenaPrecarga");
  EscenaPrecarga& e = o.AddScript<EscenaPrecarga>();
  e.sonido_boton = kit.SonidoBoton(o);
  e.guitext_etapa = kit.Texto("RotuloEtapa", Vec2(0.5f * kit.W, 0.9f * kit.H), kit.Letra(0.06f), "");
  for (int c = 0; c < VariablesGlobales::kNumeroEtapas; ++c) e.array_imagenes_circuitos.push_back(menu_pic::Circuito(c));

  // The chosen stage's circuit at the side of the offer (which stands in
  // the middle), so the player sees where the race is before deciding.
  const int etapa = VariablesGlobales::circuito_actual_campeonato;
  if (etapa >= 0 && etapa < VariablesGlobales::kNumeroEtapas) {
    const float ancho = 0.26f * kit.W, alto = ancho * 9.0f / 16.0f;  // the pictures are 16:9
    kit.Imagen("VistaPreviaCircuito", PixelRect{0.06f * kit.W, 0.44f * kit.H, ancho, alto}, menu_pic::Circuito(etapa));
    kit.Texto("RotuloVistaPreviaCircuito", Vec2(0.06f * kit.W + ancho * 0.5f, 0.44f * kit.H + alto + 0.04f * kit.H),
              kit.Letra(0.04f), NombreCircuitoEtapa(etapa));
  }

  // Its other side: the race's length.
  {
    const float ancho = 0.26f * kit.W, alto = ancho * 9.0f / 16.0f;
    const PixelRect caja{0.94f * kit.W - ancho, 0.44f * kit.H, ancho, alto};
    kit.Imagen("CajaVueltas", caja, menu_pic::kCasillaIa0);
    kit.Texto("RotuloNumeroVueltas", Vec2(caja.x + ancho * 0.5f, caja.y + alto + 0.04f * kit.H), kit.Letra(0.04f),
              TextoJuego::numero_vueltas);
    kit.Texto("RotuloValorNumeroVueltas", caja.Centre(), kit.Letra(0.14f), std::to_string(kVueltas), nullptr,
              TextAnchor::MiddleCenter, Color{1.0f, 0.86f, 0.35f, 1.0f});
  }

  e.video_recompensa = BuildVideoRecompensa(kit);

  MenuKit::BotonConTexto continuar = kit.BotonTexto(std::string(nombres::kBotonContinuarPrecarga),
                                                    kit.Fraccion(0.72f, 0.03f, 0.25f, 0.1f), menu_pic::kBotonVerde, "");
  e.boton_continuar = continuar.boton;

  // The loading panel: a veil over the screen, the panel, the race's title,
  // the circuit and the loading caption. Title and picture are shown by
  // the script on their own.
  Object& carga = rt.CreateObject("GUICargandoCircuito");
  e.gui_cargando_circuito = carga.ref();
  kit.Imagen("VeloCargando", PixelRect{0, 0, kit.W, kit.H}, menu_pic::kBlanco, kProfVelo,
             Color{0.0f, 0.0f, 0.0f, 0.35f}, &carga);
  kit.Imagen("PanelCargando", kit.Fraccion(0.18f, 0.1f, 0.64f, 0.8f), menu_pic::kPanel, kProfPanelCarga, kColorNeutro,
             &carga);
  ScriptRef<ScreenLabel> cargando = kit.Texto("RotuloCargandoCircuito", Vec2(0.5f * kit.W, 0.17f * kit.H),
                                              kit.Letra(0.04f), TextoJuego::cargando, &carga);
  cargando->object().set_local_position(Vec3(0.0f, 0.0f, kProfTextoCarga));
  e.guitext_nombre_circuito =
      kit.Texto("RotuloNombreCircuito", Vec2(0.5f * kit.W, 0.82f * kit.H), kit.Letra(0.055f), "");
  e.guitext_nombre_circuito->object().set_local_position(Vec3(0.0f, 0.0f, kProfTextoCarga));
  const float alto = 0.5f * kit.H;
  e.gui_circuito = kit.Imagen("GUICircuito", PixelRect{0.5f * kit.W - alto * 8.0f / 9.0f, 0.25f * kit.H, alto * 16.0f / 9.0f, alto},
                              menu_pic::Circuito(0), kProfCircuito);

  Object& textos = rt.CreateObject("TextoEscenaPreviaPartida");
  TextoEscenaPreviaPartida& t = textos.AddScript<TextoEscenaPreviaPartida>();
  t.guitext_boton_continuar = continuar.texto;
  t.guitext_info_ver_video = Hijo(e.video_recompensa, nombres::kGuiTextInfoVerVideo);
  t.guitext_experiencia_x2 = Hijo(e.video_recompensa, nombres::kGuiTextExperienciaX2);
}

}  // namespace

void RegisterEscenaPrecarga(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kPrecarga), ConstruirPrecarga);
}

}  // namespace rc
