#!/usr/bin/env python3
"""task-links-project2000-mpp8.mpp and -mpp9.mpp are one project saved in
both formats, and task-links-project2003-mpp8.mpp is the same project saved
in the Project 98 format by Project 2003. Reads the Project 2000 twin's task
records, names and links here, by hand, and checks that mppdump agrees from
every side: each Project 98 save's names, IDs, unique IDs, outline levels,
durations, start and finish days and links, and the Project 2000 save's same
fields and links. The Project 2003 save was made on another day: its
start and finish days are checked against the database Project 2003 wrote
for it (mdb-export), the rest against the twin.

usage: twin_tasks.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import csv
import datetime
import io
import json
import os
import re
import struct
import subprocess
import sys

import olefile

DATES = ("start", "finish")


def database_days(mpd):
    """Start and finish day numbers by task ID, from MSP_TASKS."""
    out = subprocess.run(["mdb-export", mpd, "MSP_TASKS"], capture_output=True, text=True, check=True)
    day = lambda t: datetime.datetime.strptime(t.split(" ")[0], "%m/%d/%y").date().toordinal() \
        + 1721425 - 2445700
    days = {}
    for r in csv.DictReader(io.StringIO(out.stdout)):
        if r["TASK_UID"] and int(r["TASK_UID"]) > 0 and r["TASK_START_DATE"]:
            days[int(r["TASK_ID"])] = {"start": day(r["TASK_START_DATE"]),
                                       "finish": day(r["TASK_FINISH_DATE"])}
    return days


def u16(b, at):
    return struct.unpack_from("<H", b, at)[0]


def u32(b, at):
    return struct.unpack_from("<I", b, at)[0]


def project2000_tasks(path):
    ole = olefile.OleFileIO(path)
    read = lambda *p: ole.openstream(["   19"] + list(p)).read()
    meta, data = read("TBkndTask", "FixedMeta"), read("TBkndTask", "FixedData")
    var_meta, var_data = read("TBkndTask", "VarMeta"), read("TBkndTask", "Var2Data")
    names = {}
    for at in range(24, len(var_meta) - 7, 8):
        key, kind, pos = struct.unpack_from("<HHI", var_meta, at)
        if kind == 0x0B00:
            count = u32(var_data, pos)
            names[key] = var_data[pos + 4:pos + 4 + count].decode("utf-16-le").split("\0")[0]
    tasks = {}
    for at in range(204, len(meta), 47):
        flags = u32(meta + b"\xff" * 4, at)
        if flags == 0 or flags & 2:
            continue
        rec = u32(meta, at + 4)
        uid, tid = u32(data, rec), u32(data, rec + 4)
        if uid == 0 or tid == 0:
            continue
        tasks[tid] = {
            "uid": uid, "name": names.get(uid & 0xFFFF, ""), "level": u16(data, rec + 40),
            "duration": u32(data, rec + 60), "start": u16(data, rec + 90),
            "finish": u16(data, rec + 94),
        }
    link_meta, link_data = read("TBkndCons", "FixedMeta"), read("TBkndCons", "FixedData")
    links = []
    for at in range(20, len(link_meta) - 3, 10):
        pos = u32(link_meta, at)
        if pos + 12 <= len(link_data):
            links.append((u32(link_data, pos + 4), u32(link_data, pos + 8)))
    return tasks, links


def day_number(cell):
    """A date cell of mppdump's JSON (YYYY-MM-DD) as the file's day number:
    days from 1984-01-01 as day 1 (Julian day 2445700 + n); 0 when empty."""
    if cell["value"] is None:
        return 0
    return datetime.date.fromisoformat(cell["value"][:10]).toordinal() + 1721425 - 2445700


def project98_tasks(mppdump, path):
    run = subprocess.run([mppdump, "--format", "json", "--section", "tasks", path],
                         capture_output=True, check=True)
    section = json.loads(run.stdout)["sections"][0]
    tasks, links = {}, set()
    for r in section["records"]:
        tid, uid = r[11]["value"], r[10]["value"]
        tasks[tid] = {
            "uid": uid, "name": r[0]["text"], "level": r[67]["value"],
            "duration": round(r[1]["value"] * 600),
            "start": day_number(r[2]), "finish": day_number(r[3]),
        }
        for predecessor in re.findall(r"(?:^|,)(\d+)", r[4]["text"]):
            links.add((int(predecessor), uid))
    return tasks, links


def project2000_from_mppdump(mppdump, path):
    """The Project 2000 side as mppdump shows it, links as text as for Project 98."""
    run = subprocess.run([mppdump, "--format", "json", "--section", "tasks", path],
                         capture_output=True, check=True)
    tasks, links = {}, set()
    for r in json.loads(run.stdout)["sections"][0]["records"]:
        if r[11]["value"] is None:
            continue
        tid, uid = r[11]["value"], r[10]["value"]
        tasks[tid] = {
            "uid": uid, "name": r[0]["text"], "level": r[67]["value"],
            "duration": round(r[1]["value"] * 600),
            "start": day_number(r[2]), "finish": day_number(r[3]),
        }
        for predecessor in re.findall(r"(?:^|,)(\d+)", r[4]["text"]):
            links.add((int(predecessor), uid))
    return tasks, links


def main():
    mppdump, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print("no corpus folder: skipped")
        return 77
    base = os.path.join(corpus, "generated__task-links__task-links-project")
    want_tasks, link_list = project2000_tasks(base + "2000-mpp9.mpp")
    want_links = set(link_list)
    problems = []
    # The Project 2000 side, as the filter reads it.
    tasks2000, links2000 = project2000_from_mppdump(mppdump, base + "2000-mpp9.mpp")
    if tasks2000 != want_tasks:
        problems.append("the 2000 twin read by the filter: %r, by hand %r" % (tasks2000, want_tasks))
    if links2000 != want_links:
        problems.append("the 2000 twin's links %s, by hand %s" % (sorted(links2000), sorted(want_links)))
    for saved_by in ("2000", "2003"):
        got_tasks, got_links = project98_tasks(mppdump, base + saved_by + "-mpp8.mpp")
        side = "the Project 98 save by Project %s" % saved_by
        if saved_by == "2003":
            days = database_days(os.path.join(corpus, "companions",
                                              "generated__task-links__task-links-project2003-mpd9.mpd"))
            for tid, task in got_tasks.items():
                if {k: task[k] for k in DATES} != days.get(tid):
                    problems.append("%s: task %d days %r, its database has %r"
                                    % (side, tid, {k: task[k] for k in DATES}, days.get(tid)))
            strip = lambda t: {k: v for k, v in t.items() if k not in DATES}
            got_tasks = {tid: strip(t) for tid, t in got_tasks.items()}
            want = {tid: strip(t) for tid, t in want_tasks.items()}
        else:
            want = want_tasks
        if sorted(got_tasks) != sorted(want):
            problems.append("%s: task IDs %s, the 2000 twin has %s"
                            % (side, sorted(got_tasks), sorted(want)))
        for tid in sorted(set(got_tasks) & set(want)):
            if got_tasks[tid] != want[tid]:
                problems.append("%s: task %d: %r, the 2000 twin has %r"
                                % (side, tid, got_tasks[tid], want[tid]))
        if got_links != want_links:
            problems.append("%s: links %s, the 2000 twin has %s"
                            % (side, sorted(got_links), sorted(want_links)))
    for p in problems:
        print(p)
    print("%d tasks and %d links compared, %d problems" % (len(want_tasks), len(want_links), len(problems)))
    return 1 if problems or not want_tasks else 0


if __name__ == "__main__":
    sys.exit(main())
