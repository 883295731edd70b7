#include "core/build_info.h"

// Only this file is compiled with these two definitions, so a new version
// rebuilds nothing else.
const char* VendralVersion() { return VENDRAL_VERSION; }
const char* DataFromBinary() { return VENDRAL_DATA_FROM_BINARY; }
