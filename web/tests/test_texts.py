"""The page says the reader's problems as the window does: texts.js knows every pattern of
network/read_problem.h, in its order, with the German of ui/file_messages.cpp, and the same for
the reader's words."""

import json
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# One or more C++ string literals in a row, which the compiler joins.
LITERALS = r'((?:"(?:[^"\\]|\\.)*"\s*)+)'


def joined(literals):
    # A C++ literal with only \" and \\ in it reads as JSON does.
    return "".join(json.loads(s) for s in re.findall(r'"(?:[^"\\]|\\.)*"', literals))


def readers_lists():
    """Per namespace of read_problem.h (problems, words): its kAll, each constant's text."""
    header = (ROOT / "network" / "read_problem.h").read_text(encoding="utf-8")
    lists = {}
    for name, body in re.findall(r"namespace (problems|words) \{(.*?)\} // namespace \1",
                                 header, re.S):
        constants = dict((k, joined(v)) for k, v in re.findall(
            r"constexpr char (k\w+)\[\]\s*=\s*" + LITERALS + ";", body))
        names = re.search(r"kAll\[\]\s*=\s*\{([^}]*)\}", body).group(1).replace(",", " ").split()
        lists[name] = [constants[n] for n in names]
    return lists


def windows_german():
    """ui/file_messages.cpp's German for each of the reader's texts, by its English."""
    source = (ROOT / "ui" / "file_messages.cpp").read_text(encoding="utf-8")
    header = (ROOT / "network" / "read_problem.h").read_text(encoding="utf-8")
    english = {k: joined(v) for k, v in re.findall(
        r"constexpr char (k\w+)\[\]\s*=\s*" + LITERALS + ";", header)}
    return {english[name]: joined(german) for name, german in re.findall(
        r"\{\s*(?:problems|words)::(k\w+),\s*QT_TRANSLATE_NOOP\(\s*\"velmora\",\s*" + LITERALS
        + r"\)\s*\}", source)}


def test_the_pages_german_for_the_readers_problems_is_the_windows(page):
    texts = (ROOT / "web" / "page" / "texts.js").read_text(encoding="utf-8")
    problems, words = page.driver.execute_script(
        texts + "\nreturn [[...GERMAN_PROBLEMS], [...GERMAN_WORDS]];")
    readers, german = readers_lists(), windows_german()
    for said, patterns in ((problems, readers["problems"]), (words, readers["words"])):
        assert [english for english, _ in said] == patterns
        assert {english: text for english, text in said} == {p: german[p] for p in patterns}
