#!/usr/bin/env python3
"""A release service for the launcher's tests, on 127.0.0.1 only.

    https_server.py ROOT CERT KEY

Prints its port, then serves until its standard input closes (or two minutes pass):
  /repos/...                the listing, ROOT/listing.json (status 500 for the owner "error")
  /files/NAME               ROOT/NAME
  /error/NAME               status 500
  /truncated/NAME           ROOT/NAME, announced 100 bytes longer than it is
  /redirect-http/NAME       a redirect to http://.../files/NAME
  /redirect-https/NAME      a redirect to https://.../files/NAME
Every request's path and User-Agent are appended to ROOT/requests.log.
"""
import http.server
import os
import ssl
import sys
import threading

root, cert, key = sys.argv[1:4]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(root, "requests.log"), "a") as log:
            log.write("%s %s\n" % (self.path, self.headers.get("User-Agent", "")))
        kind, _, name = self.path.split("?")[0].strip("/").partition("/")
        if kind == "repos":
            kind = "error" if name.startswith("error/") else "files"
            name = "listing.json"
        port = self.server.server_address[1]
        if kind == "error":
            self.send_error(500)
            return
        if kind in ("redirect-http", "redirect-https"):
            scheme = kind.split("-")[1]
            self.send_response(302)
            self.send_header("Location", "%s://127.0.0.1:%d/files/%s" % (scheme, port, name))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        path = os.path.join(root, os.path.basename(name))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data) + (100 if kind == "truncated" else 0)))
        self.end_headers()
        self.wfile.write(data)
        if kind == "truncated":
            self.close_connection = True


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
waiter = threading.Thread(target=sys.stdin.read, daemon=True)
waiter.start()
waiter.join(120)
server.shutdown()
