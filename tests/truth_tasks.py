#!/usr/bin/env python3
"""Every task of every corpus file that has companions, against what the
scheduling program itself exported for the same project (truth/<file>.json,
the normalised reading of its databases, MPX and XML exports).

Compared per task, by unique ID: ID, outline level, percent complete, start,
finish, actual, baseline, early and late dates with their times of day, constraint type and date,
milestone, summary, critical, deadline day (empty where the program shows
none), duration, actual, remaining and baseline duration, work, actual,
remaining and baseline work in minutes, cost, fixed, actual, remaining and
baseline cost, contact, priority (on the 0-1000 scale: Project 98 shows it as a word),
the estimated mark of the duration (its "?"), the custom fields (Text1-30, Number1-20,
Flag1-20, Cost1-10, Date1-10, Start1-10, Finish1-10, Duration1-10) where a companion lists
them, the format each duration and custom duration is shown in (days, weeks, ... and the
estimate's "?"), and the predecessors' text with each lag in its own format. A date the
companions give to the day alone is compared by its day. Rows the program marks
as null tasks and the project summary (unique ID 0) are not compared. A
field the companions leave null is not compared.

usage: truth_tasks.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import json
import os
import sys

from companion_checks import check_every_file, report, section_records

CONSTRAINTS = ["As Soon As Possible", "As Late As Possible", "Must Start On", "Must Finish On",
               "Start No Earlier Than", "Start No Later Than", "Finish No Earlier Than",
               "Finish No Later Than"]


PRIORITIES = ["Lowest", "Very Low", "Lower", "Low", "Medium", "High", "Higher", "Very High",
              "Highest", "Do Not Level"]  # Project 98's words, 100 to 1000 in steps of 100

CUSTOM = (["Text%d" % n for n in range(1, 31)] + ["Number%d" % n for n in range(1, 21)] +
          ["Flag%d" % n for n in range(1, 21)] +
          ["%s%d" % (kind, n) for kind in ("Cost", "Date", "Start", "Finish", "Duration")
           for n in range(1, 11)])


FORMATS = {"minutes": "m", "elapsed minutes": "em", "hours": "h", "elapsed hours": "eh",
           "days": "d", "elapsed days": "ed", "weeks": "w", "elapsed weeks": "ew",
           "months": "mo", "elapsed months": "emo"}


def shown_format(cell):
    """The duration format a cell is shown in, as the exports write it: "d", "w", "eh", and
    "?" after it for an estimate; None when the cell names no unit."""
    unit = FORMATS.get(cell.get("shownIn"))
    if unit is None:
        return None
    return unit + ("?" if cell["text"].endswith("?") else "")


def read_tasks(mppdump, path):
    records, column = section_records(mppdump, path, "tasks")
    tasks = {}
    for r in records:
        cell = lambda name: r[column[name]]
        if cell("ID")["value"] is None:
            continue  # a blank row
        yes = lambda name: cell(name)["text"] == "Yes"
        day = lambda name: cell(name)["value"]  # "YYYY-MM-DDTHH:MM", or None when empty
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
            "duration_format": shown_format(cell("Duration")),
            "predecessors": sorted(filter(None, cell("Unique ID Predecessors")["text"].split(","))),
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
                task[name + " format"] = shown_format(cell(name))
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


def expected(task, field, mine, truth):
    """What the companions say `field` of `task` holds, None where they do not say; `mine`
    is the cell's reading, against which a date given as a day alone is taken by its day."""
    if field == "predecessors":
        return lag_texts(truth, task["uid"])
    if field.endswith(" format"):
        return (task.get("custom_duration_format") or {}).get(field[:-len(" format")])
    if field in CUSTOM:
        want = task["custom"].get(field)  # only the values a companion lists
        if want is not None and field.rstrip("0123456789") in ("Date", "Start", "Finish"):
            return as_precise(want, mine)
        return want
    want = task.get(field)
    if field in DATES and want is not None:
        return as_precise(want, mine)
    if field == "percent_complete" and want is not None:
        return round(want)
    return want


def as_precise(want, mine):
    """A date the companions give as a day alone ("YYYY-MM-DD", from an MPX export whose date
    format has no time) is compared with the day of the cell's date."""
    if len(want) == 10 and isinstance(mine, str):
        return mine if mine[:10] == want else want
    return want


UNIT_MINUTES = {"m": 1, "em": 1, "h": 60, "eh": 60, "ed": 1440, "ew": 10080, "emo": 43200}
WORDS = {"m": "min", "em": "emin", "h": "hr", "eh": "ehr", "d": "day", "ed": "eday", "w": "wk",
         "ew": "ewk", "mo": "mon", "emo": "emon"}


def unit_minutes(truth, unit):
    per_day = truth["project"].get("minutes_per_day") or 480
    return UNIT_MINUTES.get(unit, {"d": per_day, "w": truth["project"].get("minutes_per_week") or 2400,
                                   "mo": (truth["project"].get("days_per_month") or 20) * per_day}.get(unit))


def lag_texts(truth, uid):
    """The predecessors' text as the program shows it, each item apart: "3", "3SS",
    "3FS+1 day", "5FS+2 wks", "4FS+50%"; None when the companions give no links."""
    if not truth.get("links"):
        return None
    items = []
    for link in truth["links"]:
        if link["successor_uid"] != uid:
            continue
        text = "%d%s" % (link["predecessor_uid"], link["type"])
        if link.get("lag_percent"):
            text += "%+g%%" % link["lag_percent"]
        elif link["lag_minutes"]:
            unit = (link.get("lag_format") or "d").rstrip("?")
            amount = round(link["lag_minutes"] / unit_minutes(truth, unit), 2)
            number = ("%.2f" % abs(amount)).rstrip("0").rstrip(".")
            text += "%s%s %s%s" % ("+" if amount > 0 else "-", number, WORDS[unit],
                                   "" if number == "1" else "s")
        elif link["type"] == "FS":
            text = text[:-2]  # a finish-to-start link without a lag is its task alone
        items.append(text)
    return sorted(items)


def within_rounding(truth, task, field, value, want):
    """An MPX export writes a duration as text rounded to two decimals of
    its display unit: 1 hour shown in days reads 0.13d, 62.4 minutes."""
    if task.get("_from") != "mpx" or field != "duration_minutes":
        return False
    unit = (task.get("duration_format") or "m").rstrip("?")
    minutes = unit_minutes(truth, unit) or 480
    return abs(value - want) <= minutes * 0.005 + 1e-6


# Fields of files saved by later versions of the program that are read as
# the version's own records: the later programs keep them elsewhere. Each
# entry names the file and the fields (a name, or a custom family such as
# "Flag") whose disagreements are expected; an entry whose fields all agree
# fails the test, so that the list holds only what is still wrong.
KNOWN = {
    # Project 2003's custom-field block of the 98 format keeps the unit of
    # a custom duration shown in months (mo, emo) as 7 and 8 (days); what
    # marks the months is not found in the file.
    "generated__task-durations__Xtask-durations-project2003-mpp8.mpp":
        ("Duration format", "custom durations in months kept as days"),
}


def known(mpp, field):
    entry = KNOWN.get(mpp)
    if entry is None:
        return False
    if field.endswith(" format") and field[:-len(" format")] in CUSTOM:
        return field[:-len(" format")].rstrip("0123456789") + " format" == entry[0]
    return field == entry[0] or (field in CUSTOM and field.rstrip("0123456789") == entry[0])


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
            want = expected(task, field, value, truth)
            if field == "deadline" and task.get("deadline") is None and "deadline" in task:
                want = None  # no deadline: the cell must be empty
            elif want is None:
                continue
            if value != want and not within_rounding(truth, task, field, value, want):
                line = "task %d %s: %r, the program shows %r" % (task["uid"], field, value, want)
                (expected_problems if known(mpp, field) else problems).append(line)
    return report(mpp, "%d tasks compared" % compared, problems, expected_problems,
                  KNOWN[mpp][1] if mpp in KNOWN else None)


if __name__ == "__main__":
    sys.exit(check_every_file(compare))
