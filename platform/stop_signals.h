#pragma once
// Asking the game to stop from outside: SIGTERM, SIGINT, SIGHUP (the
// terminal closed) and SIGQUIT end it like the exit button does. The frame
// that sees the request is the last; progress is flushed and the report
// printed as after any other end.
namespace rc {

// Installs the handlers (once per process; later calls do nothing).
void InstallStopSignals();
// A stop was asked for since the handlers were installed.
bool StopSignalled();
// The signal that asked, 0 when none.
int StopSignal();

}  // namespace rc
