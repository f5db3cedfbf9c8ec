#pragma once
// The advertising set-up: makes "AdVideo" and "AdManager" from their
// templates. They outlive the scenes; a set-up met again makes copies that
// remove themselves.
#include "platform/runtime.h"
#include "platform/script.h"

namespace rc {

class GestionadorPublicidadVersiones : public Script {
 public:
  const ObjectTemplate* ad_video = nullptr;
  const ObjectTemplate* ad_manager = nullptr;

  void OnCreate() override;
};

}  // namespace rc
