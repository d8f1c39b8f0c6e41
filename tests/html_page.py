#!/usr/bin/env python3
"""mppdump's HTML page as headless Chromium draws it.

  html_page.py check --mppdump M --schedules W --examples DIR --corpus DIR --work DIR
  html_page.py screenshot --mppdump M FILE.mpp PICTURE.png

`check` writes the page of every bundled sample, of every real file of the
corpus that mppdump reads and of two generated schedules (5,000 tasks, and
names that are markup), opens each in headless Chromium through Selenium
and checks what is drawn against the file's JSON from the same mppdump:
one shape per task with dates, placed at its dates on the time scale (so in
the order of the start dates from left to right), diamonds for milestones,
brackets for summary tasks, the completed part of each bar, one arrow per
link leaving and entering the right ends of the right shapes, the task
table's rows level with the chart's, resource names beside their bars,
outline levels that fold and unfold, no console error, nothing fetched, no
script of the file run. It leaves a screenshot of every page in the work
folder and prints how long the large page took to load.

Exits 77 (skipped) where Chromium, chromedriver or Selenium is missing.
"""
import argparse
import json
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from html_page_browser import SKIP, browser_missing, network_requests, open_page, run_mppdump, start_browser
from html_page_drawing import GEOMETRY, Failures, check_drawing
from html_page_expected import expected_resources, expected_tasks


def check_page(f, driver, name, page, document, screenshot, escaping=False):
    url, loaded, painted = open_page(driver, page)
    driver.save_screenshot(str(screenshot))
    scripts = driver.execute_script("return document.scripts.length")
    f.check(scripts == 1, f"{name}: {scripts} scripts in the page")
    f.check(driver.execute_script("return window.__alerts") == [], f"{name}: the page called alert()")
    handlers = driver.execute_script(
        "return [...document.querySelectorAll('*')].flatMap(e => [...e.attributes].map(a => a.name))"
        ".filter(n => n.startsWith('on'))")
    f.check(not handlers, f"{name}: event handler attributes in the page: {handlers[:5]}")
    resources_loaded = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
    f.check(not resources_loaded, f"{name}: the page loaded {resources_loaded[:5]}")
    asked = network_requests(driver, url)
    f.check(not asked, f"{name}: the page asked the network for {asked[:5]}")
    errors = [e for e in driver.get_log("browser") if e["level"] in ("SEVERE", "ERROR")]
    f.check(not errors, f"{name}: console errors {[e['message'] for e in errors[:5]]}")
    if escaping:
        check_escaping(f, driver, name, document)
    tasks = expected_tasks(document)
    check_drawing(f, name, driver.execute_script(GEOMETRY), tasks, expected_resources(document))
    return tasks, loaded, painted


def check_folding(f, driver, name, document):
    """Fold the first summary task with subtasks, then every summary, then unfold all."""
    tasks = expected_tasks(document)
    resources = expected_resources(document)
    shown = [t for t in tasks if not t["blank"]]
    summaries = [t for t in shown if t["summary"]]
    if not summaries:
        return
    top = summaries[0]
    below = []
    for t in tasks[top["row"] + 1:]:
        if t["level"] <= top["level"]:
            break
        below.append(t["row"])
    driver.find_element("css selector", f'#tasks tr[data-row="{top["row"]}"] button.toggle').click()
    drawn = driver.execute_script(GEOMETRY)
    hidden = {int(r) for r, v in drawn["rows"].items() if v["hidden"]}
    f.check(hidden == set(below), f"{name}: folding task {top['id']} hid rows {sorted(hidden)[:10]}, "
            f"not its subtasks' {below[:10]}")
    folded = set(below)
    visible_tasks = [t for t in tasks if t["row"] not in folded]
    gone = {t["uid"] for t in tasks if not t["blank"] and t["row"] in folded}
    # Links to folded tasks are hidden; the others still join their tasks.
    kept = [dict(t, links=[l for l in t["links"] if l[0] not in gone]) for t in visible_tasks]
    check_drawing(f, name + " (folded)", drawn, kept, resources)
    f.check(not any(a["hidden"] is False and (a["from"] in gone or a["to"] in gone) for a in drawn["arrows"]),
            f"{name}: arrows of folded tasks still drawn")
    driver.find_element("css selector", "#collapse-all").click()
    drawn = driver.execute_script(GEOMETRY)
    visible = sorted(int(r) for r, v in drawn["rows"].items() if not v["hidden"])
    top_level = min(t["level"] for t in shown)
    wanted = []
    hide_below = None
    for t in tasks:
        if hide_below is not None and t["level"] > hide_below:
            continue
        hide_below = t["level"] if not t["blank"] and t["summary"] else None
        wanted.append(t["row"])
    f.check(visible == wanted, f"{name}: after Collapse all rows {visible[:10]} show, not {wanted[:10]}")
    f.check(all(t["level"] == top_level for t in tasks if t["row"] in visible and not t["blank"]),
            f"{name}: after Collapse all a task below the top level shows")
    driver.find_element("css selector", "#expand-all").click()
    drawn = driver.execute_script(GEOMETRY)
    check_drawing(f, name + " (unfolded)", drawn, tasks, resources)


def check_printing(f, driver, name, pdf):
    """The page printed to PDF: its pages, and the chart on the first."""
    import base64
    from selenium.webdriver.common.print_page_options import PrintOptions
    options = PrintOptions()
    options.orientation = "landscape"
    data = base64.b64decode(driver.print_page(options))
    pdf.write_bytes(data)
    pages = len(re.findall(rb"/Type\s*/Page[^s]", data))
    f.check(data.startswith(b"%PDF") and pages >= 1, f"{name}: printing gave {len(data)} bytes, {pages} pages")
    # In print the panes lose their scroll bars and the buttons are hidden.
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        shown = driver.execute_script(
            "return [getComputedStyle(document.querySelector('.chart-pane')).overflowX,"
            " getComputedStyle(document.querySelector('.table-pane')).overflowX,"
            " [...document.querySelectorAll('button')].filter(b => b.getClientRects().length).length]")
    finally:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    f.check(shown == ["visible", "visible", 0], f"{name}: in print the panes scroll or buttons show: {shown}")
    errors = [e for e in driver.get_log("browser") if e["level"] in ("SEVERE", "ERROR")]
    f.check(not errors, f"{name}: console errors while printing {[e['message'] for e in errors[:5]]}")


def check_escaping(f, driver, name, document):
    tasks = [t for t in expected_tasks(document) if not t["blank"]]
    title = next(p["text"] for p in document["properties"] if p["name"] == "title")
    f.check(driver.title == title, f"{name}: the page's title is {driver.title!r}, not {title!r}")
    heading = driver.execute_script("return document.querySelector('h1').textContent")
    f.check(heading == title, f"{name}: the heading shows {heading!r}")
    cells = driver.execute_script(
        "return [...document.querySelectorAll('#tasks .name .text')].map(e => e.textContent)")
    f.check(cells == [t["name"] for t in tasks], f"{name}: the task names show as {cells}")
    tips = driver.execute_script("return [...document.querySelectorAll('g.task > title')].map(e => e.textContent)")
    f.check(all(any(tip.startswith(t["name"] + ": ") for tip in tips) for t in tasks),
            f"{name}: the chart's titles are {tips}")
    found = driver.execute_script("return document.querySelectorAll('img, iframe, object, embed, svg svg, i').length")
    f.check(found == 0, f"{name}: {found} elements made from the file's texts")
    properties = driver.execute_script(
        "return [...document.querySelectorAll('#properties td, #project td')].map(e => e.textContent)")
    for p in document["properties"]:
        if p["text"]:
            f.check(p["text"] in properties, f"{name}: property {p['name']} {p['text']!r} is not shown as text")


def readable_files(mppdump, folders):
    for folder in folders:
        for path in sorted(Path(folder).glob("*.mpp")) if folder and Path(folder).is_dir() else []:
            yield path


def check(args):
    missing = browser_missing()
    if missing:
        print(f"skipped: {missing} (scripts/install-deps installs it)")
        return SKIP
    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    generated = work / "generated"
    generated.mkdir()
    subprocess.run([args.schedules, str(generated)], check=True)

    files = list(readable_files(args.mppdump, [args.examples]))
    if Path(args.corpus).is_dir():
        files += list(readable_files(args.mppdump, [args.corpus]))
    else:
        print(f"note: {args.corpus} is absent; the real files are not tried")
    files += [generated / "large.mpp", generated / "escaping.mpp"]

    f = Failures()
    driver = start_browser()
    pages = 0
    try:
        for path in files:
            name = path.name
            result = run_mppdump(args.mppdump, ["--format", "json", str(path)])
            if result.returncode != 0:
                print(f"note: {name} is not read by mppdump (status {result.returncode}); no page")
                continue
            document = json.loads(result.stdout)
            page = work / (path.stem + ".html")
            began = time.monotonic()
            written = run_mppdump(args.mppdump, ["--format", "html", "-o", str(page), str(path)])
            writing = time.monotonic() - began
            if not f.check(written.returncode == 0, f"{name}: mppdump --format html exited {written.returncode}"):
                continue
            count = sum(not t["blank"] for t in expected_tasks(document))
            try:
                tasks, loaded, painted = check_page(f, driver, name, page, document, work / (path.stem + ".png"),
                                                    escaping=path.stem == "escaping")
                pages += 1
                if path.stem == "large":
                    print(f"large.mpp: {count} tasks, page {page.stat().st_size / 1e6:.1f} MB written in "
                          f"{writing:.1f} s; Chromium loaded it in {loaded:.2f} s and drew it in {painted:.2f} s")
                    f.check(painted < 20, f"{name}: the page took {painted:.1f} s to show")
                if path.stem in ("sample98", "sample2000", "legacy__sample98"):
                    check_printing(f, driver, name, work / (path.stem + ".pdf"))
                if path.stem in ("sample98", "sample2000", "legacy__sample98", "large", "mpp8recurring"):
                    began = time.monotonic()
                    check_folding(f, driver, name, document)
                    if path.stem == "large":
                        print(f"large.mpp: folding, checking and unfolding took {time.monotonic() - began:.1f} s")
            except Exception as e:  # a page the checks cannot even read is a failure of its own
                f.check(False, f"{name}: {type(e).__name__}: {str(e).splitlines()[0] if str(e) else ''}")
            print(f"ok so far: {name} ({count} tasks)" if not f.messages else f"after {name}: "
                  f"{len(f.messages)} failures")
    finally:
        driver.quit()
    for message in f.messages:
        print("FAIL:", message)
    print(f"{pages} pages checked; screenshots in {work}")
    return 1 if f.messages or pages == 0 else 0


def screenshot(args):
    missing = browser_missing()
    if missing:
        print(f"cannot take the screenshot: {missing}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as folder:
        page = Path(folder) / "page.html"
        subprocess.run([args.mppdump, "--format", "html", "-o", str(page), args.file], check=True)
        driver = start_browser(args.width, 400)
        try:
            open_page(driver, page)
            # The window is taller than the page's viewport by the browser's own bars.
            height, bars = driver.execute_script(
                "return [document.documentElement.scrollHeight, outerHeight - innerHeight]")
            driver.set_window_size(args.width, height + bars)
            driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
            driver.save_screenshot(args.picture)
        finally:
            driver.quit()
    print(f"wrote {args.picture}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    c = commands.add_parser("check")
    c.add_argument("--mppdump", required=True)
    c.add_argument("--schedules", required=True, help="write_html_schedules")
    c.add_argument("--examples", required=True)
    c.add_argument("--corpus", required=True)
    c.add_argument("--work", required=True)
    s = commands.add_parser("screenshot")
    s.add_argument("--mppdump", default="build/converter/mppdump")
    s.add_argument("--width", type=int, default=1600)
    s.add_argument("file")
    s.add_argument("picture")
    args = parser.parse_args()
    return check(args) if args.command == "check" else screenshot(args)


if __name__ == "__main__":
    sys.exit(main())