"""The columns' types, the errors of each kind of file, bytes for a path,
damaged files, the interpreter lock released while the filter reads, and
no memory kept from one read to the next."""
import datetime
import os
import shutil
import struct
import subprocess
import threading
import time

import numpy as np
import olefile
import pandas as pd
import pytest

import mppfilter

from conftest import CORPUS, EXAMPLES

SAMPLE = os.path.join(EXAMPLES, "sample2000.mpp")


def test_columns_are_typed_as_documented():
    frame = mppfilter.read(SAMPLE).to_pandas("tasks")
    types = {
        "Task Name": "object", "Start": "datetime64[ns]", "Deadline": "datetime64[ns]", "Duration": "float64",
        "Work": "float64", "Cost": "float64", "% Complete": "float64", "ID": "Int64", "Unique ID": "Int64",
        "Critical": "boolean", "Milestone": "boolean", "Flag1": "boolean", "Priority": "object",
    }
    for name, dtype in types.items():
        assert str(frame[name].dtype) == dtype, name
    first = frame.iloc[1]
    assert first["Start"] == pd.Timestamp("2004-01-05 08:00")
    assert first["Duration"] == 48.0  # hours: "6 days" of 8 hours
    assert first["Priority"] == "500"
    assert frame["Deadline"].isna().sum() > 0  # a task without a deadline: NaT


def test_empty_cells_and_blank_rows_are_missing(corpus):
    path = os.path.join(corpus, "task__task-deletion__task-deletion1-project2000-mpp9.mpp")
    frame = mppfilter.read(path).to_pandas("tasks", columns=["ID", "Task Name", "Start", "Critical"])
    assert list(frame.columns) == ["ID", "Task Name", "Start", "Critical"]
    blank = frame.iloc[0]
    assert blank.isna().all()
    assert frame["ID"].iloc[1] == 2 and frame["Task Name"].iloc[1] == "T1"
    assert mppfilter.read(path).tasks[0]["Task Name"] is None


def test_columns_chosen_and_unknown_ones():
    schedule = mppfilter.read(SAMPLE, columns=["Task Name", "Start"])
    assert list(schedule.to_pandas("tasks").columns) == ["Task Name", "Start"]
    with pytest.raises(KeyError):
        mppfilter.read(SAMPLE).to_pandas("tasks", columns=["No Such Field"])
    with pytest.raises(ValueError):
        mppfilter.read(SAMPLE).to_pandas("calendars")


def test_bytes_read_as_the_path_does():
    with open(SAMPLE, "rb") as f:
        data = f.read()
    from_bytes, from_path = mppfilter.read(data), mppfilter.read(SAMPLE)
    assert from_bytes.path == "<bytes>"
    pd.testing.assert_frame_equal(from_bytes.to_pandas("tasks"), from_path.to_pandas("tasks"))
    assert from_bytes.properties == from_path.properties


def test_each_kind_of_file_raises_its_error(tmp_path, corpus):
    text = tmp_path / "notes.mpp"
    text.write_text("not a compound file\n")
    cut = tmp_path / "cut.mpp"
    cut.write_bytes(open(SAMPLE, "rb").read()[:5000])
    cases = [
        (str(tmp_path / "missing.mpp"), mppfilter.UnreadableError, 3),
        (str(text), mppfilter.NotCompoundError, 4),
        (os.path.join(corpus, "mpp12header.mpp"), mppfilter.LaterVersionError, 6),
        (os.path.join(corpus, "legacy__readpassword9.mpp"), mppfilter.ProtectedError, 7),
        (str(cut), mppfilter.DamagedError, 11),
    ]
    for path, error, status in cases:
        with pytest.raises(error) as raised:
            mppfilter.read(path)
        assert raised.value.status == status, path
        assert isinstance(raised.value, mppfilter.MppError)
        assert raised.value.path == path
    assert issubclass(mppfilter.UnreadableError, OSError)


def chain_cut_short(source, target, stream):
    """A copy of `source` whose `stream`'s sector chain ends after its first sector."""
    ole = olefile.OleFileIO(source)
    entry = ole.direntries[ole._find(stream)]
    assert entry.size >= ole.minisectorcutoff
    first, size = entry.isectStart, ole.sectorsize
    ole.close()
    data = bytearray(open(source, "rb").read())
    difat = struct.unpack_from("<109I", data, 0x4C)
    per_sector = size // 4
    fat_sector = difat[first // per_sector]
    struct.pack_into("<I", data, (fat_sector + 1) * size + 4 * (first % per_sector), 0xFFFFFFFE)
    open(target, "wb").write(bytes(data))


def test_a_damaged_file_says_what_was_lost_and_keeps_what_was_read(tmp_path):
    tool = os.environ.get("MPP_MAKE_LARGE")
    if not tool:
        pytest.skip("no make_large (MPP_MAKE_LARGE)")
    whole, damaged = str(tmp_path / "whole.mpp"), str(tmp_path / "damaged.mpp")
    subprocess.run([tool, "2000", "tasks", "3000", whole], check=True, capture_output=True)
    chain_cut_short(whole, damaged, "   19/TBkndTask/FixedData")
    with pytest.raises(mppfilter.DamagedError) as raised:
        mppfilter.read(damaged)
    error = raised.value
    assert error.status == 10
    assert any(d["stream"] == "   19/TBkndTask/FixedData" and d.get("entity") == "tasks" for d in error.damaged)
    assert "FixedData" in str(error)
    kept = mppfilter.read(damaged, damaged="keep")
    assert kept.damaged == error.damaged
    assert 0 < len(kept.tasks) < len(mppfilter.read(whole).tasks)
    assert len(error.schedule.tasks) == len(kept.tasks)
    with pytest.warns(RuntimeWarning):
        mppfilter.read(damaged, damaged="warn")


def test_the_interpreter_lock_is_released_while_the_filter_reads(large_schedule, monkeypatch):
    """A second thread notes the time at each turn of a loop; the native read
    is bracketed by the times it began and ended. Had it held the lock, the
    thread could not have turned once inside it: one gap would span it."""
    import mppfilter._schedule as schedule_module
    native = schedule_module._native
    bracket = []

    class Bracketed:
        @staticmethod
        def read(*args):
            bracket.append(time.perf_counter())
            try:
                return native.read(*args)
            finally:
                bracket.append(time.perf_counter())

    monkeypatch.setattr(schedule_module, "_native", Bracketed)
    turns, done = [], threading.Event()

    def turn():
        while not done.is_set():
            turns.append(time.perf_counter())

    thread = threading.Thread(target=turn)
    thread.start()
    try:
        schedule = mppfilter.read(large_schedule, columns=["ID"])
    finally:
        done.set()
        thread.join()
    assert len(schedule.tasks) >= 100000
    began, ended = bracket
    inside = [began] + [t for t in turns if began < t < ended] + [ended]
    widest = max(b - a for a, b in zip(inside, inside[1:]))
    assert len(inside) > 100 and widest < 0.5 * (ended - began), (len(inside), widest, ended - began)


def resident_bytes():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def test_a_thousand_reads_keep_no_memory():
    for _ in range(100):
        mppfilter.read(SAMPLE).to_pandas("tasks")
    start = resident_bytes()
    for _ in range(1000):
        mppfilter.read(SAMPLE).to_pandas("tasks")
    grown = resident_bytes() - start
    assert grown < 8 * 2**20, "%d bytes more after 1000 reads" % grown


def test_read_many_gives_each_file_its_schedule_or_error(corpus):
    paths = [SAMPLE, os.path.join(corpus, "legacy__readpassword9.mpp"), os.path.join(EXAMPLES, "sample98.mpp")]
    got = list(mppfilter.read_many(paths, jobs=2))
    assert [p for p, _ in got] == paths
    assert isinstance(got[0][1], mppfilter.Schedule) and len(got[0][1].tasks) == 8
    assert isinstance(got[1][1], mppfilter.ProtectedError) and got[1][1].status == 7
    assert got[2][1].format == "Microsoft Project 98"
