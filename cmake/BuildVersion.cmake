# Writes OUTPUT, a header with the build's version: VERSION and, where git knows it,
# the commit the source is at. Rewritten only when the text changes, so an unchanged
# version rebuilds nothing.
set(text "${VERSION}")
if(GIT_EXECUTABLE)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    string(APPEND text "+${commit}")
  endif()
endif()
file(WRITE "${OUTPUT}.new" "#define DRIFTAWAY_BUILD_VERSION \"${text}\"\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
