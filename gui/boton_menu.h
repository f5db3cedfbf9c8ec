#pragma once
// What every menu button shares: a touch that begins on a button presses it
// (the pressed look is alpha 0.3, the resting look 0.5, colour kept), a
// finger that leaves it lifts the look again, and the action runs when the
// finger is lifted over it. A scene change waits for the click to play out.
// Screen pixels from the bottom-left corner.
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/screen_image.h"
#include "platform/sequence.h"

namespace rc {

inline constexpr float kAlfaReposo = 0.5f;
inline constexpr float kAlfaPulsado = 0.3f;

// The button is there and its object active in the hierarchy.
bool BotonActivo(const ScriptRef<ScreenImage>& boton);
// The point is on a shown button (an absent or hidden one is never hit).
bool TocaBoton(const ScriptRef<ScreenImage>& boton, Vec2 punto);
// The point is inside the button's rectangle, shown or not.
bool TocaRectangulo(const ScriptRef<ScreenImage>& boton, Vec2 punto);
// Sets the alpha and keeps red, green and blue; an absent button is left.
void PonerAlfa(const ScriptRef<ScreenImage>& boton, float alfa);
// Press: the button takes the touch and shows the pressed look.
void PulsarBoton(const ScriptRef<ScreenImage>& boton, bool& pulsado);
// Release of a pressed button: the flag cleared and the resting look back;
// true when the finger was lifted over it (the action runs).
bool SoltarBoton(const ScriptRef<ScreenImage>& boton, bool& pulsado, Vec2 punto);
// Hover-off: each listed button that `punto` misses takes the resting look.
void QuitarHover(std::initializer_list<const ScriptRef<ScreenImage>*> botones, Vec2 punto);

// Whether any finger is on the screen this frame.
bool HayToques();

// Seconds the clip of the source lasts (0 when there is none).
float DuracionClip(const ScriptRef<SoundSource>& sonido);
// Plays the source's clip once at volume 1 over whatever it plays.
void SonarClic(const ScriptRef<SoundSource>& sonido);

// The scene-load sequence: nothing if a load is under way; else mark it,
// click, run `al_empezar` (the loading label, say), wait the click's length
// and load `escena`.
// A function object, not a function: clang 14 with the sanitizers cannot
// build a coroutine that is not a member function.
struct CargaEscenaTrasClic {
  Sequence operator()(bool& cargando_escena, ScriptRef<SoundSource> sonido, std::string escena,
                      std::function<void()> al_empezar = {}) const;
};
inline constexpr CargaEscenaTrasClic CargarEscenaTrasClic{};

}  // namespace rc
