#!/usr/bin/env python3
"""Every task of every corpus file that has companions, against what the
scheduling program itself exported for the same project (truth/<file>.json,
the normalised reading of its databases, MPX and XML exports).

Compared per task, by unique ID: ID, outline level, percent complete, start,
finish, actual, baseline, early and late days, constraint type and day,
milestone, summary, critical, deadline day (empty where the program shows
none), duration, actual, remaining and baseline duration, work, actual,
remaining and baseline work in minutes, cost, fixed, actual, remaining and
baseline cost, contact, and Flag1-20 where a companion lists them. Rows the program marks
as null tasks and the project summary (unique ID 0) are not compared. A
field the companions leave null is not compared.

usage: truth_tasks.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import json
import os
import subprocess
import sys

CONSTRAINTS = ["As Soon As Possible", "As Late As Possible", "Must Start On", "Must Finish On",
               "Start No Earlier Than", "Start No Later Than", "Finish No Earlier Than",
               "Finish No Later Than"]


def read_tasks(mppdump, path):
    run = subprocess.run([mppdump, "--format", "json", "--section", "tasks", path],
                         capture_output=True, check=True)
    section = json.loads(run.stdout)["sections"][0]
    column = {f["name"]: i for i, f in enumerate(section["fields"])}
    tasks = {}
    for r in section["records"]:
        cell = lambda name: r[column[name]]
        if "value" not in cell("ID"):
            continue  # a blank row
        yes = lambda name: cell(name)["text"] == "Yes"
        day = lambda name: cell(name).get("date")
        tasks[int(cell("Unique ID")["value"])] = {
            "id": int(cell("ID")["value"]),
            "outline_level": int(cell("Outline Level")["value"]),
            "percent_complete": int(cell("% Complete")["value"]),
            "start": day("Start"),
            "finish": day("Finish"),
            "constraint_type": CONSTRAINTS.index(cell("Constraint Type")["text"]),
            "milestone": yes("Milestone"),
            "summary": yes("Summary"),
            "critical": yes("Critical"),
            "deadline": day("Deadline"),
            "fixed_cost": round(cell("Fixed Cost").get("value", 0)) / 100,
            "cost": round(cell("Cost").get("value", 0)) / 100,
            "actual_cost": round(cell("Actual Cost").get("value", 0)) / 100,
            "baseline_cost": round(cell("Baseline Cost").get("value", 0)) / 100,
            "duration_minutes": round(cell("Duration").get("value", 0) * 60, 1),
            "baseline_duration_minutes": round(cell("Baseline Duration").get("value", 0) * 60, 1),
            "work_minutes": round(cell("Work").get("value", 0) / 1000, 1),
            "actual_work_minutes": round(cell("Actual Work").get("value", 0) / 1000, 1),
            "baseline_work_minutes": round(cell("Baseline Work").get("value", 0) / 1000, 1),
            "actual_start": day("Actual Start"),
            "actual_finish": day("Actual Finish"),
            "baseline_start": day("Baseline Start"),
            "baseline_finish": day("Baseline Finish"),
            "constraint_date": day("Constraint Date"),
            "early_start": day("Early Start"),
            "early_finish": day("Early Finish"),
            "late_start": day("Late Start"),
            "late_finish": day("Late Finish"),
            "actual_duration_minutes": round(cell("Actual Duration").get("value", 0) * 60, 1),
            "remaining_duration_minutes": round(cell("Remaining Duration").get("value", 0) * 60, 1),
            "remaining_work_minutes": round(cell("Remaining Work").get("value", 0) / 1000, 1),
            "remaining_cost": round(cell("Remaining Cost").get("value", 0)) / 100,
            "contact": cell("Contact")["text"] or None,
        }
        for n in range(1, 21):
            tasks[int(cell("Unique ID")["value"])]["Flag%d" % n] = yes("Flag%d" % n)
    return tasks


DATES = ("start", "finish", "deadline", "actual_start", "actual_finish", "baseline_start",
         "baseline_finish", "constraint_date", "early_start", "early_finish", "late_start",
         "late_finish")


def expected(task, field):
    if field.startswith("Flag"):
        return task["custom"].get(field)  # only the flags a companion lists
    value = task.get(field)
    if field in DATES and value is not None:
        return value[:10]
    if field == "percent_complete" and value is not None:
        return round(value)
    return value


UNIT_MINUTES = {"m": 1, "em": 1, "h": 60, "eh": 60, "ed": 1440, "ew": 10080}


def within_rounding(truth, task, field, value, want):
    """An MPX export writes a duration as text rounded to two decimals of
    its display unit: 1 hour shown in days reads 0.13d, 62.4 minutes."""
    if task.get("_from") != "mpx" or field != "duration_minutes":
        return False
    unit = (task.get("duration_format") or "m").rstrip("?")
    per_day = truth["project"].get("minutes_per_day") or 480
    minutes = UNIT_MINUTES.get(unit, {"d": per_day,
                                      "w": truth["project"].get("minutes_per_week") or 2400,
                                      "mo": 20 * per_day}.get(unit, per_day))
    return abs(value - want) <= minutes * 0.005 + 1e-6


def compare(mppdump, corpus, truth_name):
    with open(os.path.join(corpus, "truth", truth_name)) as f:
        truth = json.load(f)
    mpp = truth_name[:-len(".json")]
    got = read_tasks(mppdump, os.path.join(corpus, mpp))
    problems = []
    compared = 0
    for task in truth["tasks"]:
        if task.get("is_null") or task["uid"] == 0:
            continue
        compared += 1
        mine = got.get(task["uid"])
        if mine is None:
            problems.append("task %d missing" % task["uid"])
            continue
        for field, value in mine.items():
            want = expected(task, field)
            if field == "deadline" and task.get("deadline") is None and "deadline" in task:
                want = None  # no deadline: the cell must be empty
            elif want is None:
                continue
            if value != want and not within_rounding(truth, task, field, value, want):
                problems.append("task %d %s: %r, the program shows %r" %
                                (task["uid"], field, value, want))
    for p in problems[:40]:
        print("%s: %s" % (mpp, p))
    print("%s: %d tasks compared, %d problems" % (mpp, compared, len(problems)))
    return not problems


def main():
    mppdump, corpus = sys.argv[1], sys.argv[2]
    truth_dir = os.path.join(corpus, "truth")
    if not os.path.isdir(truth_dir):
        print("no corpus companions: skipped")
        return 77
    results = [compare(mppdump, corpus, name) for name in sorted(os.listdir(truth_dir))
               if name.endswith(".mpp.json") and os.path.exists(
                   os.path.join(corpus, name[:-len(".json")]))]
    return 0 if results and all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
