"""A long analysis: the progress panel after half a second, the page alive, and a cancel."""

import json

import pytest

from conftest import PageError, random_network


def test_a_long_analysis_shows_its_progress_and_can_be_cancelled(page):
    page.run("await window.velmora.load(arguments[0]);",
             json.dumps(random_network(40, seed=3, connected=True)))
    table = page.run("return await window.velmora.analyse();")
    # Many seconds on one worker on any machine.
    page.run("await window.velmora.load(arguments[0]);",
             json.dumps(random_network(1000, seed=4, connected=True)))
    before = page.run("return window.velmora.table();")
    page.driver.execute_script(
        "window.began = performance.now(); window.outcome = null;"
        "window.velmora.analyse({workers: 2}).then("
        " text => window.outcome = ['done', text], error => window.outcome = ['failed', "
        " String(error.message)]);")
    page.wait(lambda d: d.find_element("id", "progress").is_displayed())
    assert page.driver.execute_script("return performance.now() - window.began") >= 500
    assert page.driver.find_element("id", "progress-cancel").text == "Abbrechen"
    # Counted in targets, as the window counts them, however many workers share them.
    assert page.driver.find_element("id", "progress-done").text.endswith(" von 1000 Zielen")
    # Nothing reaches the drawing meanwhile, as under the window's modal wait.
    assert page.driver.execute_script("return document.getElementById('Form1').inert")
    with pytest.raises(PageError) as refused:
        page.run("await window.velmora.load(arguments[0]);",
                 json.dumps(random_network(3, seed=1)))
    assert str(refused.value) == "an analysis is running"
    # The page answers while the worker searches, and the bar moves.
    first = page.driver.execute_script("return document.getElementById('progress-bar').value")
    page.wait(lambda d: d.execute_script(
        "return document.getElementById('progress-bar').value") > first)
    page.driver.find_element("id", "progress-cancel").click()
    page.wait(lambda d: d.execute_script("return window.outcome"))
    assert page.driver.execute_script("return window.outcome")[0] == "failed"
    assert not page.driver.find_element("id", "progress").is_displayed()
    assert page.run("return window.velmora.table();") == before
    # The next analysis starts afresh, on workers of its own.
    page.run("await window.velmora.load(arguments[0]);",
             json.dumps(random_network(40, seed=3, connected=True)))
    assert page.run("return await window.velmora.analyse();") == table


def test_a_second_analysis_meanwhile_is_refused(page):
    page.run("await window.velmora.load(arguments[0]);",
             json.dumps(random_network(30, seed=2, connected=True)))
    first, second = page.run(
        "const outcomes = await Promise.allSettled([window.velmora.analyse(),"
        " window.velmora.analyse()]);"
        "return outcomes.map(o => o.status === 'fulfilled' ? 'table' : o.reason.message);")
    assert (first, second) == ("table", "an analysis is running")
    assert not page.driver.find_element("id", "progress").is_displayed()
    assert not page.driver.execute_script("return document.getElementById('Form1').inert")
