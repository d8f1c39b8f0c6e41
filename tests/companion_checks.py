"""What the checks against the scheduling program's own exports share: the files of the corpus
that have a normalised reading of their companions (truth/<file>.json), and the run of one
check over all of them."""
import json
import os
import subprocess
import sys


def section_records(mppdump, path, name):
    """The records of section `name` of mppdump's JSON of `path` and its columns by field
    name; none when the file has no such section."""
    run = subprocess.run([mppdump, "--format", "json", "--section", name, path],
                         capture_output=True, check=True)
    found = json.loads(run.stdout)["sections"]
    if not found:
        return [], {}
    return found[0]["records"], {f["name"]: i for i, f in enumerate(found[0]["fields"])}


def report(mpp, summary, problems, known_problems, known_reason):
    """Prints a file's problems (the first 40) and its summary line; where the file has an
    entry of known disagreements (`known_reason`, None without one), how many there were,
    and a failure once there are none. Returns whether the file passes."""
    for p in problems[:40]:
        print("%s: %s" % (mpp, p))
    print("%s: %s, %d problems" % (mpp, summary, len(problems)))
    if known_reason is not None:
        print("%s: %d known disagreements (%s)" % (mpp, len(known_problems), known_reason))
        if not known_problems:
            print("%s: its known disagreements are gone: remove it from KNOWN" % mpp)
            return False
    return not problems


def check_every_file(compare):
    """Runs compare(mppdump, corpus, truth_name) for every truth/<file>.mpp.json whose .mpp
    the corpus holds, as `SCRIPT MPPDUMP CORPUS_DIR`: 0 when all agree, 1 when one does not,
    77 (skipped) without the corpus."""
    mppdump, corpus = sys.argv[1], sys.argv[2]
    truth_dir = os.path.join(corpus, "truth")
    if not os.path.isdir(truth_dir):
        print("no corpus companions: skipped")
        return 77
    results = [compare(mppdump, corpus, name) for name in sorted(os.listdir(truth_dir))
               if name.endswith(".mpp.json") and os.path.exists(
                   os.path.join(corpus, name[:-len(".json")]))]
    return 0 if results and all(results) else 1
