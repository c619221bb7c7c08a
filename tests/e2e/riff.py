"""A small reader for the program's WAV recordings, standard library only: Python's wave module
reads integer PCM alone, and the recordings are 32-bit IEEE float.

read_float_wav(path) checks the RIFF layout chunk by chunk (sizes that agree with the file,
format tag 3, 32 bits, a frame size and byte rate that follow from the channels and rate) and
returns a WavFile with the header fields and the samples per channel; anything else raises
RiffError naming what is wrong.
"""

import array
import struct
import sys

__all__ = ["RiffError", "WavFile", "read_float_wav"]


class RiffError(AssertionError):
    """The file is not a well-formed float WAV file."""


class WavFile:
    def __init__(self, rate, channels, data_bytes, riff_size, channel_samples):
        self.rate = rate
        self.channels = channels
        self.data_bytes = data_bytes
        self.riff_size = riff_size
        self.samples = channel_samples      # one array of floats per channel

    @property
    def frames(self):
        return len(self.samples[0]) if self.samples else 0

    @property
    def seconds(self):
        return self.frames / float(self.rate)


def read_float_wav(path):
    with open(path, "rb") as f:
        raw = f.read()
    if len(raw) < 12 or raw[0:4] != b"RIFF" or raw[8:12] != b"WAVE":
        raise RiffError("%s: no RIFF/WAVE header" % path)
    riff_size = struct.unpack_from("<I", raw, 4)[0]
    if riff_size + 8 != len(raw):
        raise RiffError("%s: RIFF size %d, but the file holds %d bytes after it"
                        % (path, riff_size, len(raw) - 8))
    fmt = None
    data = None
    at = 12
    while at + 8 <= len(raw):
        kind = raw[at:at + 4]
        size = struct.unpack_from("<I", raw, at + 4)[0]
        body = raw[at + 8:at + 8 + size]
        if len(body) != size:
            raise RiffError("%s: chunk %r of %d bytes runs past the end" % (path, kind, size))
        if kind == b"fmt ":
            if size < 16:
                raise RiffError("%s: fmt chunk of %d bytes" % (path, size))
            fmt = struct.unpack_from("<HHIIHH", body, 0)
        elif kind == b"data":
            data = (size, body)
        at += 8 + size + (size & 1)
    if fmt is None or data is None:
        raise RiffError("%s: no %s chunk" % (path, "fmt " if fmt is None else "data"))
    tag, channels, rate, byte_rate, block, bits = fmt
    if tag != 3 or bits != 32:
        raise RiffError("%s: format %d with %d bits, not 32-bit float (3)" % (path, tag, bits))
    if channels < 1 or block != 4 * channels or byte_rate != rate * block:
        raise RiffError("%s: %d channels, frame %d bytes, %d bytes a second at %d Hz"
                        % (path, channels, block, byte_rate, rate))
    size, body = data
    if size % block:
        raise RiffError("%s: %d data bytes is no whole number of frames" % (path, size))
    samples = array.array("f")
    samples.frombytes(body)
    if sys.byteorder != "little":
        samples.byteswap()
    return WavFile(rate, channels, size, riff_size,
                   [samples[c::channels] for c in range(channels)])
