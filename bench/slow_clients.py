#!/usr/bin/env python3
"""How long a fresh request waits while slow or idle connections are open.

Starts the given mossbrick-scored on 127.0.0.1 with a SQLite file in a
scratch folder, opens N connections that either send nothing (idle) or
trickle a request's headers a byte every 3 s (slow, never pausing long enough
for an idle time-out), and times fresh /healthz requests meanwhile. Each
request gets at most --give-up seconds (the game's upload gives up after 30).

  bench/slow_clients.py [--server build/server/mossbrick-scored]
                        [--give-up 40] [--requests 5]
"""
import argparse
import os
import resource
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HEALTH = b"GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"
# The slow clients' request: long enough to last the whole measurement.
TRICKLED = b"GET /healthz HTTP/1.1\r\nHost: x\r\nX-Padding: " + b"x" * 200 + b"\r\n\r\n"
SCENARIOS = [("16 slow", 16, 0), ("100 slow", 100, 0), ("100 idle", 0, 100),
             ("1000 idle", 0, 1000), ("100 slow + 1000 idle", 100, 1000)]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def timed_request(port, give_up):
    """Seconds until a complete 200 answer, or None when none came in time."""
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=give_up) as s:
            s.sendall(HEALTH)
            answer = b""
            while time.monotonic() - start < give_up:
                s.settimeout(max(0.01, give_up - (time.monotonic() - start)))
                chunk = s.recv(4096)
                if not chunk:
                    break
                answer += chunk
    except OSError:
        return None
    if answer.startswith(b"HTTP/1.1 200"):
        return time.monotonic() - start
    return None


def open_connections(port, count):
    sockets = []
    for _ in range(count):
        s = socket.socket()
        s.setblocking(False)
        s.connect_ex(("127.0.0.1", port))
        sockets.append(s)
    # Wait until the connections are established (or refused).
    poller = select.poll()
    for s in sockets:
        poller.register(s, select.POLLOUT)
    pending, deadline = len(sockets), time.monotonic() + 5
    while pending and time.monotonic() < deadline:
        for fd, _ in poller.poll(100):
            poller.unregister(fd)
            pending -= 1
    return sockets


def trickle(sockets, stop):
    at = 0
    while not stop.is_set() and at < len(TRICKLED):
        for s in sockets:
            try:
                s.send(TRICKLED[at:at + 1])
            except OSError:
                pass
        at += 1
        stop.wait(3)


def run_scenario(port, slow_count, idle_count, args):
    slow = open_connections(port, slow_count)
    idle = open_connections(port, idle_count)
    stop = threading.Event()
    trickler = threading.Thread(target=trickle, args=(slow, stop))
    trickler.start()
    time.sleep(1)
    waits = []
    for _ in range(args.requests):
        waits.append(timed_request(port, args.give_up))
        time.sleep(0.5)
    stop.set()
    trickler.join()
    for s in slow + idle:
        s.close()
    return waits


def describe(waits, give_up):
    answered = [w for w in waits if w is not None]
    text = "median %s, worst %s" % (
        "%.3f s" % statistics.median(answered) if answered else "-",
        "%.3f s" % max(answered) if len(answered) == len(waits) else "> %d s" % give_up)
    if len(answered) < len(waits):
        text += ", %d of %d unanswered within %d s" % (len(waits) - len(answered), len(waits),
                                                      give_up)
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", default=os.path.join(os.path.dirname(__file__), "..",
                                                         "build", "server", "mossbrick-scored"))
    parser.add_argument("--give-up", type=float, default=40)
    parser.add_argument("--requests", type=int, default=5)
    args = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    with tempfile.TemporaryDirectory() as folder:
        port = free_port()
        server = subprocess.Popen(
            [args.server, "--listen", "127.0.0.1:%d" % port, "--database",
             "sqlite:" + os.path.join(folder, "scores.db")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 10
            while timed_request(port, 1) is None:
                if time.monotonic() > deadline or server.poll() is not None:
                    sys.exit("the server did not start")
                time.sleep(0.1)
            print("%-22s %s" % ("none open", describe([timed_request(port, args.give_up)],
                                                       args.give_up)))
            for name, slow_count, idle_count in SCENARIOS:
                waits = run_scenario(port, slow_count, idle_count, args)
                print("%-22s %s" % (name, describe(waits, args.give_up)), flush=True)
                # Let the server close what the scenario left behind.
                time.sleep(2)
        finally:
            server.terminate()
            server.wait(15)


if __name__ == "__main__":
    main()
