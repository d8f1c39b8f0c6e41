#!/usr/bin/env python3
"""The converter's outputs, byte for byte, for the bundled samples and every
real schedule file: JSON, the text view, every field as text, and each
section as CSV. The recording keeps the SHA-256 of each output, so that a
change meant to leave the outputs alone (a faster writer, say) is shown to.
Files of the corpus that are absent are not compared.

usage: converter_outputs.py check|record MPPDUMP EXAMPLES_DIR CORPUS_DIR RECORDING"""
import hashlib
import os
import subprocess
import sys

FORMS = [("json", ["--format", "json"]), ("text", ["--format", "text"]),
         ("all-fields", ["--format", "text", "--all-fields"])] + [
    ("csv-" + s.lower(), ["--format", "csv", "--section", s])
    for s in ("Project", "Tasks", "Resources", "Assignments")]


def outputs(mppdump, folder):
    for name in sorted(f for f in os.listdir(folder) if f.endswith(".mpp")):
        for form, arguments in FORMS:
            # Run in the folder, so that the file's name in the output is its own.
            run = subprocess.run([mppdump] + arguments + [name], cwd=folder, capture_output=True,
                                 env=dict(os.environ, COLUMNS="100"))
            digest = hashlib.sha256(run.stdout + b"\0" + run.stderr).hexdigest()
            yield "%s %s %d %s" % (name, form, run.returncode, digest)


def main():
    mode, mppdump, examples, corpus, recording = sys.argv[1:6]
    mppdump = os.path.abspath(mppdump)
    lines = list(outputs(mppdump, examples))
    present = os.path.isdir(corpus)
    if present:
        lines += ["corpus/" + line for line in outputs(mppdump, corpus)]
    if mode == "record":
        with open(recording, "w") as f:
            f.write("\n".join(lines) + "\n")
        print("%d outputs recorded" % len(lines))
        return 0
    with open(recording) as f:
        wanted = [line for line in f.read().splitlines() if line]
    if not present:
        wanted = [line for line in wanted if not line.startswith("corpus/")]
    got = set(lines)
    missing = [line for line in wanted if line not in got]
    extra = [line for line in lines if line not in set(wanted)]
    for line in missing[:20]:
        print("recorded, not produced: " + line)
    for line in extra[:20]:
        print("produced, not recorded: " + line)
    print("%d outputs compared, %d differ" % (len(wanted), len(missing) + len(extra)))
    return 1 if missing or extra or not wanted else 0


if __name__ == "__main__":
    sys.exit(main())
