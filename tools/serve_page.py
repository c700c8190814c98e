"""./dev web's server: the built page on http://127.0.0.1:PORT/, until Ctrl+C.

    python3 tools/serve_page.py [--check] [--port N] FOLDER

--check only tries whether the port can be had, so that ./dev web answers at once,
before its build. Failures are one line on standard error and exit status 2 for a
wrong call, 1 for a port that cannot be had.
"""

import errno
import functools
import http.server
import socket
import sys

USAGE = "usage: ./dev web [--port N]"


class CallError(Exception):
    """A wrong call, with the line that says so."""


def parse(args):
    """(check, port, folder) from the command line; CallError if it is wrong."""
    check, port, rest = False, "8000", []
    args = list(args)
    while args:
        arg = args.pop(0)
        if arg == "--check":
            check = True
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
    return check, int(port), rest[0]


def refusal(port, error):
    why = {errno.EADDRINUSE: "is in use", errno.EACCES: "is for root only"}.get(error.errno, "cannot be opened")
    return f"./dev web: port {port} {why}; ./dev web --port N chooses another"


def main(args):
    try:
        check, port, folder = parse(args)
    except CallError as error:
        print(error, file=sys.stderr)
        return 2
    try:
        if check:
            probe = socket.socket()
            probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            probe.bind(("127.0.0.1", port))
            return 0
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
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
