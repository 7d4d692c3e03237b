"""The page's analysis and traces against the analyser's, byte for byte."""

import json
import random

import pytest

from conftest import EXAMPLES, RANDOM_NETWORKS, PageError, random_network


def load(page, text):
    page.run("await window.velmora.load(arguments[0]);", text)


def analyse(page, workers=None):
    return page.run("return await window.velmora.analyse(arguments[0]);",
                    {"workers": workers} if workers else {})


def shown_table(page):
    """#DataView's cells, row by row, captions first."""
    return page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#DataView tr'),"
        " row => Array.from(row.cells, cell => cell.textContent));")


@pytest.mark.parametrize("name", sorted(p.name for p in EXAMPLES.glob("*.json")))
def test_example_tables_are_the_analysers(page, analyser, name):
    text = (EXAMPLES / name).read_text(encoding="utf-8")
    load(page, text)
    expected = analyser.output("--decimal-separator", ",", EXAMPLES / name)
    assert analyse(page) == expected
    # The table shows the same cells, and copying it gives the same bytes.
    assert shown_table(page) == [line.split("\t") for line in expected.splitlines()]
    assert page.run("return window.velmora.table();") == expected


@pytest.mark.parametrize("shape", RANDOM_NETWORKS)
def test_random_tables_are_the_analysers_on_any_number_of_workers(page, analyser, shape):
    data = random_network(**shape)
    path = analyser.write(data)
    expected = analyser.output("--decimal-separator", ",", path)
    load(page, json.dumps(data))
    for workers in (None, 1, 3):
        assert analyse(page, workers) == expected, workers


def test_graphml_and_string_ids(page, analyser):
    import networkx

    data = random_network(40, seed=11, connected=True, ids=lambda n: f"Ort {n} <{n}>")
    graph = networkx.node_link_graph(data)
    path = analyser.folder / "orte.graphml"
    networkx.write_graphml(graph, path)
    text = path.read_text(encoding="utf-8")
    load(page, text)
    assert analyse(page) == analyser.output("--decimal-separator", ",", path)
    assert page.run("return await window.velmora.trace(arguments[0], arguments[1]);",
                    "Ort 3 <3>", "Ort 30 <30>") == analyser.output(
        "--trace", "Ort 3 <3>", "Ort 30 <30>", path)


def test_traces_are_the_analysers(page, analyser):
    rng = random.Random(5)
    networks = [random_network(30, seed=3, connected=True, lattice=True),
                random_network(50, seed=9, multigraph=True),
                json.loads((EXAMPLES / "detour.json").read_text(encoding="utf-8"))]
    for data in networks:
        path = analyser.write(data)
        load(page, json.dumps(data))
        count = len(data["nodes"])
        pairs = {(s, t) for s, t in (rng.sample(range(count), 2) for _ in range(25))}
        for s, t in sorted(pairs):
            expected = analyser.output("--trace", s, t, path)
            assert page.run("return await window.velmora.trace(arguments[0], arguments[1]);",
                            str(s), str(t)) == expected, (s, t)


def test_trace_by_id_and_its_refusals(page, analyser):
    data = random_network(6, seed=2, connected=True, ids=lambda n: f"n{n}")
    path = analyser.write(data)
    load(page, json.dumps(data))
    assert page.run("return await window.velmora.trace('n0', 'n5');") == analyser.output(
        "--trace", "n0", "n5", path)
    for start, target in (("n1", "n1"), ("n0", "x"), ("7", "n1"), ("", "n1")):
        with pytest.raises(PageError) as refused:
            page.run("return await window.velmora.trace(arguments[0], arguments[1]);",
                     start, target)
        assert str(refused.value) == analyser.refusal("--trace", start, target, path)
