#!/usr/bin/env python3
"""mppdump(1) against `mppdump --help`: the man page's OPTIONS name every
long option the help lists, and the help every long option the man page
describes there, so that neither can drift from the other.

    man_page.py MPPDUMP MAN_PAGE
"""
import re
import subprocess
import sys


def help_options(mppdump):
    shown = subprocess.run([mppdump, "--help"], capture_output=True, text=True, check=True).stdout
    return set(re.findall(r"(?<![\w-])--([a-z][a-z-]*)", shown))


def man_page_options(page):
    """The long options of the items of the OPTIONS section (a .TP's next line)."""
    lines = open(page, encoding="utf-8").read().splitlines()
    start = lines.index(".SH OPTIONS")
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith(".SH "))
    named = set()
    for i in range(start, end - 1):
        if lines[i] == ".TP":
            named.update(re.findall(r"\\-\\-((?:[a-z]|\\-)+)", lines[i + 1]))
    return {name.replace("\\-", "-") for name in named}


def main():
    mppdump, page = sys.argv[1], sys.argv[2]
    shown, described = help_options(mppdump), man_page_options(page)
    failures = [f"--{name} is in --help but not in the man page's OPTIONS" for name in sorted(shown - described)]
    failures += [f"--{name} is in the man page's OPTIONS but not in --help" for name in sorted(described - shown)]
    for failure in failures:
        print(failure)
    print(f"{len(shown)} options in --help, {len(described)} in the man page")
    return 1 if failures or not shown else 0


if __name__ == "__main__":
    sys.exit(main())
