#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/window_run.h"
#include "content/content_path.h"
#include "harness/championship_run.h"
#include "harness/stage_run.h"
#include "harness/test_drive.h"
#include "platform/stop_signals.h"

int main(int argc, char** argv) {
  const rc::ParseOutcome parsed = rc::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  rc::InstallStopSignals();
  // Every run reads the cars and circuits: without them, say where they were
  // looked for rather than start a game with nothing in it.
  if (const rc::ContentRoot content = rc::FindContentRoot(); content.root.empty()) {
    std::fprintf(stderr, "rallycross: %s\n", rc::ContentRootError(content).c_str());
    return 1;
  }
  if (parsed.options->test_drive) return rc::RunTestDrive(*parsed.options);
  if (parsed.options->championship) return rc::RunChampionshipCommand(*parsed.options);
  if (!parsed.options->headless) return rc::RunWindow(*parsed.options);
  if (parsed.options->stage) return rc::RunStageCommand(*parsed.options);
  return rc::RunGame(*parsed.options);
}
