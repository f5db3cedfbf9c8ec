/*
 * Supplies the advertising with its templates, its house advertisements and a scene's set-up
 * object. RegisterPublicidad stores the templates by name and hands over AnuncioDeLaCasa as a
 * callback, which picks picture and text from the turn number. BuildPublicidad looks the templates
 * up by the same names, so registration has to come first.
 */
#include "content/scenes/publicidad.h"

#include <fmt/format.h>

#include "ads/ad_manager.h"
#include "ads/ad_video.h"
#include "ads/gestionador_publicidad_versiones.h"
#include "content/visuals/menu_pictures.h"
#include "platform/advertising.h"
#include "platform/object.h"
#include "state/variables_globales.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

// Turns alternate between a circuit of the championship, in order, and the cars.
HouseAd AnuncioDeLaCasa(int turno) {
  // Index 0 is Spanish; any other index gets the English text.
  const bool ingles = TextoJuego::indice_idioma != 0;
  if (turno % 2 == 1) {
    return HouseAd{menu_pic::kPublicidadCoches, ingles ? "14 rally cars: your experience unlocks them"
                                              : "14 coches de rally: su experiencia los desbloquea"};
  }
  // Halving skips the odd turns: 0, 2 and 4 give stages 0, 1 and 2, and the remainder starts over
  // after the last circuit.
  const int etapa = (turno / 2) % VariablesGlobales::kNumeroEtapas;
  return HouseAd{menu_pic::Circuito(etapa),
                 ingles ? fmt::format("Rally Cross stage {}: win it and score 10 points", etapa + 1)
                        : fmt::format("Prueba Rally Cross {}: gane y sume 10 puntos", etapa + 1)};
}

}  // namespace

void RegisterPublicidad(Runtime& rt) {
  rt.RegisterTemplate(kPlantillaAdVideo, [](Object& root) { root.AddScript<AdVideo>(); });
  rt.RegisterTemplate(kPlantillaAdManager, [](Object& root) { root.AddScript<AdManager>(); });
  rt.ads().SetHouseAds(AdLook{menu_pic::kFondo, menu_pic::kBotonCuadrado, menu_pic::kBlanco}, AnuncioDeLaCasa);
}

void BuildPublicidad(Runtime& rt) {
  Object& o = rt.CreateObject("GestionadorPublicidadVersiones");
  GestionadorPublicidadVersiones& g = o.AddScript<GestionadorPublicidadVersiones>();
  g.ad_video = rt.FindTemplate(kPlantillaAdVideo);
  g.ad_manager = rt.FindTemplate(kPlantillaAdManager);
}

}  // namespace rc
