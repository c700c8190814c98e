"""./dev web's server: the built page on http://127.0.0.1:PORT/, until Ctrl+C.

    python3 tools/serve_page.py [--check] [--port N] FOLDER
    python3 tools/serve_page.py --policy FOLDER

Every answer carries the page's Content-Security-Policy, from the meta element of
FOLDER/index.html, with frame-ancestors 'none' (which a meta element cannot set), and
X-Content-Type-Options: nosniff. A folder is never listed. A file's .br or .gz copy
beside it is served in its place, with Content-Encoding, when the request accepts it.
--check only tries whether the port can be had, so that ./dev web answers at once,
before its build; --policy prints the Content-Security-Policy header, for the
configuration of another server. Failures are one line on standard error and exit status 2 for a
wrong call, 1 for a port that cannot be had or a page without its policy.
"""

import email.utils
import errno
import functools
import html.parser
import http
import http.server
import mimetypes
import os
import socket
import sys

USAGE = "usage: ./dev web [--port N]"

# The copies a file may have beside it, the preferred first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))

# The page's own types, whatever the system's tables say.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}


class CallError(Exception):
    """A wrong call, with the line that says so."""


class PageError(Exception):
    """A page the server cannot serve, with the line that says so."""


def parse(args):
    """(mode, port, folder) from the command line, mode being "serve", "check" or
    "policy"; CallError if it is wrong."""
    mode, port, rest = "serve", "8000", []
    args = list(args)
    while args:
        arg = args.pop(0)
        if arg in ("--check", "--policy"):
            mode = arg[2:]
        elif arg == "--port" and args:
            port = args.pop(0)
        elif arg.startswith("--port="):
            port = arg[len("--port="):]
        elif arg == "--port" or arg.startswith("-"):
            raise CallError(USAGE)
        else:
            rest.append(arg)
    if len(rest) != 1:
        raise CallError(USAGE)
    if not (port.isascii() and port.isdigit() and not port.startswith("0") and int(port) <= 65535):
        raise CallError("./dev web: --port needs a number from 1 to 65535")
    return mode, int(port), rest[0]


class _PolicyFinder(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.policy = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and (attrs.get("http-equiv") or "").lower() == "content-security-policy":
            self.policy = self.policy or attrs.get("content")


def page_policy(folder):
    """The policy of FOLDER/index.html's meta element with frame-ancestors 'none';
    PageError if the page has none."""
    index = os.path.join(folder, "index.html")
    finder = _PolicyFinder()
    try:
        with open(index, encoding="utf-8") as page:
            finder.feed(page.read())
    except OSError as error:
        raise PageError(f"./dev web: {index} cannot be read: {error.strerror}") from error
    if not finder.policy:
        raise PageError(f"./dev web: {index} has no Content-Security-Policy")
    return finder.policy.strip().rstrip(";") + "; frame-ancestors 'none'"


def accepted(header):
    """The content codings an Accept-Encoding header allows, each with its weight;
    "*" stands for any coding not named."""
    weights = {}
    for item in (header or "").split(","):
        name, _, params = item.partition(";")
        name = name.strip().lower()
        if not name:
            continue
        weight = 1.0
        for param in params.split(";"):
            key, _, value = param.partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[name] = weight
    return weights


def chosen_copy(path, accept_encoding):
    """(coding, file) to answer with for the file at path: its most welcome copy that
    exists, or (None, path)."""
    weights = accepted(accept_encoding)
    best = (None, path, 0.0)
    for coding, suffix in ENCODINGS:
        weight = weights.get(coding, weights.get("*", 0.0))
        if weight > best[2] and os.path.isfile(path + suffix):
            best = (coding, path + suffix, weight)
    return best[:2]


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """Files of the folder, never a listing; the policy and nosniff on every answer."""

    def __init__(self, *args, policy, **kwargs):
        # The base class answers the request while it is constructed.
        self.policy = policy
        super().__init__(*args, **kwargs)

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.partition("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return None
        coding, served = chosen_copy(path, self.headers.get("Accept-Encoding"))
        try:
            body = open(served, "rb")
        except OSError:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return None
        stat = os.fstat(body.fileno())
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def guess_type(self, path):
        extension = os.path.splitext(path)[1].lower()
        return TYPES.get(extension) or mimetypes.guess_type(path)[0] or "application/octet-stream"


def make_server(folder, port):
    """A threading server of the folder on 127.0.0.1:port (0: any free port);
    PageError for a page without its policy, OSError for a port it cannot have."""
    handler = functools.partial(PageHandler, directory=folder, policy=page_policy(folder))
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def refusal(port, error):
    why = {errno.EADDRINUSE: "is in use", errno.EACCES: "is for root only"}.get(error.errno, "cannot be opened")
    return f"./dev web: port {port} {why}; ./dev web --port N chooses another"


def main(args):
    try:
        mode, port, folder = parse(args)
        if mode == "policy":
            print(page_policy(folder))
            return 0
        if mode == "check":
            probe = socket.socket()
            probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            probe.bind(("127.0.0.1", port))
            return 0
        server = make_server(folder, port)
    except CallError as error:
        print(error, file=sys.stderr)
        return 2
    except PageError as error:
        print(error, file=sys.stderr)
        return 1
    except OSError as error:
        print(refusal(port, error), file=sys.stderr)
        return 1
    print(f"Parkanleitung in the browser: http://127.0.0.1:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
