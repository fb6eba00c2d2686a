#pragma once
// The build's version: the project's version and, where git knew it, the commit built.

namespace app {

const char* BuildVersion();

} // namespace app
