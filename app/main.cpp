#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  const rc::ParseOutcome parsed = rc::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  return rc::RunGame(*parsed.options);
}
