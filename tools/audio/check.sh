#!/usr/bin/env bash
# Measures the generated audio the way a listener would judge it, since nobody here can listen:
# clip lengths, peaks and loudness; the module rendered with libopenmpt (play time, RMS per 10 s,
# peaks, quiet gaps, the loop join, each channel alone); and spectrograms to look at.
# Usage: check.sh [OUTPUT_DIR]   (default /tmp/zabblo-audio-check)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-/tmp/zabblo-audio-check}
mkdir -p "$out"
export PYTHONDONTWRITEBYTECODE=1

c++ -std=c++20 -O2 -Wall -Wextra "$here/render_module.cpp" -o "$out/render_module" \
    $(pkg-config --cflags --libs libopenmpt)

/usr/bin/python3 "$here/measure_clips.py" "$root"/resources/sounds/{bang,welcome,lose,won}.wav
"$out/render_module" "$root/resources/music/sound.mod" "$out/sound.wav"

for clip in bang welcome lose won; do
    sox "$root/resources/sounds/$clip.wav" -n spectrogram -z 90 -x 900 -y 360 -t "$clip" \
        -o "$out/$clip.png"
done
sox "$out/sound.wav" -n remix - spectrogram -z 90 -x 1800 -y 500 -t "sound.mod" -o "$out/sound.png"
sox "$out/sound.wav" -n remix - trim 53.3 13.4 spectrogram -z 90 -x 1400 -y 500 \
    -t "sound.mod, first chorus" -o "$out/sound-chorus.png"
echo "spectrograms and renders are in $out"
