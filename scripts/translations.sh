#!/usr/bin/env bash
# The catalogues of the user's language (translations/glyphsmith_<language>.ts).
#   update  extracts every text of the sources into them: new texts arrive unfinished, texts no
#           longer in the sources leave.
#   check   fails naming each text of the sources that a catalogue has no finished translation
#           for, and each Chinese text in the sources that is not marked for the catalogue.
# Usage: scripts/translations.sh update|check [SOURCE_DIR]   (LUPDATE names lupdate, if not on PATH)
set -euo pipefail
root="${2:-$(cd "$(dirname "$0")/.." && pwd)}"
lupdate="${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}"
# GS_TEXT("gs", "...") marks a text kept in a constant, as QT_TRANSLATE_NOOP does. Without line
# numbers in the catalogues, editing a source file leaves them alone.
extract() {  # extract TS_FILE
  "$lupdate" -silent -tr-function-alias QT_TRANSLATE_NOOP+=GS_TEXT -locations none -no-obsolete \
    -I "$root/src" "$root/src" -ts "$1"
}

case "${1:-}" in
  update)
    for ts in "$root"/translations/*.ts; do extract "$ts"; done
    ;;
  check)
    tmp="$(mktemp -d)"
    trap 'rm -rf "$tmp"' EXIT
    bad=0
    for ts in "$root"/translations/*.ts; do
      cp "$ts" "$tmp/catalogue.ts"
      extract "$tmp/catalogue.ts" >/dev/null
      /usr/bin/python3 - "$tmp/catalogue.ts" "$(basename "$ts")" <<'PY' || bad=1
import sys, xml.etree.ElementTree as ET
path, name = sys.argv[1], sys.argv[2]
missing = []
for context in ET.parse(path).getroot().iter("context"):
    for message in context.iter("message"):
        translation = message.find("translation")
        kind = translation.get("type", "") if translation is not None else "unfinished"
        if kind in ("vanished", "obsolete"):
            continue
        if kind == "unfinished" or not "".join(translation.itertext()).strip():
            missing.append((context.findtext("name"), message.findtext("source")))
for context, source in missing:
    print(f"{name}: no translation for [{context}] {source!r}")
sys.exit(1 if missing else 0)
PY
    done
    # Chinese texts are the program's own words: each must be in the catalogues' extraction.
    lupdate_sources="$(cat "$tmp/catalogue.ts")"
    while IFS= read -r hit; do
      text="${hit#*\"}"; text="${text%%\"*}"
      if [[ "$lupdate_sources" != *"$text"* ]]; then
        echo "not marked for the catalogue: $hit"
        bad=1
      fi
    done < <(grep -rnP '"[^"]*[\x{4e00}-\x{9fff}][^"]*"' "$root/src" || true)
    [ "$bad" -eq 0 ] && echo "Every text has its translation."
    exit "$bad"
    ;;
  *)
    echo "usage: $0 update|check [SOURCE_DIR]" >&2
    exit 2
    ;;
esac
