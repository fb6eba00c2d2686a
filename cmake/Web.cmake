# The browser build, made by scripts/web with emscripten. SDL2, SDL_mixer, Bullet, SQLite
# and mbedTLS come built for the web from DRIFTAWAY_WEB_DEPS; the engine takes the backends
# in its web/ folders; the program is a page (driftaway.html, .js, .wasm and .data).
set(DRIFTAWAY_WEB_DEPS "" CACHE PATH "The dependencies built for the web (scripts/web makes them)")
if(NOT IS_DIRECTORY "${DRIFTAWAY_WEB_DEPS}/lib")
  message(FATAL_ERROR "DRIFTAWAY_WEB_DEPS must name the folder scripts/web builds the dependencies into")
endif()
set(WEB_DEPS "${DRIFTAWAY_WEB_DEPS}")

# The header-only libraries come from the host; their folders hold nothing else.
file(COPY /usr/include/nlohmann DESTINATION ${PROJECT_BINARY_DIR}/host-include)
file(GLOB STB_HEADERS /usr/include/stb/*.h)
file(COPY ${STB_HEADERS} DESTINATION ${PROJECT_BINARY_DIR}/host-include/stb)

# Thrown and caught inside the loaders (JSON, scene files).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its clang warns that it will want <coroutine>, which its libc++ does not have yet.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page's file system holds the assets at /assets.
set(DRIFTAWAY_ASSETS_DIR "/assets")

file(GLOB_RECURSE ENGINE_WEB_SOURCES CONFIGURE_DEPENDS engine/*/web/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES} ${ENGINE_WEB_SOURCES})
target_include_directories(engine PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC ${PROJECT_BINARY_DIR}/host-include
  PRIVATE ${PROJECT_BINARY_DIR}/host-include/stb ${WEB_DEPS}/include ${WEB_DEPS}/include/SDL2 ${WEB_DEPS}/include/bullet)
target_compile_definitions(engine PUBLIC DRIFTAWAY_ASSETS_DIR="${DRIFTAWAY_ASSETS_DIR}")
target_link_libraries(engine PRIVATE
  ${WEB_DEPS}/lib/libSDL2_mixer.a ${WEB_DEPS}/lib/libSDL2.a ${WEB_DEPS}/lib/libBulletDynamics.a ${WEB_DEPS}/lib/libBulletCollision.a
  ${WEB_DEPS}/lib/libLinearMath.a ${WEB_DEPS}/lib/libsqlite3.a ${WEB_DEPS}/lib/libmbedcrypto.a)
# SDL2's audio for the page calls two of emscripten's JavaScript helpers, which a build
# of SDL2 from source must ask for; named in a file, as their '$' defeats the quoting.
target_link_options(engine PUBLIC "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebAudioHelpers.json")

# The program as a page (its app library holds the frame loop of app/web): WebGL 2, no
# threads.
function(DriftawayWebPage target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(shell ${PROJECT_SOURCE_DIR}/app/web/driftaway.html)
  set(saved ${PROJECT_SOURCE_DIR}/engine/storage/web/SavedFiles.js)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS
    -sMINIFY_HTML=0 -lidbfs.js --pre-js ${saved} --shell-file ${shell}
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  # The font is most of the data: the page takes only the letters it can show.
  set(font ${PROJECT_BINARY_DIR}/font/DejaVuSans.subset) # not *.ttf, which the assets leave out
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/font
    COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/SubsetFont.py ${PROJECT_SOURCE_DIR}/assets/Fonts/DejaVuSans.ttf ${font}
      ${PROJECT_SOURCE_DIR}/assets
    DEPENDS ${assets} ${PROJECT_SOURCE_DIR}/cmake/SubsetFont.py
    COMMENT "Cutting the font down to the letters the game shows")
  add_custom_target(${target}_font DEPENDS ${font})
  add_dependencies(${target} ${target}_font)
  target_link_options(${target} PRIVATE "SHELL:--exclude-file *.ttf"
    "SHELL:--preload-file ${font}@/assets/Fonts/DejaVuSans.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${saved} ${assets} ${font})
  # What makes the page an app a phone installs and starts offline, beside the page.
  set(page_files ${PROJECT_SOURCE_DIR}/app/web/driftaway.webmanifest ${PROJECT_SOURCE_DIR}/app/web/service-worker.js
    ${PROJECT_SOURCE_DIR}/app/web/favicon.ico ${PROJECT_SOURCE_DIR}/app/web/icons/icon-192.png
    ${PROJECT_SOURCE_DIR}/app/web/icons/icon-512.png ${PROJECT_SOURCE_DIR}/app/web/icons/icon-maskable-512.png)
  set(worker ${CMAKE_CURRENT_BINARY_DIR}/service-worker.js)
  add_custom_command(OUTPUT ${worker}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/app/web -DPAGE_DIR=${CMAKE_CURRENT_BINARY_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake
    DEPENDS ${target} ${page_files} ${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake
    COMMENT "Putting the app's files and its service worker beside the page")
  add_custom_target(${target}_app ALL DEPENDS ${worker})
endfunction()

# The storage tests, built for the web and run under node by scripts/test-web: the
# browser's cipher, text decoding and saved-data store are not the desktop's.
option(DRIFTAWAY_WEB_TESTS "Build the storage tests for the web" OFF)
if(DRIFTAWAY_WEB_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  block() # GoogleTest's own warnings are not the project's
    set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endblock()
  file(GLOB WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/engine/storage/*.cpp tests/game/data/*.cpp)
  add_executable(storage_tests ${WEB_TEST_SOURCES})
  target_include_directories(storage_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_include_directories(storage_tests SYSTEM PRIVATE ${WEB_DEPS}/include)
  target_link_libraries(storage_tests PRIVATE game gtest gtest_main)
  target_link_options(storage_tests PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0 "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
endif()
