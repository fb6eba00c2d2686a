#!/bin/sh
# Checks every include of the sources under ROOT against the layers' arrows:
# app -> game -> engine (the engine includes nothing of the game or the app, the game
# nothing of the app), and each outside library behind its one folder: SDL2 in
# engine/platform (and engine/audio, whose mixer runs on SDL's audio), SDL_mixer in
# engine/audio, GL in engine/render, Bullet in engine/physics. Prints each include
# against them as FILE:LINE and exits 1 if there is one.
#   CheckLayers.sh ROOT
set -eu
root=${1:?usage: CheckLayers.sh ROOT}
cd "$root"
dirs=""
for d in engine game app; do [ -d "$d" ] && dirs="$dirs $d"; done
if [ -z "$dirs" ]; then
  echo "CheckLayers: no engine, game or app folder under $root" >&2
  exit 2
fi
# shellcheck disable=SC2086 # the folders are words
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' --include='*.inc' \
  '^[[:space:]]*#[[:space:]]*include' $dirs | awk '
{
  # FILE:LINE:TEXT
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  text = substr(rest, length(line) + 2)
  name = text
  if (!sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", name)) next
  sub(/[>"].*/, "", name)
  while (sub(/^\.\.\//, "", name)) {}

  split(file, part, "/")
  layer = part[1]
  module = part[1] "/" part[2]
  why = ""
  if (layer == "engine" && name ~ /^(game|app)\//) why = "the engine includes nothing of the game or the app"
  else if (layer == "game" && name ~ /^app\//) why = "the game includes nothing of the app"
  else if (name ~ /^(SDL2\/)?SDL_mixer\.h$/) {
    if (module != "engine/audio") why = "only engine/audio includes SDL_mixer"
  } else if (name ~ /^(SDL2\/)?SDL[A-Za-z0-9_]*\.h$/) {
    if (module != "engine/platform" && module != "engine/audio") why = "only engine/platform and engine/audio include SDL2"
  } else if (name ~ /^(GL|GLES[0-9]*|EGL)\//) {
    if (module != "engine/render") why = "only engine/render includes GL"
  } else if (name ~ /^(bt[A-Za-z0-9_]*\.h$|BulletCollision\/|BulletDynamics\/|BulletSoftBody\/|LinearMath\/)/) {
    if (module != "engine/physics") why = "only engine/physics includes Bullet"
  }
  if (why != "") {
    print file ":" line ": " text " (" why ")"
    bad++
  }
}
END {
  if (bad) {
    print bad " include(s) against the layers"
    exit 1
  }
  print "the layers hold: " NR " includes checked"
}'
