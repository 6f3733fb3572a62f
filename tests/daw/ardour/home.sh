# Sourced by the Ardour scripts: ardour_private_home BUNDLE WORK makes WORK a private home (HOME,
# XDG_CONFIG_HOME, XDG_CACHE_HOME exported) with the bundle copied to where Ardour looks for its
# format, and sets ARDOUR_WORK to WORK's absolute path, ARDOUR_BUNDLE to the copy Ardour loads and
# BRINDLE_ARDOUR_FORMAT (exported, read by session.lua) to vst3 or lv2 after the bundle's suffix.
ardour_private_home() {
  local bundle="$1" work="$2" here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  case "$bundle" in
    *.vst3) BRINDLE_ARDOUR_FORMAT=vst3 ;;
    *.lv2) BRINDLE_ARDOUR_FORMAT=lv2 ;;
    *) echo "home.sh: $bundle is neither a .vst3 nor a .lv2 bundle" >&2; return 1 ;;
  esac
  export BRINDLE_ARDOUR_FORMAT
  rm -rf "$work"
  mkdir -p "$work/home/.$BRINDLE_ARDOUR_FORMAT" "$work/config/ardour7/export" "$work/cache"
  ARDOUR_WORK="$(cd "$work" && pwd)"
  export HOME="$ARDOUR_WORK/home" XDG_CONFIG_HOME="$ARDOUR_WORK/config" XDG_CACHE_HOME="$ARDOUR_WORK/cache"
  ARDOUR_BUNDLE="$HOME/.$BRINDLE_ARDOUR_FORMAT/$(basename "$bundle")"
  cp -r "$bundle" "$ARDOUR_BUNDLE"
  cp "$here/float-wav.preset" "$XDG_CONFIG_HOME/ardour7/export/"
  if [ "$BRINDLE_ARDOUR_FORMAT" = lv2 ]; then
    # Ardour loads LV2 plug-ins straight from LV2_PATH; only this copy, so that an installed bundle
    # with the same URI cannot stand in for it.
    export LV2_PATH="$HOME/.lv2"
    # A user preset holding the editor's page and size (session.lua loads it).
    cp -r "$here/editor-preset.lv2" "$HOME/.lv2/"
    return 0
  fi
  # A user preset with the editor's page and size (session.lua loads it), where Ardour looks for them.
  mkdir -p "$HOME/.vst3/presets/Velgrave/BrindlewaveV0030"
  python3 "$here/vst3-editor-preset.py" "$HOME/.vst3/presets/Velgrave/BrindlewaveV0030/Options at Large.vstpreset"
  # Ardour trusts its index only when it is newer than the module, by whole seconds.
  find "$HOME/.vst3" -exec touch -d '10 seconds ago' {} +
  # Ardour's own scanner indexes the bundle where Ardour looks for VST 3 plug-ins (~/.vst3); the
  # session tools read only that index.
  LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 /usr/lib/ardour7/ardour-vst3-scanner -q -f "$ARDOUR_BUNDLE"
}
