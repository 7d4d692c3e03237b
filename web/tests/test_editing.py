"""Drawing on the page with the window's gestures and hit rules; opening, saving and carrying a
network in a copy of the page."""

import json

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import EXAMPLES, REAL_NETWORKS, page_path, random_network


def network(page):
    """The page's network as (centres, links), the links by position in the order the file
    gives them, each the lower position first (a file may give either end as the source)."""
    data = json.loads(page.run("return window.velmora.network();"))
    ids = [node["id"] for node in data["nodes"]]
    ends = [(ids.index(link["source"]), ids.index(link["target"])) for link in data["links"]]
    return [(node["x"], node["y"]) for node in data["nodes"]], [tuple(sorted(e)) for e in ends]


def network_of(data):
    """Node-link data as network() gives a page's."""
    ids = [node["id"] for node in data["nodes"]]
    return ([(node["x"], node["y"]) for node in data["nodes"]],
            [tuple(sorted((ids.index(link["source"]), ids.index(link["target"]))))
             for link in data["links"]])


def gesture(page, points, modifier=None):
    """A left press at the first panel point, moves through the others, the release at the last
    one; with a modifier key held throughout."""
    origin_x, origin_y = page.driver.execute_script(
        "const m = document.getElementById('panel-client').getScreenCTM(); return [m.e, m.f];")
    chain = ActionChains(page.driver, duration=0)
    if modifier:
        chain.key_down(modifier)
    pointer, keys = chain.w3c_actions.pointer_action, chain.w3c_actions.key_action

    # The key source pauses beside each pointer action, so that the key stays down throughout.
    def then(action, *arguments):
        action(*arguments)
        keys.pause(0)

    then(pointer.move_to_location, int(origin_x + points[0][0]), int(origin_y + points[0][1]))
    then(pointer.pointer_down)
    for x, y in points[1:]:
        then(pointer.move_to_location, int(origin_x + x), int(origin_y + y))
    then(pointer.pointer_up)
    if modifier:
        chain.key_up(modifier)
    chain.perform()


def load(page, nodes, links=()):
    data = {"directed": False, "multigraph": True, "graph": {},
            "nodes": [{"id": n, "x": x, "y": y} for n, (x, y) in enumerate(nodes)],
            "links": [{"source": a, "target": b} for a, b in links]}
    page.run("await window.velmora.load(arguments[0]);", json.dumps(data))


def test_a_click_places_a_node_where_the_pointer_is_let_go(page):
    gesture(page, [(100, 120)])
    gesture(page, [(300, 200)])
    # A press and a move before the release: the node goes where the pointer was let go.
    gesture(page, [(50, 50), (60, 70), (80, 90)])
    assert network(page) == ([(100, 120), (300, 200), (80, 90)], [])
    assert len(page.driver.find_elements("css selector", "#ZeichenPanel .node")) == 3


# Offsets from a node's square's top left corner: on the disc a press takes the node, in the
# square's corners it reaches the cells beneath, which place a node of their own.
@pytest.mark.parametrize("offset, on_disc", [
    ((10, 10), True), ((0, 10), True), ((6, 1), True), ((19, 7), True), ((13, 19), True),
    ((0, 0), False), ((19, 19), False), ((0, 9), False), ((5, 1), False), ((19, 5), False),
    ((10, 0), False), ((14, 19), False),
])
def test_the_disc_alone_takes_the_pointer(page, offset, on_disc):
    load(page, [(100, 100)])
    press = (90 + offset[0], 90 + offset[1])
    gesture(page, [press, (200, 150)])
    if on_disc:
        assert network(page) == ([(200, 150)], [])  # the drag put its centre at the pointer
    else:
        assert network(page) == ([(100, 100), (200, 150)], [])


@pytest.mark.parametrize("modifier", [Keys.ALT, Keys.SHIFT])
def test_a_drag_with_alt_or_shift_joins_two_nodes(page, modifier):
    load(page, [(100, 100), (300, 100), (200, 300)])
    gesture(page, [(100, 100), (200, 100), (300, 100)], modifier)
    # The release finds a node by its whole square, corners too.
    gesture(page, [(300, 100), (250, 200), (191, 291)], modifier)
    assert network(page) == ([(100, 100), (300, 100), (200, 300)], [(0, 1), (1, 2)])
    lines = page.driver.find_elements("css selector", "#ZeichenPanel line.link")
    assert sorted((line.get_attribute("data-a"), line.get_attribute("data-b"))
                  for line in lines) == [("0", "1"), ("1", "2")]


def test_joins_that_join_nothing(page):
    load(page, [(100, 100), (300, 100)])
    gesture(page, [(100, 100), (200, 200), (250, 250)], Keys.ALT)  # let go over the cells
    gesture(page, [(100, 100), (150, 150), (100, 100)], Keys.ALT)  # back to itself
    assert network(page) == ([(100, 100), (300, 100)], [])
    # A plain drag let go over another node moves the node and joins the two.
    gesture(page, [(100, 100), (200, 100), (300, 105)])
    centres, links = network(page)
    assert centres[0] == (300, 105) and links == [(0, 1)]


def test_the_cross_clears_the_drawing_and_leaves_the_table(page):
    load(page, [(100, 100), (300, 100)], [(0, 1)])
    table = page.run("return await window.velmora.analyse();")
    page.driver.find_element("id", "ToolButton1").click()
    assert network(page) == ([], [])
    assert not page.driver.find_elements("css selector", "#ZeichenPanel .node, #ZeichenPanel "
                                         "line.link")
    # As in the window, the table stays until its own delete.
    assert page.run("return window.velmora.table();") == table
    gesture(page, [(50, 60)])
    assert network(page) == ([(50, 60)], [])


def test_a_drawn_network_analyses_as_the_analyser_does(page, analyser):
    for point in [(60, 60), (200, 80), (340, 60), (200, 250), (420, 300)]:
        gesture(page, [point])
    for a, b in [(0, 1), (1, 2), (1, 3), (3, 4), (2, 4)]:
        centres, _ = network(page)
        gesture(page, [centres[a], centres[b]], Keys.ALT)
    text = page.run("return window.velmora.network();")
    path = analyser.write(text)
    assert page.run("return await window.velmora.analyse();") == analyser.output(
        "--decimal-separator", ",", path)


def bad_files():
    return [
        ("kaputt.json", "{", "kein JSON am Ende der Eingabe: "),
        ("doppelt.json", json.dumps({"directed": False, "nodes": [
            {"id": 1, "x": 5, "y": 5}, {"id": 1, "x": 9, "y": 9}], "links": []}),
         " ist auch die id von "),
        ("kaputt.graphml", "<graphml><graph edgedefault='undirected'><node id='a'>",
         "Zeile "),
        # Not UTF-8: the bytes reach the reader as they are.
        ("latin1.json", '{"directed": false, "nodes": [{"id": "Köln", "x": 5, "y": 5}], '
         '"links": []}'.encode("latin-1"), " UTF-8"),
    ]


@pytest.mark.parametrize("name, text, german", bad_files(), ids=[b[0] for b in bad_files()])
def test_a_bad_file_leaves_the_drawing_and_says_why(page, browsers, analyser, name, text,
                                                    german):
    load(page, [(100, 100), (300, 100)], [(0, 1)])
    before = (network(page), page.driver.find_element("id", "ZeichenPanel")
              .get_attribute("innerHTML"))
    path = analyser.folder / name
    if isinstance(text, bytes):
        path.write_bytes(text)
    else:
        path.write_text(text, encoding="utf-8")
    english = analyser.refusal(path).replace(str(path), name, 1)
    page.driver.find_element("id", "open-file").send_keys(str(path))
    page.wait(lambda d: d.find_element("id", "message").text)
    message = page.driver.find_element("id", "message").text
    assert message.startswith(name + ": ") and german in message, message
    assert (network(page), page.driver.find_element("id", "ZeichenPanel")
            .get_attribute("innerHTML")) == before
    # The one line of the promise is the analyser's, and so is the English page's message.
    if not isinstance(text, bytes):
        with pytest.raises(Exception) as refused:
            page.run("await window.velmora.load(arguments[0]);", text)
        assert english.endswith(str(refused.value))
    browser = browsers("en-US,en")
    browser.open(page_path())
    browser.driver.find_element("id", "open-file").send_keys(str(path))
    browser.wait(lambda d: d.find_element("id", "message").text)
    assert browser.driver.find_element("id", "message").text == english


def test_opening_a_file_draws_it(page, analyser):
    path = EXAMPLES / "detour.json"
    page.driver.find_element("id", "open-file").send_keys(str(path))
    data = json.loads(path.read_text(encoding="utf-8"))
    page.wait(lambda d: len(d.find_elements("css selector", "#ZeichenPanel .node"))
              == len(data["nodes"]))
    assert network(page)[0] == [(node["x"], node["y"]) for node in data["nodes"]]


@pytest.mark.parametrize("languages, notice", [
    ("de-DE,de", "Koordinaten auf die Zeichenfläche eingepasst; "
                 "18 gerichtete Kanten als Verbindungen gelesen"),
    ("en-US,en", "Coordinates fitted to the drawing area; 18 directed edges read as links"),
], ids=["German", "English"])
def test_a_yed_file_opens_fitted_with_its_edges_as_links(browsers, analyser, languages, notice):
    path = REAL_NETWORKS / "yed_autonetkit_small_internet.graphml"
    if not path.is_file():
        pytest.skip(f"the real networks are not in {REAL_NETWORKS}")
    browser = browsers(languages)
    browser.open(page_path())
    browser.driver.find_element("id", "open-file").send_keys(str(path))
    browser.wait(lambda d: d.find_element("id", "message").text)
    assert browser.driver.find_element("id", "message").text == notice
    fitted = analyser.output("--decimal-separator", ",", "--fit", "496", "396", path)
    assert browser.run("return await window.velmora.analyse();") == fitted


def test_saving_the_network_downloads_the_analysers_file(page, analyser):
    data = random_network(12, seed=5, connected=True, ids=lambda n: f"Ort {n}")
    load_text = json.dumps(data)
    page.run("await window.velmora.load(arguments[0]);", load_text)
    page.driver.find_element("id", "save-network").click()
    saved = page.download("*.json")
    assert saved == page.run("return window.velmora.network();")
    # The saved file is the same network, ids and all.
    path = analyser.write(saved)
    original = analyser.write(load_text)
    assert analyser.output("--ids", path) == analyser.output("--ids", original)


def test_a_copy_of_the_page_reopens_with_its_network(page, browsers, analyser, tmp_path):
    data = random_network(20, seed=6, connected=True)
    page.run("await window.velmora.load(arguments[0]);", json.dumps(data))
    table = page.run("return await window.velmora.analyse();")
    page.driver.find_element("id", "save-page").click()
    copy = page.download("*.html")
    assert copy == page.run("return await window.velmora.pageWithNetwork();")
    path = tmp_path / "mit-netz.html"
    path.write_text(copy, encoding="utf-8")
    page.open(path)
    assert len(page.driver.find_elements("css selector", "#ZeichenPanel .node")) == 20
    assert page.run("return await window.velmora.analyse();") == table
    # A copy of the copy carries the same network again.
    assert page.run("return await window.velmora.pageWithNetwork();") == copy


def test_the_cells_of_a_file_are_drawn_and_saved_again(page, analyser):
    cells = [None] * 500
    cells[0], cells[26], cells[499] = 0, 120, 255
    data = {"directed": False, "multigraph": False, "graph": {"cells": cells},
            "nodes": [{"id": 0, "x": 30, "y": 30}, {"id": 1, "x": 200, "y": 100}],
            "links": [{"source": 0, "target": 1}]}
    path = analyser.write(data, "zellen.json")
    page.driver.find_element("id", "open-file").send_keys(str(path))
    page.wait(lambda d: len(d.find_elements("css selector", "#ZeichenPanel .node")) == 2)
    fills = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#ZeichenPanel rect.cell'),"
        " rect => getComputedStyle(rect).fill);")
    assert len(fills) == 500
    assert (fills[0], fills[26], fills[499]) == ("rgb(0, 200, 0)", "rgb(120, 200, 120)",
                                                 "rgb(255, 200, 255)")
    assert fills[1] == fills[498] == "rgb(255, 251, 240)"  # never painted
    assert json.loads(page.run("return window.velmora.network();"))["graph"]["cells"] == cells


def test_the_empty_network(page, analyser):
    path = analyser.write({"directed": False, "multigraph": False, "graph": {}, "nodes": [],
                           "links": []})
    page.run("await window.velmora.load(arguments[0]);", path.read_text())
    assert page.run("return await window.velmora.analyse();") == analyser.output(
        "--decimal-separator", ",", path)


def test_a_page_the_analyser_wrote_opens_with_its_network(page, analyser, tmp_path):
    data = random_network(15, seed=13, connected=True, ids=lambda n: f"Halt {n}")
    path = analyser.write(data)
    written = tmp_path / "vom-analyser.html"
    assert analyser.output("--html", written, path) == ""
    page.open(written)
    assert len(page.driver.find_elements("css selector", "#ZeichenPanel .node")) == 15
    assert page.run("return await window.velmora.analyse();") == analyser.output(
        "--decimal-separator", ",", path)
    # The page's own copy of it carries the same network again.
    copy = tmp_path / "kopie.html"
    copy.write_text(page.run("return await window.velmora.pageWithNetwork();"), encoding="utf-8")
    page.open(copy)
    # The same nodes, and the same links (written in an order of joins that gives each node's
    # links in the same order, which need not be the order the file gave).
    (centres, links), (expected_centres, expected_links) = network(page), network_of(data)
    assert centres == expected_centres and sorted(links) == sorted(expected_links)
    assert page.run("return await window.velmora.analyse();") == analyser.output(
        "--decimal-separator", ",", path)


def test_a_network_opened_during_a_drag_ends_the_drag(page):
    load(page, [(100, 100), (300, 100)])
    page.driver.execute_script("window.pageErrors = [];"
                               "addEventListener('error', e => pageErrors.push(e.message));")
    origin_x, origin_y = page.driver.execute_script(
        "const m = document.getElementById('panel-client').getScreenCTM(); return [m.e, m.f];")
    chain = ActionChains(page.driver, duration=0)
    chain.w3c_actions.pointer_action.move_to_location(int(origin_x + 300), int(origin_y + 100))
    chain.w3c_actions.pointer_action.pointer_down()
    chain.perform()
    load(page, [(50, 50)])
    gesture_rest = ActionChains(page.driver, duration=0)
    gesture_rest.w3c_actions.pointer_action.move_to_location(int(origin_x + 200),
                                                            int(origin_y + 200))
    gesture_rest.w3c_actions.pointer_action.pointer_up()
    gesture_rest.perform()
    assert network(page) == ([(50, 50)], [])
    assert page.driver.execute_script("return window.pageErrors") == []
