#!/usr/bin/python3
"""Checks a results page written by `kelmorix score --format html`.

Run with Debian's /usr/bin/python3 (python3-html5lib):

    /usr/bin/python3 check_results_page.py PAGE.html

The page must parse as HTML5 without a single parse error (html5lib in strict mode), be UTF-8,
name its language, character set and title, give every table header a scope, and stand alone:
no script, no style sheet, image, font or frame fetched from elsewhere, no link but to a part of
the page itself. Prints "OK ..." and exits 0, or prints what is wrong and exits 1.
"""

import sys

import html5lib

SVG = "{http://www.w3.org/2000/svg}"


def problems_of(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["not UTF-8: %s" % e], None
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        doc = parser.parse(text)
    except html5lib.html5parser.ParseError as e:
        return ["HTML5 parse error: %s" % e], None

    problems = []
    if not text.startswith("<!DOCTYPE html>"):
        problems.append("no <!DOCTYPE html> at the start")
    if not doc.get("lang"):
        problems.append("<html> has no lang")
    charsets = [m.get("charset", "").lower() for m in doc.iter("meta")]
    if charsets.count("utf-8") != 1:
        problems.append("no single <meta charset=utf-8>: %r" % charsets)
    titles = [t for t in doc.iter("title") if t.text and t.text.strip()]
    if not titles:
        problems.append("no title")
    for tag in ("script", "link", "iframe", "object", "embed", "img", "base"):
        if any(True for _ in doc.iter(tag)):
            problems.append("a <%s> element" % tag)
    for element in doc.iter():
        if not isinstance(element.tag, str):
            continue
        for name, value in element.attrib.items():
            name = name.split("}")[-1]
            if name.startswith("on"):
                problems.append("an event handler %s on <%s>" % (name, element.tag))
            if name in ("src", "srcset", "data", "action", "formaction", "poster"):
                problems.append("<%s %s=%r>" % (element.tag, name, value))
            if name == "href" and not value.startswith("#"):
                problems.append("a link elsewhere: %r" % value)
    for style in doc.iter("style"):
        css = (style.text or "").lower()
        for fetch in ("url(", "@import", "@font-face"):
            if fetch in css:
                problems.append("the styles fetch something: %s" % fetch)
    for element in doc.iter():
        style = element.get("style", "") if isinstance(element.tag, str) else ""
        if "url(" in style.lower():
            problems.append("an inline style fetches something")
    headers = list(doc.iter("th"))
    if not headers:
        problems.append("no table headers")
    for th in headers:
        if th.get("scope") not in ("col", "row"):
            problems.append("a <th> without scope: %r" % "".join(th.itertext()))
    tables = len(list(doc.iter("table")))
    charts = len(list(doc.iter(SVG + "svg")))
    if tables == 0:
        problems.append("no table")
    if charts == 0:
        problems.append("no chart")
    return problems, (tables, charts)


def main():
    if len(sys.argv) != 2:
        print("usage: check_results_page.py PAGE.html", file=sys.stderr)
        return 2
    problems, counts = problems_of(sys.argv[1])
    if problems:
        for p in problems:
            print("FAIL: %s: %s" % (sys.argv[1], p))
        return 1
    print("OK %d tables, %d charts" % counts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
