#!/usr/bin/env python3
"""mpp9task.mpp and mpp9resource.mpp come with .mpd files: the scheduling
program wrote the same project as a database. For every task, ID, unique ID, name, outline level,
duration, start and finish day, percent complete, priority, work, regular and overtime
work, cost,
constraint type, fixed cost and its accrual, critical, milestone, summary and
deadline day in mppdump's JSON must equal what MSP_TASKS holds.

Unit conversions: TASK_DUR is in tenths of a minute and TASK_WORK (and
the regular and overtime work) in thousandths (the JSON gives hours: x 600 and x 60000); TASK_COST and
TASK_FIXED_COST are in hundredths (the JSON gives currency units); dates are
MM/DD/YY HH:MM:SS (the JSON gives YYYY-MM-DDTHH:MM: starts and finishes are
compared to the minute, deadlines by their day); TASK_CONSTRAINT_TYPE is the
row of the constraint-type names. Rows with negative unique IDs are
reserved and empty, unique ID 0 is the project summary: neither is a task.

usage: mpd_tasks.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import csv
import datetime
import io
import json
import os
import subprocess
import sys

CONSTRAINTS = ["As Soon As Possible", "As Late As Possible", "Must Start On", "Must Finish On",
               "Start No Earlier Than", "Start No Later Than", "Finish No Earlier Than",
               "Finish No Later Than"]

ACCRUALS = {1: "Start", 2: "End", 3: "Prorated"}


def day(text):
    return datetime.datetime.strptime(text.split(" ")[0], "%m/%d/%y").date().isoformat()


def minute(text):
    return datetime.datetime.strptime(text, "%m/%d/%y %H:%M:%S").strftime("%Y-%m-%dT%H:%M")


def compare(mppdump, corpus, name):
    rows = csv.DictReader(io.StringIO(subprocess.run(
        ["mdb-export", os.path.join(corpus, name + ".mpd"), "MSP_TASKS"],
        capture_output=True, text=True, check=True).stdout))
    want = {}
    for r in rows:
        if int(r["TASK_UID"]) <= 0:
            continue
        want[int(r["TASK_ID"])] = {
            "uid": int(r["TASK_UID"]), "name": r["TASK_NAME"], "level": int(r["TASK_OUTLINE_LEVEL"]),
            "duration": int(r["TASK_DUR"]), "start": minute(r["TASK_START_DATE"]),
            "finish": minute(r["TASK_FINISH_DATE"]), "percent": int(r["TASK_PCT_COMP"]),
            "priority": int(r["TASK_PRIORITY"]), "work": float(r["TASK_WORK"]),
            "regular work": float(r["TASK_REG_WORK"]), "overtime work": float(r["TASK_OVT_WORK"]),
            "cost": float(r["TASK_COST"]) / 100, "constraint": int(r["TASK_CONSTRAINT_TYPE"]),
            "fixed cost": float(r["TASK_FIXED_COST"]) / 100,
            "accrual": ACCRUALS[int(r["TASK_FIXED_COST_ACCRUAL"])],
            "critical": r["TASK_IS_CRITICAL"] == "1", "milestone": r["TASK_IS_MILESTONE"] == "1",
            "summary": r["TASK_IS_SUMMARY"] == "1",
            "deadline": day(r["TASK_DEADLINE"]) if r["TASK_DEADLINE"] else None,
        }
    run = subprocess.run([mppdump, "--format", "json", "--section", "tasks",
                          os.path.join(corpus, name + ".mpp")], capture_output=True, check=True)
    section = json.loads(run.stdout)["sections"][0]
    at = {field["name"]: i for i, field in enumerate(section["fields"])}
    got = {}
    for record in section["records"]:
        def value(name):
            return record[at[name]]["value"]

        def text(name):
            return record[at[name]]["text"]

        if value("ID") is None:
            continue  # a blank row
        got[value("ID")] = {
            "uid": value("Unique ID"), "name": text("Task Name"), "level": value("Outline Level"),
            "duration": round(value("Duration") * 600), "start": value("Start"),
            "finish": value("Finish"), "percent": value("% Complete"),
            "priority": value("Priority"), "work": round(value("Work") * 60000, 3),
            "regular work": round(value("Regular Work") * 60000, 3),
            "overtime work": round(value("Overtime Work") * 60000, 3), "cost": value("Cost"),
            "constraint": CONSTRAINTS.index(text("Constraint Type")),
            "fixed cost": value("Fixed Cost"), "accrual": text("Fixed Cost Accrual"),
            "critical": text("Critical") == "Yes", "milestone": text("Milestone") == "Yes",
            "summary": text("Summary") == "Yes",
            "deadline": value("Deadline") and value("Deadline")[:10],
        }
    problems = []
    if sorted(got) != sorted(want):
        problems.append("task IDs %s, the database has %s" % (sorted(got), sorted(want)))
    for tid in sorted(set(got) & set(want)):
        if got[tid] != want[tid]:
            problems.append("task %d: %r, the database has %r" % (tid, got[tid], want[tid]))
    for p in problems:
        print("%s: %s" % (name, p))
    print("%s: %d tasks compared, %d problems" % (name, len(want), len(problems)))
    return len(problems) == 0 and len(want) > 0


def main():
    mppdump, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print("no corpus folder: skipped")
        return 77
    results = [compare(mppdump, corpus, name) for name in ("mpp9task", "mpp9resource")]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
