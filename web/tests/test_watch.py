"""The watch shows a search pass for pass as the analyser's trace gives it."""

import json
import random

from conftest import EXAMPLES, random_network


def trace_passes(trace, expansions=None):
    """Per pass of a trace, the open list after it: the sorted list without the node expanded,
    each entry (node, TotalCost); and the route (or None). expansions, a list, gets the node
    each pass expanded."""
    passes, expanded, route = [], None, None
    for line in trace.splitlines():
        word, *fields = line.split(" ")
        if word == "expand":
            expanded = int(fields[0].split(":")[0])
            if expansions is not None:
                expansions.append(expanded)
        elif word == "after":
            entries = [tuple(map(int, field.split(":"))) for field in fields]
            at = max(i for i, (node, _) in enumerate(entries) if node == expanded)
            passes.append(entries[:at] + entries[at + 1:])
        elif word == "route":
            route = [int(field) for field in fields]
    return passes, route


def hops(count):
    return f"{count} Sprung" if count == 1 else f"{count} Sprünge"


def fewest_hops(data, s, t):
    ids = [node["id"] for node in data["nodes"]]
    neighbours = {n: set() for n in range(len(ids))}
    for link in data["links"]:
        a, b = ids.index(link["source"]), ids.index(link["target"])
        neighbours[a].add(b)
        neighbours[b].add(a)
    distance, queue = {s: 0}, [s]
    for n in queue:
        for m in neighbours[n]:
            if m not in distance:
                distance[m] = distance[n] + 1
                queue.append(m)
    return distance.get(t)


def expected_status(data, s, t, count, route):
    """The status line at the end of the search, as the window's watch words it."""
    if route is None:
        return f"Iteration {count} von {count} – Keine Route"
    found, fewest = len(route) - 1, fewest_hops(data, s, t)
    return (f"Iteration {count} von {count} – Gefunden: {hops(found)} – "
            f"Kürzeste Route: {hops(fewest)} (Umweg {found - fewest})")


def shown(page):
    return page.run("return [window.velmoraWatch.pass(), window.velmoraWatch.count(),"
                    " window.velmoraWatch.openList()];")


def marks(page, centres):
    """The watch's rings on the drawing, by kind, as the sorted nodes they are around."""
    rings = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#ZeichenPanel circle.ring'),"
        " c => [c.getAttribute('class'), Number(c.getAttribute('cx')),"
        " Number(c.getAttribute('cy'))]);")
    found = {"closed": [], "open": [], "next": []}
    for kind, x, y in rings:
        found[kind.split()[1]].append(centres.index((x, y)))
    return {kind: sorted(nodes) for kind, nodes in found.items()}


def click(page, element_id):
    page.driver.find_element("id", element_id).click()


def test_passes_are_the_traces(page, analyser):
    rng = random.Random(8)
    networks = [random_network(25, seed=4, connected=True, lattice=True),
                random_network(40, seed=12, multigraph=True),
                json.loads((EXAMPLES / "detour.json").read_text(encoding="utf-8"))]
    for data in networks:
        path = analyser.write(data)
        page.run("await window.velmora.load(arguments[0]);", json.dumps(data))
        count = len(data["nodes"])
        centres = [(node["x"], node["y"]) for node in data["nodes"]]
        for s, t in {tuple(rng.sample(range(count), 2)) for _ in range(6)}:
            expansions = []
            passes, route = trace_passes(analyser.output("--trace", s, t, path), expansions)
            page.run("await window.velmora.watch(arguments[0], arguments[1]);", s, t)
            page.wait(lambda d: d.find_element("id", "watch").is_displayed())
            assert shown(page)[:2] == [0, len(passes)]
            assert [row[0] for row in shown(page)[2]] == [s]
            for k, expected in enumerate(passes, start=1):
                click(page, "watch-step")
                at, total, open_list = shown(page)
                assert (at, total) == (k, len(passes)), (s, t)
                assert [(row[0], row[3]) for row in open_list] == expected, (s, t, k)
                # The rings on the drawing: the nodes expanded so far, the open ones, the next.
                rings = marks(page, centres)
                assert rings["closed"] == sorted(set(expansions[:k])), (s, t, k)
                assert rings["open"] == sorted(node for node, _ in expected), (s, t, k)
                assert rings["next"] == ([expected[-1][0]] if k < len(passes) else [])
            status = page.driver.find_element("id", "watch-status").text
            assert status == expected_status(data, s, t, len(passes), route)
            # Back and Zum Ende reach the same passes again.
            click(page, "watch-back")
            assert shown(page)[0] == max(len(passes) - 1, 0)
            click(page, "watch-end")
            assert shown(page)[0] == len(passes)


def test_marks_and_rows_of_a_pass(page):
    data = json.loads((EXAMPLES / "detour.json").read_text(encoding="utf-8"))
    page.run("await window.velmora.load(arguments[0]);", json.dumps(data))
    page.run("await window.velmora.watch(0, 3);")
    page.wait(lambda d: d.find_element("id", "watch").is_displayed())
    click(page, "watch-step")
    rows = page.driver.find_elements("css selector", "#watch-open tbody tr")
    assert rows and "next" in rows[-1].get_attribute("class")
    headers = [cell.text for cell in page.driver.find_elements("css selector", "#watch-open th")]
    assert headers == ["Knoten", "PathCost", "Estimate", "TotalCost"]
    click(page, "watch-close")
    assert not page.driver.find_element("id", "watch").is_displayed() if page.driver.find_elements(
        "id", "watch") else True
