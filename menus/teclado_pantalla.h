#pragma once
// The device's on-screen keyboard as the name screen's keyboard variant
// holds it: the text typed into it so far. The device fills `texto` while
// the keyboard is open; the screen may replace it (to cut it short).
#include <memory>
#include <string>

namespace rc {

struct TecladoPantalla {
  std::string texto;
  bool una_linea = true;
  bool autocorreccion = false;
  bool secreto = false;
  bool estilo_alerta = true;
  bool abierto = true;
};

// Opens the keyboard with `texto_inicial` and the given manners.
inline std::shared_ptr<TecladoPantalla> AbrirTecladoPantalla(std::string texto_inicial, bool autocorreccion,
                                                             bool una_linea, bool secreto, bool estilo_alerta) {
  auto t = std::make_shared<TecladoPantalla>();
  t->texto = std::move(texto_inicial);
  t->autocorreccion = autocorreccion;
  t->una_linea = una_linea;
  t->secreto = secreto;
  t->estilo_alerta = estilo_alerta;
  return t;
}

}  // namespace rc
