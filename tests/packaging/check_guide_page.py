#!/usr/bin/env python3
"""The user guide's page as a package ships it holds the whole guide: each picture of GUIDE.md
inside it, byte for byte, each of the guide's links to a heading landing on one, and nothing that
points to a file the package does not carry.

    check_guide_page.py PAGE.html GUIDE.md
"""
import base64
import html.parser
import pathlib
import re
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.pictures, self.headings = set(), [], [], []
        self.lang = None
        self._heading = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "img":
            self.pictures.append(attrs.get("src", ""))
        if re.fullmatch(r"h[1-6]", tag):
            self._heading = ""

    def handle_data(self, data):
        if self._heading is not None:
            self._heading += data

    def handle_endtag(self, tag):
        if re.fullmatch(r"h[1-6]", tag) and self._heading is not None:
            self.headings.append(self._heading.strip())
            self._heading = None


def main():
    page_path, guide_path = map(pathlib.Path, sys.argv[1:3])
    guide = guide_path.read_text(encoding="utf-8")
    page = Page()
    page.feed(page_path.read_text(encoding="utf-8"))
    faults = []
    if page.lang != "zh-CN":
        faults.append(f"the page's language is {page.lang}, not zh-CN")

    wanted = [guide_path.parent / name for name in re.findall(r"!\[[^\]]*\]\(([^)]+)\)", guide)]
    shown = []
    for source in page.pictures:
        prefix = "data:image/png;base64,"
        if not source.startswith(prefix):
            faults.append(f"a picture not inside the page: {source[:60]}")
            continue
        shown.append(base64.b64decode(source[len(prefix):]))
    if shown != [path.read_bytes() for path in wanted]:
        faults.append(f"the page holds {len(shown)} pictures, not the guide's {len(wanted)} as they are")

    headings = [line.lstrip("#").strip() for line in guide.splitlines() if re.match(r"#+ ", line)]
    if page.headings != headings:
        faults.append(f"the page's headings {page.headings} are not the guide's {headings}")
    links = re.findall(r"\]\((#[^)]+)\)", guide)
    if not links:
        faults.append("the guide has no links to its headings")
    for link in page.links:
        if link.startswith("#"):
            if link[1:] not in page.ids:
                faults.append(f"the link {link} lands on no heading")
        elif not re.match(r"https?:", link):
            faults.append(f"a link to a file the package does not carry: {link}")
    if sorted(link for link in page.links if link.startswith("#")) != sorted(links):
        faults.append("the page's links to headings are not the guide's")

    for fault in faults:
        print(f"FAIL {page_path}: {fault}")
    if not faults:
        print(f"ok   {page_path}: {len(headings)} headings, {len(shown)} pictures, {len(links)} links")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
