"""Schedules of Microsoft Project 98 and 2000 (.mpp files) as Python data.

    import mppfilter
    schedule = mppfilter.read("plan.mpp")
    schedule.properties["title"], schedule.tasks[0]["Task Name"]
    tasks = schedule.to_pandas("tasks")            # a pandas DataFrame

read(path_or_bytes) reads one file into a Schedule: its properties, its
project record, and its tasks, resources and assignments as records (dicts
of field name to value) or as typed DataFrames (Schedule.to_pandas).
read_many(paths, jobs=N) reads many files in N processes. mppfilter.dask
reads archives into dask DataFrames on a cluster.

A file that cannot be read raises an MppError of its kind: UnreadableError,
NotCompoundError, NotScheduleError, LaterVersionError, ProtectedError,
FilterError, DamagedError (which holds what was read)."""
import concurrent.futures
import multiprocessing
import os

from ._errors import (DamagedError, FilterError, LaterVersionError, MppError, NotCompoundError,
                      NotScheduleError, ProtectedError, UnreadableError)
from ._schedule import Schedule, read

__all__ = ["read", "read_many", "Schedule", "MppError", "UnreadableError", "NotCompoundError",
           "NotScheduleError", "LaterVersionError", "ProtectedError", "FilterError", "DamagedError"]


def _read_one(path, damaged, columns):
    try:
        return path, read(path, damaged=damaged, columns=columns)
    except MppError as error:
        return path, error


def read_many(paths, jobs=None, damaged="raise", columns=None):
    """Reads many files in `jobs` processes (the machine's cores by default),
    yielding (path, Schedule) for each file read and (path, MppError) for
    each that could not be, in the order of `paths`. `damaged` and
    `columns` are read's."""
    paths = [os.fspath(p) for p in paths]
    if jobs is None:
        jobs = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 1
    if jobs <= 1 or len(paths) <= 1:
        for path in paths:
            yield _read_one(path, damaged, columns)
        return
    chunk = max(1, min(16, len(paths) // (4 * jobs)))
    # Workers started from a server process of their own, not forked from
    # this one, whose other threads may hold a lock (a read's) at the fork.
    context = multiprocessing.get_context("forkserver")
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs, mp_context=context) as pool:
        yield from pool.map(_read_one, paths, [damaged] * len(paths), [columns] * len(paths), chunksize=chunk)
