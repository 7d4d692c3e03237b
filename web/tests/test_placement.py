"""Where a file's nodes come to lie on the panel, as the analyser reads the same file: laid out
where the file gives no centres, fitted where its centres are not the panel's, taken as they are
otherwise, with the offer to fit nodes that lie off the panel; every real network so."""

import json
import re

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import REAL_NETWORKS, page_path

# The panel's client area, which the engine fits and lays out for.
WIDTH, HEIGHT = 496, 396
FIT = ("--fit", str(WIDTH), str(HEIGHT))
# What velmora-analyze may need to read a file, tried in this order.
ANALYSER_OPTIONS = [(), FIT, ("--layout",), (*FIT, "--layout")]

REAL_FILES = sorted(p.name for p in REAL_NETWORKS.glob("*") if p.suffix != ".md")


def open_file(browser, path, count):
    """Opens path as a user does, with the file chooser, and waits until its nodes are drawn."""
    browser.driver.find_element("id", "open-file").send_keys(str(path))
    browser.wait(lambda d: len(d.find_elements("css selector", "#ZeichenPanel .node")) == count)


def message(browser):
    return browser.driver.find_element("id", "message").text


def offer(browser):
    """What the offer to fit says, None while it is not shown."""
    shown = browser.driver.find_element("id", "fit-offer")
    return shown.find_element("id", "fit-offer-text").text if shown.is_displayed() else None


def pages_network(browser):
    data = json.loads(browser.run("return window.velmora.network();"))
    return data["nodes"], data["links"]


def analysers_network(analyser, options, path):
    """The nodes and links of the page velmora-analyze writes of path with options."""
    written = analyser.folder / "analysed.html"
    assert analyser.output(*options, "--html", written, path) == ""
    block = re.search(r'<script type="application/json" id="velmora-network">(.*?)</script>',
                      written.read_text(encoding="utf-8"), re.S)
    data = json.loads(block.group(1))
    return data["nodes"], data["links"]


def open_as_the_analyser_reads(browser, analyser, path):
    """Opens path in the page and holds its network and its table against the analyser's with
    the first options it reads path with, byte for byte; returns those options and the notes
    the analyser says on the way."""
    for options in ANALYSER_OPTIONS:
        status, table, err = analyser.run("--decimal-separator", ",", *options, path)
        if status == 0:
            break
    else:
        pytest.fail(f"velmora-analyze reads {path} with none of {ANALYSER_OPTIONS}")
    network = analysers_network(analyser, options, path)
    open_file(browser, path, len(network[0]))
    assert pages_network(browser) == network
    assert browser.run("return await window.velmora.analyse();") == table
    notes = [line.removeprefix("velmora-analyze: note: ") for line in err.splitlines()]
    return options, network, notes


def watch_shown(browser):
    return any(w.is_displayed() for w in browser.driver.find_elements("id", "watch"))


def outside(nodes):
    """How many nodes' squares (20 px about the centre) lie wholly off the panel."""
    return sum(n["x"] + 10 <= 0 or n["x"] - 10 >= WIDTH or n["y"] + 10 <= 0
               or n["y"] - 10 >= HEIGHT for n in nodes)


@pytest.mark.skipif(not REAL_NETWORKS.is_dir(), reason=f"no real networks in {REAL_NETWORKS}")
@pytest.mark.parametrize("name", REAL_FILES)
def test_every_real_network_opens_as_the_analyser_reads_it(browsers, analyser, name):
    english = browsers("en-US,en")
    english.open(page_path())
    options, (nodes, _), notes = open_as_the_analyser_reads(english, analyser,
                                                            REAL_NETWORKS / name)
    # The notice says what the analyser needed, then what it noted, in its words.
    placed = {(): [], FIT: ["Coordinates fitted to the drawing area"]}.get(
        options, ["Nodes without coordinates: the network was laid out"])
    assert message(english) == "; ".join(placed + notes)
    # Only centres taken as the file gives them can lie off the panel.
    count = outside(nodes) if options == () else 0
    assert offer(english) == (None if count == 0 else "1 node lies outside the drawing area"
                              if count == 1 else f"{count} nodes lie outside the drawing area")


def node_link(centres, links, directed=False):
    """Node-link JSON; a node whose centre is None has no x and y."""
    nodes = [{"id": n} if c is None else {"id": n, "x": c[0], "y": c[1]}
             for n, c in enumerate(centres)]
    return json.dumps({"directed": directed, "multigraph": False, "graph": {}, "nodes": nodes,
                       "links": [{"source": a, "target": b} for a, b in links]})


RING = [(0, 1), (1, 2), (2, 3), (3, 0), (1, 3)]
NO_CENTRES = [None] * 4
CENTRES = [(50, 50), (150, 60), (140, 200), (40, 180)]
GRAPHML = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<graphml xmlns="http://graphml.graphdrawing.org/xmlns">\n'
           '<graph edgedefault="undirected">\n'
           + "".join(f'<node id="n{n}"/>\n' for n in range(4))
           + "".join(f'<edge source="n{a}" target="n{b}"/>\n' for a, b in RING)
           + "</graph>\n</graphml>\n")
LAID_OUT = "Nodes ohne Koordinaten: das Netz wurde ausgelegt"


MADE_UP_FILES = [
    ("ohne.json", node_link(NO_CENTRES, RING), ("--layout",), LAID_OUT),
    ("ohne.graphml", GRAPHML, ("--layout",), LAID_OUT),
    # Centres from the file and centres made here share no scale: all of it is laid out.
    ("teils.json", node_link(CENTRES[:2] + [None, None], RING), ("--layout",), LAID_OUT),
    ("gerichtet.json", node_link(CENTRES, RING, directed=True), (),
     "5 gerichtete Kanten als Verbindungen gelesen"),
    ("eine-gerichtete.json", node_link(CENTRES[:2], [(0, 1)], directed=True), (),
     "1 gerichtete Kante als Verbindung gelesen"),
    ("gerichtet-ohne.json", node_link(NO_CENTRES, RING, directed=True), ("--layout",),
     LAID_OUT + "; 5 gerichtete Kanten als Verbindungen gelesen"),
]


@pytest.mark.parametrize("name, text, options, notice", MADE_UP_FILES,
                         ids=[case[0] for case in MADE_UP_FILES])
def test_a_file_is_laid_out_and_its_directed_links_read_as_the_analyser_does(page, analyser,
                                                                            name, text, options,
                                                                            notice):
    used, _, _ = open_as_the_analyser_reads(page, analyser, analyser.write(text, name))
    assert used == options
    assert (message(page), offer(page)) == (notice, None)


# Whole-number centres a drawing for a larger panel left: the last two lie wholly off the panel
# (the square of the one at x = 506 begins at the panel's right edge).
FAR = [(100, 100), (300, 200), (506, 150), (2000, 300)]
# Squares that reach onto the panel by a pixel, from every side.
NEAR = [(505, 100), (100, 405), (-9, 100), (100, -9), (250, 200)]


@pytest.mark.parametrize("keys, fitted", [
    ([Keys.ENTER], True),
    ([Keys.SPACE], True),
    ([Keys.TAB, Keys.ENTER], False),
    ([Keys.TAB, Keys.SPACE], False),
    ([Keys.ESCAPE], False),
], ids=["Einpassen-Enter", "Einpassen-Space", "So-lassen-Enter", "So-lassen-Space", "Escape"])
def test_nodes_off_the_panel_are_offered_a_fit_by_keyboard(page, analyser, keys, fitted):
    path = analyser.write(node_link(FAR, RING), "weit.json")
    open_file(page, path, len(FAR))
    assert (message(page), offer(page)) == ("", "2 Nodes liegen außerhalb der Zeichenfläche")
    taken, _ = pages_network(page)
    assert [(n["x"], n["y"]) for n in taken] == FAR
    # The offer takes the focus on its "Einpassen", the next key stop is its "So lassen".
    fit = page.driver.switch_to.active_element
    assert (fit.get_attribute("id"), fit.tag_name, fit.accessible_name) == (
        "fit-nodes", "button", "Einpassen")
    leave = page.driver.find_element("id", "leave-nodes")
    assert (leave.tag_name, leave.accessible_name) == ("button", "So lassen")
    # A watch of the network as it was: fitting changes the drawing, and the watch goes.
    page.run("await window.velmora.watch(0, 1);")
    page.wait(lambda d: watch_shown(page))
    page.driver.execute_script("arguments[0].focus();", fit)
    ActionChains(page.driver).send_keys(*keys).perform()
    page.wait(lambda d: offer(page) is None)
    # Fitted by the rule the analyser's --fit has for files, every node on the panel; or left.
    expected = analysers_network(analyser, FIT if fitted else (), path)
    assert pages_network(page) == expected
    assert outside(expected[0]) == (0 if fitted else 2)
    assert watch_shown(page) != fitted


def clear(page, analyser):
    page.driver.find_element("id", "ToolButton1").click()
    return 0


def open_near(page, analyser):
    open_file(page, analyser.write(node_link(NEAR, []), "nah.json"), len(NEAR))
    return len(NEAR)


@pytest.mark.parametrize("then", [clear, open_near], ids=["clear", "a-file-on-the-panel"])
def test_the_offer_goes_with_the_drawing_it_was_for(page, analyser, then):
    open_file(page, analyser.write(node_link(FAR, RING), "weit.json"), len(FAR))
    assert offer(page) == "2 Nodes liegen außerhalb der Zeichenfläche"
    # A file refused leaves the drawing, and the offer for it.
    bad = analyser.write("{", "kaputt.json")
    page.driver.find_element("id", "open-file").send_keys(str(bad))
    page.wait(lambda d: message(page).startswith("kaputt.json: "))
    assert offer(page) == "2 Nodes liegen außerhalb der Zeichenfläche"
    count = then(page, analyser)
    assert (len(pages_network(page)[0]), message(page), offer(page)) == (count, "", None)
