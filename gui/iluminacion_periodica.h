#pragma once
// The pulse shared by the label and image versions: alpha oscillates around
// the alpha the element had at its first frame.
namespace rc {

// Kept within 0..1 so that a wide swing saturates instead of leaving the
// colour's range.
float AlfaPulso(float intensidad_inicial, float rango, float velocidad);

}  // namespace rc
