/*
 * Keeps the name being edited in texto_textfield: creation fills it from the settings, each GUI
 * pass replaces it with the cleaned result of the edit, and OnFrame copies it to the large label.
 * Nothing is written to the settings here; the owner of the exit button reads the text through
 * GetTextoTextfield.
 */
#include "menus/logica_textfield_introducir_nombre.h"

#include "platform/game.h"
#include "state/claves.h"
#include "state/nombre_piloto.h"
#include "state/valores_guardados.h"

namespace rc {

void LogicaTextfieldIntroducirNombre::OnCreate() {
  const SettingsStore& store = Settings();
  const std::string guardado = valores_guardados::LeerTexto(store, claves::kNombrePiloto, "---");
  if (nombre_piloto_grande) nombre_piloto_grande->text = guardado;
  // Only a name the player stored; "---" is what shows when there is none.
  if (store.TypeOf(claves::kNombrePiloto) == SettingType::String && guardado == store.GetString(claves::kNombrePiloto)) {
    texto_textfield = guardado;
  }
  EstablecerParametrosOnGUI();
}

void LogicaTextfieldIntroducirNombre::EstablecerParametrosOnGUI() {
  // Two percent of the screen width, cut to a whole number: 1000 pixels give 20. It is worked out
  // once, on creation.
  mi_skin.text_field.font_size = static_cast<int>(static_cast<float>(ScreenWidth()) * 0.02f);
}

void LogicaTextfieldIntroducirNombre::OnFrame() {
  if (nombre_piloto_grande) nombre_piloto_grande->text = texto_textfield;
}

void LogicaTextfieldIntroducirNombre::OnGuiPass() {
  const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
  ImmediateGui& gui = Gui();
  gui.UseTheme(&mi_skin);
  gui.BeginArea(PixelRect{0.3f * W, 0.5f * H, W, 0.7f * H});
  // Both sizes follow the width, so the field keeps its proportions: a screen 1000 pixels wide
  // gives 400 by 30.
  mi_skin.text_field.fixed_width = 0.4f * W;
  mi_skin.text_field.fixed_height = 0.03f * W;
  // Cleaned on every pass, so the label and whoever reads the field get the same text that will be
  // edited next.
  texto_textfield = nombre_piloto::Limpiar(gui.LayoutTextField(texto_textfield, nombre_piloto::kLargoMaximo));
  gui.EndArea();
  // Drops this theme again so that it is not left set for GUI drawn later.
  gui.UseTheme(nullptr);
}

}  // namespace rc
