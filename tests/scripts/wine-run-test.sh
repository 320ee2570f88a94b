#!/usr/bin/env bash
# cmake/wine-run.sh, with stand-in Wine programs that behave as Debian's do.
# The prefix's 32-bit part: a prefix made by 64-bit Wine alone holds an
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
# The program fails to start its first STUB_UNSTARTED times, as start.exe
# reports it; STUB_EXIT is its own exit code once it runs.
starts="$WINEPREFIX.starts"
count=$(( $(cat "$starts" 2>/dev/null || echo 0) + 1 ))
echo "$count" >"$starts"
if [ "$count" -le "${STUB_UNSTARTED:-0}" ]; then
  echo "Application could not be started, or no application associated with the specified file."
  echo "ShellExecuteEx failed: Internal error."
  exit 1
fi
echo "ran $*"
exit "${STUB_EXIT:-0}"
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

# A program Wine could not start is started once more; a program that ran and
# failed is not, and neither is one that cannot be started twice running.
starts() { cat "$1.starts"; }
retried="$work/retried-prefix"
out="$(run yes "$retried" STUB_UNSTARTED=1)"; status=$?
expect "a program Wine did not start is started once more and its run counts" \
  '[ $status -eq 0 ] && [[ "$out" == *"ran program.exe"* ]] && [ "$(starts "$retried")" = 2 ]'
failing="$work/failing-prefix"
out="$(run yes "$failing" STUB_EXIT=3)"; status=$?
expect "a program that ran and failed is run once, its code kept" \
  '[ $status -eq 3 ] && [ "$(starts "$failing")" = 1 ]'
unstartable="$work/unstartable-prefix"
out="$(run yes "$unstartable" STUB_UNSTARTED=5)"; status=$?
expect "a program Wine never starts is tried twice and fails" \
  '[ $status -eq 1 ] && [ "$(starts "$unstartable")" = 2 ] && [[ "$out" == *"could not be started"* ]]'

exit $((failures > 0))
