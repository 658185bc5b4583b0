#!/bin/sh
# Regenerates every shipped picture (sprites, font, skin, dialog background, icons)
# from the generators in this folder. Same bytes on every run.
#
# Needs Debian's python3-numpy, python3-pil and python3-cairo, and the fonts
# fonts-dejavu-core and fonts-league-spartan.
#
# Usage: tools/art/generate.sh [--preview FOLDER]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
            /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf; do
    if [ ! -f "$font" ]; then
        echo "missing font $font (apt-get install fonts-dejavu-core fonts-league-spartan)" >&2
        exit 1
    fi
done
PYTHONDONTWRITEBYTECODE=1 PYTHONHASHSEED=0 exec /usr/bin/python3 "$here/generate.py" "$root" "$@"
