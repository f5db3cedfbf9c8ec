#pragma once
// Hard hits on an opponent or a wall raise a one-second impact state: the
// player's wheels lose their grip and the opponent hit loses its drive.
#include <string>

#include "platform/handle.h"
#include "platform/script.h"
#include "platform/sequence.h"

namespace rc {

class SonidoImpactoCoche;

class Colisionador : public Script {
 public:
  static constexpr const char* kNombreOponente = "PlayerIA";
  static constexpr const char* kTagMuro = "Muro";
  static constexpr const char* kSinOponente = "null";
  static constexpr float kVelocidadMinima = 10.0f;          // m/s, opponents (and the entry test)
  static constexpr float kVelocidadMaximaOponente = 80.0f;  // m/s
  static constexpr float kVelocidadMinimaMuro = 20.0f;      // m/s
  static constexpr float kDuracionImpacto = 1.0f;           // seconds

  bool impactando_con_ia = false;  // the impact state, for opponents and walls alike
  std::string tag_player_ia;       // opponent of the current impact; "null" once one ended
  // Editor; the sibling is taken when left empty.
  ScriptRef<SonidoImpactoCoche> script_control_sonidos_player;

  bool GetImpactando() const { return impactando_con_ia; }
  const std::string& GetTagPlayerIAImpacto() const { return tag_player_ia; }

  void OnCreate() override;
  void OnDisable() override;
  void OnCollisionEntry(const CollisionEntry& collision) override;
  Sequence EstablecerParametrosImpacto(float t, CollisionEntry col);

 private:
  void SonidoImpacto();
};

}  // namespace rc
