#!/usr/bin/env python3
"""Writes the seeds of control_corpus/: one control packet's data (items back to back) a file."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def item(kind, data=b"", size=None, ident=b"Q7PK\0"):
    return ident + struct.pack("<iii", kind, len(data) if size is None else size, 0) + data


def ints(*values):
    return struct.pack("<%di" % len(values), *values)


def field(text, width):
    return text[: width - 1].ljust(width, b"\0")


SEEDS = {
    "empty": b"",
    "controls": item(22, ints(0, 65)) + item(22, ints(1, 0x1234)) + item(23, ints(0)) + item(24, ints(0, 1, 1)),
    "rates": item(25, ints(0)) + item(25, ints(15)) + item(26, ints(-3)) + item(26, ints(99)),
    "sync_host_then_client": item(19, ints(0, 10, 42, 7, 900, 0, 12, 3, 55)) + item(19, ints(1, 10, 43, 7, 900, 0, 12, 3, 55))
    + item(19, ints(1, 10, 43, 7, 900, 0, 12, 3, 55)),
    "messages": item(21, b'Anna: "hello\0') + item(21, b"plain|forged\x01\0") + item(21, b"no zero") + item(21, b":\0"),
    "join_garbage": item(14, field(b"../../x.q7p", 264) + ints(0) + field(b"Peer/..", 516) + b"not a group"),
    "join_empty_file": item(14, field(b"Anna.q7p", 264) + ints(3) + field(b"Host", 516)),
    "runtime_and_clients": item(12, field(b"Late", 516) + ints(7)) + item(13, ints(2) + b"Peer\0") + item(15, ints(0)),
    "unknown_and_broken": item(16, b"x") + item(22, b"abc") + item(21, b"after\0"),
    "cut_short": item(21, b"hi\0") + item(21, b"hi\0")[:10],
    "size_beyond": item(21, b"hi\0", size=0x7FFFFFFF) + b"tail",
    "negative_size": item(21, b"", size=-1),
    "bad_id": item(21, b"hi\0", ident=b"Q7PKx"),
}

os.makedirs(os.path.join(HERE, "control_corpus"), exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, "control_corpus", name + ".bin"), "wb") as out:
        out.write(data)
