#!/usr/bin/env python3
"""No cell text of any real file holds a C0 control character (U+0000 to
U+001F) that the file did not hold as text: a number or a flag word read as
a text gives such characters, the program's own texts never do. Only a
note may hold line breaks and tabs (CR, LF, TAB), as the program keeps
them. Every section of every .mpp of the corpus is read as JSON; the files
mppdump refuses (later formats, a password) are passed over.

usage: control_characters.py MPPDUMP CORPUS_DIR   (exit 77 when CORPUS_DIR is absent)"""
import json
import os
import re
import subprocess
import sys

CONTROL = re.compile("[\x00-\x1f]")
NOTE_CONTROL = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f]")


def problems_of(mppdump, path):
    run = subprocess.run([mppdump, "--format", "json", path], capture_output=True)
    if run.returncode != 0:
        return None
    problems = []
    for section in json.loads(run.stdout)["sections"]:
        names = [f["name"] for f in section.get("fields", [])]
        for row, record in enumerate(section.get("records", [])):
            for column, cell in enumerate(record):
                text = cell.get("text") if isinstance(cell, dict) else None
                if not text:
                    continue
                name = names[column] if column < len(names) else "field %d" % column
                pattern = NOTE_CONTROL if "Notes" in name else CONTROL
                if pattern.search(text):
                    problems.append("%s row %d %s: %r" % (section.get("name"), row, name, text))
    return problems


def main():
    mppdump, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print("no corpus folder: skipped")
        return 77
    read = 0
    failed = False
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".mpp"):
            continue
        problems = problems_of(mppdump, os.path.join(corpus, name))
        if problems is None:
            print("%s: not read, passed over" % name)
            continue
        read += 1
        for p in problems[:20]:
            print("%s: %s" % (name, p))
        print("%s: %d texts with control characters" % (name, len(problems)))
        failed = failed or bool(problems)
    return 1 if failed or read == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
