#include "track/conexion_punto_muro.h"

// Nothing runs: the marker only carries its link for the scene tools.
