#pragma once
// The advertising objects live once per run: a copy made by a later scene
// finds the first one and removes itself.
#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {

// Scripts of type T on the objects of the running game, active or not.
template <typename T>
int ContarScripts() {
  int n = 0;
  for (const ObjectRef& o : Runtime::Current().AllObjects()) {
    if (o->GetScript<T>()) ++n;
  }
  return n;
}

}  // namespace rc
