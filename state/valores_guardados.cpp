/*
 * Checks values read from the settings store against a table of what the game can write, so
 * damaged data comes back as something usable. A reader fetches the value with the caller's
 * default, returns it at once if the store holds no value of that type, then finds the table row
 * by key pattern and type. A value that breaks the row's limits is logged and replaced by the
 * default, or clamped where the caller passes the range itself. The store is only read here, so a
 * bad value is judged again on every read.
 */
#include "state/valores_guardados.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "state/nombre_piloto.h"

namespace rc::valores_guardados {

namespace {

constexpr double kSinLimite = std::numeric_limits<double>::infinity();
// A double holds every 32-bit int exactly, so the integer limits compare without rounding.
constexpr double kEnteroMin = INT_MIN;
constexpr double kEnteroMax = INT_MAX;
// A pilot name is cut to 10 characters when typed.
constexpr double kLargoNombre = nombre_piloto::kLargoMaximo;

using T = SettingType;
using F = Fuera;

// Keys whose every integer is meaningful say so with the whole int range: their
// readers have a rule for each value ("Idioma" other than 0 and 1 leaves the
// language as it is, "AyudaDireccion" other than 0 and 1 the car's own assist,
// any non-zero "IdiomaEstablecido" counts).
const std::vector<ClaveGuardada> kTabla = {
    {"NumeroCarreraActual", T::Int, -1, 17, false, "", "-1 (0 on the circuit selection screen)", F::Predeterminado},
    {"CarreraCircuito_#_Disputada", T::Int, 0, 1, false, "", "0", F::Predeterminado},
    {"PUNTUACION_PLAYER_#_CIRCUITO_#", T::Int, 0, 10, false, "", "0", F::Predeterminado},
    {"PuntosTotalesGlobales", T::Int, 0, kEnteroMax, false, "", "0", F::Predeterminado},
    {"CarrerasDisputadas", T::Int, 0, kEnteroMax, false, "", "0", F::Predeterminado},
    {"CampeonatosGanados", T::Int, 0, kEnteroMax, false, "", "0", F::Predeterminado},
    {"EXP", T::Int, 0, kEnteroMax, false, "", "0", F::Predeterminado},
    {"SCORE_RALLY_CROSS_#", T::Float, 0, 300, false, "", "300", F::Predeterminado},
    {"CircuitoActualRallyCross", T::Int, kEnteroMin, kEnteroMax, false, "", "0", F::Predeterminado},
    {"NombrePiloto", T::String, 0, kLargoNombre, false, "", "---", F::Predeterminado},
    {"NombrePilotoIA_#", T::String, 0, kLargoNombre, false, "", "the default pilot name of the slot", F::Predeterminado},
    {"Control", T::Int, 0, 3, false, "", "0", F::Predeterminado},
    {"Control", T::String, 0, kSinLimite, false, "Botones_0|Botones_1|Volante", "Botones_0", F::Predeterminado},
    {"Idioma", T::Int, kEnteroMin, kEnteroMax, false, "", "1", F::Predeterminado},
    {"IdiomaEstablecido", T::Int, kEnteroMin, kEnteroMax, false, "", "0", F::Predeterminado},
    {"AvisoCookiesAceptado", T::String, 0, kSinLimite, false, "", "false", F::Predeterminado},
    {"SensibilidadControles", T::Float, 0, 0, true, "", "(max + min) x 0.5 of the car", F::Recortar},
    {"AjustesInputFrenos", T::Float, 0, 0, true, "", "(max + min) / 1.5 of the car", F::Recortar},
    {"AyudaDireccion", T::Int, kEnteroMin, kEnteroMax, false, "", "1", F::Predeterminado},
    {"Estado_Mundial", T::Int, 0, 2, false, "", "0", F::Predeterminado},
};

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// `clave` matches `patron`, where "#" is a decimal number (with its sign).
bool Encaja(std::string_view patron, std::string_view clave) {
  // Walks pattern and key together; "#" takes a whole run of digits, so
  // "CarreraCircuito_12_Disputada" matches with "#" as 12. Being greedy, it needs a pattern where
  // no digit follows "#".
  size_t i = 0;
  for (char p : patron) {
    if (p != '#') {
      if (i >= clave.size() || clave[i] != p) return false;
      ++i;
      continue;
    }
    if (i < clave.size() && clave[i] == '-') ++i;
    const size_t desde = i;
    while (i < clave.size() && EsDigito(clave[i])) ++i;
    // A "#" needs at least one digit: an empty number or a lone minus sign fails.
    if (i == desde) return false;
  }
  // The key must be used up as well, or "EXP2" would match "EXP".
  return i == clave.size();
}

// Characters of a UTF-8 text, or -1 when it is not UTF-8 or holds a control
// character (no text the game writes has one).
long Caracteres(std::string_view s) {
  long n = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // Must come before the continuation bytes are read, or a sequence cut off at the end would be
    // read past the text.
    if (largo == 0 || i + largo > s.size()) return -1;
    // Keeps the payload bits of the lead byte. For the bytes C3 B1 the mask is 0x1F, giving 3, and
    // the loop makes (3 << 6) | 0x31 = 0xF1, one character.
    char32_t punto = largo == 1 ? c : c & (0xFF >> (largo + 1));
    for (size_t k = 1; k < largo; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b >> 6) != 0x2) return -1;
      punto = (punto << 6) | (b & 0x3F);
    }
    if (nombre_piloto::EsControl(punto)) return -1;
    i += largo;
    ++n;
  }
  return n;
}

// Logs a stored value the game cannot have written, once per key and run.
void AvisarUnaVez(const SettingsStore& store, std::string_view clave, const std::string& guardado,
                  const std::string& leido) {
  if (!store.FirstTime(std::string("checked:") + std::string(clave))) return;
  LogWarning("settings store: \"{}\" holds {}, which the game cannot have written; read as {}", clave, guardado, leido);
}

}  // namespace

const std::vector<ClaveGuardada>& Tabla() { return kTabla; }

// The type is part of the search because "Control" has two rows, one for integers and one for
// strings. The pointer leads into the constant table, so callers must not free it.
const ClaveGuardada* Buscar(std::string_view clave, SettingType tipo) {
  for (const auto& c : kTabla)
    if (c.tipo == tipo && Encaja(c.patron, clave)) return &c;
  return nullptr;
}

int LeerEntero(const SettingsStore& store, std::string_view clave, int defecto) {
  const int v = store.GetInt(clave, defecto);
  if (store.TypeOf(clave) != SettingType::Int) return v;  // absent or another type: already the default
  const ClaveGuardada* c = Buscar(clave, SettingType::Int);
  // A key without a row passes unchecked, and so does the caller's own default, even outside the
  // range. A stored -5 under "CampeonatosGanados" with default 0 is logged and reads as 0.
  if (c == nullptr || v == defecto || (v >= c->minimo && v <= c->maximo)) return v;
  AvisarUnaVez(store, clave, std::to_string(v), std::to_string(defecto));
  return defecto;
}

float LeerFloat(const SettingsStore& store, std::string_view clave, float defecto, float minimo, float maximo) {
  const float v = store.GetFloat(clave, defecto);
  if (store.TypeOf(clave) != SettingType::Float || v == defecto) return v;
  // Has to precede the clamp, which would hand a NaN back unchanged.
  if (!std::isfinite(v)) {
    AvisarUnaVez(store, clave, fmt::format("{}", v), fmt::format("{}", defecto));
    return defecto;
  }
  if (v >= minimo && v <= maximo) return v;
  // std::clamp requires its lower bound not to exceed the upper one, hence the min and max. With a
  // range of 1 to 5, a stored 7.5 reads as 5.
  const float leido = std::clamp(v, std::min(minimo, maximo), std::max(minimo, maximo));
  AvisarUnaVez(store, clave, fmt::format("{}", v), fmt::format("{} (its range is {} to {})", leido, minimo, maximo));
  return leido;
}

float LeerFloat(const SettingsStore& store, std::string_view clave, float defecto) {
  const float v = store.GetFloat(clave, defecto);
  if (store.TypeOf(clave) != SettingType::Float || v == defecto) return v;
  const ClaveGuardada* c = Buscar(clave, SettingType::Float);
  // Rows marked as having the car's range hold 0 to 0 here, so those keys need the overload that
  // takes the limits; this one would turn any non-zero value other than the default into the
  // default.
  if (c == nullptr || (std::isfinite(v) && v >= c->minimo && v <= c->maximo)) return v;
  AvisarUnaVez(store, clave, fmt::format("{}", v), fmt::format("{}", defecto));
  return defecto;
}

std::string LeerTexto(const SettingsStore& store, std::string_view clave, std::string_view defecto) {
  std::string v = store.GetString(clave, defecto);
  if (store.TypeOf(clave) != SettingType::String) return v;
  const ClaveGuardada* c = Buscar(clave, SettingType::String);
  if (c == nullptr) return v;
  const long largo = Caracteres(v);
  // The limits count characters, not bytes; -1 from Caracteres marks broken text and fails.
  bool valido = largo >= 0 && largo >= c->minimo && largo <= c->maximo;
  if (valido && !c->valores.empty()) {
    valido = false;
    std::string_view resto = c->valores;
    while (!valido) {
      const size_t corte = resto.find('|');
      // Compares whole entries, so "Botones" alone does not match "Botones_0". On the last entry
      // corte is npos and substr takes all that remains.
      valido = resto.substr(0, corte) == v;
      // Leaves before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the loop
      // would never end.
      if (corte == std::string_view::npos) break;
      resto.remove_prefix(corte + 1);
    }
  }
  if (valido) return v;
  // Logs only the size, which keeps broken bytes and control characters out of the log.
  AvisarUnaVez(store, clave, fmt::format("a text of {} bytes", v.size()),
               fmt::format("\"{}\"", defecto));
  return std::string(defecto);
}

int SumaSaturada(int a, int b) {
  int suma;
  // The builtin reports overflow instead of running into undefined signed arithmetic. Overflow
  // needs both operands of the same sign, so the sign of b tells which end was passed: INT_MAX - 2
  // plus 5 gives INT_MAX.
  if (!__builtin_add_overflow(a, b, &suma)) return suma;
  return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace rc::valores_guardados
