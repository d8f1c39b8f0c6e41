#!/usr/bin/python3
"""truth_calendars.py MPPDUMP CORPUS

Every calendar mppdump writes as Project XML (--format xml, read here with
lxml) against what the scheduling program itself wrote for the same project:
the companions that truth/<file>.mpp.json names (Project 2000 databases'
MSP_CALENDARS and MSP_CALENDAR_DATA, Project 98 databases' Calendars,
Calendar_Working_Times and Calendar_Exceptions, read with mdb-export; the XML
exports' <Calendars>; MPX records 20, 25 and 26). For each base calendar:
its name, each week day working or not with its spans, its exceptions; for
each resource calendar: its base, its resource and the days where it differs
from its base. The calendars themselves must be the same ones, but for the
calendar of resource 0, which the XML exports leave out (the databases list
it), and MPX, which holds the base calendars alone and names them without a
unique ID. A resource calendar's name is not compared: the databases leave
it empty and the XML exports name it after the resource.

KNOWN holds the differences that are the companions' own; a KNOWN entry that
does not show fails the run, so that it is taken out once they agree.
Exit 77 (skipped) without the corpus, mdbtools or lxml.
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys

try:
    from lxml import etree
except ImportError:
    etree = None

NS = {"p": "http://schemas.microsoft.com/project"}
# (companion file, calendar, what differs): the companions' own differences.
KNOWN = set()


def minutes(text, end=False):
    """'08:00:00', '08:00' or '04/29/15 08:00:00' as minutes after midnight; an end at
    midnight is the day's end (1440)."""
    clock = text.strip().split(" ")[-1].split(":")
    value = int(clock[0]) * 60 + int(clock[1])
    return 1440 if end and value == 0 else value


def day(working, spans):
    """A day: None for one that follows the base calendar, else (working, spans)."""
    return (bool(working), tuple(spans) if working else ())


def calendar(uid, name, base, resource):
    return {"uid": uid, "name": name, "base": base, "resource": resource, "week": {}, "exceptions": []}


def read_ours(mppdump, mpp, work):
    """The calendars of mppdump's XML of `mpp`, by unique ID."""
    xml = os.path.join(work, os.path.basename(mpp) + ".xml")
    subprocess.run([mppdump, "--format", "xml", "-o", xml, mpp], check=True, capture_output=True)
    return read_mspdi(xml)[0]


def xml_day(node):
    spans = [(minutes(t.findtext("p:FromTime", namespaces=NS)), minutes(t.findtext("p:ToTime", namespaces=NS), True))
             for t in node.findall("p:WorkingTimes/p:WorkingTime", NS)]
    return day(node.findtext("p:DayWorking", namespaces=NS) == "1", spans)


def read_mspdi(path):
    """The calendars of a Project XML file by unique ID, and the resource that names each
    calendar by the calendar's unique ID."""
    tree = etree.parse(path)
    resource_of = {}
    for r in tree.findall("p:Resources/p:Resource", NS):
        if r.findtext("p:CalendarUID", namespaces=NS) is not None:
            resource_of[int(r.findtext("p:CalendarUID", namespaces=NS))] = int(r.findtext("p:UID", namespaces=NS))
    found = {}
    for c in tree.findall("p:Calendars/p:Calendar", NS):
        uid = int(c.findtext("p:UID", namespaces=NS))
        is_base = c.findtext("p:IsBaseCalendar", namespaces=NS) == "1"
        # Project 2013 writes BaseCalendarUID 0 for a base calendar, earlier versions -1.
        base = None if is_base else int(c.findtext("p:BaseCalendarUID", namespaces=NS))
        cal = calendar(uid, c.findtext("p:Name", namespaces=NS) if is_base else None, base, resource_of.get(uid))
        for d in c.findall("p:WeekDays/p:WeekDay", NS):
            kind = int(d.findtext("p:DayType", namespaces=NS))
            if kind:
                cal["week"][kind] = xml_day(d)
            else:
                period = d.find("p:TimePeriod", NS)
                cal["exceptions"].append((period.findtext("p:FromDate", namespaces=NS)[:10],
                                          period.findtext("p:ToDate", namespaces=NS)[:10], xml_day(d)))
        found[uid] = cal
    return found, resource_of


def mdb_rows(path, table):
    out = subprocess.run(["mdb-export", path, table], capture_output=True, text=True, check=True).stdout
    return list(csv.DictReader(io.StringIO(out)))


def db_spans(row, prefix_from, prefix_to, count):
    return [(minutes(row[prefix_from + str(i)]), minutes(row[prefix_to + str(i)], True))
            for i in range(1, count + 1) if row.get(prefix_from + str(i))]


def db_date(text):
    """mdb-export's '04/29/15 00:00:00' as 'YYYY-MM-DD' (Jet dates of this corpus are after 2000)."""
    month, dom, year = text.split(" ")[0].split("/")
    return "%04d-%02d-%02d" % (2000 + int(year) if len(year) == 2 else int(year), int(month), int(dom))


def read_mpd9(path):
    found = {}
    for row in mdb_rows(path, "MSP_CALENDARS"):
        uid = int(row["CAL_UID"])
        if uid < 0:
            continue  # the databases' empty reserved rows
        is_base = row["CAL_IS_BASE_CAL"] == "1"
        found[uid] = calendar(uid, row["CAL_NAME"] if is_base else None,
                              None if is_base else int(row["CAL_BASE_UID"]),
                              None if is_base else int(row["RES_UID"]))
    for row in mdb_rows(path, "MSP_CALENDAR_DATA"):
        cal = found.get(int(row["CAL_UID"]))
        if cal is None:
            continue
        this = day(row["CD_WORKING"] == "1", db_spans(row, "CD_FROM_TIME", "CD_TO_TIME", 5))
        kind = int(row["CD_DAY_OR_EXCEPTION"])
        if 1 <= kind <= 7:
            cal["week"][kind] = this
        else:
            cal["exceptions"].append((db_date(row["CD_FROM_DATE"]), db_date(row["CD_TO_DATE"]), this))
    return found


def read_mpd8(path):
    found = {}
    for row in mdb_rows(path, "Calendars"):
        uid = int(row["CalendarUniqueID"])
        if uid < 0 or row["Reserved_IsNull"] == "1":
            continue
        is_base = row["IsBaseCalendar"] == "1"
        found[uid] = calendar(uid, row["CalendarName"] if is_base else None,
                              None if is_base else int(row["BaseCalendarUniqueID"]),
                              None if is_base else int(row["ResourceUniqueID"]))
    for row in mdb_rows(path, "Calendar_Working_Times"):
        cal = found.get(int(row["CalendarUniqueID"]))
        if cal is not None and row["Working"] != "2":  # 2: the day follows the base calendar
            cal["week"][int(row["DayofWeek"])] = day(row["Working"] == "1", db_spans(row, "FromTime", "ToTime", 3))
    for row in mdb_rows(path, "Calendar_Exceptions"):
        cal = found.get(int(row["CalendarUniqueID"]))
        if cal is not None:
            cal["exceptions"].append((db_date(row["FromDate"]), db_date(row["ToDate"]),
                                      day(row["Working"] == "1", db_spans(row, "FromTime", "ToTime", 3))))
    return found


def mpx_date(text, day_first):
    numbers = [int(p) for p in text.split(" ")[0].replace("-", "/").split("/")]
    d, m, y = numbers if day_first else (numbers[1], numbers[0], numbers[2])
    return "%04d-%02d-%02d" % (y + 2000 if y < 100 else y, m, d)


def read_mpx(path):
    """Base calendars by name: record 20 (name, seven day flags from Sunday: 0 not working,
    1 working, 2 as the base), 25 (a day's hours), 26 (an exception)."""
    found, current, flags, day_first = {}, None, [], True
    with open(path, encoding="cp1252", newline="") as f:
        for record in csv.reader(f):
            if not record:
                continue
            if record[0] == "12" and len(record) > 1:  # date settings: order 0 MDY, 1 DMY, 2 YMD
                day_first = record[1] != "0"
            elif record[0] == "20":
                current = found[record[1]] = calendar(None, record[1], None, None)
                flags = (record[2:9] + [""] * 7)[:7]
                for kind, flag in enumerate(flags, start=1):
                    if flag in ("0", "1"):
                        current["week"][kind] = day(flag == "1", [])
            elif record[0] == "25" and current is not None:
                kind = int(record[1])
                hours = [h for h in record[2:] if h]
                spans = [(minutes(hours[i]), minutes(hours[i + 1], True)) for i in range(0, len(hours) - 1, 2)]
                if kind in current["week"] and current["week"][kind][0]:
                    current["week"][kind] = day(True, spans)
            elif record[0] == "26" and current is not None:
                hours = [h for h in record[4:] if h]
                spans = [(minutes(hours[i]), minutes(hours[i + 1], True)) for i in range(0, len(hours) - 1, 2)]
                current["exceptions"].append((mpx_date(record[1], day_first), mpx_date(record[2], day_first),
                                              day(record[3] == "1", spans)))
    return found


def read_companion(path):
    if path.endswith(".xml"):
        found, resource_of = read_mspdi(path)
        # What a resource names but the export leaves out: the calendar of resource 0.
        found.update({uid: {"left out of the export": r} for uid, r in resource_of.items() if uid not in found})
        return "xml", found
    if path.endswith(".mpx"):
        return "mpx", read_mpx(path)
    tables = subprocess.run(["mdb-tables", "-1", path], capture_output=True, text=True, check=True).stdout.split()
    return ("mpd9", read_mpd9(path)) if "MSP_CALENDARS" in tables else ("mpd8", read_mpd8(path))


def compare_calendar(ours, theirs, kind):
    """What differs between one calendar of ours and the companion's, as short texts."""
    # Our XML names a calendar's resource through the resource's CalendarUID, and has no
    # resource 0 (the Resources section's rows begin at 1): a resource calendar that no
    # resource of ours names must be resource 0's.
    resource = ours["resource"] if ours["resource"] is not None or ours["base"] is None else 0
    out = ["resource %r, companion %r" % (resource, theirs["resource"])] if (
        kind != "mpx" and resource != theirs["resource"]) else []
    for key in ("name", "base"):
        if ours[key] != theirs[key]:
            out.append("%s %r, companion %r" % (key, ours[key], theirs[key]))
    for d in range(1, 8):
        if ours["week"].get(d) != theirs["week"].get(d):
            out.append("day %d %r, companion %r" % (d, ours["week"].get(d), theirs["week"].get(d)))
    if sorted(ours["exceptions"]) != sorted(theirs["exceptions"]):
        out.append("exceptions %r, companion %r" % (ours["exceptions"], theirs["exceptions"]))
    return out


def compare(ours, theirs, kind):
    """(differences, calendars compared, days compared) of one file against one companion."""
    if kind == "mpx":  # base calendars by name
        ours = {c["name"]: c for c in ours.values() if c["base"] is None}
    diffs, days, compared = [], 0, 0
    for key in sorted(set(ours) | set(theirs), key=str):
        mine, other = ours.get(key), theirs.get(key)
        if other is not None and "left out of the export" in other:
            # The XML exports leave out the calendar of resource 0, which their resource 0 names.
            if mine is None or other["left out of the export"] != 0 or mine["base"] is None or mine["resource"]:
                diffs.append((key, "left out of the export for resource %r, ours %r"
                              % (other["left out of the export"], mine)))
            continue
        if other is None or mine is None:
            diffs.append((key, "only in ours" if other is None else "only in the companion"))
            continue
        days += len(other["week"])
        compared += 1
        diffs += [(key, d) for d in compare_calendar(mine, other, kind)]
    return diffs, compared, days


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    mppdump, corpus = sys.argv[1:]
    truth_dir = os.path.join(corpus, "truth")
    if not os.path.isdir(truth_dir):
        print("skipped: no corpus companions at " + truth_dir)
        return 77
    if etree is None or shutil.which("mdb-export") is None:
        print("skipped: needs python3-lxml and mdbtools (scripts/install-deps)")
        return 77
    work = os.path.join(os.environ.get("TMPDIR", "/tmp"), "truth_calendars.%d" % os.getpid())
    os.makedirs(work, exist_ok=True)
    seen, failures, pairs, calendars, days = set(), 0, 0, 0, 0
    for name in sorted(os.listdir(truth_dir)):
        mpp = os.path.join(corpus, name[:-len(".json")])
        if not name.endswith(".mpp.json") or not os.path.exists(mpp):
            continue
        with open(os.path.join(truth_dir, name), encoding="utf-8") as f:
            companions = json.load(f)["companions"]
        ours = read_ours(mppdump, mpp, work)
        for companion in companions:
            kind, theirs = read_companion(os.path.join(corpus, "companions", companion))
            diffs, counted, counted_days = compare(ours, theirs, kind)
            pairs, calendars, days = pairs + 1, calendars + counted, days + counted_days
            for key, what in diffs:
                if (companion, str(key), what) in KNOWN:
                    seen.add((companion, str(key), what))
                    continue
                failures += 1
                print("DIFFERS %s against %s, calendar %s: %s" % (os.path.basename(mpp), companion, key, what))
    shutil.rmtree(work, ignore_errors=True)
    for entry in sorted(KNOWN - seen):
        failures += 1
        print("KNOWN difference not seen, take it out of KNOWN: %r" % (entry,))
    print("%d file/companion pairs, %d calendars and %d week days compared, %d failures"
          % (pairs, calendars, days, failures))
    return 1 if failures or pairs == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
