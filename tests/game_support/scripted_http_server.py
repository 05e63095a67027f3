#!/usr/bin/env python3
"""A scripted HTTP server on 127.0.0.1 for the tests of the game's web clients.

It runs as the framework's test server does (a free port printed on one line, serving until its standard input
closes or the time limit passes), with other paths. The test queues the replies and reads back what the game
sent:

  PUT  /control/queue     body: one reply as JSON, appended to the queue
  GET  /control/requests  every request served so far, as a JSON list of
                          {"method", "target" (path and query as sent), "body" (hexadecimal)}
  GET  /control/reset     empties the queue and the list

Every other request is recorded and answered with the next queued reply, or 503 when none is queued:

  {"status": 200, "headers": [["Name", "value"]], "body": "<hexadecimal>"}   an ordinary reply
  {"mode": "stall"}                                                           reads the request, never answers
  {"mode": "endless", "status": 200, "headers": [...]}                        a body that never ends
  {"mode": "huge", "size": N}                                                 status 200 with N bytes of "{"

A reply with "route" (a regular expression) is kept for the first request whose path and query it matches, so
that a test can answer requests that travel together in whatever order they arrive.
"""

import json
import os
import re
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "maple_grove", "network",
                                "unstable"))
import http_test_server  # noqa: E402

lock = threading.Lock()
queue = []
served = []


class Handler(http_test_server.Handler):
    def control(self, body):
        if self.path == "/control/queue":
            with lock:
                queue.append(json.loads(body))
            self.reply(200, b"queued")
        elif self.path == "/control/requests":
            with lock:
                listed = json.dumps(served).encode()
            self.reply(200, listed)
        elif self.path == "/control/reset":
            with lock:
                queue.clear()
                served.clear()
            self.reply(200, b"reset")
        else:
            self.reply(404, b"unknown control")

    def handle_any(self):
        body = self.read_body()
        if self.path.startswith("/control/"):
            self.control(body)
            return
        with lock:
            served.append({"method": self.command, "target": self.path, "body": body.hex()})
            script = None
            for index, queued in enumerate(queue):
                if re.search(queued.get("route", ""), self.path):
                    script = queue.pop(index)
                    break
        if script is None:
            self.reply(503, b"no reply queued")
            return

        mode = script.get("mode", "reply")
        headers = [tuple(pair) for pair in script.get("headers", [])]
        if mode == "stall":
            while True:
                time.sleep(1)
        elif mode == "endless":
            self.send_response(script.get("status", 200))
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            block = b"{" * 65536
            while True:
                self.wfile.write(block)
        elif mode == "huge":
            self.reply(200, b"{" * script["size"], headers)
        else:
            self.reply(script.get("status", 200), bytes.fromhex(script.get("body", "")), headers)

    do_GET = do_POST = do_PUT = do_DELETE = handle_any


if __name__ == "__main__":
    http_test_server.main(Handler)
