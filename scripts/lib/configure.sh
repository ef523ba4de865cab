# Sourced by the check scripts. configure_build DIR [cmake args...] configures
# DIR with Ninja when it is new: Ninja finds nothing to do in a few
# milliseconds where make walks every target for a second or more, which is
# most of an incremental rebuild once the libraries are shared. A folder that
# was configured before keeps the generator it has.
configure_build() {
  local dir="$1"
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
  fi
  cmake "${generator[@]}" -S . -B "$dir" "$@" >/dev/null
}
