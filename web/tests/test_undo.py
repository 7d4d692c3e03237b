"""Undo and redo of the drawing: every change of it one step, with the window's buttons, keys and
names; each step undone to the drawing exactly as it was and done again to the drawing it made."""

import json
import random
import re

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import page_path
from test_editing import gesture, load

UNDO_IDLE = "Rückgängig (Strg+Z)"
REDO_IDLE = "Wiederholen (Strg+Umschalt+Z)"


def saved(page):
    return page.run("return window.velmora.network();")


def picture(page):
    """The panel as drawn, but where the links' lines lie: a drag let go over nothing leaves them
    a move behind, as the window's do, and an undo draws them where their nodes are."""
    svg = page.driver.find_element("id", "ZeichenPanel").get_attribute("innerHTML")
    return re.sub(r'(<line class="link" data-a="\d+" data-b="\d+")[^>]*>', r"\1>", svg)


def state(page):
    return saved(page), picture(page)


def assert_lines_on_their_nodes(page):
    assert page.run("""
        const centre = n => document.querySelectorAll('#nodes .node')[n].getAttribute('transform')
            .match(/-?\\d+/g).map(v => Number(v) + 10);
        return [...document.querySelectorAll('#links line')].every(line => {
            const [a, b] = [centre(line.dataset.a), centre(line.dataset.b)];
            return [line.x1, line.y1, line.x2, line.y2].map(v => v.baseVal.value).join()
                === [...a, ...b].join();
        });""")


def buttons(page):
    """Each button as (enabled, title, accessible name)."""
    found = [page.driver.find_element("id", name) for name in ("TB_undo", "TB_redo")]
    return [(b.is_enabled(), b.get_attribute("title"), b.accessible_name) for b in found]


def undo(page):
    page.driver.find_element("id", "TB_undo").click()


def redo(page):
    page.driver.find_element("id", "TB_redo").click()


def chord(page, *keys):
    """The keys pressed together, the last one tapped while the others are held."""
    chain = ActionChains(page.driver)
    for key in keys[:-1]:
        chain.key_down(key)
    chain.send_keys(keys[-1])
    for key in reversed(keys[:-1]):
        chain.key_up(key)
    chain.perform()


def open_file(page, path, count):
    page.driver.find_element("id", "open-file").send_keys(str(path))
    page.wait(lambda d: len(d.find_elements("css selector", "#ZeichenPanel .node")) == count)


def node_link(centres, links=(), ids=None, cells=None):
    ids = ids or list(range(len(centres)))
    return json.dumps({
        "directed": False, "multigraph": True, "graph": {} if cells is None else {"cells": cells},
        "nodes": [{"id": i, "x": x, "y": y} for i, (x, y) in zip(ids, centres)],
        "links": [{"source": ids[a], "target": ids[b]} for a, b in links]})


THREE = [(100, 100), (300, 100), (200, 300)]
CELLS = [None] * 500
CELLS[0], CELLS[77], CELLS[499] = 10, 120, 255
# Ids of a file's own (one beyond a double's integers), links twice between a pair, cells.
RICH = node_link(THREE + [(400, 300)], [(0, 1), (1, 2), (0, 2), (2, 3), (0, 1)],
                 ids=["Köln", 7, 12345678901234567, "Bonn"], cells=CELLS)
FAR = node_link([(100, 100), (300, 200), (900, 150), (2000, 300)], [(0, 1), (2, 3)])


def analyse(page, analyser):
    page.run("await window.velmora.analyse();")


def load_rich_and_analyse(page, analyser):
    page.run("await window.velmora.load(arguments[0]);", RICH)
    analyse(page, analyser)


def open_far(page, analyser):
    open_file(page, analyser.write(FAR, "weit.json"), 4)


def click(element_id):
    def clicked(page):
        page.driver.find_element("id", element_id).click()
    return clicked


def drawn(points, modifier=None):
    return lambda page: gesture(page, points, modifier)


# Each step after its own beginning (the drawing THREE with one link, loaded, and what the
# setup does to it), and its name.
STEPS = [
    ("place", None, drawn([(400, 250)]), "Node 3 setzen"),
    ("place-after-an-analysis", analyse, drawn([(400, 250), (420, 260)]), "Node 3 setzen"),
    ("drag", None, drawn([(300, 100), (310, 120), (330, 150), (350, 200)]),
     "Node 1 verschieben"),
    ("drag-an-analysed-node", analyse, drawn([(200, 300), (150, 250)]), "Node 2 verschieben"),
    ("join-alt", None, drawn([(100, 100), (200, 150), (300, 100)], Keys.ALT),
     "Nodes 0 und 1 verbinden"),
    ("join-shift", None, drawn([(200, 300), (250, 200), (305, 95)], Keys.SHIFT),
     "Nodes 2 und 1 verbinden"),
    # A plain drag let go over a node made after it moves it and joins the two: one gesture.
    ("drag-onto-a-node", None, drawn([(100, 100), (200, 100), (296, 104)]),
     "Nodes 0 und 1 verbinden"),
    # The cross takes the ids, the links, the totals and numbers of the analysis; the cells stay.
    ("cross", load_rich_and_analyse, click("ToolButton1"), "Zeichnung leeren"),
    ("fit", open_far, click("fit-nodes"), "Einpassen"),
]


@pytest.mark.parametrize("setup, step, name", [case[1:] for case in STEPS],
                         ids=[case[0] for case in STEPS])
def test_each_step_is_undone_and_done_again(page, analyser, setup, step, name):
    load(page, THREE, [(0, 2)])
    if setup:
        setup(page, analyser)
    before, table = state(page), page.run("return window.velmora.table();")
    step(page)
    after = state(page)
    assert after != before
    # Only a drag let go over nothing leaves the lines a move behind its node.
    if "verschieben" not in name:
        assert_lines_on_their_nodes(page)
    assert buttons(page) == [(True, f"Rückgängig: {name}", f"Rückgängig: {name}"),
                             (False, REDO_IDLE, REDO_IDLE)]
    undo(page)
    assert state(page) == before
    assert_lines_on_their_nodes(page)
    assert buttons(page) == [(False, UNDO_IDLE, UNDO_IDLE),
                             (True, f"Wiederholen: {name}", f"Wiederholen: {name}")]
    # A change of the drawing like any other: the watch of the drawing before goes.
    page.run("await window.velmora.watch(0, 1);")
    assert page.driver.find_element("id", "watch").is_displayed()
    redo(page)
    assert not page.driver.find_elements("id", "watch")
    assert state(page) == after
    assert_lines_on_their_nodes(page)
    undo(page)
    assert state(page) == before
    # The table is not the drawing: it stays as the last analysis showed it.
    assert page.run("return window.velmora.table();") == table


def free_point(rng, centres):
    """A point of the panel whose node's square would overlap no other's."""
    while True:
        point = (rng.randrange(15, 482), rng.randrange(15, 382))
        if all(abs(point[0] - x) > 20 or abs(point[1] - y) > 20 for x, y in centres):
            return point


def centres_of(page):
    return [(node["x"], node["y"]) for node in json.loads(saved(page))["nodes"]]


def random_edit(page, rng):
    """One step of a random kind on the drawing as it is."""
    centres = centres_of(page)
    kind = rng.choices(["place", "drag", "join", "cross"], [4, 3, 4, 1])[0] if len(
        centres) >= 2 else "place"
    if kind == "place":
        gesture(page, [free_point(rng, centres)])
    elif kind == "drag":
        n = rng.randrange(len(centres))
        others = centres[:n] + centres[n + 1:]
        gesture(page, [centres[n]] + [free_point(rng, others) for _ in range(3)])
    elif kind == "join":
        a, b = rng.sample(range(len(centres)), 2)
        middle = ((centres[a][0] + centres[b][0]) // 2, (centres[a][1] + centres[b][1]) // 2)
        gesture(page, [centres[a], middle, centres[b]], rng.choice([Keys.ALT, Keys.SHIFT]))
    else:
        page.driver.find_element("id", "ToolButton1").click()


def test_random_edits_are_undone_to_the_empty_drawing_and_done_again(page):
    rng = random.Random(7)
    networks = [saved(page)]
    for _ in range(40):
        random_edit(page, rng)
        networks.append(saved(page))
        assert networks[-1] != networks[-2]
    table = page.run("return await window.velmora.analyse();")
    before = state(page)
    # Back step by step through every drawing on the way, to the empty one.
    for expected in reversed(networks[:-1]):
        undo(page)
        assert saved(page) == expected
    assert buttons(page)[0] == (False, UNDO_IDLE, UNDO_IDLE)
    for expected in networks[1:]:
        redo(page)
        assert saved(page) == expected
    assert buttons(page)[1] == (False, REDO_IDLE, REDO_IDLE)
    # The totals and numbers of the analysis are back on their nodes, and the links in their
    # order: the same drawing, the same file, the same table.
    assert state(page) == before
    assert page.run("return window.velmora.table();") == table
    assert page.run("return await window.velmora.analyse();") == table


def context_click_on_a_cell(page):
    panel = page.driver.find_element("id", "ZeichenPanel")
    ActionChains(page.driver).context_click(panel).perform()


def find_paths(page):
    shown = page.run("return window.velmora.table();")
    page.driver.find_element("id", "TB_findPath").click()
    page.wait(lambda d: page.run("return window.velmora.table();") != shown)


NOT_STEPS = [
    ("press-without-a-move", drawn([(100, 100)])),
    ("drag-back-to-where-it-began", drawn([(100, 100), (150, 150), (100, 100)])),
    ("join-let-go-over-the-cells", drawn([(100, 100), (200, 200), (250, 250)], Keys.ALT)),
    ("join-to-itself", drawn([(100, 100), (150, 150), (100, 100)], Keys.SHIFT)),
    ("cell-query", context_click_on_a_cell),
    ("fP", find_paths),
    ("Einträge-löschen", click("B_DataDelete")),
]


@pytest.mark.parametrize("action", [case[1] for case in NOT_STEPS],
                         ids=[case[0] for case in NOT_STEPS])
def test_what_is_not_a_step_leaves_the_history(page, action):
    load(page, THREE, [(0, 2)])
    gesture(page, [(400, 250)])
    gesture(page, [(450, 50)])
    undo(page)
    history, network = buttons(page), saved(page)
    assert history == [(True, "Rückgängig: Node 3 setzen", "Rückgängig: Node 3 setzen"),
                       (True, "Wiederholen: Node 4 setzen", "Wiederholen: Node 4 setzen")]
    action(page)
    assert (buttons(page), saved(page)) == (history, network)


def test_the_buttons_follow_the_file_group_and_take_the_keyboard(page):
    toolbar = page.run("return [...document.getElementById('ToolBar1').children].map("
                       "e => [e.tagName, e.id || e.className]);")
    at = toolbar.index(["BUTTON", "save-page"])
    assert toolbar[at + 1:] == [["SPAN", "separator"], ["BUTTON", "TB_undo"],
                                ["BUTTON", "TB_redo"]]
    assert buttons(page) == [(False, UNDO_IDLE, UNDO_IDLE), (False, REDO_IDLE, REDO_IDLE)]
    load(page, THREE)
    gesture(page, [(400, 250)])
    gesture(page, [(300, 100), (350, 150)])
    # From the file group the next key stop is the undo button, then the redo button.
    page.driver.execute_script("document.getElementById('save-page').focus();")
    ActionChains(page.driver).send_keys(Keys.TAB, Keys.SPACE).perform()
    assert page.driver.switch_to.active_element.get_attribute("id") == "TB_undo"
    assert buttons(page) == [(True, "Rückgängig: Node 3 setzen", "Rückgängig: Node 3 setzen"),
                             (True, "Wiederholen: Node 1 verschieben",
                              "Wiederholen: Node 1 verschieben")]
    ActionChains(page.driver).send_keys(Keys.TAB).perform()
    assert page.driver.switch_to.active_element.get_attribute("id") == "TB_redo"
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    assert centres_of(page) == THREE[:1] + [(350, 150)] + THREE[2:] + [(400, 250)]


def test_the_english_page_names_the_steps_in_english(browsers, analyser):
    browser = browsers("en-US,en")
    browser.open(page_path())
    assert buttons(browser) == [(False, "Undo (Ctrl+Z)", "Undo (Ctrl+Z)"),
                                (False, "Redo (Ctrl+Shift+Z)", "Redo (Ctrl+Shift+Z)")]
    open_file(browser, analyser.write(FAR, "far.json"), 4)
    for step, name in [
        (click("fit-nodes"), "Fit"),
        (drawn([(450, 350)]), "Place node 4"),
        (drawn([(450, 350), (460, 300)]), "Move node 4"),
        (lambda b: gesture(b, [(460, 300), centres_of(b)[0]], Keys.ALT), "Join nodes 4 and 0"),
        (click("ToolButton1"), "Clear the drawing"),
    ]:
        step(browser)
        undo(browser)
        assert buttons(browser)[1][1:] == (f"Redo: {name}",) * 2
        redo(browser)
        assert buttons(browser)[0][1:] == (f"Undo: {name}",) * 2


@pytest.mark.parametrize("keys, undone", [
    ((Keys.CONTROL, "z"), True),
    ((Keys.CONTROL, Keys.SHIFT, "z"), False),
    ((Keys.CONTROL, "y"), False),
    ((Keys.META, "z"), True),
    ((Keys.META, Keys.SHIFT, "z"), False),
], ids=["Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Meta+Z", "Meta+Shift+Z"])
def test_the_keys_undo_and_redo(page, keys, undone):
    load(page, THREE)
    gesture(page, [(400, 250)])
    gesture(page, [(450, 50)])
    undo(page)
    chord(page, *keys)
    assert centres_of(page) == THREE + ([] if undone else [(400, 250), (450, 50)])


def test_the_keys_are_a_text_fields_own(page):
    load(page, THREE)
    gesture(page, [(400, 250)])
    page.driver.execute_script("const field = document.createElement('input');"
                               "document.body.append(field); field.focus();")
    chord(page, Keys.CONTROL, "z")
    assert centres_of(page) == THREE + [(400, 250)]


def open_from_the_chooser(page, analyser):
    open_file(page, analyser.write(node_link(THREE[:2]), "zwei.json"), 2)


def load_text(page, analyser):
    page.run("await window.velmora.load(arguments[0]);", node_link(THREE[:2]))


def open_a_bad_file(page, analyser):
    page.driver.find_element("id", "open-file").send_keys(str(analyser.write("{", "kaputt.json")))
    page.wait(lambda d: d.find_element("id", "message").text.startswith("kaputt.json: "))


@pytest.mark.parametrize("opening, begins", [
    (open_from_the_chooser, True), (load_text, True), (open_a_bad_file, False),
], ids=["chooser", "velmora.load", "bad-file"])
def test_a_file_opened_begins_a_history_of_its_own(page, analyser, opening, begins):
    gesture(page, [(100, 100)])
    gesture(page, [(200, 100)])
    undo(page)
    history = buttons(page)
    opening(page, analyser)
    assert buttons(page) == ([(False, UNDO_IDLE, UNDO_IDLE), (False, REDO_IDLE, REDO_IDLE)]
                             if begins else history)


def test_the_drawing_the_cross_gives_back_is_of_its_file_again(page, analyser):
    open_file(page, analyser.write(node_link(THREE), "drei.graphml"), 3)
    page.driver.find_element("id", "ToolButton1").click()
    undo(page)
    page.driver.find_element("id", "save-network").click()
    assert page.download("drei.json") == saved(page)


def test_what_an_analysis_left_goes_and_comes_back_with_its_nodes(page):
    load(page, THREE[:2], [(0, 1)])
    gesture(page, [THREE[2]])
    gesture(page, [THREE[1], THREE[2]], Keys.ALT)
    page.run("await window.velmora.analyse();")

    def shown():
        """The route over the hop count from node 0 to node 2, and the totals on the drawing."""
        row = page.driver.find_elements("css selector", "#DataView tbody tr")[0]
        ActionChains(page.driver).move_to_element(
            row.find_elements("css selector", "td")[3]).perform()
        route = page.driver.find_element("id", "route").get_attribute("points")
        ActionChains(page.driver).move_to_element(
            page.driver.find_element("id", "GB_Files")).perform()
        return route, len(page.driver.find_elements("css selector", "#labels .total"))

    assert shown() == ("100,100 300,100 200,300", 3)
    page.driver.find_element("id", "ToolButton1").click()
    assert shown() == ("", 0)
    undo(page)
    assert shown() == ("100,100 300,100 200,300", 3)
    # Without the node placed last the routes have a node missing to run through.
    undo(page)
    undo(page)
    assert shown() == ("", 2)
    redo(page)
    redo(page)
    assert shown() == ("100,100 300,100 200,300", 3)
    undo(page)
    undo(page)
    # A node placed in its stead is no node of the analysis.
    gesture(page, [(400, 300)])
    gesture(page, [(400, 300), (420, 320)])
    assert shown() == ("", 2)


def test_the_history_keeps_a_thousand_steps(page):
    """A thousand drags, dispatched in the page: through the driver they would take half a
    minute."""
    load(page, THREE)
    page.driver.execute_script("""
        const panel = document.getElementById('ZeichenPanel');
        const origin = document.getElementById('panel-client').getScreenCTM();
        const send = (type, [x, y], buttons) => panel.dispatchEvent(new PointerEvent(type, {
            bubbles: true, cancelable: true, pointerId: 1, isPrimary: true, pointerType: 'mouse',
            button: type === 'pointermove' ? -1 : 0, buttons,
            clientX: origin.e + x, clientY: origin.f + y}));
        const ends = [[100, 100], [150, 150]];
        for (let i = 0; i < 1000; ++i) {
            send('pointerdown', ends[i % 2], 1);
            send('pointermove', ends[(i + 1) % 2], 1);
            send('pointerup', ends[(i + 1) % 2], 0);
        }
        const undoButton = document.getElementById('TB_undo');
        for (let i = 0; i < 1000; ++i)
            undoButton.click();""")
    assert centres_of(page) == THREE
    assert buttons(page)[1] == (True, "Wiederholen: Node 0 verschieben",
                                "Wiederholen: Node 0 verschieben")
