#!/usr/bin/env python3
"""The project of every corpus file that has companions, against what the scheduling program
itself exported for the same project (truth/<file>.json): the document properties the
companions give (title, subject, author, keywords, category, comments, company,
manager) and the Project
section's start and finish, each its day and its time of day.

The Project section's dates are the texts the file's summary information holds, in the date
form of the machine that saved it ("Wed 29/10/14", "Wed 8/23/06"), with the time of day after
them; the day is taken in either order of day and month, as the text does not say which.

With SETTINGS_DUMP (tests/project_settings_dump) the project's settings a host that asks for
them receives are held against the truth too: working time, default times of day, how it is
scheduled, its currency, its creation and last-saved moments, and its calendar, by name where
the calendars came and otherwise by the unique ID the companions give the calendar of that name.

usage: truth_project.py MPPDUMP CORPUS_DIR [SETTINGS_DUMP]   (exit 77 when CORPUS_DIR is absent)"""
import datetime
import json
import os
import re
import subprocess
import sys

from companion_checks import check_every_file

PROPERTIES = ("title", "subject", "author", "keywords", "category", "comments", "company",
              "manager")
DATE = re.compile(r"(?:\w+ )?(\d{1,2})/(\d{1,2})/(\d{2,4}) (\d\d):(\d\d)$")


def read_project(mppdump, path):
    run = subprocess.run([mppdump, "--format", "json", "--section", "project", path],
                         capture_output=True, check=True)
    document = json.loads(run.stdout)
    properties = {p["name"]: p["text"] for p in document["properties"]}
    section = document["sections"][0]
    record = section["records"][0] if section["records"] else []
    return properties, [cell["text"] for cell in record]


def moments(text):
    """The moments "YYYY-MM-DDTHH:MM" a shown date can be, day and month either way round."""
    match = DATE.match(text or "")
    if not match:
        return set()
    first, second, year, hour, minute = (int(g) for g in match.groups())
    year += 2000 if year < 50 else 1900 if year < 100 else 0
    found = set()
    for day, month in ((first, second), (second, first)):
        try:
            found.add(datetime.datetime(year, month, day, hour, minute).strftime("%Y-%m-%dT%H:%M"))
        except ValueError:
            pass
    return found


# Where a companion says what the file does not: each entry names the file, the field and why
# the difference is the companion's. An entry that agrees fails the test, so that the list
# holds only what still differs.
KNOWN = {
    ("generated__assignment-flags__assignment-flags-project2000-mpp9.mpp", "start"):
        "the database gives the day it was written (its creation and current date) as the start",
    ("generated__assignment-text__assignment-text-project2000-mpp9.mpp", "start"):
        "the database gives the day it was written (its creation and current date) as the start",
    ("mpp9resource.mpp", "title"):
        "the database was written from a copy named mpp9resource.mpp; the file's title is mpp9resource",
    ("mpp9resource.mpp", "last_saved"):
        "the database was saved three minutes after the file, whose summary information also says 16:02",
    ("mpp9task.mpp", "last_saved"):
        "the database was saved months after the file (its current date is that day too); the file's "
        "summary information says 2006-09-21 21:37 UTC, the file's own 17:37 local",
}
SETTINGS = ("minutes_per_day", "minutes_per_week", "days_per_month", "default_start_time",
            "default_finish_time", "schedule_from_start", "currency_symbol", "currency_digits",
            "creation_date", "last_saved")
# The unique ID every companion gives the base calendar "Standard" of these files.
STANDARD_CALENDAR_ID = 1


def settings_differing(dump, path, project):
    settings = json.loads(subprocess.run([dump, path], capture_output=True, check=True).stdout)
    differing = {}
    if settings.get("settings_calls") != 1:
        differing["settings"] = "%r calls, one expected" % settings.get("settings_calls")
    for name in SETTINGS:
        want = project.get(name)
        if want is not None and settings.get(name) != want:
            differing[name] = "%r, the program shows %r" % (settings.get(name), want)
    want = project.get("calendar_name")
    if want is not None:
        if "calendar_name" in settings:
            shown = settings["calendar_name"]
        else:
            shown = want if settings.get("calendar_unique_id") == STANDARD_CALENDAR_ID else None
        if want != "Standard" or shown != want:
            differing["calendar_name"] = "%r (unique ID %r), the program shows %r" % (
                shown, settings.get("calendar_unique_id"), want)
    return differing


def compare(mppdump, corpus, truth_name, dump=None):
    with open(os.path.join(corpus, "truth", truth_name)) as f:
        project = json.load(f)["project"]
    mpp = truth_name[:-len(".json")]
    properties, cells = read_project(mppdump, os.path.join(corpus, mpp))
    differing = {}
    for name in PROPERTIES:
        want = project.get(name)
        if want is not None and properties.get(name) != want:
            differing[name] = "%r, the program shows %r" % (properties.get(name), want)
    for index, name in enumerate(("start", "finish")):
        want = project.get(name)
        if want is None or len(want) != 16:
            continue  # the companions give no time of day
        shown = cells[index] if index < len(cells) else None
        if want not in moments(shown):
            differing[name] = "%r, the program shows %s" % (shown, want)
    if dump is not None:
        differing.update(settings_differing(dump, os.path.join(corpus, mpp), project))
    problems = ["%s: %s" % item for item in differing.items() if (mpp, item[0]) not in KNOWN]
    problems += ["%s: agrees, remove it from KNOWN" % field for (file, field) in KNOWN
                 if file == mpp and field not in differing]
    for p in problems:
        print("%s: %s" % (mpp, p))
    print("%s: %d problems" % (mpp, len(problems)))
    return not problems


if __name__ == "__main__":
    DUMP = sys.argv.pop(3) if len(sys.argv) > 3 else None
    sys.exit(check_every_file(lambda m, c, t: compare(m, c, t, DUMP)))
