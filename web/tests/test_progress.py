"""A long analysis: the progress panel after half a second, the page alive, and a cancel."""

import json

from conftest import random_network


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
        "window.velmora.analyse({workers: 1}).then("
        " text => window.outcome = ['done', text], error => window.outcome = ['failed', "
        " String(error.message)]);")
    page.wait(lambda d: d.find_element("id", "progress").is_displayed())
    assert page.driver.execute_script("return performance.now() - window.began") >= 500
    assert page.driver.find_element("id", "progress-cancel").text == "Abbrechen"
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
