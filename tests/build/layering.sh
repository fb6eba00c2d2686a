#!/bin/sh
# The layering check refuses an include against the arrows and names its file and line,
# and lets every include that keeps to them through.
#   layering.sh CHECK CASE
# Each case but "allowed" writes one file with one include, after a line of its own.
set -u
check=$1 case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

add_source() { # FILE INCLUDE
  mkdir -p "$work/$(dirname "$1")"
  printf '// a source\n%s\n' "$2" >>"$work/$1"
}

case $case in
engine_includes_game) file=engine/scene/Scene.cpp include='#include "game/core/GameManager.h"' ;;
engine_includes_app) file=engine/core/Log.h include='#include "app/Flags.h"' ;;
game_includes_app) file=game/ui/UIManager.cpp include='#include "../app/Recording.h"' ;;
game_includes_sdl) file=game/core/InputManager.cpp include='#include <SDL.h>' ;;
render_includes_sdl) file=engine/render/Window.cpp include='#  include <SDL2/SDL_video.h>' ;;
platform_includes_mixer) file=engine/platform/Window.cpp include='#include <SDL_mixer.h>' ;;
ui_includes_gl) file=engine/ui/Text.cpp include='#include <GL/glcorearb.h>' ;;
scene_includes_bullet) file=engine/scene/Transform.h include='#include <btBulletDynamicsCommon.h>' ;;
app_includes_bullet) file=app/Autoplay.cpp include='#include <BulletCollision/CollisionShapes/btBoxShape.h>' ;;
allowed)
  add_source app/main.cpp '#include "game/GameComponents.h"'
  add_source app/Flags.cpp '#include "engine/Engine.h"'
  add_source game/core/GameManager.cpp '#include "engine/scene/Scene.h"'
  add_source engine/platform/Window.cpp '#include <SDL.h>'
  add_source engine/audio/Audio.cpp '#include <SDL.h>'
  add_source engine/audio/Mixer.h '#include <SDL_mixer.h>'
  add_source engine/render/GLFunctions.h '#include <GLES3/gl3.h>'
  add_source engine/physics/BulletWorld.h '#include <btBulletDynamicsCommon.h>'
  add_source engine/physics/BulletWorld.cpp '#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>'
  add_source engine/storage/Crypto.cpp '#include <mbedtls/cipher.h>'
  output=$(sh "$check" "$work") || fail "an allowed include was refused: $output"
  echo "$output" | grep -q "the layers hold: 10 includes checked" || fail "not every include was checked: $output"
  echo "passed"
  exit 0
  ;;
*) fail "unknown case $case" ;;
esac

add_source "$file" "$include"
output=$(sh "$check" "$work") && fail "not refused: $include in $file"
echo "$output" | grep -qF "$file:2: $include (" || fail "the refusal does not name $file, line 2: $output"
echo "passed"
