#pragma once
// The player's files (the preference store). On desktop a write is on disk when it
// returns. In the browser their folder lives in IndexedDB: the page reads it in before
// the game starts (web/SavedFiles.js), and Persist copies it back after each change.
// A browser without that storage, or one that does not answer the first read in a few
// seconds, keeps them in memory for the session, and the page says so.

namespace engine::SavedFiles {

#if defined(__EMSCRIPTEN__)
void Persist();
#else
inline void Persist() {}
#endif

} // namespace engine::SavedFiles
