// The control options screen: the three schemes as picture buttons with a
// mark on the chosen one, its description and the save button; the top bar
// leads back without saving.
#include <string>

#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "controls/escena_opciones_control_setting.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "texts/texto_juego.h"

namespace rc {

void RegisterEscenaOpcionesControl(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kOpcionesControl), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.CamaraMenus();
    kit.Fondo();
    kit.Barra();
    // True lowers the title to clear the top bar built just above.
    kit.Titulo(TextoJuego::boton_opciones_control, true);
    kit.Panel(kit.Fraccion(0.06f, 0.16f, 0.88f, 0.6f));

    // This array, the pictures below and the script fields filled at the end share one order:
    // buttons 0, buttons 1, wheel. Changing one means changing all of them, or a button would show
    // another scheme's picture or mark.
    const std::string_view nombres_botones[] = {nombres::kBotonControlBotones0, nombres::kBotonControlBotones1,
                                                nombres::kBotonControlVolante};
    const char* dibujos[] = {menu_pic::kModoControl0, menu_pic::kModoControl1, menu_pic::kModoControlVolante};
    ScriptRef<ScreenImage> botones[3], marcas[3];
    for (int i = 0; i < 3; ++i) {
      // Left edges fall at 0.1, 0.38 and 0.66 of the width; each button is 0.24 wide, which leaves
      // gaps of 0.04 and ends the row at 0.9.
      const PixelRect r = kit.Fraccion(0.1f + 0.28f * static_cast<float>(i), 0.33f, 0.24f, 0.38f);
      botones[i] = kit.Boton(std::string(nombres_botones[i]), r, dibujos[i]);
      const float lado = 0.09f * kit.H;
      // Sits on the button's top right corner, since y grows upwards, with a fifth of its side
      // sticking out both ways. All three marks are built alike; which one shows is left to the
      // script.
      marcas[i] = kit.Imagen("Marca_" + std::to_string(i),
                             PixelRect{r.x + r.width - lado * 0.8f, r.y + r.height - lado * 0.8f, lado, lado},
                             menu_pic::kMarca, kProfMarca);
    }
    ScriptRef<ScreenLabel> info = kit.Texto("RotuloInfoControl", Vec2(0.5f * kit.W, 0.24f * kit.H), kit.Letra(0.045f), "");
    MenuKit::BotonConTexto guardar = kit.BotonTexto(std::string(nombres::kBotonGuardarConfiguracion),
                                                    kit.Fraccion(0.7f, 0.03f, 0.28f, 0.1f), menu_pic::kBotonVerde, "");

    Object& o = rt.CreateObject("EscenaOpcionesControlSetting");
    // The source goes on the script's own object and the returned reference is dropped, so no
    // field links the two.
    kit.SonidoBoton(o);
    EscenaOpcionesControlSetting& opciones = o.AddScript<EscenaOpcionesControlSetting>();
    opciones.boton_control_botones_0 = botones[0];
    opciones.boton_control_botones_1 = botones[1];
    opciones.boton_control_volante_joystick = botones[2];
    opciones.simbolo_activo_buttons_0 = marcas[0];
    opciones.simbolo_activo_buttons_1 = marcas[1];
    opciones.simbolo_activo_joystick = marcas[2];
    opciones.info_control = info;
    opciones.boton_guardar_configuracion = guardar.boton;
    opciones.guitext_boton_guardar_configuracion = guardar.texto;
  });
}

}  // namespace rc
