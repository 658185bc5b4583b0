#!/usr/bin/env bash
# Regenerates the game's sound clips and background music from the generators in this folder:
#   resources/sounds/{bang,welcome,lose,won}.wav and resources/music/sound.mod
# Everything is synthesised here; the same tools give the same bytes on every run.
# Needs: python3-numpy python3-scipy espeak-ng sox (Debian packages).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
python=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1

for tool in espeak-ng sox; do
    command -v "$tool" >/dev/null || { echo "generate.sh: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done
"$python" -c 'import numpy, scipy' 2>/dev/null ||
    { echo "generate.sh: needs python3-numpy and python3-scipy" >&2; exit 1; }

mkdir -p "$root/resources/sounds" "$root/resources/music"
for clip in bang welcome lose won; do
    "$python" "$here/make_$clip.py" "$root/resources/sounds/$clip.wav"
    echo "resources/sounds/$clip.wav"
done
"$python" "$here/make_module.py" "$root/resources/music/sound.mod"
