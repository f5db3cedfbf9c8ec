/*
 * Builds the rewarded-video offer as one group holding the button, the explanation and the
 * confirmation. The script that runs the offer gets references to all three, so they are made
 * before it is wired up. Sizes and heights are fractions of the screen height, and everything is
 * centred across the width.
 */
#include "content/scenes/video_recompensa.h"

#include <string>

#include "ads/gestionador_recompensa_video.h"
#include "content/visuals/menu_pictures.h"
#include "platform/object.h"
#include "state/nombres.h"
#include "texts/texto_juego.h"

namespace rc {

// The script's object stands beside the group, not in it: the screen hides
// the group on continue, and a reward earned just before still arrives.
ObjectRef BuildVideoRecompensa(MenuKit& kit) {
  const float W = kit.W, H = kit.H;
  Object& grupo = kit.rt.CreateObject(std::string(nombres::kVideoRecompensa));

  // Both sides come from the height, so the button keeps its 3 to 2 shape on any screen: at H =
  // 1000 it is 360 by 240.
  const float alto = 0.24f * H, ancho = 1.5f * alto;
  ScriptRef<ScreenImage> boton = kit.Boton(std::string(nombres::kBotonVerVideo),
                                           PixelRect{0.5f * W - 0.5f * ancho, 0.47f * H, ancho, alto},
                                           menu_pic::kBotonVideo, &grupo);

  Object& info = kit.rt.CreateObject(std::string(nombres::kHudInformacionRecompensa), &grupo);
  kit.Texto(std::string(nombres::kGuiTextInfoVerVideo), Vec2(0.5f * W, 0.34f * H), kit.Letra(0.036f),
            TextoJuego::info_ver_video, &info);

  Object& hecha = kit.rt.CreateObject(std::string(nombres::kHudRecompensaEfectuada), &grupo);
  const int letra = kit.Letra(0.05f);
  kit.Texto(std::string(nombres::kGuiTextExperienciaX2), Vec2(0.5f * W, 0.36f * H), letra, TextoJuego::experiencia_x2,
            &hecha, TextAnchor::MiddleCenter, Color{0.65f, 1.0f, 0.6f, 1.0f});
  const float marca = 0.09f * H;
  // The text is centred on 0.36 H, so starting one letter size further on keeps the mark off it.
  kit.Imagen("MarcaRecompensa", PixelRect{0.5f * W - marca * 0.5f, 0.36f * H + letra, marca, marca}, menu_pic::kMarca,
             kProfMarca, kColorNeutro, &hecha);
  hecha.SetActive(false);

  Object& o = kit.rt.CreateObject(std::string(nombres::kGestionadorRecompensaVideo));
  GestionadorRecompensaVideo& g = o.AddScript<GestionadorRecompensaVideo>();
  g.boton_ver_video = boton;
  // The picture the button was built with, so it starts out with its enabled look.
  g.textura_activado = menu_pic::kBotonVideo;
  g.textura_desactivado = menu_pic::kBotonVideoDesactivado;
  g.HUD_informacion_recompensa = info.ref();
  g.HUD_recompensa_efectuada = hecha.ref();
  g.recompensa_mas_experiencia = true;
  return grupo.ref();
}

}  // namespace rc
