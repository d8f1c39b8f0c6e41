#!/usr/bin/env python3
"""Every resource of every corpus file that has companions, against what the
scheduling program itself exported for the same project (truth/<file>.json,
the normalised reading of its databases, MPX and XML exports).

Compared per resource, by unique ID: ID, name, initials, group, code, e-mail
address, max units, standard and overtime rate, cost per use, accrue at,
base calendar, work, actual and baseline work in minutes, cost, actual and
baseline cost, and every custom field (Text1-30, Number1-20, Flag1-20,
Cost1-10, Date1-10, Start1-10, Finish1-10, Duration1-10). A field the
companions leave null is not compared. The databases and XML exports list
only the texts and custom values that are set, so a field they leave out must
show its empty value (text "", 0, No, no date); MPX and Project 98 databases
list every field they have. The resource's type (work or material) is not a
column of the resource section and is not compared. The unique ID 0 row
(the program's own, not a resource the file lists) is not compared.

usage: truth_resources.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import json
import math
import os
import sys

from companion_checks import check_every_file, report, section_records

CUSTOM = (["Text%d" % n for n in range(1, 31)] + ["Number%d" % n for n in range(1, 21)] +
          ["Flag%d" % n for n in range(1, 21)] +
          ["%s%d" % (kind, n) for kind in ("Cost", "Date", "Start", "Finish", "Duration")
           for n in range(1, 11)])
EMPTY = {"Text": "", "Number": 0, "Flag": False, "Cost": 0, "Date": None, "Start": None,
         "Finish": None, "Duration": 0}
# Companions that list only the texts and custom values that are set.
LISTS_SET_VALUES_ONLY = ("mspdi", "mpd9")
TEXTS = ("name", "initials", "group", "code", "email")


# Fields a file does not hold, with why: an entry whose fields all agree
# fails the test, so that the list holds only what is still wrong.
# mpp9task.mpp's resource record holds 0 for all seven of its costs (its work
# is there); the program's cost and actual cost are its sums over the
# resource's one assignment, whose record holds 4000 and 1800.
KNOWN = {"mpp9task.mpp": ({"cost", "actual_cost"}, "resource costs summed over assignments")}


def family(name):
    return name.rstrip("0123456789")


def read_resources(mppdump, path):
    records, column = section_records(mppdump, path, "resources")
    resources = {}
    for r in records:
        cell = lambda name: r[column[name]]
        if cell("ID")["value"] is None:
            continue  # a blank row
        number = lambda name: cell(name)["value"] or 0
        cost = lambda name: round(number(name), 2)
        minutes = lambda name: round(number(name) * 60, 1)  # work and durations are in hours
        text = lambda name: cell(name)["text"]
        resource = {
            "id": cell("ID")["value"],
            "name": text("Resource Name"),
            "initials": text("Initials"),
            "group": text("Group"),
            "code": text("Code"),
            "email": text("Email Address"),
            "max_units": number("Max Units") / 100,  # percent
            "standard_rate": number("Standard Rate"),
            "overtime_rate": number("Overtime Rate"),
            "cost_per_use": cost("Cost Per Use"),
            "accrue_at": text("Accrue At"),
            "base_calendar": text("Base Calendar"),
            "work_minutes": minutes("Work"),
            "actual_work_minutes": minutes("Actual Work"),
            "baseline_work_minutes": minutes("Baseline Work"),
            "cost": cost("Cost"),
            "actual_cost": cost("Actual Cost"),
            "baseline_cost": cost("Baseline Cost"),
        }
        for name in CUSTOM:
            kind = family(name)
            if kind == "Flag":
                resource[name] = text(name) == "Yes"
            elif kind == "Text":
                resource[name] = text(name)
            elif kind == "Duration":
                resource[name] = minutes(name)
            elif kind == "Cost":
                resource[name] = cost(name)
            elif kind == "Number":
                resource[name] = number(name)
            else:
                resource[name] = cell(name)["value"]  # "YYYY-MM-DDTHH:MM", or None when empty
        resources[cell("Unique ID")["value"]] = resource
    return resources


def expected(resource, field):
    """(whether to compare, the value the program shows)."""
    if field in CUSTOM:
        custom = resource.get("custom") or {}
        if field not in custom:
            # An empty date shows no date: None is compared too.
            return resource.get("_from") in LISTS_SET_VALUES_ONLY, EMPTY[family(field)]
        value = custom[field]
        return value is not None, value
    value = resource.get(field)
    if value is None and field in TEXTS and resource.get("_from") in LISTS_SET_VALUES_ONLY:
        return True, ""  # a text they leave out is empty
    return value is not None, value


def same(value, want):
    if isinstance(want, str) and isinstance(value, str) and len(want) == 10 and want[4:5] == "-":
        return value[:10] == want  # a date a companion gives to the day alone
    if isinstance(want, bool) or isinstance(value, bool):
        return value is want
    if isinstance(want, (int, float)) and isinstance(value, (int, float)):
        return math.isclose(value, want, rel_tol=1e-9, abs_tol=1e-6)
    return value == want


def compare(mppdump, corpus, truth_name):
    with open(os.path.join(corpus, "truth", truth_name)) as f:
        truth = json.load(f)
    mpp = truth_name[:-len(".json")]
    got = read_resources(mppdump, os.path.join(corpus, mpp))
    problems = []
    expected_problems = []
    compared = fields = 0
    for resource in truth["resources"]:
        if resource.get("is_null") or resource["uid"] == 0:
            continue
        compared += 1
        mine = got.get(resource["uid"])
        if mine is None:
            problems.append("resource %d missing" % resource["uid"])
            continue
        for field, value in mine.items():
            wanted, want = expected(resource, field)
            if not wanted:
                continue
            fields += 1
            if not same(value, want):
                line = ("resource %d %s: %r, the program shows %r"
                        % (resource["uid"], field, value, want))
                known = mpp in KNOWN and field in KNOWN[mpp][0]
                (expected_problems if known else problems).append(line)
    return report(mpp, "%d resources, %d fields compared" % (compared, fields), problems,
                  expected_problems, KNOWN[mpp][1] if mpp in KNOWN else None)


if __name__ == "__main__":
    sys.exit(check_every_file(compare))
