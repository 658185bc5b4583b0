"""The instruments of the music module, synthesised as signed 8-bit samples.

Pitched instruments are built from sinusoids that complete a whole number of cycles within
their loop, so the loop joins seamlessly however many detuned voices it holds. Each one is
described by the note it sounds when played at ProTracker's lowest note C-1, so the song can
be written in concert pitch. Drums are rendered at the rate of the note they are played on.
"""

import numpy as np

import modfile
import percussion as perc

# Concert MIDI notes; 60 is middle C.
MIDI_C2, MIDI_C3 = 36, 48


class Instrument:
    """A sample plus how to play it: the concert note at C-1 for pitched ones, or the fixed
    note a drum is played on."""

    def __init__(self, sample, lowest_midi=None, drum_note=None):
        self.sample, self.lowest_midi, self.drum_note = sample, lowest_midi, drum_note
        self.number = 0  # Set when the module's sample list is assembled.

    def note_for(self, midi):
        index = midi - self.lowest_midi
        if not 0 <= index < len(modfile.PERIODS):
            raise ValueError(f"{self.sample.name}: MIDI note {midi} is out of range")
        return index


def quantise(x, seed=None):
    """Full-scale signed 8-bit; decaying tails get dither that fades with them."""
    x = x / np.max(np.abs(x))
    if seed is None:
        return np.clip(np.round(x * 127.0), -127, 127).astype(np.int8)
    rng = np.random.default_rng(seed)
    env = np.convolve(np.abs(x), np.ones(64) / 64, mode="same")
    dither = (rng.random(len(x)) - rng.random(len(x))) * np.clip(env / 0.04, 0.0, 1.0)
    return np.clip(np.round(x * 127.0 + dither), -127, 127).astype(np.int8)


def periodic(length, partials):
    """Sums (cycles per loop, loop length, amplitude, phase) partials over `length` samples."""
    n = np.arange(length)
    out = np.zeros(length)
    for cycles, loop, amp, phase in partials:
        out += amp * np.sin(2.0 * np.pi * cycles * n / loop + phase)
    return out


def attack_then_sustain(length, attack, decay_end, sustain):
    """Rises over `attack` samples, settles to `sustain` by `decay_end`, then stays there."""
    n = np.arange(length, dtype=np.float64)
    env = np.minimum(n / max(attack, 1), 1.0)
    fall = np.clip((n - attack) / max(decay_end - attack, 1), 0.0, 1.0)
    return env * (1.0 - (1.0 - sustain) * (1.0 - (1.0 - fall) ** 2))


def lead():
    """A hollow, slightly chorused saw for the melody: two voices 1 cycle apart per loop."""
    loop, cycles, head = 4096, 128, 1024  # 32 samples per cycle: C-2 sounds middle C.
    rng = np.random.default_rng(11)
    partials = []
    for voice_cycles, voice_amp in ((cycles, 1.0), (cycles + 1, 0.8)):
        for k in range(1, 16):
            if k * voice_cycles >= loop // 2:
                break
            amp = voice_amp / k * (1.0 if k % 2 else 0.55) / (1.0 + (k / 9.0) ** 2)
            partials.append((k * voice_cycles, loop, amp, rng.uniform(0, 2 * np.pi)))
    length = head + loop
    x = periodic(length, partials) * attack_then_sustain(length, 24, head, 0.75)
    sample = modfile.Sample("lead saw", quantise(x), volume=46, loop_start=head, loop_length=loop)
    return Instrument(sample, lowest_midi=MIDI_C3)


def chip():
    """A narrow pulse with a slowly moving phase for fast chord arpeggios."""
    loop, cycles, head = 4096, 128, 64
    partials = []
    for voice_cycles, voice_amp, duty in ((cycles, 1.0, 0.25), (cycles + 1, 0.7, 0.25)):
        for k in range(1, 16):
            if k * voice_cycles >= loop // 2:
                break
            amp = voice_amp * np.sin(np.pi * k * duty) / k / (1.0 + (k / 10.0) ** 2)
            partials.append((k * voice_cycles, loop, amp, np.pi / 2))
    length = head + loop
    x = periodic(length, partials) * attack_then_sustain(length, 16, 16, 1.0)
    sample = modfile.Sample("chip pulse", quantise(x), volume=26, loop_start=head, loop_length=loop)
    return Instrument(sample, lowest_midi=MIDI_C3)


def pluck():
    """A bright two-operator FM pluck, like a mallet on a tuned bar; it rings out unlooped."""
    length, period = 7000, 32.0
    n = np.arange(length)
    # Times are in samples at C-2; at the usual C-3 everything runs twice as fast.
    index = 0.4 + 2.6 * np.exp(-n / 500.0)
    modulator = np.sin(2.0 * np.pi * 2.0 * n / period)
    carrier = np.sin(2.0 * np.pi * n / period + index * modulator)
    body = 0.35 * np.sin(2.0 * np.pi * n / period)
    env = np.exp(-n / 1800.0) * np.minimum(n / 8.0, 1.0)
    env *= np.clip((length - n) / 600.0, 0.0, 1.0)
    sample = modfile.Sample("mallet pluck", quantise((carrier + body) * env, seed=21), volume=44)
    return Instrument(sample, lowest_midi=MIDI_C3)


def bass():
    """A round synth bass: a saw whose brightness closes after the attack, with a sine under it."""
    period, head, loop = 128, 2048, 1024  # C-2 sounds C2.
    length = head + loop
    n = np.arange(length)
    t = np.minimum(n, head) / head
    cutoff = 3.5 + 10.0 * (1.0 - t) ** 2.5  # In harmonics.
    x = 0.9 * np.sin(2.0 * np.pi * n / period)
    for k in range(1, 40):
        amp = 1.0 / k / (1.0 + (k / cutoff) ** 4)
        x += amp * np.sin(2.0 * np.pi * k * n / period + (np.pi if k % 2 == 0 else 0.0))
    x *= attack_then_sustain(length, 12, head, 0.8)
    sample = modfile.Sample("synth bass", quantise(x), volume=30, loop_start=head, loop_length=loop)
    return Instrument(sample, lowest_midi=MIDI_C2 - 12)


def pad(name, third_cycles, seed):
    """A string-like chord in open voicing (root, fifth, octave, tenth), each tone two voices."""
    loop, root, head = 8192, 128, 1024  # Root of 64 samples per cycle: C-2 sounds C3.
    rng = np.random.default_rng(seed)
    partials = []
    for tone, level in ((root, 1.0), (192, 0.7), (256, 0.75), (third_cycles, 0.8)):
        for voice in (tone, tone + 1):
            for k in range(1, 24):
                if k * voice > 3000:
                    break
                amp = level / k**1.4
                partials.append((k * voice, loop, amp, rng.uniform(0, 2 * np.pi)))
    length = head + loop
    x = periodic(length, partials) * attack_then_sustain(length, 90, head, 0.72)
    sample = modfile.Sample(name, quantise(x), volume=44, loop_start=head, loop_length=loop)
    return Instrument(sample, lowest_midi=MIDI_C2)


def drum(name, x, volume, note_name, seed):
    return Instrument(modfile.Sample(name, quantise(x, seed=seed), volume=volume),
                      drum_note=note_index(note_name))


def note_index(name):
    """"C-1" -> 0 ... "B-3" -> 35, in ProTracker's spelling."""
    names = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]
    return names.index(name[:2]) + 12 * (int(name[2]) - 1)


def drums():
    rng = np.random.default_rng(5)
    at_c3 = modfile.playback_rate(note_index("C-3"))
    at_f3 = modfile.playback_rate(note_index("F-3"))
    at_a3 = modfile.playback_rate(note_index("A-3"))
    kick = perc.kick(at_c3, rng, seconds=0.3)
    crash = perc.cymbal(at_f3, rng, seconds=1.1, decay=0.38)
    kick_at_f3 = perc.kick(at_f3, rng, seconds=0.3)
    kick_crash = 0.42 * crash
    kick_crash[:len(kick_at_f3)] += 0.8 * kick_at_f3
    snare = perc.snare(at_c3, rng, seconds=0.26, tone_hz=185.0)
    closed = perc.hihat(at_a3, rng, seconds=0.07, decay=0.016)
    opened = perc.hihat(at_a3, rng, seconds=0.32, decay=0.09)
    tom = perc.timpani(at_c3, rng, 140.0, seconds=0.4, strength=1.0)
    return {
        "kick": drum("kick", kick, 64, "C-3", 31),
        "crash": drum("kick and crash", kick_crash, 60, "F-3", 32),
        "snare": drum("snare", snare, 50, "C-3", 33),
        "hat": drum("closed hat", closed, 30, "A-3", 34),
        "open": drum("open hat", opened, 26, "A-3", 35),
        "tom": drum("tom", tom, 48, "C-3", 36),
    }


def all_instruments():
    kit = drums()
    instruments = {
        "lead": lead(),
        "pluck": pluck(),
        "chip": chip(),
        "bass": bass(),
        "major": pad("major chord", 323, 41),
        "minor": pad("minor chord", 304, 42),
        **kit,
    }
    for number, inst in enumerate(instruments.values(), start=1):
        inst.number = number
    return instruments
