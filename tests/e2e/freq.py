"""Frequency analysis of captured audio, standard library only.

dominant_frequency() finds the strongest sinusoid in a run of float samples: a coarse scan of a
Hann-windowed discrete Fourier transform on a grid, then a finer scan around the best bin, so
the answer is good to a small fraction of a hertz for a steady tone. zero_crossing_frequency()
(from the harness) is the quick estimate from rising zero crossings.
"""

import math

from harness import rms, zero_crossing_frequency  # the harness's quick estimates, shared

__all__ = ["dominant_frequency", "zero_crossing_frequency", "magnitude", "rms", "pitch_track",
           "envelope", "rising_crossings", "mean_period"]


def _windowed(samples):
    n = len(samples)
    if n < 2:
        return list(samples)
    return [s * (0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))) for i, s in enumerate(samples)]


def magnitude(windowed, freq, rate=44100):
    """|DFT| of the (already windowed) samples at one frequency, by the Goertzel recurrence."""
    w = 2 * math.pi * freq / rate
    c = 2 * math.cos(w)
    s1 = s2 = 0.0
    for x in windowed:
        s1, s2 = x + c * s1 - s2, s1
    return math.sqrt(max(s1 * s1 + s2 * s2 - c * s1 * s2, 0.0))


def dominant_frequency(samples, rate=44100, lo=40.0, hi=4000.0, max_samples=8192):
    """The frequency in [lo, hi] Hz with the largest spectral magnitude; 0 for silence.
    At most max_samples samples from the middle of the run are analysed."""
    if len(samples) > max_samples:
        start = (len(samples) - max_samples) // 2
        samples = samples[start:start + max_samples]
    if not samples or rms(samples) == 0:
        return 0.0
    x = _windowed(samples)
    resolution = rate / float(len(x))
    best, best_mag = lo, -1.0
    f = lo
    while f <= hi:
        m = magnitude(x, f, rate)
        if m > best_mag:
            best, best_mag = f, m
        f += resolution / 2
    step = resolution / 2
    for _ in range(12):  # narrow in on the peak
        step /= 2
        for f in (best - step, best + step):
            m = magnitude(x, f, rate)
            if m > best_mag:
                best, best_mag = f, m
    return best


def pitch_track(samples, rate=44100, smooth=5):
    """The pitch cycle by cycle: (time in seconds, Hz) at each rising zero crossing (linearly
    interpolated), the Hz being the median over `smooth` neighbouring cycles. For a waveform with
    one rising crossing per period, as the voice's is."""
    times = []
    prev = samples[0] if samples else 0.0
    for i in range(1, len(samples)):
        s = samples[i]
        if prev < 0 <= s:
            times.append((i - 1 + prev / (prev - s)) / rate)
        prev = s
    raw = [(0.5 * (a + b), 1.0 / (b - a)) for a, b in zip(times, times[1:]) if b > a]
    half = smooth // 2
    track = []
    for i in range(len(raw)):
        near = sorted(f for _, f in raw[max(0, i - half):i + half + 1])
        track.append((raw[i][0], near[len(near) // 2]))
    return track


def envelope(samples, rate=44100, frame_seconds=0.005):
    """(time, rms) of consecutive frames of frame_seconds each."""
    n = max(1, int(rate * frame_seconds))
    return [((i + 0.5 * n) / rate, rms(samples[i:i + n])) for i in range(0, len(samples) - n + 1, n)]


def rising_crossings(track, level, settle=0.0):
    """Times at which the (time, value) track rises through level, linearly interpolated. With
    settle, a rise counts only after the track has stayed below level that many seconds, so a
    dropout in the capture (a few milliseconds of silence) adds no crossing of its own."""
    out = []
    below_since = track[0][0] if track and track[0][1] < level else None
    for (t0, v0), (t1, v1) in zip(track, track[1:]):
        if v0 >= level > v1:
            below_since = t0 + (t1 - t0) * (v0 - level) / (v0 - v1)
        elif v0 < level <= v1:
            rise = t0 + (t1 - t0) * (level - v0) / (v1 - v0)
            if below_since is not None and rise - below_since >= settle:
                out.append(rise)
            below_since = None
    return out


def mean_period(track, level=None, settle=0.06):
    """The mean time between rising crossings of level (the track's mid value when None), and
    the crossings; 0 when there are fewer than two. A crossing counts after the track has been
    below level for settle seconds (see rising_crossings)."""
    if level is None:
        values = [v for _, v in track]
        level = 0.5 * (min(values) + max(values))
    times = rising_crossings(track, level, settle)
    if len(times) < 2:
        return 0.0, times
    return (times[-1] - times[0]) / (len(times) - 1), times


if __name__ == "__main__":
    tone = [math.sin(2 * math.pi * 466.94 * i / 44100) for i in range(20000)]
    print(dominant_frequency(tone), zero_crossing_frequency(tone))
