#!/usr/bin/env bash
# The release: builds both Windows plug-ins in Release and writes
#   dist/Kelvoran-<version>-windows.zip   what goes into the host's folder, at its root:
#                                         P64IKelvoran.dll, PIKelvoran.dll, Kelvoran-readme.htm,
#                                         plus LICENSE and the notices of the run-time
#                                         libraries linked into the DLLs
#   dist/SHA256SUMS                       the zip's checksum
# The same commit gives the same zip, byte for byte: the DLLs carry no build
# path or time (cmake/Reproducible.cmake), and the zip's entries stand in a
# fixed order with one fixed time, SOURCE_DATE_EPOCH or else the commit's.
#
#   bash scripts/release.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$KELVORAN_ROOT"

kelvoran_install_packages
jobs="$(nproc)"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || true)"
  [ -n "$SOURCE_DATE_EPOCH" ] || { echo "release: no SOURCE_DATE_EPOCH and no commit to take the time from" >&2; exit 2; }
fi
export SOURCE_DATE_EPOCH

echo "== building the plug-ins (Release)"
# Built without SOURCE_DATE_EPOCH: the DLLs must come out the same whatever
# the environment, by the build's own flags (Debian's linker would stamp that
# time into the PE header and hide a missing --no-insert-timestamp).
for bits in 64 32; do
  env -u SOURCE_DATE_EPOCH cmake --preset "release-win$bits" >/dev/null
  env -u SOURCE_DATE_EPOCH cmake --build --preset "release-win$bits" -j "$jobs"
done

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release-win64/CMakeCache.txt)"
[ -n "$version" ] || { echo "release: the project's version is not in build/release-win64/CMakeCache.txt" >&2; exit 1; }
zip_name="Kelvoran-$version-windows.zip"

stage="build/release-stage"
rm -rf "$stage" dist
mkdir -p "$stage" dist
cp build/release-win64/entry/P64IKelvoran.dll build/release-win32/entry/PIKelvoran.dll \
   build/release-win64/Kelvoran-readme.htm LICENSE "$stage/"
# The MinGW-w64 run-time and winpthread (mingw-w64's own notices), libgcc and
# libstdc++ (GCC's, with its run-time library exception), as the toolchain's
# packages state them.
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/NOTICE-mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/NOTICE-gcc-runtime.txt"

entries=(P64IKelvoran.dll PIKelvoran.dll Kelvoran-readme.htm LICENSE NOTICE-gcc-runtime.txt NOTICE-mingw-w64-runtime.txt)
chmod 0644 "${entries[@]/#/$stage/}"
touch -d "@$SOURCE_DATE_EPOCH" "${entries[@]/#/$stage/}"
# zip -X leaves out the extra fields that hold owners and access times; zip
# stores local times, so the time zone is fixed.
(cd "$stage" && TZ=UTC zip -X -D -q "$KELVORAN_ROOT/dist/$zip_name" "${entries[@]}")
(cd dist && sha256sum "$zip_name" >SHA256SUMS)

echo "== dist/$zip_name"
unzip -l "dist/$zip_name"
cat dist/SHA256SUMS
