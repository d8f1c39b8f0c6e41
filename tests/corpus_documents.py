#!/usr/bin/env python3
"""Checks mppdump's JSON for every real schedule file against what the file
holds, decoded here independently with olefile and a few lines of struct:
the document properties (the filter's, then the company and the manager the
host reads), the sections and their field counts, the project
record; and that no output of any form (JSON strings, text, CSV of every
section) holds a NUL character.

usage: corpus_documents.py MPPDUMP CORPUS_DIR
Exits 77 (skipped) when CORPUS_DIR is absent."""
import json
import os
import re
import struct
import subprocess
import sys

import olefile

SUMMARY_CODES = {2: "title", 3: "subject", 4: "author", 5: "keywords", 6: "comments"}
DOC_SUMMARY_CODES = {2: "category", 3: "presentation format"}
# Read by the host itself and given after the filter's properties, company first.
HOST_READ_CODES = {15: "company", 14: "manager"}
LATER_VERSION_ONLY = {"mpp12header.mpp", "mpp14header.mpp"}
PROTECTED = {"legacy__readpassword9.mpp"}


def section_pairs(data, start):
    """(id, offset) pairs of the property-set section at `start`."""
    count = struct.unpack_from("<I", data, start + 4)[0]
    return [struct.unpack_from("<II", data, start + 8 + 8 * i) for i in range(count)]


def text_properties(data, start, codes, code_page):
    out = []
    for pid, offset in section_pairs(data, start):
        if pid not in codes:
            continue
        vtype, length = struct.unpack_from("<II", data, start + offset)
        if vtype != 30:
            continue
        # The text ends at its first NUL: many files pad it with NULs.
        raw = data[start + offset + 8:start + offset + 8 + max(length - 1, 0)].split(b"\0")[0]
        out.append({"name": codes[pid], "text": raw.decode("cp%d" % code_page, errors="replace")})
    return out


def counted_texts(data, at, count, heading_pairs):
    texts = []
    for _ in range(count):
        if heading_pairs:
            at += 4
        length = struct.unpack_from("<I", data, at)[0]
        raw = data[at + 4:at + 4 + length][:19].split(b"\0")[0]
        texts.append(raw)
        at += 4 + length + (8 if heading_pairs else 0)
    return texts


def project_record(ole):
    names, values = [b""] * 7, [b""] * 7
    if not ole.exists("\x05DocumentSummaryInformation"):
        return names, values
    data = ole.openstream("\x05DocumentSummaryInformation").read()
    start = struct.unpack_from("<I", data, 44)[0]
    for pid, offset in section_pairs(data, start):
        if pid == 12:
            names = counted_texts(data, start + offset + 8, 7, True)
        elif pid == 13:
            values = counted_texts(data, start + offset + 8, 7, False)
    return names, values


def expected_sections(ole, version):
    """An entity's section is there whenever the file holds its streams."""
    sections = ["Project"]
    first = "FixFix   0" if version == "   1" else "FixedMeta"
    for name, storage in (("Tasks", "TBkndTask"), ("Resources", "TBkndRsc"),
                          ("Assignments", "TBkndAssn")):
        if ole.exists([version, storage, first]):
            sections.append(name)
    return sections


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)


def check(mppdump, path):
    name = os.path.basename(path)
    run = subprocess.run([mppdump, "--format", "json", path], capture_output=True)
    if name in LATER_VERSION_ONLY:
        return [] if run.returncode == 6 else ["exit %d, not 6" % run.returncode]
    if name in PROTECTED:
        return [] if run.returncode == 7 else ["exit %d, not 7" % run.returncode]
    if run.returncode != 0:
        return ["exit %d: %s" % (run.returncode, run.stderr.decode(errors="replace"))]
    doc = json.loads(run.stdout)
    ole = olefile.OleFileIO(path)
    version = "   19" if ole.exists("   19") else "   1"
    problems = []

    summary = ole.openstream("\x05SummaryInformation").read()
    code_page = ole.getproperties("\x05SummaryInformation").get(1, 1252) % 65536
    expected = text_properties(summary, 48, SUMMARY_CODES, code_page)
    if ole.exists("\x05DocumentSummaryInformation"):
        doc_summary = ole.openstream("\x05DocumentSummaryInformation").read()
        start = struct.unpack_from("<I", doc_summary, 44)[0]
        expected += text_properties(doc_summary, start, DOC_SUMMARY_CODES, code_page)
        host_read = text_properties(doc_summary, start, HOST_READ_CODES, code_page)
        expected += sorted(host_read, key=lambda p: p["name"])
    if any("\0" in text for text in strings_of(doc)):
        problems.append("a NUL character in the JSON")
    for form in ("text", "csv"):
        for section in (["--section", s["name"]] for s in doc["sections"]) if form == "csv" else [[]]:
            shown = subprocess.run([mppdump, "--format", form] + section + [path], capture_output=True)
            if b"\0" in shown.stdout:
                problems.append("a NUL character in the %s output %s" % (form, " ".join(section)))
    got = [{"name": p["name"], "text": p["text"]} for p in doc["properties"]]
    if got != expected:
        problems.append("properties %r, expected %r" % (got, expected))

    names = [s["name"] for s in doc["sections"]]
    want = expected_sections(ole, version)
    if names != want:
        problems.append("sections %r, expected %r" % (names, want))
    counts = {"Project": 7, "Tasks": 199, "Resources": 171, "Assignments": 166}
    for section in doc["sections"]:
        if len(section["fields"]) != counts.get(section["name"], -1):
            problems.append("%s has %d fields" % (section["name"], len(section["fields"])))
        for record in section["records"]:
            if len(record) != len(section["fields"]):
                problems.append("a %s record of %d cells" % (section["name"], len(record)))

    heading_names, part_values = project_record(ole)
    project = doc["sections"][0]
    decode = lambda b: b.decode("cp%d" % code_page, errors="replace")
    if [f["name"] for f in project["fields"]] != [decode(n) for n in heading_names]:
        problems.append("project fields %r" % [f["name"] for f in project["fields"]])
    # The start and finish gain their time of day where the text has none.
    timed = lambda text, value: text == value or re.fullmatch(re.escape(value) + r" \d\d:\d\d", text)
    if len(project["records"]) != 1 or len(project["records"][0]) != len(part_values) or not all(
            timed(c["text"], decode(v)) if i < 2 else c["text"] == decode(v)
            for i, (c, v) in enumerate(zip(project["records"][0], part_values))):
        problems.append("project record %r" % project["records"])
    return problems


def main():
    mppdump, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print("no corpus folder: skipped")
        return 77
    failures = 0
    files = sorted(f for f in os.listdir(corpus) if f.endswith(".mpp"))
    for name in files:
        problems = check(mppdump, os.path.join(corpus, name))
        for problem in problems:
            print("%s: %s" % (name, problem))
        failures += bool(problems)
    print("%d files, %d with problems" % (len(files), failures))
    return 1 if failures or not files else 0


if __name__ == "__main__":
    sys.exit(main())
