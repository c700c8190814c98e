"""./dev web's server (tools/serve_page.py) on a page of the test's own: the headers
that keep the page from being framed or sniffed, no folder listed, and the
compressed copies chosen by Accept-Encoding.
    serve_page_test.py SERVE_PAGE_PY
"""

import contextlib
import http.client
import importlib.util
import io
import os
import sys
import tempfile
import threading
import unittest

POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'"
FILES = {
    "index.html": f'<!doctype html><meta http-equiv="Content-Security-Policy" content="{POLICY}"><p>page'.encode(),
    "page.js": b"plain script",
    "page.js.br": b"brotli script",
    "page.js.gz": b"gzip script",
    "parkanleitung.wasm": b"\0asm plain",
    "parkanleitung.wasm.gz": b"gzip wasm",
    "icons/parkanleitung.svg": b"<svg/>",
}


def load_server(path):
    # No compiled copy of the server in the source tree.
    sys.dont_write_bytecode = True
    spec = importlib.util.spec_from_file_location("serve_page", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Page:
    """The page in a folder of its own, beside a file that is not the page's, served on
    a free port while in a with block."""

    def __init__(self, files):
        self.outside = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.outside.name, "page")
        with open(os.path.join(self.outside.name, "secret.txt"), "wb") as file:
            file.write(b"secret")
        for name, content in files.items():
            path = os.path.join(self.folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(content)

    def __enter__(self):
        self.server = serve_page.make_server(self.folder, 0)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exception):
        self.server.shutdown()
        self.server.server_close()
        self.outside.cleanup()

    def get(self, path, method="GET", **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body


class ServePageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page(FILES).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.page.__exit__()

    def test_every_answer_refuses_framing_and_sniffing(self):
        for path in ("/", "/page.js", "/icons/", "/missing.js"):
            response, _ = self.page.get(path)
            with self.subTest(path=path, status=response.status):
                self.assertEqual(response.getheader("Content-Security-Policy"), POLICY + "; frame-ancestors 'none'")
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")

    def test_serves_the_page_at_its_root(self):
        response, body = self.page.get("/")
        self.assertEqual((response.status, response.getheader("Content-Type")), (200, "text/html; charset=utf-8"))
        self.assertEqual(body, FILES["index.html"])

    def test_lists_no_folder_and_nothing_outside_the_page(self):
        for path in ("/icons/", "/icons", "/icons/?C=M", "/../secret.txt", "/%2e%2e/secret.txt", "/missing.js"):
            response, body = self.page.get(path)
            with self.subTest(path=path):
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"parkanleitung.svg", body)
                self.assertNotIn(b"secret", body)

    def test_answers_with_the_most_welcome_copy_there_is(self):
        # path, Accept-Encoding, Content-Encoding (None: the file itself), body
        cases = [
            ("/page.js", None, None, b"plain script"),
            ("/page.js", "", None, b"plain script"),
            ("/page.js", "identity", None, b"plain script"),
            ("/page.js", "gzip, deflate, br", "br", b"brotli script"),
            ("/page.js", "gzip", "gzip", b"gzip script"),
            ("/page.js", "GZip", "gzip", b"gzip script"),
            ("/page.js", "br;q=0, gzip", "gzip", b"gzip script"),
            ("/page.js", "br;q=0.5, gzip;q=0.8", "gzip", b"gzip script"),
            ("/page.js", "*", "br", b"brotli script"),
            ("/page.js", "*, br;q=0", "gzip", b"gzip script"),
            ("/page.js", "br;q=0, gzip;q=0", None, b"plain script"),
            ("/page.js?v=2", "br", "br", b"brotli script"),
            ("/parkanleitung.wasm", "br, gzip", "gzip", b"gzip wasm"),
            ("/parkanleitung.wasm", "br", None, b"\0asm plain"),
            ("/icons/parkanleitung.svg", "br, gzip", None, b"<svg/>"),
        ]
        types = {"/page.js": "text/javascript; charset=utf-8", "/parkanleitung.wasm": "application/wasm",
                 "/icons/parkanleitung.svg": "image/svg+xml"}
        for path, accept, coding, body in cases:
            headers = {} if accept is None else {"Accept-Encoding": accept}
            for method in ("GET", "HEAD"):
                response, got = self.page.get(path, method, **headers)
                with self.subTest(path=path, accept=accept, method=method):
                    self.assertEqual(response.status, 200)
                    self.assertEqual(response.getheader("Content-Encoding"), coding)
                    self.assertEqual(response.getheader("Content-Type"), types[path.partition("?")[0]])
                    self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                    self.assertEqual(response.getheader("Content-Length"), str(len(body)))
                    self.assertEqual(got, body if method == "GET" else b"")

    def test_prints_the_policy_for_another_server(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            self.assertEqual(serve_page.main(["--policy", self.page.folder]), 0)
        self.assertEqual(out.getvalue(), POLICY + "; frame-ancestors 'none'\n")

    def test_a_page_without_its_policy_is_refused(self):
        cases = [
            ({"page.js": b"x"}, "cannot be read"),
            ({"index.html": b"<!doctype html><p>no policy"}, "has no Content-Security-Policy"),
        ]
        for files, said in cases:
            page = Page(files)
            with self.subTest(said=said), self.assertRaisesRegex(serve_page.PageError, said):
                serve_page.make_server(page.folder, 0)
            page.outside.cleanup()


if __name__ == "__main__":
    serve_page = load_server(sys.argv.pop(1))
    unittest.main()
