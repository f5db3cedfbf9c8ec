// Built only by the layer tests, as if it were a source of the folder under
// test: it includes the one header the test names.
#include RC_PROBE_HEADER
