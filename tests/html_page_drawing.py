"""What the browser drew of the Gantt chart, read from the page, and its
check against what the file holds, for tests/html_page.py."""
from html_page_browser import TOLERANCE
from html_page_expected import day_number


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
