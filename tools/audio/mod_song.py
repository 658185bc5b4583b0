"""The background tune, written as 27 four-bar patterns.

A driving 144 bpm piece: an intro on a mallet riff, verses in A minor, a pre-chorus that
builds on a snare roll, a chorus in C major, a breakdown, the second verse with chip
arpeggios, the last choruses lifted a tone to D major, a solo, and a turnaround on E that
leads straight back into the intro when the song loops.

Channels: 1 melody (left), 2 bass (right), 3 chords (right), 4 drums (left).
Each bar is 16 rows (sixteenth notes); a pattern is four bars.
"""

import modfile
from mod_instruments import note_index
from modfile import ARPEGGIO, EXTENDED, SET_SPEED, SET_VOLUME, VIBRATO

MELODY, BASS, CHORDS, DRUMS = range(4)
BAR = 16
SPEED, TEMPO = 6, 144

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """"C#5" -> 73; middle C is C4 = 60."""
    semis = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    return semis + 12 * (int(rest) + 1)


def parse_chord(symbol):
    """"F#m" -> (pitch class 6, minor True)."""
    root = NOTE_INDEX[symbol[0]]
    rest = symbol[1:]
    if rest.startswith("#"):
        root, rest = root + 1, rest[1:]
    elif rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    return root % 12, rest.startswith("m")


def place(pitch_class, low):
    """The MIDI note of that pitch class in [low, low + 12)."""
    return low + (pitch_class - low) % 12


class PatternWriter:
    """Fills one pattern; notes are given in concert pitch and transposed on the way in."""

    def __init__(self, instruments, transpose=0):
        self.inst = instruments
        self.transpose = transpose
        self.pattern = modfile.Pattern()

    def put(self, row, channel, instrument=None, midi_note=None, effect=0, param=0):
        cell = self.pattern.cell(row, channel)
        if instrument is not None:
            inst = self.inst[instrument]
            cell.sample = inst.number
            cell.note = inst.drum_note if inst.drum_note is not None else inst.note_for(midi_note)
        if effect or param:
            cell.effect, cell.param = effect, param

    def melody(self, instrument, bars, vibrato=0x44, volume=None):
        """Bars like "A4/3 C5/3 E5/2 r/8": note/length in rows, r for a rest."""
        row = 0
        for bar in bars:
            bar_start = row
            for token in bar.split():
                name, length = token.split("/")
                length = int(length)
                if name == "r":
                    self.put(row, MELODY, effect=SET_VOLUME, param=0)
                else:
                    note = midi(name) + self.transpose
                    if volume is None:
                        self.put(row, MELODY, instrument, note)
                    else:
                        self.put(row, MELODY, instrument, note, SET_VOLUME, volume)
                    # Long notes sing: vibrato from the third row on.
                    if vibrato and length >= 6:
                        for r in range(row + 2, row + length):
                            self.put(r, MELODY, effect=VIBRATO, param=vibrato)
                row += length
            if row - bar_start != BAR:
                raise ValueError(f"bar does not add up to {BAR} rows: {bar}")

    def broken_chords(self, instrument, chords, order, step, low=64, volume=None):
        """A riff over the chord tones: `order` indexes the chord's notes from `low` up."""
        for bar, symbol in enumerate(chords):
            root, minor = parse_chord(symbol)
            pcs = [root, (root + (3 if minor else 4)) % 12, (root + 7) % 12]
            tones = sorted(place(pc + self.transpose, low) for pc in pcs)
            tones.append(tones[0] + 12)
            for i, pick in enumerate(order):
                row = bar * BAR + i * step
                if pick is None:
                    continue
                if volume is None:
                    self.put(row, MELODY, instrument, tones[pick])
                else:
                    self.put(row, MELODY, instrument, tones[pick], SET_VOLUME, volume[i % len(volume)])

    BASS_STYLES = {
        # (row in the bar, semitones above the root)
        "drive": [(0, 0), (2, 0), (4, 12), (6, 0), (8, 0), (10, 0), (12, 12), (14, 7)],
        "octaves": [(0, 0), (2, 12), (4, 0), (6, 12), (8, 0), (10, 12), (12, 0), (14, 12)],
        "sync": [(0, 0), (3, 0), (6, 12), (8, 0), (10, 0), (11, 12), (14, 7)],
        "walk": [(0, 0), (4, 7), (8, 12), (12, 7)],
        "long": [(0, 0), (12, 7)],
    }

    def bass(self, chords, style, low=28, volume=30):
        for bar, symbol in enumerate(chords):
            root = place(parse_chord(symbol)[0] + self.transpose, low)
            for row, step in self.BASS_STYLES[style]:
                # Off-beat notes are a little softer than the ones on the beat.
                level = volume if row % 4 == 0 else round(volume * 0.8)
                self.put(bar * BAR + row, BASS, "bass", root + step, SET_VOLUME, level)

    CHORD_RHYTHMS = {
        "pad": [0],
        "pushes": [0, 6, 10],
        "stabs": [2, 6, 10, 14],
    }

    def chords(self, chords, style, low=43):
        for bar, symbol in enumerate(chords):
            pc, minor = parse_chord(symbol)
            inst = "minor" if minor else "major"
            if style == "arp":
                # The chip plays the triad as a fast arpeggio, re-struck on every beat.
                root = place(pc + self.transpose, 60)
                param = 0x37 if minor else 0x47
                for row in range(BAR):
                    if row % 4 == 0:
                        self.put(bar * BAR + row, CHORDS, "chip", root, ARPEGGIO, param)
                    else:
                        self.put(bar * BAR + row, CHORDS, effect=ARPEGGIO, param=param)
                continue
            root = place(pc + self.transpose, low)
            for row in self.CHORD_RHYTHMS[style]:
                if style == "stabs":
                    # Short off-beat chords: cut after four of the row's six ticks.
                    self.put(bar * BAR + row, CHORDS, inst, root, EXTENDED, 0xC4)
                else:
                    self.put(bar * BAR + row, CHORDS, inst, root)

    DRUM_HITS = {"K": "kick", "C": "crash", "S": "snare", "s": "snare", "h": "hat", "H": "hat",
                 "o": "open", "T": "tom", "t": "tom", "L": "tom"}
    TOM_NOTES = {"T": "G-3", "t": "D-3", "L": "A-2"}
    HIT_VOLUMES = {"s": 26, "H": 40}

    def drums(self, bars, ramps=None):
        """Bars of 16 characters; ramps maps a bar index to (from, to) volumes for a build."""
        ramps = ramps or {}
        for bar, text in enumerate(bars):
            if len(text) != BAR:
                raise ValueError(f"drum bar is not {BAR} rows: {text}")
            for row, hit in enumerate(text):
                if hit == ".":
                    continue
                at = bar * BAR + row
                self.put(at, DRUMS, self.DRUM_HITS[hit], 0)
                if hit in self.TOM_NOTES:
                    self.pattern.cell(at, DRUMS).note = note_index(self.TOM_NOTES[hit])
                if bar in ramps:
                    lo, hi = ramps[bar]
                    self.put(at, DRUMS, effect=SET_VOLUME, param=round(lo + (hi - lo) * row / (BAR - 1)))
                elif hit in self.HIT_VOLUMES:
                    self.put(at, DRUMS, effect=SET_VOLUME, param=self.HIT_VOLUMES[hit])


# Drum bars.
GROOVE = "K.h.S.h.K.h.S.h."
GROOVE_PUSH = "K.h.S.h.K.hKS.hH"
# A crash rings until the next drum on its channel, so the bars that open with one leave room.
CRASH_IN = "C...S.h.K.h.S.h."
CHORUS = "K.o.S.h.K.oKS.o."
CHORUS_IN = "C...S.h.K.oKS.o."
FILL_SNARE = "K.h.S.h.K.S.SSSS"
FILL_TOMS = "K.h.S.h.S.TTttLL"
HALF = "K.h.h.h.S.h.h.h."
HALF_IN = "C.......S.h.h.h."
HALF_PUSH = "K.h.h.h.S.h.hKh."
EIGHTHS = "S.S.S.S.S.S.S.S."
ROLL = "SSSSSSSSSSSSSSSS"
BIG_FILL = "SsSsSSSSTTTTLLLL"

# Harmony, four bars a pattern.
VERSE_A = ["Am", "F", "C", "G"]
VERSE_B = ["Am", "F", "Dm", "E"]
PRE_A = ["F", "G", "Em", "Am"]
PRE_B = ["Dm", "Em", "F", "G"]
PRE_B_LIFT = ["Dm", "Em", "F", "A"]
CHORUS_A = ["C", "G", "Am", "F"]
CHORUS_END = ["F", "G", "C", "C"]
SOLO = ["D", "A", "Bm", "G"]
TURN = ["F", "G", "E", "E"]

# Melodies (note/rows).
V1 = ["A4/3 C5/3 E5/2 D5/4 C5/4", "A4/3 C5/3 F5/2 E5/4 C5/4",
      "G4/3 C5/3 E5/2 G5/4 E5/2 D5/2", "D5/6 B4/2 G4/6 r/2"]
V2 = ["A4/3 C5/3 E5/2 A5/4 G5/4", "F5/3 E5/3 C5/2 A4/4 C5/4",
      "D5/3 F5/3 A5/2 G5/2 F5/2 E5/2 D5/2", "E5/8 G#4/4 B4/4"]
V3 = ["A4/3 C5/3 E5/2 D5/4 C5/4", "A4/3 C5/3 F5/2 E5/4 C5/2 D5/2",
      "E5/3 G5/3 C5/2 G5/4 A5/2 G5/2", "B4/6 D5/2 G5/6 r/2"]
V4 = ["A4/3 C5/3 E5/2 A5/4 B5/4", "A5/3 G5/3 F5/2 E5/4 C5/4",
      "D5/3 F5/3 A5/2 G5/2 F5/2 E5/2 F5/2", "E5/12 r/4"]
V1B = ["A4/3 C5/3 E5/2 D5/2 E5/2 C5/4", "A4/3 C5/3 F5/2 E5/2 F5/2 C5/4",
       "G4/3 C5/3 E5/2 G5/4 A5/2 G5/2", "D5/6 E5/2 D5/4 B4/4"]
V2B = ["A4/3 C5/3 E5/2 A5/4 G5/2 E5/2", "F5/3 E5/3 C5/2 A4/4 C5/4",
       "D5/3 F5/3 A5/2 G5/2 F5/2 E5/2 D5/2", "E5/8 G#4/4 B4/4"]
V3B = ["A4/3 C5/3 E5/2 D5/2 E5/2 C5/4", "A4/3 C5/3 F5/2 E5/4 C5/2 D5/2",
       "E5/3 G5/3 C5/2 G5/4 A5/2 G5/2", "B4/6 D5/2 G5/8"]
V4B = ["A4/3 C5/3 E5/2 A5/4 B5/4", "A5/3 G5/3 F5/2 E5/4 C5/4",
       "D5/3 F5/3 A5/2 G5/2 F5/2 E5/2 F5/2", "E5/8 D5/2 E5/2 G#5/4"]
PRE1 = ["F5/2 F5/2 F5/2 E5/2 F5/4 A5/4", "G5/2 G5/2 G5/2 F5/2 G5/4 B5/4",
        "B5/4 G5/4 E5/4 G5/4", "A5/10 E5/2 G5/2 A5/2"]
PRE2 = ["D5/2 F5/2 A5/4 D5/2 F5/2 A5/4", "E5/2 G5/2 B5/4 E5/2 G5/2 B5/4",
        "A5/4 F5/4 C5/4 F5/4", "G5/4 A5/4 B5/8"]
PRE2_LIFT = ["D5/2 F5/2 A5/4 D5/2 F5/2 A5/4", "E5/2 G5/2 B5/4 E5/2 G5/2 B5/4",
             "A5/4 F5/4 C5/4 F5/4", "C#5/4 E5/4 A5/8"]
CH1 = ["G5/2 G5/2 E5/2 G5/4 A5/2 G5/4", "D5/2 D5/2 B4/2 D5/4 E5/2 D5/4",
       "C5/2 C5/2 A4/2 C5/4 D5/2 E5/2 G5/2", "A5/6 G5/2 F5/4 E5/4"]
CH2 = ["G5/2 G5/2 E5/2 G5/4 A5/2 G5/4", "D5/2 D5/2 B4/2 D5/4 E5/2 D5/4",
       "C5/2 E5/2 A5/4 G5/2 E5/2 C5/4", "D5/8 E5/4 G5/4"]
CH3 = ["G5/2 G5/2 E5/2 G5/4 A5/2 G5/4", "D5/2 D5/2 B4/2 D5/4 E5/2 D5/4",
       "C5/2 C5/2 A4/2 C5/4 D5/2 E5/2 G5/2", "A5/6 G5/2 F5/2 G5/2 A5/4"]
CH4 = ["F5/2 E5/2 D5/4 C5/4 A4/4", "B4/4 C5/4 D5/4 G5/4", "E5/4 D5/2 C5/10", "r/16"]
SOLO1 = ["F#5/2 A5/2 F#5/2 D5/2 E5/2 F#5/2 A5/4", "E5/2 A5/2 E5/2 C#5/2 D5/2 E5/2 A5/4",
         "D5/2 F#5/2 B5/4 A5/2 F#5/2 D5/4", "B4/2 D5/2 G5/4 F#5/2 E5/2 D5/2 E5/2"]
SOLO2 = ["A5/4 F#5/2 D5/2 A5/4 B5/4", "A5/2 G5/2 F#5/2 E5/2 C#5/4 E5/4",
         "F#5/6 E5/2 D5/4 B4/4", "G5/4 F#5/4 E5/8"]
TURN_TUNE = ["A5/4 G5/4 F5/4 E5/4", "D5/4 E5/4 F5/4 G5/4", "G#5/8 E5/8", "D5/4 B4/4 G#4/4 B4/4"]

RIFF_EIGHTHS = [0, 1, 2, 3, 2, 1, 2, 1]
RIFF_SIXTEENTHS = [0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 3, 2, 1, 2]
RIFF_SPARSE = [0, None, 2, None, 3, None, 2, 1]
RIFF_ACCENTS = [40, 22, 30, 22, 34, 22, 30, 22]
# The chorus melody is played out over the fuller accompaniment.
CHORUS_LEAD = 54


def section(inst, harmony, *, lead=None, riff=None, riff_step=2, bass, chords, drums,
            ramps=None, transpose=0, lead_volume=None, bass_volume=30, riff_volume=None):
    w = PatternWriter(inst, transpose)
    if lead is not None:
        w.melody("lead", lead, volume=lead_volume)
    if riff is not None:
        volumes = riff_volume or (RIFF_ACCENTS if riff_step == 1 else None)
        w.broken_chords("pluck", harmony, riff, riff_step, volume=volumes)
    w.bass(harmony, bass, volume=bass_volume)
    w.chords(harmony, chords)
    w.drums(drums, ramps)
    return w.pattern


def compose(inst):
    """Returns the 27 patterns in playing order."""
    roll_up = {3: (22, 58)}
    build = {2: (26, 40), 3: (40, 60)}
    patterns = [
        # Intro: the mallet riff over the verse chords.
        section(inst, VERSE_A, riff=RIFF_EIGHTHS, bass="drive", chords="pad",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, VERSE_A, riff=RIFF_SIXTEENTHS, riff_step=1, bass="drive", chords="pad",
                drums=[GROOVE, GROOVE, GROOVE, FILL_SNARE]),
        # First verse.
        section(inst, VERSE_A, lead=V1, bass="octaves", chords="stabs",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, VERSE_B, lead=V2, bass="octaves", chords="stabs",
                drums=[GROOVE, GROOVE, GROOVE, FILL_TOMS]),
        section(inst, VERSE_A, lead=V3, bass="octaves", chords="stabs",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, VERSE_B, lead=V4, bass="octaves", chords="stabs",
                drums=[GROOVE, GROOVE, GROOVE, FILL_SNARE]),
        # Pre-chorus, building on a snare roll.
        section(inst, PRE_A, lead=PRE1, bass="walk", chords="pad",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, PRE_B, lead=PRE2, bass="walk", chords="pad",
                drums=[GROOVE, GROOVE_PUSH, EIGHTHS, ROLL], ramps=build),
        # Chorus in C major.
        section(inst, CHORUS_A, lead=CH1, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD,
                drums=[CHORUS_IN, CHORUS, CHORUS, CHORUS]),
        section(inst, CHORUS_A, lead=CH2, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD,
                drums=[CHORUS, CHORUS, CHORUS, FILL_SNARE]),
        section(inst, CHORUS_A, lead=CH3, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD,
                drums=[CHORUS_IN, CHORUS, CHORUS, CHORUS]),
        section(inst, CHORUS_END, lead=CH4, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD,
                drums=[CHORUS, CHORUS, CHORUS, FILL_TOMS]),
        # Breakdown: half-time drums, the riff comes back and builds.
        section(inst, VERSE_A, riff=RIFF_SPARSE, bass="long", chords="pad", bass_volume=22,
                riff_volume=[34],
                drums=[HALF_IN, HALF, HALF, HALF_PUSH]),
        section(inst, VERSE_A, riff=RIFF_SIXTEENTHS, riff_step=1, bass="long", chords="pad",
                bass_volume=24, drums=[HALF, HALF, GROOVE, ROLL], ramps=roll_up),
        # Second verse over chip arpeggios.
        section(inst, VERSE_A, lead=V1B, bass="drive", chords="arp",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, VERSE_B, lead=V2B, bass="drive", chords="arp",
                drums=[GROOVE, GROOVE, GROOVE, FILL_TOMS]),
        section(inst, VERSE_A, lead=V3B, bass="drive", chords="arp",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, VERSE_B, lead=V4B, bass="drive", chords="arp",
                drums=[GROOVE, GROOVE, GROOVE, FILL_SNARE]),
        section(inst, PRE_A, lead=PRE1, bass="walk", chords="stabs",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, PRE_B_LIFT, lead=PRE2_LIFT, bass="walk", chords="pad",
                drums=[GROOVE, GROOVE_PUSH, EIGHTHS, ROLL], ramps=build),
        # The last choruses, a tone higher.
        section(inst, CHORUS_A, lead=CH1, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD, transpose=2,
                drums=[CHORUS_IN, CHORUS, CHORUS, CHORUS]),
        section(inst, CHORUS_A, lead=CH2, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD, transpose=2,
                drums=[CHORUS, CHORUS, CHORUS, FILL_SNARE]),
        section(inst, CHORUS_A, lead=CH3, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD, transpose=2,
                drums=[CHORUS_IN, CHORUS, CHORUS, CHORUS]),
        section(inst, CHORUS_END, lead=CH4, bass="sync", chords="pushes", lead_volume=CHORUS_LEAD, transpose=2,
                drums=[CHORUS, CHORUS, CHORUS, FILL_TOMS]),
        # Solo in D major.
        section(inst, SOLO, lead=SOLO1, bass="drive", chords="arp",
                drums=[CRASH_IN, GROOVE, GROOVE, GROOVE_PUSH]),
        section(inst, SOLO, lead=SOLO2, bass="drive", chords="arp",
                drums=[GROOVE, GROOVE, GROOVE_PUSH, FILL_SNARE]),
        # Turnaround on E, the dominant of A minor, back into the intro.
        section(inst, TURN, lead=TURN_TUNE, bass="walk", chords="pad",
                drums=[CRASH_IN, GROOVE, EIGHTHS, BIG_FILL], ramps={2: (30, 44), 3: (44, 62)}),
    ]
    # Speed and tempo are set at the very start, so a loop restores them too.
    first = patterns[0]
    first.cell(0, BASS).effect, first.cell(0, BASS).param = SET_SPEED, SPEED
    first.cell(0, CHORDS).effect, first.cell(0, CHORDS).param = SET_SPEED, TEMPO
    return patterns
