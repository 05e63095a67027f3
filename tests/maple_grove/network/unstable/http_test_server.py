#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the network tests.

It binds a free port, prints it on one line, and serves until its standard input closes (the test process
ended or let it go) or until the time limit passes, whichever comes first.

Paths:
  /hello          200 "hello world" with a few known header lines
  /missing        404 "not here"
  /empty          200 without a body
  /zero           200 with a zero byte at position 10 of the body
  /bytes/N        200 with N bytes: "abc..." on through every byte value, repeated
  /echo           any method; the reply body is the method, the request header lines, an empty line and the
                  request body exactly as received (chunked bodies decoded)
  /stall          reads the request and never answers
"""

import argparse
import http.server
import os
import sys
import threading
import time


def pattern(size):
    # Every byte value, starting at "a" so that a short body reads as text.
    block = bytes((i + 97) % 256 for i in range(256))
    return (block * (size // 256 + 1))[:size]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def reply(self, status, body, extra_headers=()):
        self.send_response(status)
        for name, value in extra_headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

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

    def handle_any(self):
        body = self.read_body()
        path = self.path.split("?")[0]
        if path == "/hello":
            self.reply(200, b"hello world",
                       [("X-Test", "one"), ("Content-Description", "File Transfer")])
        elif path == "/missing":
            self.reply(404, b"not here")
        elif path == "/empty":
            self.reply(200, b"")
        elif path == "/zero":
            self.reply(200, b"0123456789\x00abc")
        elif path.startswith("/bytes/"):
            self.reply(200, pattern(int(path[len("/bytes/"):])),
                       [("Content-Type", "application/octet-stream")])
        elif path == "/echo":
            lines = "".join("%s: %s\n" % (name, value) for name, value in self.headers.items())
            self.reply(200, ("%s\n%s\n" % (self.command, lines)).encode("latin-1") + body)
        elif path == "/stall":
            # Never answers; the client has to give up by itself.
            while True:
                time.sleep(1)
        else:
            self.reply(400, b"unknown path")

    do_GET = do_POST = do_PUT = do_DELETE = handle_any


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that drops a reply half way (a body over its limit) is expected here.
        pass


def main(handler=Handler):
    """Serves with the handler class (this one, or one derived from it for other tests)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--time-limit", type=float, default=120.0)
    arguments = parser.parse_args()

    server = Server(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)

    def stop_when_input_closes():
        sys.stdin.buffer.read()
        os._exit(0)

    threading.Thread(target=stop_when_input_closes, daemon=True).start()
    threading.Timer(arguments.time_limit, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
