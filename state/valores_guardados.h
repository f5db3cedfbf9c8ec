#pragma once
// What the game can have written under each key of the settings store: its
// type, the default its readers pass, and the values it can hold. Every read
// of the store goes through the readers below, so that a value the game
// cannot have written (a damaged row, an edited file) is never taken as is:
// it reads as the reader's default, or is clamped into the range of a
// setting that has one, and is logged once per key. Nothing is written back:
// the next write of the key by the game replaces it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace rc::valores_guardados {

// How a value out of range reads.
enum class Fuera {
  Predeterminado,  // as the reader's default
  Recortar,        // clamped into the range (a NaN or infinite value reads as the default)
};

struct ClaveGuardada {
  std::string_view patron;  // the key; "#" stands for a decimal number of a composed key
  SettingType tipo;
  double minimo;            // integers and floats: the values the game can write;
  double maximo;            // strings: the length in characters
  bool rango_del_coche;     // floats whose range is the car's (the reader passes it)
  std::string_view valores;  // strings: the only values the game writes, "|"-separated ("" any)
  std::string_view predeterminado;  // the default readers pass, for the reader of this table
  Fuera fuera;
};

// The table of every key the game reads or writes.
const std::vector<ClaveGuardada>& Tabla();
// The entry of `clave` for values of `tipo`, or nullptr.
const ClaveGuardada* Buscar(std::string_view clave, SettingType tipo);

// Reads an integer key; an absent key, or one of another type, reads as
// `defecto` (the store's rule); a value out of its range too.
int LeerEntero(const SettingsStore& store, std::string_view clave, int defecto);
// Reads a float setting of the car, clamped into [minimo, maximo]; a value
// equal to `defecto` is kept even outside (the game restores its default
// as it is).
float LeerFloat(const SettingsStore& store, std::string_view clave, float defecto, float minimo, float maximo);
// Reads a float key with the range of its entry.
float LeerFloat(const SettingsStore& store, std::string_view clave, float defecto);
std::string LeerTexto(const SettingsStore& store, std::string_view clave, std::string_view defecto);

// a + b, held at the ends of int instead of overflowing (points, counts).
int SumaSaturada(int a, int b);

}  // namespace rc::valores_guardados
