#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer it may not use. The table is the one
# in the README; the build enforces the same through each library's include folder, this check
# also catches paths the compiler would resolve some other way ("../icon/x.h").
# Usage: scripts/check-layers.sh [SRC_DIR]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

declare -A may=(
  [base]="base"
  [gdi]="base gdi"
  [icon]="base gdi icon"
  [image]="base gdi image"
  [entities]="base gdi entities"
  [effects]="base gdi entities effects"
  [editor]="base gdi entities effects editor"
  [document]="base gdi icon image entities effects editor document"
  [wizard]="base gdi icon image effects wizard"
  [cli]="base gdi icon image entities effects editor document wizard cli"
  [app]="base gdi icon image entities effects editor document wizard cli app"
)
layers=" ${!may[*]} "

bad=0
while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  layer="${rel%%/*}"
  [ -n "${may[$layer]+set}" ] || { echo "$file: folder '$layer' is not in the layer table"; bad=1; continue; }
  allowed=" ${may[$layer]} "
  while IFS=: read -r line text; do
    [[ "$text" =~ \"([^\"]*)\" ]] || continue
    target="${BASH_REMATCH[1]}"
    # Reduce "../layer/x.h" and "layer/x.h" to the layer named.
    path="${target#./}"
    while [[ "$path" == ../* ]]; do path="${path#../}"; done
    first="${path%%/*}"
    [ "$first" != "$path" ] || continue            # a header beside the file
    [[ "$layers" == *" $first "* ]] || continue      # not one of ours
    if [[ "$allowed" != *" $first "* ]]; then
      echo "$file:$line: $layer may not include $target (may use:${allowed% })"
      bad=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ "$bad" -ne 0 ]; then
  echo "Layer check failed: an include points up the layer table."
  exit 1
fi
echo "Layer check passed."
