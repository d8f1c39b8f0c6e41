"""Every real schedule and both samples read through the package hold the
same records and values as mppdump's JSON of them, cell by cell, and the
files mppdump refuses raise the error of the same exit status."""
import datetime
import os

import pytest

import mppfilter
from mppfilter import _fields

from conftest import EXAMPLES, corpus_files, dump_json

FILES = [os.path.join(EXAMPLES, n) for n in ("sample98.mpp", "sample2000.mpp")] + corpus_files()


def expected(kind, cell):
    """The package's value of a JSON cell of a field of this type."""
    text, value = cell["text"], cell.get("value")
    if kind == "flag":
        return {"Yes": True, "No": False, "": None}[text]
    if kind == "text":
        return text or None
    if value is None:
        return None
    if kind == "date":
        return datetime.datetime.fromisoformat(value)
    if kind == "integer":
        return int(value)
    return float(value)


@pytest.mark.parametrize("path", FILES, ids=os.path.basename)
def test_the_same_records_and_values_as_the_json(mppdump, path):
    status, document = dump_json(mppdump, path)
    if document is None:
        with pytest.raises(mppfilter.MppError) as raised:
            mppfilter.read(path)
        assert raised.value.status == status
        return
    schedule = mppfilter.read(path, damaged="keep")
    assert schedule.format == document["format"]
    assert schedule.properties == {p["name"]: p["text"] for p in document["properties"]}
    assert bool(schedule.damaged) == ("damaged" in document)
    compared = 0
    for section in document["sections"]:
        names = [f["name"] for f in section["fields"]]
        if section["name"] == "Project":
            record = section["records"][0]
            assert schedule.project == {n: c["text"] or None for n, c in zip(names, record)}
            continue
        types = _fields.column_types(section["name"])
        records = schedule.records(section["name"])
        assert len(records) == len(section["records"]), section["name"]
        assert list(records[0]) == names if records else True
        for number, (got, cells) in enumerate(zip(records, section["records"])):
            for name, cell in zip(names, cells):
                want = expected(types[name], cell)
                assert got[name] == want or (want is not None and got[name] == pytest.approx(want)), \
                    "%s record %d %s: %r, the JSON %r" % (section["name"], number, name, got[name], cell)
                compared += 1
    assert compared > 0 or not any(s["records"] for s in document["sections"] if s["name"] != "Project")


def test_every_field_of_the_table_is_a_field_of_the_files():
    schedule = mppfilter.read(os.path.join(EXAMPLES, "sample2000.mpp"))
    for section in ("tasks", "resources", "assignments"):
        assert schedule.fields(section) == list(_fields.column_types(section)), section
