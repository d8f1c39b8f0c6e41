#!/usr/bin/env python3
"""Every assignment of every corpus file that has companions, against what
the scheduling program itself exported for the same project
(truth/<file>.json, the normalised reading of its databases, MPX and XML
exports), for both versions of the format.

Compared per assignment: units, work, actual, remaining and baseline work
in minutes, cost, actual and baseline cost, start and finish (by day),
delay, and every custom field (Text1-30, Number1-20, Flag1-20, Cost1-10,
Date1-10, Start1-10, Finish1-10, Duration1-10). A database or XML export
lists only the custom values that were set: every other one must show the
program's empty value (empty text, 0, No, no date). An MPX or Project 98
database export lists its defaults too, and only what it lists is compared
for those. A field the companions leave null is not compared; placeholder
assignments (the program's hidden row for a task without resources) have
no row.

mppdump's assignment rows carry no unique ID of their own: an assignment
is found by the unique IDs of its task and resource, through the IDs the
task and resource sections give them (the project's summary task, unique
ID 0, has ID 0); two assignments of one task to one resource are taken in
unique-ID order.

usage: truth_assignments.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import json
import os
import sys

from companion_checks import check_every_file, section_records

CUSTOM = (["Text%d" % n for n in range(1, 31)] + ["Number%d" % n for n in range(1, 21)] +
          ["Flag%d" % n for n in range(1, 21)] +
          ["%s%d" % (kind, n) for kind in ("Cost", "Date", "Start", "Finish", "Duration")
           for n in range(1, 11)])
DATE_KINDS = ("Date", "Start", "Finish")
# Companions that list only the custom values that were set.
LISTS_ONLY_SET_VALUES = ("mpd9", "mspdi")


def kind_of(name):
    return name.rstrip("0123456789")


def day(value):
    """A date as the comparison takes it: "YYYY-MM-DDTHH:MM", or "YYYY-MM-DD" where
    the companions give the day alone (see same)."""
    return value


def ids_by_unique_id(mppdump, path, name):
    records, column = section_records(mppdump, path, name)
    ids = {}
    for r in records:
        uid, shown = r[column["Unique ID"]]["value"], r[column["ID"]]["value"]
        if uid is not None and shown is not None:
            ids[uid] = shown
    return ids


def read_assignment(r, column):
    cell = lambda name: r[column[name]]
    number = lambda name: cell(name)["value"] or 0
    minutes = lambda name: round(number(name) * 60, 1)  # durations and work are in hours
    cost = lambda name: round(number(name), 2)
    row = {
        "units": round(number("Units") / 100, 4),
        "work_minutes": minutes("Work"),
        "actual_work_minutes": minutes("Actual Work"),
        "remaining_work_minutes": minutes("Remaining Work"),
        "baseline_work_minutes": minutes("Baseline Work"),
        "cost": cost("Cost"),
        "actual_cost": cost("Actual Cost"),
        "baseline_cost": cost("Baseline Cost"),
        "start": day(cell("Start")["value"]),
        "finish": day(cell("Finish")["value"]),
        "delay_minutes": minutes("Delay"),
    }
    for name in CUSTOM:
        kind = kind_of(name)
        if kind == "Flag":
            row[name] = cell(name)["text"] == "Yes"
        elif kind == "Text":
            row[name] = cell(name)["text"]
        elif kind == "Duration":
            row[name] = minutes(name)
        elif kind == "Cost":
            row[name] = cost(name)
        elif kind == "Number":
            row[name] = number(name)
        else:
            row[name] = day(cell(name)["value"])
    return row


def read_assignments(mppdump, path):
    """The rows by (task ID, resource ID), each key's rows in stored order."""
    records, column = section_records(mppdump, path, "assignments")
    rows = {}
    for r in records:
        key = (r[column["ID"]]["value"], r[column["Resource ID"]]["value"])
        rows.setdefault(key, []).append(read_assignment(r, column))
    return rows


def empty_value(name):
    kind = kind_of(name)
    return {"Text": "", "Flag": False}.get(kind, None if kind in DATE_KINDS else 0)


def expected(assignment, field):
    if field in CUSTOM:
        value = assignment["custom"].get(field)
        if value is None and assignment.get("_from") in LISTS_ONLY_SET_VALUES:
            return empty_value(field), True
        if value is not None and kind_of(field) in DATE_KINDS:
            value = day(value)
        return value, value is not None
    value = assignment.get(field)
    if field in ("start", "finish"):
        value = day(value)
    return value, value is not None


def same(field, value, want):
    if isinstance(want, str) and isinstance(value, str) and len(want) == 10 and want[4:5] == "-":
        return value[:10] == want  # a companion that gives the day alone
    if isinstance(want, float) or isinstance(value, float):
        return want is not None and value is not None and abs(value - want) <= 0.01
    return value == want


def compare(mppdump, corpus, truth_name):
    with open(os.path.join(corpus, "truth", truth_name)) as f:
        truth = json.load(f)
    mpp = truth_name[:-len(".json")]
    path = os.path.join(corpus, mpp)
    task_ids = ids_by_unique_id(mppdump, path, "tasks")
    task_ids.setdefault(0, 0)
    resource_ids = ids_by_unique_id(mppdump, path, "resources")
    got = read_assignments(mppdump, path)
    problems = []
    compared = 0
    ordered = sorted(truth.get("assignments") or [],
                     key=lambda a: (a["uid"] is None, a["uid"] or 0))
    taken = {}
    for assignment in ordered:
        if assignment.get("resource_is_placeholder"):
            continue
        compared += 1
        name = "assignment %s (task %s, resource %s)" % (
            assignment["uid"], assignment["task_uid"], assignment["resource_uid"])
        key = (task_ids.get(assignment["task_uid"]), resource_ids.get(assignment["resource_uid"]))
        rows = got.get(key, [])
        if taken.get(key, 0) >= len(rows):
            problems.append("%s missing" % name)
            continue
        mine = rows[taken.get(key, 0)]
        taken[key] = taken.get(key, 0) + 1
        for field, value in mine.items():
            want, compares = expected(assignment, field)
            if compares and not same(field, value, want):
                problems.append("%s %s: %r, the program shows %r" % (name, field, value, want))
    for p in problems[:40]:
        print("%s: %s" % (mpp, p))
    print("%s: %d assignments compared, %d problems" % (mpp, compared, len(problems)))
    return not problems


if __name__ == "__main__":
    sys.exit(check_every_file(compare))
