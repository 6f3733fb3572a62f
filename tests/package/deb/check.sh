#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it in a private dpkg root, so the machine's
# own package database is never touched: check.sh BUILD_DIR WORK HOST_TOOL
set -euo pipefail
build="$1"
work="$2"
host="$3"
with_lv2="${4:-0}"
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, got: ${debs[*]}" >&2; exit 1; }
deb="${debs[0]}"
package="$(dpkg-deb -f "$deb" Package)"
stray="$(dpkg-deb -c "$deb" | awk '{print $6}' |
  grep -v -e '^\./usr/$' -e '^\./usr/lib/$' -e '^\./usr/lib/vst3/' -e '^\./usr/lib/lv2/' || true)"
[ -z "$stray" ] || { echo "the package holds files outside /usr/lib/vst3 and /usr/lib/lv2:" >&2; echo "$stray" >&2; exit 1; }

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The libraries it depends on are not in the private database.
dpkg_root() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless "$@"; }

bundle="$root/usr/lib/vst3/BrindlewaveVThree.vst3"
dpkg_root --install "$deb" >/dev/null
for file in Contents/x86_64-linux/BrindlewaveVThree.so Contents/Resources/moduleinfo.json; do
  [ -f "$bundle/$file" ] || { echo "the package did not install $bundle/$file" >&2; exit 1; }
done
# The installed bundle is a working plug-in.
info="$("$host" info "$bundle")" || { echo "the installed bundle does not load" >&2; exit 1; }
grep -q '^class\[0\]\.name: BrindlewaveV0030$' <<<"$info" || { echo "the installed bundle has no effect class" >&2; exit 1; }

# The LV2 bundle beside it, when the build makes one: its files, and lilv finds and loads the plug-in
# there.
lv2_bundle="$root/usr/lib/lv2/BrindlewaveVThree.lv2"
if [ "$with_lv2" = 1 ]; then
  for file in manifest.ttl BrindlewaveVThree.ttl presets.ttl BrindlewaveVThree.so; do
    [ -f "$lv2_bundle/$file" ] || { echo "the package did not install $lv2_bundle/$file" >&2; exit 1; }
  done
  lv2_info="$(LV2_PATH="$root/usr/lib/lv2:/usr/lib/lv2" lv2info https://www.velgrave-audio.com/plugins/BrindlewaveVThree)" ||
    { echo "lilv does not find the installed LV2 plug-in" >&2; exit 1; }
  grep -q "Bundle: *file://$root/usr/lib/lv2/BrindlewaveVThree.lv2/" <<<"$lv2_info" ||
    { echo "lilv found the LV2 plug-in elsewhere than in the package's bundle" >&2; exit 1; }
fi

dpkg_root --purge "$package" >/dev/null
if [ -e "$bundle" ] || [ -n "$(ls -A "$root/usr/lib/vst3" "$root/usr/lib/lv2" 2>/dev/null)" ]; then
  echo "removing the package left files behind:" >&2
  find "$root/usr" >&2
  exit 1
fi
echo "$(basename "$deb"): installs $package into /usr/lib/vst3 (and /usr/lib/lv2) and removes it cleanly"
