"""What the HTML page of a file must show, from the file's JSON written by
the same mppdump, for tests/html_page.py."""
import re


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
    y, m, d = (int(x) for x in date[:10].split("-"))  # the day of "YYYY-MM-DDTHH:MM"
    # days from 1970-01-01
    import datetime
    return (datetime.date(y, m, d) - datetime.date(1970, 1, 1)).days
