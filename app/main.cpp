#include "app/command_line.h"
#include "app/game_app.h"
#include "app/window_run.h"
#include "harness/stage_run.h"
#include "harness/test_drive.h"

int main(int argc, char** argv) {
  const rc::ParseOutcome parsed = rc::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  if (parsed.options->test_drive) return rc::RunTestDrive(*parsed.options);
  if (!parsed.options->headless) return rc::RunWindow(*parsed.options);
  if (parsed.options->stage) return rc::RunStageCommand(*parsed.options);
  return rc::RunGame(*parsed.options);
}
