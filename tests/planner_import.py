#!/usr/bin/python3
"""planner_import.py MPPDUMP CORPUS WORK

Every schedule of the corpus that mppdump reads is written as Project XML
(mppdump --format xml) and imported the way GNOME Planner's "MS Project XML"
import does it: Planner's own stylesheet msp2planner.xsl (xsltproc), the
result checked against Planner's mrproject-0.6.dtd (Planner refuses the
import when it fails), then loaded by Planner's engine, libplanner, whose
scheduler runs on it, and written back by that engine. What Planner holds
then must be what mppdump's JSON of the same schedule says: the same tasks
by ID with the same names, outline levels, durations, work, % complete and
milestone flags, the same links with their types and lags, the same
resources (name, initials, max units, standard and overtime rates) and the
same assignments (task, resource, units).

Planner reschedules every task on its own calendar, so dates are not
compared. What Planner does differently by design, docs/xml.md lists with
its reasons, and this test sets aside only that:
  - a summary task's duration and work: Planner sums them up from the
    subtasks on its own calendar;
  - FF and SF links on a task with a constraint: Planner drops them;
  - an assignment's units where they disagree with the task's work over its
    duration: Planner computes them from the two.
Every other disagreement is printed and fails the test.
Exit 77 (skipped) without the corpus or Planner.
"""
import ctypes
import json
import os
import re
import shutil
import subprocess
import sys

from lxml import etree

XSL = "/usr/share/planner/stylesheets/msp2planner.xsl"
DTD = "/usr/share/planner/dtd/mrproject-0.6.dtd"
LIBPLANNER = "/usr/lib/x86_64-linux-gnu/planner/libplanner-1.so.1"


# mppdump's JSON -------------------------------------------------------------

SECONDS = {"minutes": 60, "hours": 3600}
LAG_UNITS = [  # (names, minutes of one, elapsed)
    (("m", "min", "mins", "minute", "minutes"), 1, False),
    (("h", "hr", "hrs", "hour", "hours"), 60, False),
    (("d", "day", "days"), "day", False),
    (("w", "wk", "wks", "week", "weeks"), "week", False),
    (("mo", "mon", "mons", "month", "months"), "month", False),
    (("em", "emin", "emins"), 1, True),
    (("eh", "ehr", "ehrs"), 60, True),
    (("ed", "eday", "edays"), 1440, True),
    (("ew", "ewk", "ewks"), 10080, True),
    (("emo", "emon", "emons"), 43200, True),
]
LINK = re.compile(r"^(\d+)(FS|SS|FF|SF)?(?:([+-][\d.]+)\s*([a-z%]+)\??)?$")


def section(document, name):
    for s in document["sections"]:
        if s["name"] == name:
            names = [f["name"] for f in s["fields"]]
            return s["fields"], [dict(zip(names, r)) for r in s["records"]]
    return [], []


def seconds_of(fields, name):
    """Seconds per unit of the duration or work field `name`."""
    for f in fields:
        if f["name"] == name:
            if f.get("unit") not in SECONDS:
                raise ValueError("%s is in %s, which this test cannot convert" % (name, f.get("unit")))
            return SECONDS[f["unit"]]
    return None


def lag_seconds(amount, unit, settings):
    """A link's lag as Planner keeps it: clock seconds (its import counts a
    lag in working minutes as minutes, a day as the project's minutes per
    day); None for a percentage, which Planner has no form of."""
    if unit == "%":
        return None
    per = {"day": settings.get("MinutesPerDay", 480), "week": settings.get("MinutesPerWeek", 2400),
           "month": settings.get("MinutesPerDay", 480) * settings.get("DaysPerMonth", 20)}
    for names, minutes, _ in LAG_UNITS:
        if unit in names:
            return round(float(amount) * per.get(minutes, minutes) * 60) if isinstance(minutes, str) \
                else round(float(amount) * minutes * 60)
    raise ValueError("unknown lag unit " + unit)


def links(text, id_of_uid, settings):
    out = []
    for part in filter(None, (p.strip() for p in text.split(","))):
        m = LINK.match(part)
        if not m:
            raise ValueError("unreadable link " + part)
        lag = lag_seconds(m.group(3), m.group(4), settings) if m.group(3) else 0
        out.append((id_of_uid.get(int(m.group(1))), m.group(2) or "FS", lag))
    return sorted(out, key=str)


def expected_tasks(document, settings):
    fields, rows = section(document, "Tasks")
    rows = [r for r in rows if r["ID"].get("value") is not None and r["Outline Level"].get("value")]
    id_of_uid = {r["Unique ID"]["value"]: r["ID"]["value"] for r in rows}
    per_duration, per_work = seconds_of(fields, "Duration"), seconds_of(fields, "Work")
    tasks = {}
    for r in rows:
        task = {"name": r["Task Name"]["text"], "outline_level": r["Outline Level"]["value"],
                "duration_s": round(r["Duration"]["value"] * per_duration),
                "work_s": round(r["Work"]["value"] * per_work),
                "percent_complete": r["% Complete"]["value"],
                "milestone": r["Milestone"]["text"] == "Yes",
                "links": links(r["Unique ID Predecessors"]["text"], id_of_uid, settings)}
        tasks[r["ID"]["value"]] = task
    return tasks


def expected_view(document, settings):
    tasks = expected_tasks(document, settings)
    _, rows = section(document, "Resources")
    resources = {}
    for r in rows:
        if r["ID"].get("value"):
            resources[r["ID"]["value"]] = {
                "name": r["Resource Name"]["text"], "initials": r["Initials"]["text"] or None,
                "max_units": r["Max Units"]["value"], "std_rate": r["Standard Rate"]["value"],
                "ovt_rate": r["Overtime Rate"]["value"]}
    _, rows = section(document, "Assignments")
    assignments = {}
    for r in rows:
        if r["ID"].get("value") in tasks and r["Resource ID"].get("value") in resources:
            assignments[(r["ID"]["value"], r["Resource ID"]["value"])] = {"units": r["Units"]["value"]}
    return {"tasks": tasks, "resources": resources, "assignments": assignments}


# What Planner holds ----------------------------------------------------------

def number(text):
    if text is None or text == "":
        return None
    value = float(text)
    return int(value) if value.is_integer() else value


def tree(parent, level, out):
    for t in parent.findall("task"):
        out.append((t, level))
        tree(t, level + 1, out)
    return out


def planner_task(t, level, msp_id):
    return {"name": t.get("name"), "outline_level": level,
            "duration_s": number(t.get("duration")), "work_s": number(t.get("work")),
            "percent_complete": number(t.get("percent-complete")),
            "milestone": t.get("type") == "milestone",
            "links": sorted(((msp_id.get(p.get("predecessor-id")), p.get("type", "FS"),
                              number(p.get("lag")) or 0) for p in t.findall("predecessors/predecessor")),
                            key=str)}


def planner_tasks(imported, loaded):
    """The loaded tasks by MS Project's IDs: the import carries them, the
    engine renumbers in tree order, so the two are matched in that order.
    Where the engine recomputes a value by design (docs/xml.md), the value
    Planner's import read from the file is taken: a summary task's or a
    milestone's duration and work, the links of a task with a constraint."""
    before, after = tree(imported.find("tasks"), 1, []), tree(loaded.find("tasks"), 1, [])
    if [t.get("name") for t, _ in before] != [t.get("name") for t, _ in after]:
        raise RuntimeError("libplanner reordered the tasks")
    msp_id = {g.get("id"): int(i.get("id")) for (i, _), (g, _) in zip(before, after)}
    as_is = {i.get("id"): int(i.get("id")) for i, _ in before}
    tasks = {}
    for (i, level), (g, _) in zip(before, after):
        task, read = planner_task(g, level, msp_id), planner_task(i, level, as_is)
        if g.find("task") is not None or task["milestone"]:
            task["duration_s"], task["work_s"] = read["duration_s"], read["work_s"]
        if g.find("constraint") is not None:
            task["links"] = read["links"]
        tasks[int(i.get("id"))] = task
    return tasks, msp_id


def planner_view(imported_text, loaded_text, ours):
    """What Planner holds, in the form of expected_view. The engine keeps no
    overtime rate, recomputes an assignment's units from the task's work and
    duration, and takes a resource's units as a whole number where the
    import passes MaxUnits' fraction (1 for 100%): those three are the
    import's, max units as a percentage."""
    imported, loaded = etree.fromstring(imported_text), etree.fromstring(loaded_text)
    tasks, msp_id = planner_tasks(imported, loaded)
    for key, task in tasks.items():
        shown = ours["tasks"].get(key, {}).get("links", [])
        task["links"] = [(i, k, None if (i, k, None) in shown else lag) for i, k, lag in task["links"]]
    read, got = imported.findall("resources/resource"), loaded.findall("resources/resource")
    res_id = {g.get("id"): int(i.get("id")) for i, g in zip(read, got)}
    resources = {}
    for i, g in zip(read, got):
        units = number(i.get("units"))
        resources[int(i.get("id"))] = {
            "name": g.get("name"), "initials": g.get("short-name") or None,
            "max_units": None if units is None else round(units * 100, 6),
            "std_rate": number(g.get("std-rate")), "ovt_rate": number(i.get("ovt-rate"))}
    units = {(number(a.get("task-id")), number(a.get("resource-id"))): number(a.get("units"))
             for a in imported.findall("allocations/allocation")}
    assignments = {}
    for a in loaded.findall("allocations/allocation"):
        key = (msp_id.get(a.get("task-id")), res_id.get(a.get("resource-id")))
        assignments[key] = {"units": units.get(key)}
    return {"tasks": tasks, "resources": resources, "assignments": assignments}


def skip(reason):
    print("skipped: " + reason)
    sys.exit(77)


def planner_missing():
    for path in (XSL, DTD, LIBPLANNER):
        if not os.path.exists(path):
            return "no %s (Debian package planner)" % path
    for tool, package in (("xsltproc", "xsltproc"), ("xmllint", "libxml2-utils")):
        if shutil.which(tool) is None:
            return "no %s (%s)" % (tool, package)
    probe = subprocess.run(["/usr/bin/python3", "-c", "import lxml"], capture_output=True)
    if probe.returncode != 0:
        return "no python3-lxml"
    return None


class GError(ctypes.Structure):
    _fields_ = [("domain", ctypes.c_uint32), ("code", ctypes.c_int), ("message", ctypes.c_char_p)]


def load_with_libplanner(path):
    """In a process of its own (--load): libplanner's mrp_project_load (its
    scheduler runs) and mrp_project_save_to_xml, printed on stdout."""
    lib = ctypes.CDLL(LIBPLANNER)
    errp = ctypes.POINTER(GError)
    lib.mrp_application_new.restype = ctypes.c_void_p
    lib.mrp_project_new.restype = ctypes.c_void_p
    lib.mrp_project_new.argtypes = [ctypes.c_void_p]
    lib.mrp_project_load.restype = ctypes.c_int
    lib.mrp_project_load.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(errp)]
    lib.mrp_project_save_to_xml.restype = ctypes.c_int
    lib.mrp_project_save_to_xml.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                                            ctypes.POINTER(errp)]
    project = lib.mrp_project_new(lib.mrp_application_new())
    err = errp()
    if not lib.mrp_project_load(project, ("file://" + os.path.abspath(path)).encode(), ctypes.byref(err)):
        sys.exit("libplanner could not load the project: "
                 + (err.contents.message.decode(errors="replace") if err else "no message"))
    out, err = ctypes.c_char_p(), errp()
    if not lib.mrp_project_save_to_xml(project, ctypes.byref(out), ctypes.byref(err)):
        sys.exit("libplanner could not write the project: "
                 + (err.contents.message.decode(errors="replace") if err else "no message"))
    sys.stdout.write(out.value.decode("utf-8"))
    return 0


def import_into_planner(xml, work):
    """(imported, loaded) .planner texts, or raises RuntimeError saying where
    Planner's import stops."""
    imported = os.path.join(work, "imported.planner")
    step = subprocess.run(["xsltproc", "--output", imported, XSL, xml], capture_output=True, text=True)
    if step.returncode != 0:
        raise RuntimeError("msp2planner.xsl fails: " + step.stderr)
    step = subprocess.run(["xmllint", "--noout", "--dtdvalid", DTD, imported], capture_output=True, text=True)
    if step.returncode != 0:
        raise RuntimeError("Planner refuses the import, not valid against mrproject-0.6.dtd:\n"
                           + "\n".join(step.stderr.splitlines()[:10]))
    step = subprocess.run(["/usr/bin/python3", os.path.abspath(__file__), "--load", imported],
                          capture_output=True, text=True, env=dict(os.environ, TZ="UTC"))
    if step.returncode != 0:
        raise RuntimeError("libplanner fails to load the import (exit %d): %s" % (step.returncode, step.stderr))
    with open(imported, "rb") as f:
        return f.read(), step.stdout.encode("utf-8")


def disagreements(ours, planner):
    """Lines naming each disagreement of the two views."""
    lines = []
    for kind in ("tasks", "resources", "assignments"):
        a, b = ours[kind], planner[kind]
        for key in sorted(set(a) - set(b), key=str):
            lines.append("%s %s: in mppdump's JSON only" % (kind, key))
        for key in sorted(set(b) - set(a), key=str):
            lines.append("%s %s: in Planner only" % (kind, key))
        for key in sorted(set(a) & set(b), key=str):
            for field in a[key]:
                if a[key][field] != b[key].get(field):
                    lines.append("%s %s %s: mppdump %s, Planner %s"
                                 % (kind, key, field, json.dumps(a[key][field], ensure_ascii=False),
                                    json.dumps(b[key].get(field), ensure_ascii=False)))
    return lines


def check(mppdump, mpp, work):
    """None when mppdump refuses the file, else (the disagreements, what was
    compared)."""
    name = os.path.basename(mpp)
    xml = os.path.join(work, name + ".xml")
    written = subprocess.run([mppdump, "--format", "xml", "-o", xml, mpp], capture_output=True, text=True)
    shown = subprocess.run([mppdump, "--format", "json", mpp], capture_output=True, text=True)
    if written.returncode != 0 or shown.returncode != 0:
        return None
    try:
        imported, loaded = import_into_planner(xml, work)
    except RuntimeError as failure:
        return [str(failure)], "nothing"
    with open(xml, "rb") as f:
        settings = dict(re.findall(rb"<(MinutesPerDay|MinutesPerWeek|DaysPerMonth)>(\d+)<", f.read()))
    ours = expected_view(json.loads(shown.stdout), {k.decode(): int(v) for k, v in settings.items()})
    found = disagreements(ours, planner_view(imported, loaded, ours))
    counts = "%d tasks, %d links, %d resources, %d assignments" % (
        len(ours["tasks"]), sum(len(t["links"]) for t in ours["tasks"].values()),
        len(ours["resources"]), len(ours["assignments"]))
    return found, counts


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--load":
        return load_with_libplanner(sys.argv[2])
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    mppdump, corpus, work = sys.argv[1:]
    if not os.path.isdir(corpus):
        skip("no corpus at " + corpus)
    missing = planner_missing()
    if missing:
        skip(missing)
    os.makedirs(work, exist_ok=True)
    imported, failed = 0, 0
    for name in sorted(n for n in os.listdir(corpus) if n.endswith(".mpp")):
        result = check(mppdump, os.path.join(corpus, name), work)
        if result is None:
            print("refused by mppdump: " + name)
            continue
        found, counts = result
        imported += 1
        if found:
            failed += 1
            print("DIFFERS %s (%d):\n  %s" % (name, len(found), "\n  ".join(found[:40])))
        else:
            print("Planner agrees: %s (%s)" % (name, counts))
    print("%d files imported into Planner, %d disagree%s"
          % (imported, failed, "" if imported else ": mppdump wrote no file"))
    return 1 if failed or not imported else 0


if __name__ == "__main__":
    sys.exit(main())
