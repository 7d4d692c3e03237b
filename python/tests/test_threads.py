"""A long analysis leaves Python's other threads running, and Ctrl+C stops it."""

import signal
import threading
import time

import pytest

import velmora
from conftest import random_graph

pytest.importorskip("networkx")


def test_other_threads_run_while_an_analysis_runs():
    network = velmora.Network.from_networkx(random_graph(400, seed=21, connected=True))
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        begun = time.monotonic()
        velmora.analyse(network, jobs=1)
        ended = time.monotonic()
    finally:
        stop.set()
        ticker.join()
    # Held by the analysis, the GIL would let the other thread in only at its ends.
    middle = [t for t in ticks if begun + (ended - begun) / 4 < t < ended - (ended - begun) / 4]
    assert len(middle) >= 10, (len(middle), ended - begun)


@pytest.fixture(scope="module")
def long_analysis():
    # About a minute's work on one thread, a target taking a few hundredths of a second.
    return velmora.Network.from_networkx(random_graph(1000, seed=22, connected=True))


@pytest.fixture
def ctrl_c():
    """Sends SIGINT to the process after a while, as Ctrl+C does; returns when it was sent."""
    # A shell that starts the tests in the background leaves SIGINT ignored, and Python then
    # keeps its KeyboardInterrupt handler out.
    handler = signal.signal(signal.SIGINT, signal.default_int_handler)
    sent = []

    def interrupt():
        sent.append(time.monotonic())
        signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)

    timer = threading.Timer(0.3, interrupt)
    timer.start()
    yield sent
    timer.cancel()
    timer.join()
    signal.signal(signal.SIGINT, handler)


@pytest.mark.parametrize("call", [velmora.analyse, velmora.detours], ids=lambda f: f.__name__)
def test_ctrl_c_stops_a_long_analysis_at_once(long_analysis, ctrl_c, call):
    with pytest.raises(KeyboardInterrupt):
        call(long_analysis, jobs=2)
    raised = time.monotonic()
    assert ctrl_c and raised - ctrl_c[0] < 1.0
    # The analysis's threads are gone and the next one runs as ever.
    assert velmora.analyse(random_graph(5, seed=1, connected=True), jobs=2).hops.any()
