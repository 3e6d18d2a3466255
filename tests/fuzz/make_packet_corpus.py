#!/usr/bin/env python3
"""Writes the seeds of packet_corpus/ (run once; the files are committed). Each seed is two bytes
that choose what packet_fuzz does (0 receive, 1 receive control packets, 2 host handshake, 3 client
handshake, 4 receive a file) and how many bytes each read gets (0: all there are), then the bytes a
peer sends."""
import os
import struct
import sys


def packet(kind, data=b"", sequence=0, size=None):
    return b"Q7PK\0" + struct.pack("<iii", kind, len(data) if size is None else size, sequence) + data


def seed(action, piece, body):
    return bytes([action, piece]) + body


control = packet(1, b"\x01\x00\x00\x00", 0) + packet(2, b"", 1) + packet(20, packet(3, b"x", 0), 2)
SEEDS = {
    "empty_packet": seed(0, 0, packet(5)),
    "two_in_order": seed(0, 0, packet(5, b"hello", 0) + packet(6, b"world", 1)),
    "out_of_order": seed(0, 3, packet(5, b"b", 1) + packet(5, b"a", 0)),
    "stray_five": seed(0, 0, b"\x01\x02\x03\x04\x05" + packet(7, b"after garbage")),
    "stray_twenty": seed(0, 1, bytes(range(20)) + packet(7)),
    "stray_twentyone": seed(0, 0, bytes(range(21)) + packet(7)),
    "id_without_zero": seed(0, 0, b"Q7PKx" + b"\0" * 12 + packet(7)),
    "negative_size": seed(0, 0, packet(5, size=-1)),
    "huge_size": seed(0, 0, packet(20, size=0x7FFFFFFF)),
    "cut_short": seed(0, 7, packet(20, b"\0" * 100, size=5000)),
    "large_control": seed(1, 0, packet(20, b"".join(packet(i % 30, b"k" * (i * 37 % 300), i) for i in range(200)))),
    "control_queue": seed(1, 5, packet(20, control) + packet(2, b"name", 1)),
    "malformed_items": seed(1, 0, packet(20, packet(1, b"ab") + b"Q7PK\0" + struct.pack("<iii", 1, -3, 0))),
    "items_cut": seed(1, 0, packet(20, packet(1, b"abc")[:-1]) + packet(20, packet(1)[:10], 1)),
    "host_handshake": seed(2, 0, packet(2, b"Client") + packet(27, b"192.168.1.5", 1) + packet(20, control, 2)),
    "host_long_name": seed(2, 9, packet(2, b"N" * 600) + packet(27, b"\x1b[2J" * 100, 1)),
    "client_handshake": seed(3, 0, packet(2, b"Host") + packet(16, b"\x01\0\0\0", 1)),
    "file_plain": seed(4, 0, packet(4, b"Round.q7s") + packet(11, b"contents" * 50, 1)),
    "file_traversal": seed(4, 0, packet(4, b"../../x") + packet(11, b"evil", 1)),
    "file_absolute": seed(4, 2, packet(4, b"/etc/x") + packet(11, b"evil", 1)),
    "file_dot": seed(4, 0, packet(4, b"..") + packet(11, b"evil", 1)),
    "file_control_name": seed(4, 0, packet(4, b"a\nb") + packet(11, b"evil", 1)),
    "file_backslash": seed(4, 0, packet(4, b"C:\\Games\\Round.q7s") + packet(11, b"x", 1)),
    "file_wrong_type": seed(4, 0, packet(4, b"Round.q7s") + packet(10, b"x", 1)),
}

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "packet_corpus")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
