#pragma once
namespace rc {
// Wall-clock seconds since the program was loaded; for reports only.
double SecondsSinceProcessStart();
}  // namespace rc
