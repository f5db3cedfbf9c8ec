#include "track/take_screenshot.h"

#include "platform/game.h"

namespace rc {

void TakeScreenshot::OnFrame() {
  if (!KeyPressed(Key::F9)) return;
  // The count goes on from the last name tried, so a capture still being
  // written is never overwritten by the next press.
  std::string nombre;
  do {
    ++screenshotCount;
    nombre = NombreCaptura(screenshotCount);
  } while (FileExists(nombre));
  CaptureScreen(nombre);
}

}  // namespace rc
