#!/usr/bin/python3
"""xml_schema.py MPPDUMP CORPUS MSPDI_TOOLS WORK

Every schedule of the corpus written as Project XML (mppdump --format xml)
must pass Microsoft's 2007 schema, strictly (MSPDI_TOOLS/validate.sh
--strict); and where the corpus holds the program's own XML export of the
same project (companions/*mspdi*.xml), the two must agree on what both hold
(read with MSPDI_TOOLS/read_mspdi.py, compared with compare_views.py; and
element by element, tests/xml_elements.py), but for the differences
docs/xml.md lists with their reasons, among them:
  - the project's title: the program's exports leave it out, the file
    holds it as a document property;
  - a resource's type, and a cost or material resource's max units and
    rates: the document does not say which resources are work, material or
    cost resources;
  - the seconds of a time of day: the document gives times of day to the
    minute, as the program shows them, where its export keeps the tenth of
    a minute the file holds (mpp9resource: a finish at 09:08:24).
Exit 77 (skipped) without the corpus or the tools.
"""
import json
import os
import re
import shutil
import subprocess
import sys

from lxml import etree

import xml_elements

def skip(reason):
    print("skipped: " + reason)
    sys.exit(77)


def tools_present(mspdi):
    if not os.path.isfile(os.path.join(mspdi, "validate.sh")):
        return "no " + os.path.join(mspdi, "validate.sh")
    if shutil.which("xmllint") is None:
        return "no xmllint (libxml2-utils)"
    probe = subprocess.run(["/usr/bin/python3", "-c", "import lxml, xmlschema"], capture_output=True)
    if probe.returncode != 0:
        return "no python3-lxml or python3-xmlschema"
    return None


# Exports whose names do not follow the generated files' pattern.
OTHER_EXPORTS = {"mpp9resource.mpp": "mspdiresource.xml"}


def companion_of(corpus, mpp):
    """The program's XML export of the project of `mpp`, or None."""
    name = os.path.basename(mpp)
    if name in OTHER_EXPORTS:
        path = os.path.join(corpus, "companions", OTHER_EXPORTS[name])
        return path if os.path.isfile(path) else None
    match = re.match(r"generated__([^_]+(?:-[^_]+)*)__X?(.+)-mpp[89]\.mpp$", name)
    if not match:
        return None
    path = os.path.join(corpus, "companions", "generated__%s__%s-mspdi.xml" % (match.group(1), match.group(2)))
    return path if os.path.isfile(path) else None


def view(mspdi, xml):
    out = subprocess.run(["/usr/bin/python3", os.path.join(mspdi, "read_mspdi.py"), xml],
                         capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def set_aside_listed(theirs, ours):
    """Blanks, in both views, what docs/xml.md lists as differing."""
    for v in (theirs, ours):
        v["project"]["title"] = None
        for task in v["tasks"]:
            for key in ("start", "finish"):
                if isinstance(task.get(key), str):
                    task[key] = re.sub(r"(T\d\d:\d\d):\d\d", r"\1:00", task[key])
    cost = {r["name"] for r in theirs["resources"] if r.get("type") in ("cost", "material")}
    for v in (theirs, ours):
        for r in v["resources"]:
            r["type"] = None
            if r["name"] in cost:
                for key in ("max_units", "std_rate", "ovt_rate"):
                    r[key] = None


def compare(mspdi, work, mpp, xml, companion):
    theirs, ours = view(mspdi, companion), view(mspdi, xml)
    set_aside_listed(theirs, ours)
    paths = []
    for label, data in (("program", theirs), ("ours", ours)):
        path = os.path.join(work, os.path.basename(mpp) + "." + label + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f)
        paths.append(path)
    result = subprocess.run(["/usr/bin/python3", os.path.join(mspdi, "compare_views.py")] + paths,
                            capture_output=True, text=True)
    if result.returncode != 0:
        print("DIFFERS from the program's export %s:\n%s" % (os.path.basename(companion), result.stdout))
        return False
    ours_root, theirs_root = etree.parse(xml).getroot(), etree.parse(companion).getroot()
    found = xml_elements.differences(ours_root, theirs_root)
    reasons = {}
    unlisted = []
    for difference in found:
        reason = xml_elements.listed(difference, ours_root, theirs_root)
        if reason is None:
            unlisted.append(difference)
        else:
            reasons[reason] = reasons.get(reason, 0) + 1
    for path, a, b in unlisted:
        print("DIFFERS %s: %s: ours %r, the program's %r" % (os.path.basename(mpp), path, a, b))
    for reason, count in sorted(reasons.items()):
        print("  %s: %d listed differences: %s" % (os.path.basename(mpp), count, reason))
    if unlisted:
        return False
    print("agrees with the program's export: " + os.path.basename(mpp))
    return True


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    mppdump, corpus, mspdi, work = sys.argv[1:]
    if not os.path.isdir(corpus):
        skip("no corpus at " + corpus)
    missing = tools_present(mspdi)
    if missing:
        skip(missing)
    os.makedirs(work, exist_ok=True)
    failures, checked, compared = 0, 0, 0
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".mpp"):
            continue
        mpp = os.path.join(corpus, name)
        xml = os.path.join(work, name + ".xml")
        run = subprocess.run([mppdump, "--format", "xml", "-o", xml, mpp], capture_output=True, text=True)
        if run.returncode != 0:
            # A file mppdump refuses (a later version, a password) has no XML.
            print("refused: %s (%s)" % (name, run.stderr.strip().splitlines()[-1:]))
            continue
        checked += 1
        valid = subprocess.run([os.path.join(mspdi, "validate.sh"), "--strict", xml], capture_output=True, text=True)
        if valid.returncode != 0:
            failures += 1
            print("INVALID %s:\n%s" % (name, valid.stdout + valid.stderr))
        companion = companion_of(corpus, mpp)
        if companion:
            compared += 1
            failures += 0 if compare(mspdi, work, mpp, xml, companion) else 1
    print("%d files written and checked against the schema, %d compared with the program's export, %d failures"
          % (checked, compared, failures))
    if checked == 0:
        print("no file was written")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
