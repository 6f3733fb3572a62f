#!/usr/bin/env python3
# vst3-editor-preset.py FILE: writes a VST 3 preset file of the plug-in whose component state has the
# editor on its Options page (VIEW 2) at Large ("Scale GUI" 4) and every other setting at its default.
# The state record: a 64-bit header, one little-endian double per core parameter in table order, the
# bypass flag (16 bits). The file: "VST3", version 1, the class id, the offset of the chunk list, the
# "Comp" chunk, then the list naming it.
import struct
import sys

VALUES = [1.0, 0.18, 50.0, 0.0, 0.0, 0, 0, 0, 2, 1.0, 0.18, 50.0, 0.0, 0.0, 0, 4]
CLASS_ID = b"950B7A4CD8E2314F9A6EB3052C1D7F84"

record = struct.pack("<Q", 0) + b"".join(struct.pack("<d", float(v)) for v in VALUES) + struct.pack("<h", 0)
header = b"VST3" + struct.pack("<i", 1) + CLASS_ID
record_offset = len(header) + 8
chunk_list = b"List" + struct.pack("<i", 1) + b"Comp" + struct.pack("<qq", record_offset, len(record))
with open(sys.argv[1], "wb") as out:
    out.write(header + struct.pack("<q", record_offset + len(record)) + record + chunk_list)
