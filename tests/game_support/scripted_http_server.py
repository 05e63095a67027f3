#!/usr/bin/env python3
"""A scripted HTTP server on 127.0.0.1 for the tests of the game's web clients.

It binds a free port, prints it on one line, and serves until its standard input closes or the time limit
passes. The test queues the replies and reads back what the game sent:

  PUT  /control/queue     body: one reply as JSON, appended to the queue
  GET  /control/requests  every request served so far, as a JSON list of
                          {"method", "target" (path and query as sent), "body" (hexadecimal)}
  POST /control/reset     empties the queue and the list

Every other request is recorded and answered with the next queued reply, or 503 when none is queued:

  {"status": 200, "headers": [["Name", "value"]], "body": "<hexadecimal>"}   an ordinary reply
  {"mode": "stall"}                                                      reads the request, never answers
  {"mode": "endless", "status": 200, "headers": [...]}                   a body that never ends
  {"mode": "huge", "size": N}                                            status 200 with N bytes of "{"
"""

import argparse
import http.server
import json
import os
import sys
import threading
import time

lock = threading.Lock()
queue = []
served = []


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip(), 16)
                if size == 0:
                    while self.rfile.readline().strip():
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        length = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(length) if length else b""

    def reply(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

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
            served.append({"method": self.command, "target": self.path,
                           "body": body.hex()})
            script = queue.pop(0) if queue else None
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


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that gives up on a stalled or endless reply is expected here.
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--time-limit", type=float, default=120.0)
    arguments = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)

    def stop_when_input_closes():
        sys.stdin.buffer.read()
        os._exit(0)

    threading.Thread(target=stop_when_input_closes, daemon=True).start()
    threading.Timer(arguments.time_limit, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
