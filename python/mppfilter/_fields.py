"""The field table of the three sections (fields.json, written at build time
from the filter's own field tables) and the column type each field gets.

A field's type follows from its kind in the two versions: a flag (cells of
"Yes" or "No") is a boolean, a date a datetime64[ns], an integer a nullable
Int64, a duration, work, cost, percentage, rate or number a float64, a text
an object column of str. A field whose type differs between Project 98 and
Project 2000 files (a task's Priority: a name in the one, a number in the
other) is a text column in both, so that a table has the same columns and
types whatever file it came from."""
import functools
import json
import os

SECTIONS = {"tasks": "Tasks", "resources": "Resources", "assignments": "Assignments"}

DTYPES = {"flag": "boolean", "date": "datetime64[ns]", "integer": "Int64", "float": "float64",
          "text": "object"}
_FLOATS = {"duration", "work", "cost", "percent", "rate", "number"}


def _type_in(version):
    if version["flag"]:
        return "flag"
    kind = version["kind"]
    if kind in _FLOATS:
        return "float"
    return kind if kind in ("date", "integer") else "text"


@functools.lru_cache(maxsize=None)
def _table():
    with open(os.path.join(os.path.dirname(__file__), "fields.json"), encoding="utf-8") as f:
        return json.load(f)


def section_name(section):
    """The document's name of a section given as "tasks", "Tasks" ..."""
    key = str(section).lower()
    if key not in SECTIONS:
        raise ValueError("no section %r: the sections are %s" % (section, ", ".join(SECTIONS)))
    return SECTIONS[key]


@functools.lru_cache(maxsize=None)
def column_types(section):
    """{field name: "flag" | "date" | "integer" | "float" | "text"}, in field order."""
    types = {}
    for field in _table()[section_name(section)]:
        a, b = _type_in(field["98"]), _type_in(field["2000"])
        types.setdefault(field["name"], a if a == b else "text")
    return types


@functools.lru_cache(maxsize=None)
def text_fields():
    """The fields kept as their shown texts whatever their kind in a file, as
    "Section/Field": those whose type differs between the versions."""
    keys = set()
    for section in SECTIONS:
        document_name = section_name(section)
        for field in _table()[document_name]:
            a, b = _type_in(field["98"]), _type_in(field["2000"])
            if a != b:
                keys.add(document_name + "/" + field["name"])
    return frozenset(keys)
