# Sourced by the Ardour scripts: ardour_private_home BUNDLE WORK makes WORK a private home (HOME,
# XDG_CONFIG_HOME, XDG_CACHE_HOME exported) with the bundle copied to ~/.vst3 and indexed by
# Ardour's own scanner, and sets ARDOUR_WORK to WORK's absolute path.
ardour_private_home() {
  local bundle="$1" work="$2" here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  rm -rf "$work"
  mkdir -p "$work/home/.vst3" "$work/config/ardour7/export" "$work/cache"
  ARDOUR_WORK="$(cd "$work" && pwd)"
  export HOME="$ARDOUR_WORK/home" XDG_CONFIG_HOME="$ARDOUR_WORK/config" XDG_CACHE_HOME="$ARDOUR_WORK/cache"
  cp -r "$bundle" "$HOME/.vst3/"
  # Ardour trusts its index only when it is newer than the module, by whole seconds.
  find "$HOME/.vst3" -exec touch -d '10 seconds ago' {} +
  cp "$here/float-wav.preset" "$XDG_CONFIG_HOME/ardour7/export/"
  # Ardour's own scanner indexes the bundle where Ardour looks for VST 3 plug-ins (~/.vst3); the
  # session tools read only that index.
  LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 /usr/lib/ardour7/ardour-vst3-scanner -q -f \
    "$HOME/.vst3/$(basename "$bundle")"
}
