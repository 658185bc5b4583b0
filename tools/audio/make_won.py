"""Generates won.wav: the victory fanfare.

A brass ensemble in C major at 120 beats a minute: a triplet call on G, a rising C-major arpeggio,
then the cadence IV - ii - I6/4 - V7 - I, a held tonic chord that drops back and swells under a
timpani roll, and a final short tutti chord with a cymbal. Every part is played twice, slightly
detuned and out of time, so it sounds like a section rather than one oscillator; a hall reverb
puts it in a room and carries the tail to silence.
"""

import sys

import numpy as np

import audiolib as al
import percussion as perc
from brass import brass_note

RATE = 44100
SECONDS = 6.153
PEAK_DBFS = -1.5
BEAT = 0.5
T3 = 1.0 / 3.0

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_hz(name):
    """Equal-tempered frequency of a note such as "C5" or "F#3" (A4 = 440 Hz)."""
    semis = NOTE_INDEX[name[0]] + (1 if "#" in name else -1 if name[1] == "b" else 0)
    octave = int(name[-1])
    return 440.0 * 2.0 ** ((semis + 12 * (octave + 1) - 69) / 12.0)


# Scores: (start beat, length in beats, note).
TRUMPET_1 = [
    (0, T3, "G4"), (T3, T3, "G4"), (2 * T3, T3, "G4"),
    (1, 0.75, "C5"), (1.75, 0.25, "C5"), (2, 0.75, "E5"), (2.75, 0.25, "E5"), (3, 1, "G5"),
    (4, 0.75, "A5"), (4.75, 0.25, "G5"), (5, 0.5, "F5"), (5.5, 0.5, "D5"), (6, 1, "E5"),
    (7, T3, "G5"), (7 + T3, T3, "A5"), (7 + 2 * T3, T3, "B5"),
    (8, 2.75, "C6"), (11, 0.4, "C6"),
]
TRUMPET_2 = [
    (0, T3, "G4"), (T3, T3, "G4"), (2 * T3, T3, "G4"),
    (1, 0.75, "G4"), (1.75, 0.25, "G4"), (2, 0.75, "C5"), (2.75, 0.25, "C5"), (3, 1, "E5"),
    (4, 0.75, "F5"), (4.75, 0.25, "E5"), (5, 0.5, "D5"), (5.5, 0.5, "A4"), (6, 1, "C5"),
    (7, T3, "D5"), (7 + T3, T3, "F5"), (7 + 2 * T3, T3, "G5"),
    (8, 2.75, "E5"), (11, 0.4, "E5"),
]
HORN_CHORDS = [
    (1, 2, ("C4", "E4", "G4")), (3, 1, ("E4", "G4", "C5")),
    (4, 1, ("C4", "F4", "A4")), (5, 1, ("D4", "F4", "A4")),
    (6, 1, ("C4", "E4", "G4")), (7, 1, ("B3", "D4", "F4")),
    (8, 2.75, ("E4", "G4", "C5")), (11, 0.4, ("E4", "G4", "C5")),
]
TROMBONE = [
    (1, 1, "C3"), (2, 1, "G2"), (3, 1, "C3"), (4, 1, "F2"), (5, 1, "D3"),
    (6, 1, "G2"), (7, 1, "G2"), (8, 2.75, "C3"), (11, 0.4, "C3"),
]

# Timbre of each part: cutoff, attack, scoop, vibrato depth on long notes, level.
PARTS = {
    "trumpet": dict(cutoff_hz=3200.0, attack=0.018, scoop_cents=25.0, vibrato=14.0, level=1.0),
    "horn": dict(cutoff_hz=900.0, attack=0.045, scoop_cents=12.0, vibrato=0.0, level=0.4),
    "trombone": dict(cutoff_hz=1500.0, attack=0.03, scoop_cents=20.0, vibrato=0.0, level=0.75),
    "tuba": dict(cutoff_hz=450.0, attack=0.035, scoop_cents=10.0, vibrato=0.0, level=0.6),
}


def seconds_at(beat):
    return beat * BEAT


def add(bus, start_s, x):
    begin = al.frames_for(start_s, RATE)
    end = min(len(bus), begin + len(x))
    bus[begin:end] += x[:end - begin]


def play_part(bus, score, part, transpose=1.0, takes=((0.0, -5.0), (0.006, 6.0))):
    style = PARTS[part]
    for start, length, name in score:
        names = name if isinstance(name, tuple) else (name,)
        for each in names:
            freq = note_hz(each) * transpose
            # Short notes are tongued and detached; long ones are held nearly to the next.
            held = seconds_at(length) * (0.62 if length < 0.5 else 0.9)
            long_note = length >= 1.0
            for delay, cents in takes:
                note = brass_note(
                    freq, held, RATE, cutoff_hz=style["cutoff_hz"], attack=style["attack"],
                    release=0.09, scoop_cents=style["scoop_cents"],
                    vibrato_cents=style["vibrato"] if long_note else 0.0, vibrato_hz=5.2,
                    vibrato_delay=0.35, detune_cents=cents, phase=delay * 1000.0)
                # The opening call is played out, as a soloist would.
                accent = 1.4 if start < 1 else 1.0
                add(bus, seconds_at(start) + delay, accent * style["level"] * note / len(takes))


def swell(frames):
    """The held final chord starts strong, drops back and grows again into the last hit."""
    t = np.arange(frames) / RATE
    gain = np.ones(frames)
    start, low, end = seconds_at(8.15), seconds_at(8.6), seconds_at(10.75)
    drop = (t >= start) & (t < low)
    gain[drop] = 1.0 - 0.4 * (t[drop] - start) / (low - start)
    rise = (t >= low) & (t < end)
    gain[rise] = 0.6 + 0.45 * ((t[rise] - low) / (end - low)) ** 1.5
    return gain


def percussion_bus(frames, rng):
    bus = np.zeros(frames)
    # A snare roll grows into the first downbeat.
    stroke = 0.0
    while stroke < seconds_at(0.95):
        hit = perc.snare(RATE, rng, seconds=0.12, tone_hz=210.0, snappy=0.8)
        add(bus, stroke, 0.13 * (0.3 + 0.7 * stroke / seconds_at(1.0)) * hit)
        stroke += 0.042
    c2, g1 = note_hz("C2"), note_hz("G1")
    for beat, freq, strength in ((1, c2, 1.0), (3, c2, 0.7), (4, g1, 0.6), (6, g1, 0.8),
                                 (7, g1, 0.8), (8, c2, 1.0), (11, c2, 1.1)):
        add(bus, seconds_at(beat), 0.75 * perc.timpani(RATE, rng, freq, strength=strength))
    # The timpani roll under the swell.
    stroke = seconds_at(9.4)
    while stroke < seconds_at(10.85):
        grow = (stroke - seconds_at(9.4)) / seconds_at(1.45)
        add(bus, stroke, 0.75 * perc.timpani(RATE, rng, c2, seconds=0.5, strength=0.15 + 0.45 * grow))
        stroke += 0.055
    for beat, level, decay in ((1, 0.10, 0.4), (8, 0.16, 0.5), (11, 0.2, 0.3)):
        add(bus, seconds_at(beat), level * perc.cymbal(RATE, rng, seconds=1.4, decay=decay))
    return bus


def main(out_path):
    frames = al.frames_for(SECONDS, RATE)
    rng = np.random.default_rng(3)
    work = frames + RATE
    brass = np.zeros(work)
    play_part(brass, TRUMPET_1, "trumpet")
    play_part(brass, TRUMPET_2, "trumpet", takes=((0.004, 3.0), (0.011, -7.0)))
    play_part(brass, HORN_CHORDS, "horn")
    play_part(brass, TROMBONE, "trombone")
    play_part(brass, TROMBONE, "tuba", transpose=0.5)
    brass *= swell(work)
    dry = al.normalise_peak(brass, -3.0) + al.db_to_gain(-7.0) * percussion_bus(work, rng)
    dry = al.highpass(dry, 35.0, RATE)
    hall = al.sox_process(dry, RATE, ["reverb", "-w", "55", "45", "85", "100", "18"])
    mix = al.fit_length(dry + al.db_to_gain(-10.0) * al.fit_length(hall, work), frames)
    # Gentle bus compression lifts the quieter passages to sit level with the other clips.
    mix = al.normalise_peak(mix, -3.0)
    mix = al.sox_process(mix, RATE, ["compand", "0.005,0.15", "6:-40,-40,-24,-20,0,-10",
                                     "0", "-90", "0.005"])
    mix = al.fit_length(mix, frames)
    al.fade_in(mix, 0.002, RATE)
    al.fade_out(mix, 0.3, RATE)
    mix = al.normalise_peak(mix, PEAK_DBFS)
    al.write_wav_16(out_path, mix, RATE)


if __name__ == "__main__":
    main(sys.argv[1])
