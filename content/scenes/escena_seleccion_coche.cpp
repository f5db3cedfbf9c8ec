// The car showroom: the fourteen cars on a slowly turning turntable under
// the menu camera, one shown at a time with its panel of characteristic
// bars, the arrows to browse them, the unlock text of a locked car, the
// continue button and the way back to the main menu. The 3D room is the
// backdrop; the top bar sits over it.
#include <fmt/format.h>

#include <string>

#include "cameras/orbita_camara_menus.h"
#include "content/cars/car_data.h"
#include "content/cars/car_templates.h"
#include "content/cars/fichas_coches.h"
#include "content/cars/show_car_templates.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "content/visuals/showroom_visuals.h"
#include "controls/barras_estado_coche.h"
#include "menus/escena_seleccion_coche.h"
#include "menus/giro_plataforma_exposicion.h"
#include "platform/environment.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/picture.h"
#include "state/escenas.h"
#include "state/nombres.h"

namespace rc {
namespace {

constexpr float kRadioPlataforma = 3.2f;  // m
constexpr float kAltoPlataforma = 0.15f;  // m, its top over the room's floor

// On the plain white picture, colour 0.5 is white: halve what should show.
Color Tinte(float r, float g, float b, float a = 1.0f) { return Color{r * 0.5f, g * 0.5f, b * 0.5f, a * 0.5f}; }

void Sala(Runtime& rt) {
  Object& entorno = rt.CreateObject("Entorno");
  Environment& e = entorno.AddScript<Environment>();
  e.sky_zenith = Color{0.05f, 0.06f, 0.09f, 1.0f};
  e.sky_horizon = Color{0.16f, 0.17f, 0.21f, 1.0f};
  e.ambient = Color{0.5f, 0.5f, 0.55f, 1.0f};
  e.fog = false;
  Object& luz = rt.CreateObject("Luz_1");
  luz.set_euler_angles(Vec3(55.0f, 30.0f, 0.0f));
  luz.AddScript<DirectionalLight>().intensity = 1.1f;
}

// The room's floor and the turntable's top, which the show wheels stand on,
// and the turntable that carries the cars.
Object& Plataforma(Runtime& rt) {
  Object& suelo = rt.CreateObject("SueloExposicion");
  suelo.set_layer(kGroundLayer);
  Object& tope = rt.CreateObject("TopePlataforma", &suelo);
  tope.set_layer(kGroundLayer);
  tope.set_local_position(Vec3(0.0f, kAltoPlataforma * 0.5f, 0.0f));
  tope.AddScript<BoxCollider>().size = Vec3(2.0f * kRadioPlataforma, kAltoPlataforma, 2.0f * kRadioPlataforma);
  Object& plataforma = rt.CreateObject("PlataformaGiratoria");
  plataforma.set_position(Vec3(0.0f, kAltoPlataforma, 0.0f));
  plataforma.AddScript<GiroPlataformaExposicion>();
  if (!rt.headless()) DressShowroom(suelo, plataforma, kRadioPlataforma, kAltoPlataforma);
  return plataforma;
}

struct Fila {
  const char* nombre;
  ScriptRef<ScreenImage> BarrasEstadoCoche::*barra;
  Color color;
};

// One panel of bars per car: its name over the bars, each bar on its
// background with the car's own figure beside it.
ObjectRef PanelBarras(MenuKit& kit, int coche, const std::string& nombre_coche) {
  Runtime& rt = kit.rt;
  Object& panel = rt.CreateObject(fmt::format("BarrasCaracteristicas_{}", coche));
  BarrasEstadoCoche& barras = panel.AddScript<BarrasEstadoCoche>();
  const PixelRect fondo = kit.Fraccion(0.02f, 0.5f, 0.3f, 0.26f);
  const PixelRect cabecera{fondo.x, fondo.y + fondo.height, fondo.width, kit.H * 0.07f};
  ScriptRef<ScreenImage> fondo_barras =
      kit.Imagen("FondoBarras", fondo, menu_pic::kBlanco, kProfPanel, Tinte(0.05f, 0.06f, 0.08f, 0.72f), &panel);
  ScriptRef<ScreenImage> fondo_texto =
      kit.Imagen("FondoTextoBarras", cabecera, menu_pic::kBlanco, kProfPanel, Tinte(0.75f, 0.12f, 0.05f, 0.9f), &panel);
  PosicionadorBarrasEstadoCoche& posicion = panel.AddScript<PosicionadorBarrasEstadoCoche>();
  posicion.fondo_barras = fondo_barras;
  posicion.fondo_texto = fondo_texto;
  kit.Texto("NombreCoche", cabecera.Centre(), kit.Letra(0.04f), nombre_coche, &panel);

  const Fila filas[] = {
      {"BarraVelocidadMaxima", &BarrasEstadoCoche::barra_velocidad_maxima_coche, Tinte(0.95f, 0.25f, 0.1f)},
      {"BarraAceleracion", &BarrasEstadoCoche::barra_aceleracion_coche, Tinte(0.95f, 0.7f, 0.1f)},
      {"BarraAgarre", &BarrasEstadoCoche::barra_agarre_coche, Tinte(0.2f, 0.75f, 0.3f)},
      {"BarraFrenada", &BarrasEstadoCoche::barra_frenada_coche, Tinte(0.2f, 0.5f, 0.95f)},
  };
  const std::array<std::string, 4> textos = TextosFicha(FichasCoches()[static_cast<std::size_t>(coche)]);
  const float alto_fila = fondo.height / 4.0f;
  const float ancho_barra = fondo.width * 0.58f;
  for (std::size_t i = 0; i < 4; ++i) {
    const float y = fondo.y + fondo.height - alto_fila * (static_cast<float>(i) + 0.5f);
    const PixelRect r{fondo.x + fondo.width * 0.05f, y - alto_fila * 0.2f, ancho_barra, alto_fila * 0.4f};
    ScriptRef<ScreenImage> atras = kit.Imagen(std::string("Fondo") + filas[i].nombre, r, menu_pic::kBlanco,
                                              kProfBoton, Tinte(0.25f, 0.26f, 0.3f, 0.9f), &panel);
    if (i == 0) barras.fondo_barra_velocidad_maxima_coche = atras;
    barras.*(filas[i].barra) = kit.Imagen(filas[i].nombre, r, menu_pic::kBlanco, kProfMarca, filas[i].color, &panel);
    barras.array_guitex_hud_numerico_barras_estado[i] =
        kit.Texto(std::string("Texto") + filas[i].nombre, Vec2(r.x + r.width + fondo.width * 0.04f, y),
                  kit.Letra(0.032f), textos[i], &panel, TextAnchor::MiddleLeft);
  }
  return panel.ref();
}

void Construir(Runtime& rt) {
  MenuKit kit(rt);
  if (!HasPicture(menu_pic::kBlanco)) {
    RegisterPicture(menu_pic::kBlanco, [] {
      Picture p(4, 4, Color{1, 1, 1, 1});
      p.repeat = false;
      return p;
    });
  }
  Sala(rt);
  Object& plataforma = Plataforma(rt);

  // The camera comes in from the previous menu's pose and settles on the car.
  Object& camara = kit.CamaraMenus();
  if (ScriptRef<OrbitaCamaraMenus> orbita = camara.GetScript<OrbitaCamaraMenus>()) {
    orbita->con_encuadre = true;
    orbita->encuadre.radio = 9.0f;
    orbita->encuadre.altura = 3.3f;
    orbita->encuadre.mira = Vec3(0.0f, kAltoPlataforma + 0.5f, 0.0f);  // a little under the body's middle
  }

  Object& logica = rt.CreateObject("EscenaSeleccionCoche");
  EscenaSeleccionCoche& escena = logica.AddScript<EscenaSeleccionCoche>();
  escena.sonido_boton = kit.SonidoBoton(logica);

  for (int i = 0; i < EscenaSeleccionCoche::kNumeroCoches; ++i) {
    // A car whose data cannot be built leaves its place empty; the others stay.
    const std::string problema = PlayerCarProblem(i);
    ObjectRef modelo;
    if (problema.empty()) {
      modelo = rt.Instantiate(ShowCarTemplate(i), plataforma.position(), plataforma.rotation());
    }
    if (modelo) {
      modelo->SetParent(&plataforma, false);
      modelo->set_local_position(Vec3(0.0f, kAlturaSobreSuelo, 0.0f));
      modelo->set_local_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
      modelo->SetActive(i == 0);
    }
    escena.array_modelos_coches.push_back(modelo);
    const std::string nombre = problema.empty() ? GamePlayerCar(i).name : "---";
    ObjectRef panel = PanelBarras(kit, i, nombre);
    panel->SetActive(i == 0);
    escena.array_barras_caracteristicas_coches.push_back(panel);
  }

  // The unlock text with its shadow under it, the icon on its left, and the
  // lock over the car while the icon shows.
  const Vec2 centro_texto(kit.W * 0.5f + kit.H * 0.04f, kit.H * 0.2f);
  const int letra = kit.Letra(0.06f);
  escena.texto_desbloqueo_sombra =
      kit.Texto("TextoDesbloqueoSombra", centro_texto + Vec2(2.0f, -2.0f), letra, "", nullptr,
                TextAnchor::MiddleCenter, Color{0, 0, 0, 0.85f});
  escena.texto_desbloqueo = kit.Texto("TextoDesbloqueo", centro_texto, letra, "", nullptr, TextAnchor::MiddleCenter,
                                      Color{1.0f, 0.85f, 0.2f, 1.0f});
  escena.texto_desbloqueo->object().set_local_position(Vec3(0.0f, 0.0f, kProfTexto + 1.0f));
  const float icono = kit.H * 0.08f;
  escena.icono_experiencia_desbloqueo =
      kit.Imagen("IconoExperienciaDesbloqueo",
                 PixelRect{kit.W * 0.5f - kit.H * 0.3f - icono, centro_texto.y - icono * 0.5f, icono, icono},
                 menu_pic::kIconoExperiencia, kProfMarca);
  const float candado = kit.H * 0.16f;
  kit.Imagen("Candado", PixelRect{kit.W * 0.5f - candado * 0.5f, kit.H * 0.5f, candado, candado}, menu_pic::kCandado,
             kProfMarca, kColorNeutro, &escena.icono_experiencia_desbloqueo->object());

  const float flecha = kit.H * 0.14f;
  escena.boton_flecha_izquierda =
      kit.Boton(std::string(nombres::kBotonFlechaIzquierda),
                PixelRect{kit.W * 0.03f, kit.H * 0.3f, flecha, flecha}, menu_pic::kFlechaIzquierda);
  escena.boton_flecha_derecha = kit.Boton(std::string(nombres::kBotonFlechaDerecha),
                                          PixelRect{kit.W * 0.97f - flecha, kit.H * 0.3f, flecha, flecha},
                                          menu_pic::kFlechaDerecha);
  MenuKit::BotonConTexto continuar = kit.BotonTexto(std::string(nombres::kBotonIniciarCarrera),
                                                    kit.Fraccion(0.76f, 0.03f, 0.22f, 0.1f), menu_pic::kBotonVerde, "");
  escena.boton_iniciar_carrera = continuar.boton;
  escena.guitext_boton_iniciar_carrera = continuar.texto;
  MenuKit::BotonConTexto menu = kit.BotonTexto(std::string(nombres::kBotonMenuPrincipal),
                                               kit.Fraccion(0.02f, 0.03f, 0.22f, 0.1f), menu_pic::kBoton, "");
  menu.boton->way_back = true;
  escena.boton_menu_principal = menu.boton;
  escena.guitext_boton_menu_principal = menu.texto;

  kit.Barra();
  kit.Loading();
  kit.Musica();
}

}  // namespace

void RegisterEscenaSeleccionCoche(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kSeleccionCoche), Construir);
}

}  // namespace rc
