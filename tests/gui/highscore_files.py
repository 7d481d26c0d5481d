#!/usr/bin/env python3
"""The files of the highscore entry, read and prepared for the GUI tests.

    highscore_files.py entries FILE           prints one line per entry:
                                              name|score|style,length,tiles,width,height
                                              and fails unless the checksum holds
    highscore_files.py form BODY_FILE         prints the form fields in order,
                                              one "name=value" a line (a file
                                              part: "name=<N bytes>")
    highscore_files.py options-name FILE      prints the name in options.dat
    highscore_files.py set-identity FILE NAME EMAIL
                                              writes the identity into options.dat
    highscore_files.py table FILE COUNT       writes a valid table of COUNT entries
                                              of the medium variant, scores falling
"""
import re
import struct
import sys
import zlib


def text(buffer):
    return buffer.split(b"\0", 1)[0].decode()


def entries(path):
    data = open(path, "rb").read()
    stored = struct.unpack_from("<I", data, 0)[0]
    count = (len(data) - 4) // 516
    body = data[4:4 + count * 516]
    if zlib.crc32(body) != stored:
        sys.exit("checksum of %s does not match" % path)
    for i in range(count):
        e = body[i * 516:(i + 1) * 516]
        score, width, height, tiles, length, style = struct.unpack_from("<6i", e, 472)
        print("%s|%d|%d,%d,%d,%d,%d" % (text(e[0:20]), score, style, length, tiles, width, height))


def form(path):
    data = open(path, "rb").read()
    content_type, body = data.split(b"\n", 1)
    boundary = re.search(rb"boundary=([^;\s]+)", content_type).group(1)
    parts = body.split(b"--" + boundary)
    for part in parts[1:]:
        if part.startswith(b"--"):
            break
        headers, value = part[2:].split(b"\r\n\r\n", 1)
        name = re.search(rb'name="([^"]*)"', headers).group(1).decode()
        if b"filename=" in headers:
            # A file part (the replay): its size, not its bytes.
            print("%s=<%d bytes>" % (name, len(value) - 2))
        else:
            print("%s=%s" % (name, value[:-2].decode()))


def options_name(path):
    print(text(open(path, "rb").read()[52:73]))


def set_identity(path, name, email):
    data = bytearray(open(path, "rb").read())
    for offset, size, value in ((52, 21, name), (73, 151, email), (224, 151, ""), (375, 151, "")):
        raw = value.encode()
        data[offset:offset + size] = raw + b"\0" * (size - len(raw))
    open(path, "wb").write(bytes(data))


def table(path, count):
    body = bytearray()
    for i in range(int(count)):
        entry = bytearray(516)
        name = ("player %d" % i).encode()
        entry[0:len(name)] = name
        struct.pack_into("<6i", entry, 472, 100000 - i, 1, 1, 1, 1, 1)
        body += entry
    with open(path, "wb") as out:
        out.write(struct.pack("<I", zlib.crc32(body)) + body)


commands = {"entries": entries, "form": form, "options-name": options_name,
            "set-identity": set_identity, "table": table}
commands[sys.argv[1]](*sys.argv[2:])
