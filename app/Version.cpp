#include "app/Version.h"

#include "BuildVersion.h" // made by the build, see cmake/BuildVersion.cmake

namespace app {

const char* BuildVersion() { return DRIFTAWAY_BUILD_VERSION; }

} // namespace app
