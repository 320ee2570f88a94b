#!/usr/bin/env bash
# cmake/wine-run.sh and the prefix's 32-bit part, with stand-in Wine programs
# that behave as Debian's do: a prefix made by 64-bit Wine alone holds an
# empty drive_c/windows/syswow64, and once 32-bit Wine is installed, `wine`
# cannot start a program in such a prefix ("could not load kernel32.dll").
# The order a new user meets: the demo (64-bit Wine only), then the tests
# (which install 32-bit Wine), then the demo again in the same prefix.
set -uo pipefail
script="$1/cmake/wine-run.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

stubs="$work/bin"
mkdir -p "$stubs"
# wine: wineboot makes a prefix (with its 32-bit part only when 32-bit Wine
# is installed); any other program runs only where that part is present.
cat >"$stubs/wine" <<'STUB'
#!/usr/bin/env bash
if [ "$1" = wineboot ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/drive_c/windows/syswow64"
  touch "$WINEPREFIX/system.reg"
  if [ -x "$STUB_LOADER32" ]; then touch "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll"; fi
  exit 0
fi
if [ -x "$STUB_LOADER32" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  echo "wine: could not load kernel32.dll, status c0000135" >&2
  exit 1
fi
echo "ran $*"
STUB
printf '#!/usr/bin/env bash\nexit 0\n' >"$stubs/wineserver"
# The 32-bit loader, once "installed": it runs.
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/loader32"
chmod +x "$stubs/wine" "$stubs/wineserver" "$work/loader32"

# Runs wine-run.sh as the demo does (the project's prefix), with or without
# 32-bit Wine installed; prints what it printed.
run() { # installed32 prefix [WINEPREFIX=...]
  local loader="$work/not-installed"
  [ "$1" = yes ] && loader="$work/loader32"
  env PATH="$stubs:$PATH" STUB_LOADER32="$loader" KELVORAN_WINE_LOADER32="$loader" \
    KELVORAN_WINE_LOADER64="$work/not-installed" "${@:3}" KELVORAN_WINEPREFIX="$2" \
    bash "$script" program.exe 2>&1
}
expect() { # what condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

prefix="$work/wine-prefix"
out="$(run no "$prefix")"
expect "the first demo runs with 64-bit Wine alone" '[[ "$out" == *"ran program.exe"* ]]'
expect "its prefix has no 32-bit part" '[ ! -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ]'
# The tests install 32-bit Wine (their own prefixes are elsewhere).
out="$(run yes "$prefix")"
expect "the second demo runs once 32-bit Wine is installed" '[[ "$out" == *"ran program.exe"* ]]'
expect "the prefix was made anew with its 32-bit part" '[ -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ]'
touch "$prefix/kept"
out="$(run yes "$prefix")"
expect "a prefix with its 32-bit part is used as it is" '[ -f "$prefix/kept" ] && [[ "$out" == *"ran program.exe"* ]]'

# A prefix the user names in WINEPREFIX is only reported, never removed.
users="$work/users-prefix"
mkdir -p "$users/drive_c/windows/syswow64"
touch "$users/system.reg" "$users/kept"
out="$(env -u KELVORAN_WINEPREFIX PATH="$stubs:$PATH" STUB_LOADER32="$work/loader32" KELVORAN_WINE_LOADER32="$work/loader32" \
  WINEPREFIX="$users" bash "$script" program.exe 2>&1)"
expect "the user's prefix is kept" '[ -f "$users/kept" ]'
expect "and its missing 32-bit part reported" '[[ "$out" == *"has no 32-bit part"* ]]'

exit $((failures > 0))
