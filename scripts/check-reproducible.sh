#!/usr/bin/env bash
# The release twice, from two folders at two different times: here (the
# release itself, scripts/release.sh) and from a copy of the sources in a
# scratch folder elsewhere; the two plug-in DLLs and the zip must be the
# same byte for byte (no build path or time in the binaries, a fixed order
# and time in the zip).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$KELVORAN_ROOT"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
fi
export SOURCE_DATE_EPOCH
scratch="$(mktemp -d /tmp/kelvoran-reproducible.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

echo "== reproducible: the release in $KELVORAN_ROOT"
bash scripts/release.sh >/dev/null

# The files of the work tree that git tracks or would (uncommitted edits count).
copy="$scratch/elsewhere/kelvoran-sources"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard --deduplicate |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  xargs -0 cp --parents -t "$copy"
echo "== reproducible: the release again in $copy"
bash "$copy/scripts/release.sh" >/dev/null

status=0
for file in build/release-win64/entry/P64IKelvoran.dll build/release-win32/entry/PIKelvoran.dll dist/*.zip; do
  if cmp -s "$file" "$copy/$file"; then
    echo "== reproducible: $(basename "$file") identical ($(sha256sum <"$file" | cut -c1-16)...)"
  else
    echo "== reproducible: $(basename "$file") DIFFERS between the two builds"
    cmp -l "$file" "$copy/$file" | head -5 || true
    status=1
  fi
done
exit $status
