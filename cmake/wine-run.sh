#!/usr/bin/env bash
# Runs a Windows program under Wine with a quiet, project-local prefix.
# The prefix is created on first use (wineboot), never by hand.
set -euo pipefail
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# The project's own prefix may be remade at will; one the user names in
# WINEPREFIX is never removed.
own=0
if [ -n "${KELVORAN_WINEPREFIX:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  own=1
fi
export WINEPREFIX="${KELVORAN_WINEPREFIX:-${WINEPREFIX:-$HOME/.kelvoran-wine}}"

# The loader. Debian's wine script runs the 32-bit loader (wine32,
# /usr/lib/wine/wine) whenever it is installed, for 64-bit programs too; on a
# machine whose kernel runs no 32-bit programs that loader cannot start at
# all, and the 64-bit loader is run itself, as the script does when wine32
# is missing.
# (KELVORAN_WINE_LOADER32 and KELVORAN_WINE_LOADER64 name other loaders, for
# the script's own test.)
loader32="${KELVORAN_WINE_LOADER32:-/usr/lib/wine/wine}"
loader64="${KELVORAN_WINE_LOADER64:-/usr/lib/wine/wine64}"
wine=(wine)
wine32=0
if [ -x "$loader32" ]; then
  if "$loader32" --version >/dev/null 2>&1; then
    wine32=1
  elif [ -x "$loader64" ]; then
    export WINELOADER="$loader64"
    wine=("$loader64")
  fi
fi

# A prefix made while only 64-bit Wine was installed has no 32-bit part, and
# 32-bit programs (and, once 32-bit Wine is installed, Debian's wine itself)
# cannot start in it ("could not load kernel32.dll"), so once 32-bit Wine is
# there and runs, such a prefix is made anew. The part is told by its
# content: 64-bit Wine leaves an empty syswow64 folder.
prepare_prefix() {
  if [ -f "$WINEPREFIX/system.reg" ]; then
    if [ "$wine32" = 0 ] || [ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
      return 0
    fi
    if [ "$own" != 1 ]; then
      echo "wine-run.sh: $WINEPREFIX has no 32-bit part (drive_c/windows/syswow64/kernel32.dll); 32-bit programs will not start in it" >&2
      return 0
    fi
    echo "wine-run.sh: $WINEPREFIX was made before 32-bit Wine was installed; making it anew" >&2
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
  mkdir -p "$WINEPREFIX"
  "${wine[@]}" wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
}

# One creation at a time: test programs of both Windows builds may start at once.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
prepare_prefix
flock -u 9
exec 9>&-

# Wine's own Tahoma (Debian package fonts-wine) is not found from its data
# folder; in the prefix's font folder it is, so dialogs draw in their face.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for f in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
  if [ -f "$f" ] && [ -d "$fonts" ] && [ ! -f "$fonts/$(basename "$f")" ]; then
    cp "$f" "$fonts/"
  fi
done

# Now and then, on a loaded machine (both Windows suites side by side), Wine
# fails to start a program at all: its loader hands the command line to
# start.exe, which prints the line below and ends with code 1. Nothing of the
# program ran, so it is started once more; any other failure stands.
not_started='Application could not be started, or no application associated with the specified file.'
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
  set +e
  "${wine[@]}" "$@" | tee "$output"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] || ! head -n 1 "$output" | grep -qF "$not_started"; then
    break
  fi
  echo "wine-run.sh: Wine did not start $1; starting it once more" >&2
done
exit "$status"
