#!/usr/bin/env python3
"""Every task of every corpus file that has companions, against what the
scheduling program itself exported for the same project (truth/<file>.json,
the normalised reading of its databases, MPX and XML exports).

Compared per task, by unique ID: ID, outline level, percent complete, start,
finish, actual, baseline, early and late days, constraint type and day,
milestone, summary, critical, deadline day (empty where the program shows
none), duration, actual, remaining and baseline duration, work, actual,
remaining and baseline work in minutes, cost, fixed, actual, remaining and
baseline cost, contact, priority (on the 0-1000 scale: Project 98 shows it as a word),
the estimated mark of the duration (its "?"), and the custom fields (Text1-30, Number1-20, Flag1-20, Cost1-10, Date1-10, Start1-10,
Finish1-10, Duration1-10) where a companion lists them. Rows the program marks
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


PRIORITIES = ["Lowest", "Very Low", "Lower", "Low", "Medium", "High", "Higher", "Very High",
              "Highest", "Do Not Level"]  # Project 98's words, 100 to 1000 in steps of 100

CUSTOM = (["Text%d" % n for n in range(1, 31)] + ["Number%d" % n for n in range(1, 21)] +
          ["Flag%d" % n for n in range(1, 21)] +
          ["%s%d" % (kind, n) for kind in ("Cost", "Date", "Start", "Finish", "Duration")
           for n in range(1, 11)])


def read_tasks(mppdump, path):
    run = subprocess.run([mppdump, "--format", "json", "--section", "tasks", path],
                         capture_output=True, check=True)
    section = json.loads(run.stdout)["sections"][0]
    column = {f["name"]: i for i, f in enumerate(section["fields"])}
    tasks = {}
    for r in section["records"]:
        cell = lambda name: r[column[name]]
        if cell("ID")["value"] is None:
            continue  # a blank row
        yes = lambda name: cell(name)["text"] == "Yes"
        # "YYYY-MM-DD" of a date ("YYYY-MM-DDTHH:MM" in the JSON), or None when empty
        day = lambda name: cell(name)["value"] and cell(name)["value"][:10]
        number = lambda name: cell(name)["value"] or 0
        cost = lambda name: round(number(name), 2)
        minutes = lambda name: round(number(name) * 60, 1)  # durations and work are in hours
        tasks[cell("Unique ID")["value"]] = {
            "id": cell("ID")["value"],
            "outline_level": cell("Outline Level")["value"],
            "percent_complete": round(number("% Complete")),
            "start": day("Start"),
            "finish": day("Finish"),
            "constraint_type": CONSTRAINTS.index(cell("Constraint Type")["text"]),
            "milestone": yes("Milestone"),
            "summary": yes("Summary"),
            "critical": yes("Critical"),
            "deadline": day("Deadline"),
            "fixed_cost": cost("Fixed Cost"),
            "cost": cost("Cost"),
            "actual_cost": cost("Actual Cost"),
            "baseline_cost": cost("Baseline Cost"),
            "duration_minutes": minutes("Duration"),
            "baseline_duration_minutes": minutes("Baseline Duration"),
            "work_minutes": minutes("Work"),
            "actual_work_minutes": minutes("Actual Work"),
            "baseline_work_minutes": minutes("Baseline Work"),
            "actual_start": day("Actual Start"),
            "actual_finish": day("Actual Finish"),
            "baseline_start": day("Baseline Start"),
            "baseline_finish": day("Baseline Finish"),
            "constraint_date": day("Constraint Date"),
            "early_start": day("Early Start"),
            "early_finish": day("Early Finish"),
            "late_start": day("Late Start"),
            "late_finish": day("Late Finish"),
            "actual_duration_minutes": minutes("Actual Duration"),
            "remaining_duration_minutes": minutes("Remaining Duration"),
            "remaining_work_minutes": minutes("Remaining Work"),
            "remaining_cost": cost("Remaining Cost"),
            "contact": cell("Contact")["text"] or None,
            # The program marks an estimated duration with a "?" after it.
            "estimated": (cell("Duration")["text"] or "").endswith("?"),
        }
        task = tasks[cell("Unique ID")["value"]]
        task["priority_1000"] = (cell("Priority")["value"] if cell("Priority").get("value") is not None
                                 else PRIORITIES.index(cell("Priority")["text"]) * 100 + 100)
        for name in CUSTOM:
            kind = name.rstrip("0123456789")
            if kind == "Flag":
                task[name] = yes(name)
            elif kind == "Text":
                task[name] = cell(name)["text"]
            elif kind == "Duration":
                task[name] = minutes(name)
            elif kind == "Cost":
                task[name] = cost(name)
            elif kind == "Number":
                task[name] = number(name)
            else:
                task[name] = day(name)
    return tasks


DATES = ("start", "finish", "deadline", "actual_start", "actual_finish", "baseline_start",
         "baseline_finish", "constraint_date", "early_start", "early_finish", "late_start",
         "late_finish")


def expected(task, field):
    if field in CUSTOM:
        value = task["custom"].get(field)  # only the values a companion lists
        if value is not None and field.rstrip("0123456789") in ("Date", "Start", "Finish"):
            return value[:10]
        return value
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


# Fields of files saved by later versions of the program that are read as
# the version's own records: the later programs keep them elsewhere. Each
# entry names the file and the fields (a name, or a custom family such as
# "Flag") whose disagreements are expected; an entry whose fields all agree
# fails the test, so that the list holds only what is still wrong.
KNOWN = {
}


def known(mpp, field):
    entry = KNOWN.get(mpp)
    return entry is not None and (field == entry[0] or
                                  (field in CUSTOM and field.rstrip("0123456789") == entry[0]))


def compare(mppdump, corpus, truth_name):
    with open(os.path.join(corpus, "truth", truth_name)) as f:
        truth = json.load(f)
    mpp = truth_name[:-len(".json")]
    got = read_tasks(mppdump, os.path.join(corpus, mpp))
    problems = []
    expected_problems = []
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
                line = "task %d %s: %r, the program shows %r" % (task["uid"], field, value, want)
                (expected_problems if known(mpp, field) else problems).append(line)
    for p in problems[:40]:
        print("%s: %s" % (mpp, p))
    print("%s: %d tasks compared, %d problems" % (mpp, compared, len(problems)))
    if mpp in KNOWN:
        print("%s: %d known disagreements (%s)" % (mpp, len(expected_problems), KNOWN[mpp][1]))
        if not expected_problems:
            print("%s: its known disagreements are gone: remove it from KNOWN" % mpp)
            return False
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
