"""A long analysis leaves Python's other threads running, and Ctrl+C stops it."""

import signal
import threading
import time

import pytest

import velmora
from velmora import _velmora
from conftest import random_graph

pytest.importorskip("networkx")


def test_other_threads_run_while_an_analysis_runs():
    count = 400
    network = velmora.Network.from_networkx(random_graph(count, seed=21, connected=True))
    seen = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            running, done = _velmora._progress()
            if running:
                seen.append(done)
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        velmora.analyse(network, jobs=1)
    finally:
        stop.set()
        ticker.join()
    # Held by the analysis, the GIL would let the other thread in only before it began or after
    # it ended, and it would see none of the targets done in between.
    between = set(seen) - {0, count}
    assert len(between) >= 3, sorted(between)


@pytest.fixture(scope="module")
def long_analysis():
    # About a minute's work on one thread, a target taking a few hundredths of a second.
    return velmora.Network.from_networkx(random_graph(1000, seed=22, connected=True))


@pytest.fixture
def ctrl_c():
    """Sends SIGINT to the process, as Ctrl+C does, once the analysis has done its first targets;
    gives the targets done when it was sent."""
    # A shell that starts the tests in the background leaves SIGINT ignored, and Python then
    # keeps its KeyboardInterrupt handler out.
    handler = signal.signal(signal.SIGINT, signal.default_int_handler)
    sent = []
    stop = threading.Event()

    def interrupt():
        while not stop.is_set():
            running, done = _velmora._progress()
            if running and done >= FIRST_TARGETS:
                sent.append(done)
                signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)
                return
            time.sleep(0.01)

    watcher = threading.Thread(target=interrupt)
    watcher.start()
    yield sent
    stop.set()
    watcher.join()
    signal.signal(signal.SIGINT, handler)


FIRST_TARGETS = 4


@pytest.mark.parametrize("call", [velmora.analyse, velmora.detours], ids=lambda f: f.__name__)
def test_ctrl_c_stops_a_long_analysis_at_once(long_analysis, ctrl_c, call):
    with pytest.raises(KeyboardInterrupt):
        call(long_analysis, jobs=2)
    # Stopped long before the end: a target or two more on each thread after the signal, where
    # the whole analysis has a thousand.
    assert ctrl_c, "the analysis ended before its first targets were seen"
    running, done = _velmora._progress()
    assert not running and done < len(long_analysis) // 10, (ctrl_c, done)
    # The analysis's threads are gone and the next one runs as ever.
    assert velmora.analyse(random_graph(5, seed=1, connected=True), jobs=2).hops.any()
