#!/usr/bin/env python3
"""Six Project 2000 files come with a database (.mpd) that the scheduling
program wrote for the same project, and mpp9resource.mpp also with the
program's XML export (mspdiresource.xml). For every resource the companions
list, mppdump's JSON must give the same ID, unique ID, name, initials, group,
code, e-mail address, max units, standard and overtime rate, cost per use,
accrue at, base calendar name, work, actual work, baseline work, cost, actual
cost, baseline cost, whether it can be levelled and is overallocated, and the
custom fields (Text1-30, Number1-20, Cost1-10, Date1-10, Start1-10, Finish1-10,
Duration1-10, Flag1-20).

Where the database keeps things: MSP_RESOURCES holds one row per resource
(rows with a negative RES_UID are reserved and empty, RES_UID 0 is not a
resource the file lists). Group, code, e-mail address and the custom fields
are rows of MSP_TEXT_FIELDS, MSP_NUMBER_FIELDS (numbers and costs),
MSP_DATE_FIELDS (dates, starts and finishes), MSP_DURATION_FIELDS and
MSP_FLAG_FIELDS with category 1 (resource), *_REF_UID = the resource's unique
ID and *_FIELD_ID = the field. A field without a row holds its empty value
(text "", number 0, date NA, duration 0, flag No); those are checked too.
The base calendar: RES_CAL_UID is the resource's own row in MSP_CALENDARS,
its CAL_BASE_UID the base calendar's row, whose CAL_NAME is the name (the
XML: CalendarUID -> <Calendar> BaseCalendarUID -> <Calendar> Name).

Field ids: resource fields are 205520896 + n in the program's public field
numbering (Group n=3, Text1 n=8, Code n=10, Email Address n=35, ...; the
table FIELDS below). The table was written from that numbering and is
checked against the databases themselves: MSP_CONVERSIONS rows of string
type 105 ("Field ID" in MSP_STRING_TYPES) give each field id its English
name ("Resource Text1"), and a database that names a field of the table
otherwise, or not at all, is a problem. The same ids are the <FieldID> of
the XML's <ExtendedAttribute> elements.

Unit conversions (database / XML -> mppdump's JSON "value"):
- RES_WORK, RES_ACT_WORK, RES_BASE_WORK are thousandths of a minute; the
  XML's ISO 8601 durations (PT80H0M0S) are minutes x 1000; mppdump gives
  hours (x 60000).
- RES_COST, RES_ACT_COST, RES_BASE_COST, RES_COST_PER_USE and the XML's
  Cost, ActualCost, CostPerUse and Baseline Cost are hundredths (RES_COST =
  rate x work: 50/h x 80 h = 400000); mppdump gives currency units (x 100).
- NUM_VALUE of a custom cost is hundredths too (the XML gives the same
  number as its ExtendedAttribute Value); NUM_VALUE of a custom number is the
  number itself.
- RES_STD_RATE, RES_OVT_RATE and the XML's rates are per hour, as mppdump.
- RES_MAX_UNITS and the XML's MaxUnits are a fraction (1 = 100%); mppdump
  gives percent.
- RES_ACCRUE_AT and AccrueAt: 1 Start, 2 End, 3 Prorated.
- DUR_VALUE is tenths of a minute (Duration1 = 1 day = 8 h holds 4800; the
  XML writes PT8H0M0S for it): hours = DUR_VALUE / 600, as mppdump gives.
- DATE_VALUE (MM/DD/YY HH:MM:SS) and the XML's dates give a day, YYYY-MM-DD
  in mppdump's JSON.
- FLAG_VALUE, RES_CAN_LEVEL, RES_IS_OVERALLOCATED and the XML's flag values,
  CanLevel and OverAllocated: 1 Yes, 0 No.
- XML elements the program leaves out: an absent text is "", an absent
  <Baseline> is a baseline work and cost of 0; an absent number (a material
  resource has no MaxUnits or OvertimeRate) is not compared.

usage: mpd_resources.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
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

RESOURCE_FIELD_BASE = 205520896

# (mppdump field index, name, kind)
NAMED = [
    (11, "ID", "integer"), (10, "Unique ID", "integer"), (0, "Name", "text"),
    (1, "Initials", "text"), (2, "Group", "text"), (9, "Code", "text"),
    (12, "Email Address", "text"), (3, "Max Units", "units"), (4, "Standard Rate", "number"),
    (5, "Overtime Rate", "number"), (6, "Cost Per Use", "cost"), (7, "Accrue At", "text"),
    (8, "Base Calendar", "text"), (13, "Work", "work"), (25, "Actual Work", "work"),
    (24, "Baseline Work", "work"), (14, "Cost", "cost"), (17, "Actual Cost", "cost"),
    (16, "Baseline Cost", "cost"), (45, "Can Level", "flag"), (47, "Overallocated", "flag"),
]

# custom field kind -> (first mppdump index, count)
CUSTOM = {"Cost": (51, 10), "Date": (61, 10), "Duration": (71, 10), "Finish": (81, 10),
          "Flag": (91, 20), "Number": (111, 20), "Start": (131, 10), "Text": (141, 30)}

KIND_OF = {"Cost": "cost", "Number": "number", "Date": "date", "Start": "date",
           "Finish": "date", "Duration": "duration", "Flag": "flag", "Text": "text"}


def _fields():
    """n (field id - 205520896) -> field name, after the public resource field
    numbering; the first fields of each kind came first, the rest were added
    in a later block."""
    table = {3: "Group", 10: "Code", 35: "Email Address"}

    def block(kind, first_number, offsets):
        for i, n in enumerate(offsets):
            table[n] = "%s%d" % (kind, first_number + i)

    block("Text", 1, [8, 9, 30, 31, 32, 97, 98, 99, 100, 101])
    block("Text", 11, range(225, 245))
    block("Start", 1, range(102, 107))
    block("Start", 6, range(220, 225))
    block("Finish", 1, range(107, 112))
    block("Finish", 6, range(190, 195))
    block("Number", 1, range(112, 117))
    block("Number", 6, range(205, 220))
    block("Duration", 1, range(117, 120))
    block("Duration", 4, range(183, 190))
    block("Cost", 1, range(123, 126))
    block("Cost", 4, range(166, 173))
    block("Flag", 10, [126])
    block("Flag", 1, range(127, 136))
    block("Flag", 11, range(195, 205))
    block("Date", 1, range(173, 183))
    return {RESOURCE_FIELD_BASE + n: name for n, name in table.items()}


FIELDS = _fields()
FIELD_IDS = {name: fid for fid, name in FIELDS.items()}
ACCRUE = {1: "Start", 2: "End", 3: "Prorated"}

FILES = [
    ("mpp9resource.mpp", "companions/mpp9resource.mpd", "companions/mspdiresource.xml"),
    ("generated__resource-text__resource-text-project2000-mpp9.mpp",
     "companions/generated__resource-text__resource-text-project2000-mpd9.mpd", None),
    ("generated__resource-misc__resource-misc-project2000-mpp9.mpp",
     "companions/generated__resource-misc__resource-misc-project2000-mpd9.mpd", None),
    ("generated__calendar-calendars__calendar-calendars-project2000-mpp9.mpp",
     "companions/generated__calendar-calendars__calendar-calendars-project2000-mpd9.mpd", None),
    ("mpp9task.mpp", "companions/mpp9task.mpd", None),
    ("generated__resource-flags__resource-flags-project2000-mpp9.mpp",
     "companions/generated__resource-flags__resource-flags-project2000-mpd9.mpd", None),
]

# Fields a file does not hold, with why. mpp9task.mpp's resource record holds
# 0 for all seven of its costs (its work is there); the database's cost and
# actual cost are the program's sums over its one assignment (400000, 180000).
NOT_IN_THE_FILE = {"mpp9task.mpp": {"Cost", "Actual Cost"}}


def custom_names():
    for kind, (_, count) in CUSTOM.items():
        for i in range(1, count + 1):
            yield "%s%d" % (kind, i)


def kind_of(name):
    for n, field, kind in NAMED:
        if field == name:
            return kind
    return KIND_OF[re.match(r"[A-Za-z]+", name).group(0)]


def empty_value(name):
    return {"text": "", "number": 0.0, "cost": 0.0, "date": None, "duration": 0.0,
            "flag": False}[kind_of(name)]


def day_of(date):
    return date.isoformat()


def mdb_day(text):
    day = text.split(" ")[0]
    for form in ("%m/%d/%y", "%m/%d/%Y"):
        try:
            return day_of(datetime.datetime.strptime(day, form).date())
        except ValueError:
            pass
    raise ValueError("unreadable date %r" % text)


def iso_minutes(text):
    m = re.fullmatch(r"(-)?P(?:(\d+(?:\.\d+)?)D)?(?:T(?:(\d+(?:\.\d+)?)H)?(?:(\d+(?:\.\d+)?)M)?"
                     r"(?:(\d+(?:\.\d+)?)S)?)?", text)
    if not m:
        raise ValueError("unreadable duration %r" % text)
    d, h, mi, s = (float(x) if x else 0.0 for x in m.groups()[1:])
    minutes = d * 1440 + h * 60 + mi + s / 60
    return -minutes if m.group(1) else minutes


def table(mpd, name):
    run = subprocess.run(["mdb-export", mpd, name], capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(run.stdout)))


def number(text):
    return float(text) if text not in ("", None) else 0.0


def field_names_problems(mpd):
    """The database's own names of the field ids in FIELDS."""
    kinds = [r for r in table(mpd, "MSP_STRING_TYPES") if r["STRING_TYPE"].strip() == "Field ID"]
    if not kinds:
        return ["MSP_STRING_TYPES has no \"Field ID\" strings"]
    kind = kinds[0]["STRING_TYPE_ID"]
    named = {}
    for r in table(mpd, "MSP_CONVERSIONS"):
        if r["STRING_TYPE_ID"] == kind:
            named.setdefault(int(r["CONV_VALUE"]), set()).add(r["CONV_STRING"])
    problems = []
    for fid, name in sorted(FIELDS.items()):
        if "Resource " + name not in named.get(fid, set()):
            problems.append("field id %d: this test takes it for %s, MSP_CONVERSIONS names it %s"
                            % (fid, name, sorted(named.get(fid, [])) or "nothing"))
    return problems


def from_database(mpd):
    calendars = {int(r["CAL_UID"]): r for r in table(mpd, "MSP_CALENDARS")}

    def base_calendar(cal_uid):
        own = calendars.get(int(cal_uid)) if cal_uid else None
        base = calendars.get(int(own["CAL_BASE_UID"])) if own and own["CAL_BASE_UID"] else None
        return base["CAL_NAME"] if base and base["CAL_NAME"] else "NA"

    want = {}
    for r in table(mpd, "MSP_RESOURCES"):
        uid = int(r["RES_UID"])
        if uid <= 0:
            continue
        res = {name: empty_value(name) for name in custom_names()}
        res.update({
            "ID": int(r["RES_ID"]), "Unique ID": uid, "Name": r["RES_NAME"],
            "Initials": r["RES_INITIALS"], "Group": "", "Code": "", "Email Address": "",
            "Max Units": number(r["RES_MAX_UNITS"]), "Standard Rate": number(r["RES_STD_RATE"]),
            "Overtime Rate": number(r["RES_OVT_RATE"]),
            "Cost Per Use": number(r["RES_COST_PER_USE"]),
            "Accrue At": ACCRUE.get(int(r["RES_ACCRUE_AT"] or 0), r["RES_ACCRUE_AT"]),
            "Base Calendar": base_calendar(r["RES_CAL_UID"]),
            "Work": number(r["RES_WORK"]), "Actual Work": number(r["RES_ACT_WORK"]),
            "Baseline Work": number(r["RES_BASE_WORK"]), "Cost": number(r["RES_COST"]),
            "Actual Cost": number(r["RES_ACT_COST"]), "Baseline Cost": number(r["RES_BASE_COST"]),
            "Can Level": r["RES_CAN_LEVEL"] == "1", "Overallocated": r["RES_IS_OVERALLOCATED"] == "1",
        })
        want[uid] = res
    listed = 0
    for tbl, prefix, convert in (
            ("MSP_TEXT_FIELDS", "TEXT", lambda r: r["TEXT_VALUE"]),
            ("MSP_NUMBER_FIELDS", "NUM", lambda r: float(r["NUM_VALUE"])),
            ("MSP_DATE_FIELDS", "DATE", lambda r: mdb_day(r["DATE_VALUE"])),
            ("MSP_DURATION_FIELDS", "DUR", lambda r: float(r["DUR_VALUE"]) / 600),
            ("MSP_FLAG_FIELDS", "FLAG", lambda r: int(r["FLAG_VALUE"]) != 0)):
        for r in table(mpd, tbl):
            if int(r[prefix + "_CATEGORY"]) != 1:
                continue  # a task's or an assignment's
            uid, fid = int(r[prefix + "_REF_UID"]), int(r[prefix + "_FIELD_ID"])
            if uid in want and fid in FIELDS:
                want[uid][FIELDS[fid]] = convert(r)
                listed += 1
    return want, listed


def from_xml(path):
    ns = {"p": "http://schemas.microsoft.com/project"}
    root = ET.parse(path).getroot()
    calendars = {c.findtext("p:UID", namespaces=ns): c for c in root.findall("p:Calendars/p:Calendar", ns)}

    def base_calendar(cal_uid):
        own = calendars.get(cal_uid)
        base = calendars.get(own.findtext("p:BaseCalendarUID", namespaces=ns)) if own is not None else None
        name = base.findtext("p:Name", namespaces=ns) if base is not None else None
        return name or "NA"

    want, listed = {}, 0
    for r in root.findall("p:Resources/p:Resource", ns):
        uid = int(r.findtext("p:UID", namespaces=ns))
        if uid <= 0:
            continue
        get = lambda tag: r.findtext("p:" + tag, namespaces=ns)
        res = {name: empty_value(name) for name in custom_names()}
        res.update({"ID": int(get("ID")), "Unique ID": uid, "Name": get("Name") or "",
                    "Initials": get("Initials") or "", "Group": get("Group") or "",
                    "Code": get("Code") or "", "Email Address": get("EmailAddress") or "",
                    "Base Calendar": base_calendar(get("CalendarUID")),
                    "Baseline Work": 0.0, "Baseline Cost": 0.0})
        for tag, name in (("MaxUnits", "Max Units"), ("StandardRate", "Standard Rate"),
                          ("OvertimeRate", "Overtime Rate"), ("CostPerUse", "Cost Per Use"),
                          ("Cost", "Cost"), ("ActualCost", "Actual Cost")):
            if get(tag) is not None:
                res[name] = float(get(tag))
        for tag, name in (("Work", "Work"), ("ActualWork", "Actual Work")):
            if get(tag) is not None:
                res[name] = iso_minutes(get(tag)) * 1000
        for tag, name in (("CanLevel", "Can Level"), ("OverAllocated", "Overallocated")):
            if get(tag) is not None:
                res[name] = get(tag) == "1"
        if get("AccrueAt") is not None:
            res["Accrue At"] = ACCRUE.get(int(get("AccrueAt")), get("AccrueAt"))
        for b in r.findall("p:Baseline", ns):
            if int(b.findtext("p:Number", default="0", namespaces=ns)) == 0:
                if b.findtext("p:Work", namespaces=ns):
                    res["Baseline Work"] = iso_minutes(b.findtext("p:Work", namespaces=ns)) * 1000
                if b.findtext("p:Cost", namespaces=ns):
                    res["Baseline Cost"] = float(b.findtext("p:Cost", namespaces=ns))
        for ea in r.findall("p:ExtendedAttribute", ns):
            fid = int(ea.findtext("p:FieldID", namespaces=ns))
            value = ea.findtext("p:Value", default="", namespaces=ns)
            if fid not in FIELDS:
                continue
            name = FIELDS[fid]
            kind = kind_of(name)
            if kind == "text":
                res[name] = value
            elif kind in ("number", "cost", "work"):
                res[name] = float(value)
            elif kind == "date":
                res[name] = day_of(datetime.datetime.fromisoformat(value).date())
            elif kind == "duration":
                res[name] = iso_minutes(value) / 60
            else:
                res[name] = value.strip() in ("1", "true")
            listed += 1
        want[uid] = res
    return want, listed


def cell_value(cell, kind):
    """What mppdump shows, in the companions' terms: mppdump gives work in
    hours, costs in currency units and units in percent."""
    if kind == "text":
        return cell.get("text")
    if kind == "flag":
        return {"Yes": True, "No": False}.get(cell.get("text"), cell.get("text"))
    if cell.get("value") is None:
        return None if kind == "date" else cell.get("text")
    if kind == "work":
        return cell["value"] * 60000
    if kind == "cost":
        return cell["value"] * 100
    if kind == "units":
        return cell["value"] / 100
    return cell["value"][:10] if kind == "date" else cell["value"]  # a date's day, without its time


def from_mppdump(mppdump, mpp):
    run = subprocess.run([mppdump, "--format", "json", "--section", "resources", mpp],
                         capture_output=True, check=True)
    got = {}
    for r in json.loads(run.stdout)["sections"][0]["records"]:
        if r[11]["value"] is None:
            continue  # a blank row
        res = {name: cell_value(r[index], kind) for index, name, kind in NAMED}
        for kind, (first, count) in CUSTOM.items():
            for i in range(count):
                name = "%s%d" % (kind, i + 1)
                res[name] = cell_value(r[first + i], KIND_OF[kind])
        got[res["Unique ID"]] = res
    return got


def same(a, b):
    if isinstance(a, bool) or isinstance(b, bool):
        return a is b
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-6)
    return a == b


def compare(mpp_name, got, want, companion, listed, problems):
    if sorted(got) != sorted(want):
        problems.append("resource unique IDs %s, %s has %s" % (sorted(got), companion, sorted(want)))
    fields = 0
    for uid in sorted(set(got) & set(want)):
        for name in want[uid]:
            if name in NOT_IN_THE_FILE.get(mpp_name, ()):
                continue
            fields += 1
            if not same(got[uid][name], want[uid][name]):
                problems.append("resource UID %d (%s) %s: mppdump %r, %s %r"
                                % (uid, want[uid]["Name"], name, got[uid][name], companion,
                                   want[uid][name]))
    for p in problems:
        print("%s: %s" % (mpp_name, p))
    print("%s against %s: %d resources, %d fields compared (%d of them listed by field id), %d problems"
          % (mpp_name, companion, len(want), fields, listed, len(problems)))
    return not problems and len(want) > 0


def main():
    mppdump, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print("no corpus folder: skipped")
        return 77
    results = []
    for mpp, mpd, xml in FILES:
        got = from_mppdump(mppdump, os.path.join(corpus, mpp))
        want, listed = from_database(os.path.join(corpus, mpd))
        results.append(compare(mpp, got, want, os.path.basename(mpd), listed,
                               field_names_problems(os.path.join(corpus, mpd))))
        if xml:
            want, listed = from_xml(os.path.join(corpus, xml))
            results.append(compare(mpp, got, want, os.path.basename(xml), listed, []))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
