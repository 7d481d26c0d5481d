#!/usr/bin/env python3
"""A score server for the GUI tests: listens on 127.0.0.1 (an ephemeral port,
written to PORT_FILE), stores the Content-Type line and the body of every POST
in BODY_FILE (the last one wins) and answers with one line of text; with
--never-answer it stores the body and then holds the connection open without
a word, as a hung server would.

    score_server.py PORT_FILE BODY_FILE [--never-answer]
"""
import http.server
import os
import sys
import time

NEVER_ANSWER = sys.argv[3:] == ["--never-answer"]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # answers "Expect: 100-continue" at once

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        # Whole or not at all: the test reads the file as soon as it is there.
        with open(sys.argv[2] + ".tmp", "wb") as out:
            out.write(self.headers.get("Content-Type", "").encode() + b"\n" + body)
        os.rename(sys.argv[2] + ".tmp", sys.argv[2])
        while NEVER_ANSWER:
            time.sleep(60)
        reply = b"stored\nsecond line\n"
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1] + ".tmp", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
