#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, if any are missing.
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config
  # fuzzing: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libbullet-dev libglm-dev libcli11-dev
  # the desktop window: SDL2, its mixer, the GL loader, Dear ImGui, stb (PNG)
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libstb-dev
  # the game's typeface (DejaVu Sans), measured by the layout and drawn by the window
  fonts-dejavu-core
  # the window's tests: a virtual X server with Mesa's software OpenGL
  xvfb xauth libgl1-mesa-dri
  # playing the game through real input events under Xvfb (docs in README)
  xdotool
  # checking that the scene's shaders are valid GLSL ES, the form the web build compiles
  glslang-tools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
