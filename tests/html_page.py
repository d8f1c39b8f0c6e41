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
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIP = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
TOLERANCE = 0.51  # pixels: coordinates are written with two decimals


def start_browser(width=1400, height=900):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 f"--window-size={width},{height}", "--hide-scrollbars", "--force-device-scale-factor=1",
                 "--disable-background-networking", "--no-first-run", "--disable-extensions"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    # A page's own alert() would stop the driver; record it instead.
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "window.__alerts = []; window.alert = (m) => window.__alerts.push(String(m));"})
    driver.set_script_timeout(120)
    driver.set_page_load_timeout(300)
    return driver


def browser_missing():
    for path in (CHROMIUM, CHROMEDRIVER):
        if not os.access(path, os.X_OK):
            return f"{path} is not installed"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    return None


def run_mppdump(mppdump, args):
    return subprocess.run([mppdump, *args], capture_output=True, text=True)


# --- what the file holds, from its JSON --------------------------------------

def parse_links(text):
    """'7FS,9SS+8 hrs' -> [(7, 'FS'), (9, 'SS')]"""
    links = []
    for piece in text.split(","):
        m = re.fullmatch(r"\s*(\d+)(FS|SS|FF|SF)?([+-].*)?", piece)
        if m:
            links.append((int(m.group(1)), m.group(2) or "FS"))
    return links


def expected_tasks(document):
    tasks = next((s for s in document["sections"] if s["name"] == "Tasks"), None)
    if tasks is None:
        return []
    names = [f["name"] for f in tasks["fields"]]
    col = {n: names.index(n) for n in names}
    out = []
    for row, record in enumerate(tasks["records"]):
        blank = all(c["text"] == "" and c.get("value") is None for c in record)
        if blank:
            out.append({"row": row, "blank": True})
            continue
        cell = lambda n: record[col[n]]
        out.append({
            "row": row, "blank": False,
            "id": cell("ID")["text"],
            "uid": int(cell("Unique ID")["value"]),
            "name": cell("Task Name")["text"],
            "level": int(cell("Outline Level")["value"] or 1),
            "start": cell("Start")["value"], "finish": cell("Finish")["value"],
            "percent": cell("% Complete")["value"] or 0,
            "milestone": cell("Milestone")["text"] == "Yes",
            "summary": cell("Summary")["text"] == "Yes",
            "links": parse_links(cell("Unique ID Predecessors")["text"]),
        })
    # A blank row folds with the task after it.
    following = 1
    for t in reversed(out):
        if t["blank"]:
            t["level"] = following
        else:
            following = t["level"]
    # A task is a summary too when the next task is indented below it.
    shown = [t for t in out if not t["blank"]]
    for a, b in zip(shown, shown[1:]):
        if b["level"] > a["level"]:
            a["summary"] = True
    return out


def expected_resources(document):
    """task ID -> resource names, from the Assignments section"""
    section = next((s for s in document["sections"] if s["name"] == "Assignments"), None)
    names = {}
    if section is None:
        return names
    fields = [f["name"] for f in section["fields"]]
    for record in section["records"]:
        task = record[fields.index("ID")]["text"]
        resource = record[fields.index("Resource Name")]["text"]
        if task and resource:
            names.setdefault(task, []).append(resource)
    return names


def day_number(date):
    y, m, d = (int(x) for x in date.split("-"))
    # days from 1970-01-01
    import datetime
    return (datetime.date(y, m, d) - datetime.date(1970, 1, 1)).days


# --- what the browser drew ----------------------------------------------------

GEOMETRY = r"""
const svg = document.getElementById('gantt');
const out = {shapes: [], arrows: [], ticks: [], rows: {}};
for (const tr of document.querySelectorAll('#tasks tbody tr')) {
  const r = tr.getBoundingClientRect();
  out.rows[tr.dataset.row] = {hidden: tr.hidden || r.height === 0, middle: r.top + r.height / 2,
                              name: (tr.querySelector('.name .text') || {}).textContent || ''};
}
if (!svg) return out;
const svgBox = svg.getBoundingClientRect();
out.svgTop = svgBox.top;
const point = (el, x, y) => new DOMPoint(x, y).matrixTransform(el.getCTM());
const box = (el) => {
  const b = el.getBBox(); const a = point(el, b.x, b.y); const c = point(el, b.x + b.width, b.y + b.height);
  return {x: a.x, y: a.y, w: c.x - a.x, h: c.y - a.y};
};
for (const tick of svg.querySelectorAll('g.tick.lower')) {
  const b = box(tick.querySelector('rect'));
  out.ticks.push({day: tick.dataset.day, x: b.x, w: b.w});
}
for (const g of svg.querySelectorAll('g.task')) {
  const shape = g.querySelector('.shape');
  const b = shape.getBBox();
  const inside = (x, y) => shape.isPointInFill(new DOMPoint(x, y));
  const done = g.querySelector('.done');
  const label = g.querySelector('text.resources');
  out.shapes.push({
    uid: Number(g.dataset.uid), row: Number(g.dataset.row), kind: g.classList[1], tag: shape.tagName,
    hidden: g.getAttribute('display') === 'none',
    box: box(shape), client: shape.getBoundingClientRect().top + shape.getBoundingClientRect().height / 2,
    centre: inside(b.x + b.width / 2, b.y + b.height / 2),
    // A diamond holds the middles of its box's four sides and none of its corners.
    sides: inside(b.x + b.width / 2, b.y + 1) && inside(b.x + b.width - 1, b.y + b.height / 2) &&
           inside(b.x + b.width / 2, b.y + b.height - 1) && inside(b.x + 1, b.y + b.height / 2),
    corner: inside(b.x + 2, b.y + 2) || inside(b.x + b.width - 2, b.y + 2) ||
            inside(b.x + b.width - 2, b.y + b.height - 2) || inside(b.x + 2, b.y + b.height - 2),
    bottomEnds: inside(b.x + 0.25, b.y + b.height * 0.7) && inside(b.x + b.width - 0.25, b.y + b.height * 0.7),
    bottomMiddle: inside(b.x + b.width / 2, b.y + b.height - 0.5),
    topMiddle: inside(b.x + b.width / 2, b.y + 1),
    done: done ? box(done).w : 0,
    label: label ? {text: label.textContent, x: box(label).x} : null,
  });
}
for (const a of svg.querySelectorAll('path.link')) {
  const length = a.getTotalLength();
  const p = a.getPointAtLength(0), q = a.getPointAtLength(length);
  const m = a.getCTM();
  const s = new DOMPoint(p.x, p.y).matrixTransform(m), e = new DOMPoint(q.x, q.y).matrixTransform(m);
  out.arrows.push({from: Number(a.dataset.from), to: Number(a.dataset.to), type: a.dataset.type,
                   hidden: a.getAttribute('display') === 'none', start: [s.x, s.y], end: [e.x, e.y],
                   marker: a.getAttribute('marker-end')});
}
return out;
"""


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition


def near(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance


def check_drawing(f, name, drawn, tasks, resources):
    """Every drawn shape, arrow and row against the tasks of the file."""
    dated = [t for t in tasks if not t["blank"] and t["start"] and t["finish"]]
    by_uid = {t["uid"]: t for t in dated}
    shapes = {s["uid"]: s for s in drawn["shapes"] if not s["hidden"]}
    f.check(len(shapes) == len(dated),
            f"{name}: {len(shapes)} task shapes drawn for {len(dated)} tasks with dates")
    f.check(set(shapes) == set(by_uid), f"{name}: shapes for unique IDs {sorted(set(shapes) ^ set(by_uid))[:10]} "
            "that are not (or are) tasks with dates")
    if not dated:
        return

    # The time scale: x of a day, from two ticks of the lower tier.
    ticks = drawn["ticks"]
    f.check(len(ticks) >= 2, f"{name}: the time scale has {len(ticks)} ticks")
    d0, d1 = day_number(ticks[0]["day"]), day_number(ticks[-1]["day"])
    width = (ticks[-1]["x"] - ticks[0]["x"]) / (d1 - d0)
    x_of = lambda date: ticks[0]["x"] + (day_number(date) - d0) * width
    for t in ticks:
        f.check(near(x_of(t["day"]), t["x"], 1), f"{name}: tick {t['day']} at x {t['x']:.2f}, not on the scale")
    first = min(day_number(t["start"]) for t in dated)
    last = max(day_number(t["finish"]) for t in dated)
    end = d1 + ticks[-1]["w"] / width  # the day after the scale's last
    f.check(d0 <= first and end >= last + 1 - 1e-6,
            f"{name}: the time scale runs from {ticks[0]['day']} to {end - d1:.2f} days after "
            f"{ticks[-1]['day']}; the tasks from day {first} to {last}")

    errors = 0
    for uid, t in by_uid.items():
        s = shapes.get(uid)
        if s is None:
            continue
        b = s["box"]
        start, end = x_of(t["start"]), x_of(t["finish"]) + width
        kind = "milestone" if t["milestone"] else "summary" if t["summary"] else "bar"
        ok = f.check(s["kind"] == kind, f"{name}: task {t['id']} drawn as {s['kind']}, not as {kind}")
        if kind == "milestone":
            ok &= f.check(near(b["w"], b["h"]) and b["w"] > 8 and s["centre"] and s["sides"] and not s["corner"],
                          f"{name}: milestone {t['id']} is not a diamond: {b}, centre {s['centre']}, corner {s['corner']}")
            ok &= f.check(near(b["x"] + b["w"] / 2, start + width / 2),
                          f"{name}: milestone {t['id']} at x {b['x'] + b['w'] / 2:.2f}, its day at {start:.2f}")
        else:
            ok &= f.check(near(b["x"], start) and near(b["x"] + b["w"], max(end, start + 2)),
                          f"{name}: task {t['id']} drawn from {b['x']:.2f} to {b['x'] + b['w']:.2f}, "
                          f"its dates {t['start']} … {t['finish']} are {start:.2f} … {end:.2f}")
        if kind == "summary":
            ok &= f.check(s["tag"] == "path" and s["topMiddle"] and s["bottomEnds"] and not s["bottomMiddle"],
                          f"{name}: summary {t['id']} is not a bracket")
        if kind == "bar":
            ok &= f.check(s["tag"] == "rect" and s["centre"], f"{name}: task {t['id']} is not a bar")
            share = min(max(t["percent"], 0), 100) / 100
            ok &= f.check(near(s["done"], b["w"] * share),
                          f"{name}: task {t['id']} is {t['percent']}% complete, its filled part "
                          f"{s['done']:.2f} of {b['w']:.2f}")
        # Level with its row of the task table.
        row = drawn["rows"][str(t["row"])]
        ok &= f.check(not row["hidden"] and near(row["middle"], s["client"], 1),
                      f"{name}: task {t['id']} drawn at y {s['client']:.2f}, its table row at {row['middle']:.2f}")
        ok &= f.check(row["name"] == t["name"], f"{name}: row {t['row']} shows {row['name']!r}, not {t['name']!r}")
        wanted = ", ".join(resources.get(t["id"], []))
        if wanted:
            ok &= f.check(s["label"] is not None and s["label"]["text"] == wanted
                          and s["label"]["x"] >= b["x"] + b["w"],
                          f"{name}: task {t['id']} shows {s['label']} beside its bar, not {wanted!r}")
        else:
            ok &= f.check(s["label"] is None, f"{name}: task {t['id']} has no resources but shows {s['label']}")
        errors += not ok
        if len(f.messages) > 40:
            return

    # Left to right in the order of the start dates.
    order = sorted(dated, key=lambda t: t["start"])
    def start_x(t):
        b = shapes[t["uid"]]["box"]
        return b["x"] + b["w"] / 2 if t["milestone"] else b["x"]
    for a, b in zip(order, order[1:]):
        if a["start"] < b["start"]:
            f.check(start_x(a) < start_x(b),
                    f"{name}: task {a['id']} starts {a['start']} before task {b['id']} ({b['start']}) "
                    f"but is drawn at {start_x(a):.2f} ≥ {start_x(b):.2f}")

    # One arrow per link between two drawn tasks, from the right end of the
    # predecessor to the right end of the successor.
    links = sorted((p, t["uid"], kind) for t in dated for p, kind in t["links"] if p in by_uid and p != t["uid"])
    arrows = [a for a in drawn["arrows"] if not a["hidden"]]
    f.check(sorted((a["from"], a["to"], a["type"]) for a in arrows) == links,
            f"{name}: {len(arrows)} arrows drawn for {len(links)} links")
    for a in arrows:
        p, s = shapes.get(a["from"]), shapes.get(a["to"])
        if p is None or s is None:
            continue
        pb, sb = p["box"], s["box"]
        leave = pb["x"] + pb["w"] if a["type"][0] == "F" else pb["x"]
        enter = sb["x"] if a["type"][1] == "S" else sb["x"] + sb["w"]
        f.check(near(a["start"][0], leave) and near(a["start"][1], pb["y"] + pb["h"] / 2)
                and near(a["end"][0], enter) and near(a["end"][1], sb["y"] + sb["h"] / 2)
                and a["marker"] == "url(#arrowhead)",
                f"{name}: {a['type']} arrow {a['from']} → {a['to']} runs {a['start']} → {a['end']}, "
                f"the tasks' ends are ({leave:.2f}, {pb['y'] + pb['h'] / 2:.2f}) and "
                f"({enter:.2f}, {sb['y'] + sb['h'] / 2:.2f})")
        if len(f.messages) > 40:
            return


def network_requests(driver, url):
    """URLs the page asked for beyond itself."""
    asked = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            requested = message["params"]["request"]["url"]
            if requested != url:
                asked.append(requested)
    return asked


def open_page(driver, path):
    url = Path(path).resolve().as_uri()
    driver.get_log("browser")
    driver.get_log("performance")
    began = time.monotonic()
    driver.get(url)
    loaded = time.monotonic() - began
    # Until two frames have been drawn after the load.
    driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
    painted = time.monotonic() - began
    return url, loaded, painted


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
