#!/usr/bin/env python3
"""The Project 2000 files that come with a database (.mpd) the scheduling
program wrote for the same project: every assignment the database lists must
be in mppdump's JSON with the same task (ID and name), resource (ID and
name), units, work, actual work, remaining work, baseline work, cost, actual
cost, baseline cost, start, finish, delay and work contour; mpp9resource.mpp is checked
against the program's XML export (mspdiresource.xml) as well.

Where the companions keep things: MSP_ASSIGNMENTS holds one row per
assignment, TASK_UID and RES_UID naming its task and resource; the task's
ID and name are MSP_TASKS' TASK_ID and TASK_NAME, the resource's RES_ID and
RES_NAME of MSP_RESOURCES. A row whose RES_UID is -65535 is the placeholder
the program keeps for a task without resources: it names no resource, and
mppdump must show no row for it. mppdump's rows have no unique ID of their
own; each is matched by its task and resource unique IDs through their IDs.

Unit conversions (database / XML -> mppdump's JSON "value"):
- ASSN_WORK, ASSN_ACT_WORK, ASSN_REM_WORK, ASSN_BASE_WORK: thousandths of a
  minute; the XML's ISO 8601 durations are minutes; mppdump gives hours.
- ASSN_COST, ASSN_ACT_COST, ASSN_BASE_COST and the XML's costs: hundredths;
  mppdump gives currency units.
- ASSN_UNITS and the XML's Units: a fraction (1 = 100%); mppdump gives percent.
- ASSN_START_DATE, ASSN_FINISH_DATE, ASSN_ACT_START, ASSN_ACT_FINISH (MM/DD/YY
  HH:MM:SS; empty for none) and the XML's dates give a day, YYYY-MM-DD in
  mppdump's JSON.
- ASSN_DELAY and the XML's Delay: tenths of a minute; mppdump gives hours.

usage: mpd_assignments.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import csv
import datetime
import io
import json
import math
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = -65535
FILES = [
    ("mpp9resource.mpp", "companions/mpp9resource.mpd", "companions/mspdiresource.xml"),
    ("mpp9task.mpp", "companions/mpp9task.mpd", None),
    ("generated__task-baselines__task-baselines-project2000-mpp9.mpp",
     "companions/generated__task-baselines__task-baselines-project2000-mpd9.mpd", None),
    ("generated__task-costs__task-costs-project2000-mpp9.mpp",
     "companions/generated__task-costs__task-costs-project2000-mpd9.mpd", None),
    ("generated__task-text__task-text-project2000-mpp9.mpp",
     "companions/generated__task-text__task-text-project2000-mpd9.mpd", None),
    ("generated__task-links__task-links-project2000-mpp9.mpp",
     "companions/generated__task-links__task-links-project2000-mpd9.mpd", None),
]
FIELDS = ["task ID", "task name", "resource ID", "resource name", "units", "work",
          "actual work", "remaining work", "baseline work", "cost", "actual cost",
          "baseline cost", "start", "finish", "actual start", "actual finish", "delay",
          "work contour"]
# The work contours by the program's numbers (ASSN_WORK_CONTOUR, the XML's WorkContour).
CONTOURS = ["Flat", "Back Loaded", "Front Loaded", "Double Peak", "Early Peak", "Late Peak",
            "Bell", "Turtle", "Contoured"]


def day_of(date):
    return date.isoformat()


def xml_day(text):
    if not text:
        return None
    return day_of(datetime.datetime.fromisoformat(text).date())


def mdb_day(text):
    if not text:
        return None
    return day_of(datetime.datetime.strptime(text.split(" ")[0], "%m/%d/%y").date())


def table(mpd, name):
    out = subprocess.run(["mdb-export", mpd, name], capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(out.stdout)))


def number(text):
    return float(text) if text not in ("", None) else 0.0


def from_database(mpd):
    tasks = {int(r["TASK_UID"]): r for r in table(mpd, "MSP_TASKS") if r["TASK_UID"]}
    resources = {int(r["RES_UID"]): r for r in table(mpd, "MSP_RESOURCES") if r["RES_UID"]}
    want, placeholders = {}, 0
    for r in table(mpd, "MSP_ASSIGNMENTS"):
        task_uid, res_uid = int(r["TASK_UID"]), int(r["RES_UID"])
        if res_uid == PLACEHOLDER:
            placeholders += 1
            continue
        task, resource = tasks[task_uid], resources[res_uid]
        key = (int(task["TASK_ID"]), int(resource["RES_ID"]))
        want[key] = {
            "task ID": int(task["TASK_ID"]), "task name": task["TASK_NAME"],
            "resource ID": int(resource["RES_ID"]), "resource name": resource["RES_NAME"],
            "units": number(r["ASSN_UNITS"]), "work": number(r["ASSN_WORK"]),
            "actual work": number(r["ASSN_ACT_WORK"]), "remaining work": number(r["ASSN_REM_WORK"]),
            "baseline work": number(r["ASSN_BASE_WORK"]), "cost": number(r["ASSN_COST"]),
            "actual cost": number(r["ASSN_ACT_COST"]), "baseline cost": number(r["ASSN_BASE_COST"]),
            "start": mdb_day(r["ASSN_START_DATE"]), "finish": mdb_day(r["ASSN_FINISH_DATE"]),
            "actual start": mdb_day(r["ASSN_ACT_START"]),
            "actual finish": mdb_day(r["ASSN_ACT_FINISH"]),
            "delay": number(r["ASSN_DELAY"]) / 600,
            "work contour": int(r["ASSN_WORK_CONTOUR"]),
        }
    return want, placeholders


def iso_minutes(text):
    m = re.fullmatch(r"PT(\d+)H(\d+)M(\d+)S", text)
    return int(m.group(1)) * 60 + int(m.group(2)) + int(m.group(3)) / 60


def from_xml(path):
    ns = {"p": "http://schemas.microsoft.com/project"}
    root = ET.parse(path).getroot()
    tasks = {int(t.findtext("p:UID", namespaces=ns)): t for t in root.findall("p:Tasks/p:Task", ns)}
    resources = {int(r.findtext("p:UID", namespaces=ns)): r
                 for r in root.findall("p:Resources/p:Resource", ns)}
    want = {}
    for a in root.findall("p:Assignments/p:Assignment", ns):
        get = lambda tag: a.findtext("p:" + tag, namespaces=ns)
        res_uid = int(get("ResourceUID"))
        if res_uid == PLACEHOLDER:
            continue
        task, resource = tasks[int(get("TaskUID"))], resources[res_uid]
        task_id = int(task.findtext("p:ID", namespaces=ns))
        res_id = int(resource.findtext("p:ID", namespaces=ns))
        baseline = {"work": 0.0, "cost": 0.0}
        for b in a.findall("p:Baseline", ns):
            if b.findtext("p:Number", default="0", namespaces=ns) == "0":
                if b.findtext("p:Work", namespaces=ns):
                    baseline["work"] = iso_minutes(b.findtext("p:Work", namespaces=ns)) * 1000
                if b.findtext("p:Cost", namespaces=ns):
                    baseline["cost"] = float(b.findtext("p:Cost", namespaces=ns))
        want[(task_id, res_id)] = {
            "task ID": task_id, "task name": task.findtext("p:Name", namespaces=ns),
            "resource ID": res_id, "resource name": resource.findtext("p:Name", namespaces=ns),
            "units": float(get("Units")), "work": iso_minutes(get("Work")) * 1000,
            "actual work": iso_minutes(get("ActualWork")) * 1000,
            "remaining work": iso_minutes(get("RemainingWork")) * 1000,
            "baseline work": baseline["work"], "cost": float(get("Cost")),
            "actual cost": float(get("ActualCost")), "baseline cost": baseline["cost"],
            "start": day_of(datetime.datetime.fromisoformat(get("Start")).date()),
            "finish": day_of(datetime.datetime.fromisoformat(get("Finish")).date()),
            "actual start": xml_day(get("ActualStart")),
            "actual finish": xml_day(get("ActualFinish")),
            "delay": float(get("Delay")) / 600,
            "work contour": int(get("WorkContour")),
        }
    return want


def day(value):
    """The day of a JSON date, "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM"."""
    return value[:10] if isinstance(value, str) else value


def from_mppdump(mppdump, mpp):
    run = subprocess.run([mppdump, "--format", "json", "--section", "assignments", mpp],
                         capture_output=True, check=True)
    sections = json.loads(run.stdout)["sections"]
    if not sections:
        return None
    at = {field["name"]: i for i, field in enumerate(sections[0]["fields"])}
    got = {}
    for r in sections[0]["records"]:
        value = lambda i: r[i].get("value")
        row = {
            "task ID": value(0), "task name": r[1]["text"], "resource ID": value(3),
            "resource name": r[2]["text"], "units": value(40) / 100, "work": value(9) * 60000,
            "actual work": value(19) * 60000, "remaining work": value(20) * 60000,
            "baseline work": value(18) * 60000,
            "cost": value(8) * 100, "actual cost": value(27) * 100, "baseline cost": value(26) * 100,
            "start": day(value(6)), "finish": day(value(7)),
            "actual start": day(value(13)), "actual finish": day(value(16)),
            "delay": value(39),
            "work contour": CONTOURS.index(r[at["Work Contour"]]["text"]),
        }
        got[(row["task ID"], row["resource ID"])] = row
    return got


def same(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-6)
    return a == b


def compare(name, got, want, companion):
    problems = []
    if got is None:
        problems.append("no Assignments section")
        got = {}
    if sorted(got) != sorted(want):
        problems.append("assignments (task ID, resource ID) %s, %s has %s"
                        % (sorted(got), companion, sorted(want)))
    compared = 0
    for key in sorted(set(got) & set(want)):
        for field in FIELDS:
            compared += 1
            if not same(got[key][field], want[key][field]):
                problems.append("assignment %s %s: mppdump %r, %s %r"
                                % (key, field, got[key][field], companion, want[key][field]))
    for p in problems:
        print("%s: %s" % (name, p))
    print("%s against %s: %d assignments, %d fields compared, %d problems"
          % (name, companion, len(want), compared, len(problems)))
    return not problems


def main():
    mppdump, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print("no corpus folder: skipped")
        return 77
    results = []
    for mpp, mpd, xml in FILES:
        got = from_mppdump(mppdump, os.path.join(corpus, mpp))
        want, placeholders = from_database(os.path.join(corpus, mpd))
        print("%s: %d placeholder assignments in the database, none expected in the output"
              % (mpp, placeholders))
        results.append(compare(mpp, got, want, os.path.basename(mpd)))
        if xml:
            results.append(compare(mpp, got, from_xml(os.path.join(corpus, xml)),
                                   os.path.basename(xml)))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
