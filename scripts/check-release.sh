#!/usr/bin/env bash
# The release zip installed as a user installs it: unpacked into a folder
# holding the reference host of one bitness (and FreeImage), the host must
# find and run the plug-in of its own bitness by name alone, pass over the
# other one, a copy under a name the host does not take, and a library with
# the host's prefix that is no plug-in (with its line), and find the read-me
# beside itself. Run after scripts/release.sh and the win64 and win32 builds.
#   bash scripts/check-release.sh [win64|win32 ...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$KELVORAN_ROOT"

zip_file="$(ls dist/Kelvoran-*-windows.zip)"
scratch="$(mktemp -d /tmp/kelvoran-release.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(win64 win32)

fail() { echo "== release: $*" >&2; exit 1; }

for preset in "${presets[@]}"; do
  case "$preset" in
    win64) own=P64IKelvoran.dll other=PIKelvoran.dll prefix=P64I freeimage=FreeImage64.dll ;;
    win32) own=PIKelvoran.dll other=P64IKelvoran.dll prefix=PI freeimage=FreeImage.dll ;;
    *) fail "unknown preset $preset" ;;
  esac
  folder="$scratch/$preset/Host Program"
  mkdir -p "$folder"
  unzip -q "$zip_file" -d "$folder"
  cp "build/$preset/tools/host/kelvoran-host.exe" "$folder/"
  bridge="$(ls "build/$preset"/tests/wine/freeimage-bridge/*.dll.so 2>/dev/null | head -n 1 || true)"
  [ -n "$bridge" ] && cp "$bridge" "$folder/$freeimage"
  cp "$folder/$own" "$folder/kelvoran.dll"                  # a name the host does not take
  printf 'not a library' >"$folder/${prefix}NotAPlugin.dll" # the host's prefix, but no DLL

  out="$(cd "$folder" && KELVORAN_WINEPREFIX="$KELVORAN_ROOT/build/wine-prefix-$preset" \
    xvfb-run -a bash "$KELVORAN_ROOT/cmake/wine-run.sh" kelvoran-host.exe --print-plugins --start --print-log \
    2>"$scratch/$preset-err.txt" | tr -d '\r')" || { cat "$scratch/$preset-err.txt" >&2; fail "$preset: the host failed"; }
  err="$(tr -d '\r' <"$scratch/$preset-err.txt")"
  echo "== release: the $preset host in a folder unpacked from $(basename "$zip_file") says:"
  sed 's/^/   /' <<<"$out"
  sed 's/^/   (stderr) /' <<<"$err"
  grep -qx "plug-in $own: Kelvoran 2.0" <<<"$out" || fail "$preset: $own was not registered as \"Kelvoran 2.0\""
  grep -qx "using $own" <<<"$out" || fail "$preset: the host did not run $own"
  grep -qx "Please open an image." <<<"$out" || fail "$preset: the plug-in's Start did not answer in the log"
  ! grep -q "$other\|kelvoran.dll" <<<"$out" || fail "$preset: the host took a file it must pass over"
  grep -q "skipped ${prefix}NotAPlugin.dll: cannot load" <<<"$err" || fail "$preset: no line for the file that is no plug-in"
  [ -f "$folder/Kelvoran-readme.htm" ] || fail "$preset: no read-me beside the host"
done
echo "== release: installed and run from the zip: ${presets[*]}"
