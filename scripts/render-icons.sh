#!/usr/bin/env bash
# Renders the menu icons in packaging/icons/ from their drawings, to be committed: 16 and 32
# pixels from the drawings made for those sizes, the larger ones from the scalable icon.
# Needs librsvg2-bin. Run it after changing an icon's drawing.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 32; do
  rsvg-convert -w "$size" -h "$size" -o "goibako-thin-$size.png" "goibako-thin-$size.svg"
done
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" -o "goibako-thin-$size.png" goibako-thin.svg
done
