"""The table's routes under the pointer, the watch from a double click, and the page in English."""

import json

from selenium.webdriver.common.action_chains import ActionChains

from conftest import EXAMPLES, page_path, random_network


def cell(page, row, column):
    """The table's cell in row (0 the captions) and column (0 the row's caption)."""
    return page.driver.find_elements("css selector", "#DataView tr")[row].find_elements(
        "css selector", "th, td")[column]


def route_of(trace):
    last = trace.splitlines()[-1].split(" ")
    return [int(n) for n in last[1:]] if last[0] == "route" else []


def test_a_hop_count_shows_its_route_and_a_double_click_watches_it(page, analyser):
    data = random_network(30, seed=21, connected=True, lattice=True)
    path = analyser.write(data)
    page.run("await window.velmora.load(arguments[0]);", json.dumps(data))
    page.run("await window.velmora.analyse();")
    centres = [(node["x"], node["y"]) for node in data["nodes"]]
    for s, t in [(0, 7), (12, 3), (29, 0)]:
        route = route_of(analyser.output("--trace", s, t, path))
        ActionChains(page.driver).move_to_element(cell(page, s + 1, t + 1)).perform()
        page.wait(lambda d: d.find_element("id", "route").get_attribute("points"))
        points = [tuple(map(int, p.split(","))) for p in
                  page.driver.find_element("id", "route").get_attribute("points").split()]
        assert points == [centres[n] for n in route]
        hops = len(route) - 1
        tooltip = page.driver.find_element("id", "tooltip")
        assert tooltip.is_displayed()
        assert tooltip.text.splitlines()[0] == (
            f"Route {s} → {t}: {' – '.join(map(str, route))} "
            f"({hops} {'Sprung' if hops == 1 else 'Sprünge'})")
    ActionChains(page.driver).double_click(cell(page, 13, 4)).perform()
    page.wait(lambda d: d.find_element("id", "watch").is_displayed())
    assert page.driver.find_element("id", "watch-title").text == "Suche 12 → 3"


def test_named_nodes_say_their_names_beside_their_numbers(page):
    data = {"nodes": [{"id": "Köln", "x": 100, "y": 100}, {"id": 7, "x": 200, "y": 100},
                      {"id": 2, "x": 300, "y": 100}],
            "links": [{"source": "Köln", "target": 7}, {"source": 7, "target": 2}]}
    page.run("await window.velmora.load(arguments[0]);", json.dumps(data))
    page.run("await window.velmora.analyse();")
    titles = page.run("return [...document.querySelectorAll('#ZeichenPanel .node')].map("
                      "g => (g.querySelector('title') || {}).textContent || '');")
    assert titles == ["0: Köln", "1: 7", ""]
    ActionChains(page.driver).move_to_element(cell(page, 1, 3)).perform()
    page.wait(lambda d: d.find_element("id", "tooltip").is_displayed())
    assert page.driver.find_element("id", "tooltip").text.splitlines()[0] == (
        "Route 0 → 2: Köln – 7 – 2 (2 Sprünge)")
    page.run("await window.velmora.watch(0, 2);")
    page.wait(lambda d: d.find_element("id", "watch").is_displayed())
    first = page.driver.find_element("css selector", "#watch-open tbody tr td")
    assert (first.text, first.get_attribute("title")) == ("0", "0: Köln")


def test_the_page_speaks_english_where_the_browser_does(browsers, analyser):
    english = browsers("en-GB,en")
    english.open(page_path())
    driver = english.driver
    assert driver.find_element("tag name", "html").get_attribute("lang") == "en"
    path = EXAMPLES / "detour.json"
    english.run("await window.velmora.load(arguments[0]);", path.read_text(encoding="utf-8"))
    # The table is the analyser's, with "," for decimals, in every language.
    assert english.run("return await window.velmora.analyse();") == analyser.output(
        "--decimal-separator", ",", path)
    english.run("await window.velmora.watch(0, 3);")
    english.wait(lambda d: d.find_element("id", "watch").is_displayed())
    assert driver.find_element("id", "watch-step").text == "Step"
    assert driver.find_element("id", "watch-end").text == "To the end"
    german_words = ("Schritt", "Zurück", "Abspielen", "Zum Ende", "Speichern", "Seite mit",
                    "Abbrechen", "Zeichnung", "Sprünge", " von ")
    shown = driver.find_element("tag name", "body").text
    assert [word for word in german_words if word in shown] == []


def test_the_table_watches_the_network_it_was_made_of(page, analyser):
    import test_editing
    from test_watch import trace_passes

    path = EXAMPLES / "detour.json"
    page.run("await window.velmora.load(arguments[0]);", path.read_text(encoding="utf-8"))
    page.run("await window.velmora.analyse();")
    # Node 1 moved far off after the analysis: the table's routes are still those analysed.
    test_editing.gesture(page, [(200, 200), (300, 380), (480, 380)])
    assert test_editing.network(page)[0][1] == (480, 380)
    passes, _ = trace_passes(analyser.output("--trace", 0, 2, path))
    ActionChains(page.driver).double_click(cell(page, 1, 3)).perform()
    page.wait(lambda d: d.find_element("id", "watch").is_displayed())
    assert page.run("return window.velmoraWatch.count();") == len(passes)


def test_ctrl_c_on_the_table_copies_the_analysers_bytes(page, analyser):
    from selenium.webdriver.common.keys import Keys

    path = EXAMPLES / "detour.json"
    page.run("await window.velmora.load(arguments[0]);", path.read_text(encoding="utf-8"))
    page.run("await window.velmora.analyse();")
    page.driver.execute_script(
        "window.copied = null; document.addEventListener('copy',"
        " e => { window.copied = e.clipboardData.getData('text/plain'); });")
    cell(page, 2, 1).click()
    ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
    page.wait(lambda d: d.execute_script("return window.copied") is not None)
    assert page.driver.execute_script("return window.copied") == analyser.output(
        "--decimal-separator", ",", path)
