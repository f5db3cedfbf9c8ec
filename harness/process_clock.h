#pragma once
namespace rc {
// Wall-clock seconds since the program was loaded; for reports only.
double SecondsSinceProcessStart();
// CPU seconds the calling thread has run, waits left out; for reports only.
double ThreadCpuSeconds();
}  // namespace rc
