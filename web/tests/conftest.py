"""What the page's tests share: headless Chromium opening the page from disk, the analyser to hold
the page against, and networks to try.

VELMORA_WEB_PAGE names the built page and VELMORA_ANALYZE the analyser of the same build (ctest
sets both). The browser is Debian's Chromium driven by its chromedriver; its language is German
unless a test asks for another.
"""

import importlib.util
import json
import os
import subprocess
import tempfile
import time
from pathlib import Path

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
# Files real tools wrote, shared beside the project and read where they lie; absent on some
# machines.
REAL_NETWORKS = (Path(__file__).resolve().parents[2] / ".." / "shared" / "real-networks").resolve()
# Long enough for a loaded machine, short enough that a page that hangs fails the run.
PATIENCE_SECONDS = 120


def page_path():
    path = os.environ.get("VELMORA_WEB_PAGE")
    if not path or not Path(path).is_file():
        pytest.skip("VELMORA_WEB_PAGE does not name the built page (ctest sets it)")
    return Path(path)


class Browser:
    """One headless Chromium in one language, with a folder its downloads go to."""

    def __init__(self, languages):
        self.downloads = Path(tempfile.mkdtemp(prefix="velmora-downloads-"))
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--window-size=1400,1000",
                         "--allow-file-access-from-files"):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {
            "intl.accept_languages": languages,
            "download.default_directory": str(self.downloads),
            "download.prompt_for_download": False,
        })
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(PATIENCE_SECONDS)

    def open(self, path):
        """Opens the page at path from disk and waits until it is ready."""
        self.driver.get(Path(path).resolve().as_uri())
        self.wait(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
        return self.driver

    def wait(self, condition, seconds=PATIENCE_SECONDS):
        return WebDriverWait(self.driver, seconds, poll_frequency=0.02).until(condition)

    def run(self, script, *arguments):
        """Awaits the Promise (or value) the script's body returns: [value] or raises."""
        outcome = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "Promise.resolve().then(() => (async (...args) => {" + script + "})"
            "(...Array.from(arguments).slice(0, -1)))"
            ".then(value => done({value}), error => done({error: String(error.message)}));",
            *arguments)
        if "error" in outcome:
            raise PageError(outcome["error"])
        return outcome.get("value")

    def download(self, name_glob, seconds=30):
        """The text of the file the page downloaded, once it is complete."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            done = [p for p in self.downloads.glob(name_glob) if not p.name.endswith(".crdownload")]
            if done:
                return done[0].read_text(encoding="utf-8")
            time.sleep(0.05)
        raise AssertionError(f"nothing matching {name_glob} was downloaded")

    def quit(self):
        self.driver.quit()


class PageError(Exception):
    """A Promise of the page rejected, with this message."""


@pytest.fixture(scope="session")
def browsers():
    made = {}

    def browser(languages="de-DE,de"):
        if languages not in made:
            made[languages] = Browser(languages)
        return made[languages]

    yield browser
    for browser in made.values():
        browser.quit()


@pytest.fixture
def page(browsers):
    """The page, freshly opened in the German browser."""
    browser = browsers()
    for old in browser.downloads.iterdir():
        old.unlink()
    browser.open(page_path())
    return browser


class Analyser:
    """velmora-analyze, run on files."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder
        self.written = 0

    def write(self, data, name=None):
        """Writes node-link data (or text as it is) to a file of its own; returns the path."""
        self.written += 1
        path = self.folder / (name or f"network{self.written}.json")
        path.write_text(data if isinstance(data, str) else json.dumps(data), encoding="utf-8")
        return path

    def run(self, *arguments):
        done = subprocess.run([self.program, *map(str, arguments)], capture_output=True,
                              env={**os.environ, "LC_ALL": "C"}, timeout=600)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")

    def output(self, *arguments):
        status, out, err = self.run(*arguments)
        assert status == 0, err
        return out

    def refusal(self, *arguments):
        """The one line the analyser refuses with, without its name."""
        status, out, err = self.run(*arguments)
        assert status == 2 and out == "", (status, out, err)
        prefix = "velmora-analyze: "
        assert err.startswith(prefix) and err.count("\n") == 1, err
        return err[len(prefix):-1]


@pytest.fixture
def analyser(tmp_path):
    program = os.environ.get("VELMORA_ANALYZE")
    if not program:
        pytest.skip("VELMORA_ANALYZE does not name velmora-analyze (ctest sets it)")
    return Analyser(program, tmp_path)


def _python_test_networks():
    """The Python module's tests' own random networks (python/tests/conftest.py), loaded under a
    name of their own beside this conftest."""
    path = Path(__file__).resolve().parents[2] / "python" / "tests" / "conftest.py"
    spec = importlib.util.spec_from_file_location("velmora_python_test_networks", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


_PYTHON_TEST_NETWORKS = _python_test_networks()


def random_network(count, seed, connected=False, multigraph=False, lattice=False, ids=None):
    """Node-link data of the Python tests' random graph: count nodes joined each to its nearest
    two or three, as a drawing's are (see random_graph there)."""
    import networkx

    return networkx.node_link_data(_PYTHON_TEST_NETWORKS.random_graph(
        count, seed, connected=connected, multigraph=multigraph, lattice=lattice, ids=ids))


# The Python tests' sizes, from the empty network up, and one larger, connected.
RANDOM_NETWORKS = _PYTHON_TEST_NETWORKS.RANDOM_NETWORKS + [
    pytest.param(dict(count=150, seed=8, connected=True, multigraph=False, lattice=False),
                 id="150-nodes-seed8-connected"),
]
