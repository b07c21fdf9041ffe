#!/usr/bin/env python3
"""Loopback helper for the automation scripts: the event log, the update notice and the
feedback form.

Serves GET on 127.0.0.1 (an ephemeral port, written to --port-file). /notice answers the file
given by --notice; every other path answers as the event log does (a session for
"session_start", else status 0). Each request path is appended to --hits. A form POST is
answered 200 and appended to --hits as its path, then one decoded "name=value" line per field,
in the order sent. With --tls CERT KEY it speaks HTTPS.
"""
import argparse
import http.server
import ssl
import sys
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--hits", required=True)
    parser.add_argument("--notice")
    parser.add_argument("--tls", nargs=2)
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            with open(args.hits, "a") as hits:
                hits.write(self.path + "\n")
            if self.path.startswith("/notice") and args.notice:
                with open(args.notice, "rb") as f:
                    body = f.read()
            elif "session_start" in self.path:
                body = b'{"status":0,"sessionId":"E2E"}'
            else:
                body = b'{"status":0}'
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length).decode("utf-8", "replace")
            with open(args.hits, "a") as hits:
                hits.write(self.path + "\n")
                for name, value in urllib.parse.parse_qsl(body, keep_blank_values=True):
                    hits.write(name + "=" + value + "\n")
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", "0")
            self.end_headers()

        def log_message(self, *_):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.port_file, "w") as f:
        f.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
