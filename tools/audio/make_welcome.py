"""Generates welcome.wav: the greeting spoken when the play area is ready.

espeak-ng speaks the word with a low, unhurried male voice; sox trims the silence around it,
stretches it (without changing pitch) so that the word and a short room tail fill the clip
exactly, and gives it an announcer's colour: a warmer low end, a little presence, less hiss,
gentle compression and a short room.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

import audiolib as al

RATE = 44100
SECONDS = 0.826
PEAK_DBFS = -1.5
# The spoken word ends this long before the clip does; the room tail and fade fill the rest.
TAIL_SECONDS = 0.075
LEAD_IN_SECONDS = 0.008
VOICE = ["-v", "en-us+m3", "-s", "120", "-p", "30", "-a", "120"]


def speak(text, workdir):
    path = Path(workdir) / "spoken.wav"
    subprocess.run(["espeak-ng", *VOICE, "-w", str(path), text], check=True)
    return path


def main(out_path):
    frames = al.frames_for(SECONDS, RATE)
    with tempfile.TemporaryDirectory() as workdir:
        spoken = speak("Welcome!", workdir)
        # Trim leading and trailing silence so the word starts at once.
        word = al.sox_read(spoken, RATE, ["silence", "1", "0.002", "-55d", "reverse",
                                          "silence", "1", "0.002", "-55d", "reverse"])
    target = frames - al.frames_for(TAIL_SECONDS + LEAD_IN_SECONDS, RATE)
    stretch = len(word) / target
    word = al.sox_process(word, RATE, ["tempo", "-s", f"{stretch:.6f}"])
    word = al.fit_length(word, target)
    al.fade_in(word, 0.004, RATE)
    al.fade_out(word, 0.012, RATE)

    # Colour: warmth around 160 Hz, presence near 2.5 kHz, and less of the synthetic hiss
    # above 6 kHz.
    voice = al.highpass(word, 80.0, RATE)
    voice = al.peaking_eq(voice, 160.0, 4.0, 0.8, RATE)
    voice = al.peaking_eq(voice, 2500.0, 2.5, 1.0, RATE)
    voice = al.peaking_eq(voice, 7500.0, -6.0, 0.7, RATE)
    voice = al.normalise_peak(voice, -3.0)
    voice = al.sox_process(voice, RATE, ["compand", "0.003,0.08", "6:-30,-22,-10,-8,0,-4",
                                         "0", "-90", "0.002"])
    voice = np.concatenate([np.zeros(al.frames_for(LEAD_IN_SECONDS, RATE)), voice])
    voice = al.fit_length(voice, frames)

    room = al.sox_process(voice, RATE, ["reverb", "-w", "45", "55", "40", "100", "12"])
    room = al.fit_length(room, frames)
    mix = voice + al.db_to_gain(-14.0) * room
    al.fade_out(mix, 0.05, RATE)
    mix = al.normalise_peak(mix, PEAK_DBFS)
    al.write_wav_16(out_path, mix, RATE)


if __name__ == "__main__":
    main(sys.argv[1])
