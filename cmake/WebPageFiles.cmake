# Run after the page is linked: puts the app's files (manifest, icons, favicon) beside the
# page, writes the sizes of the program and its data into the page for its progress bar
# (the server's gzipped lengths are no measure of them), and the service worker, whose
# cache is named after everything it keeps. Takes SOURCE_DIR (app/web) and PAGE_DIR.
set(app_files driftaway.webmanifest favicon.ico icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
foreach(file ${app_files})
  configure_file(${SOURCE_DIR}/${file} ${PAGE_DIR}/${file} COPYONLY)
endforeach()

file(SIZE ${PAGE_DIR}/driftaway.wasm wasm_size)
file(SIZE ${PAGE_DIR}/driftaway.data data_size)
file(READ ${PAGE_DIR}/driftaway.html page)
string(REGEX REPLACE "var downloadSizes = {[^}]*};"
  "var downloadSizes = { 'driftaway.wasm': ${wasm_size}, 'driftaway.data': ${data_size} };" sized "${page}")
if(sized STREQUAL page AND NOT page MATCHES "'driftaway.wasm': ${wasm_size}")
  message(FATAL_ERROR "driftaway.html has no downloadSizes for the build to fill in")
endif()
file(WRITE ${PAGE_DIR}/driftaway.html "${sized}")

set(kept driftaway.html driftaway.js driftaway.wasm driftaway.data ${app_files})
set(hashes "")
set(list "")
foreach(file ${kept})
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND hashes "${hash}")
  list(APPEND list "'${file}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 build)
list(JOIN list ", " list)
file(READ ${SOURCE_DIR}/service-worker.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "[${list}]" worker "${worker}")
file(WRITE ${PAGE_DIR}/service-worker.js "${worker}")
