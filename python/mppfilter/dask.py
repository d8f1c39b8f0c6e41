"""Archives of schedules as dask DataFrames, read on the workers of whatever
cluster the current dask.distributed Client holds (or dask's local
scheduler without one).

    from dask.distributed import Client
    import mppfilter.dask
    client = Client("scheduler:8786")
    tasks = mppfilter.dask.read_mpp("archive/**/*.mpp", section="tasks")
    tasks.groupby("file")["Work"].sum().compute()

The frame's columns are the section's fields, typed as Schedule.to_pandas
types them, after a first column `file`, the path of the file a row came
from. The columns and their types come from the field table: no file is
read to learn them. A file that cannot be read gives no rows; with
`return_failures=True` it is a row of a second frame (file, error, status,
message), computed from the same reading."""
import glob as _glob
import os

import dask
import dask.dataframe as dd
import pandas as pd

from . import _errors, _fields
from ._frames import empty_frame, joined_frame
from ._schedule import read

FAILURE_COLUMNS = {"file": "object", "error": "object", "status": "int64", "message": "object"}


def _paths(paths_or_glob):
    if isinstance(paths_or_glob, (str, os.PathLike)):
        pattern = os.fspath(paths_or_glob)
        if os.path.isdir(pattern):
            pattern = os.path.join(pattern, "*.mpp")
        found = sorted(_glob.glob(pattern, recursive=True))
        if not found and not _glob.has_magic(pattern):
            found = [pattern]
        return found
    return [os.fspath(p) for p in paths_or_glob]


def _meta(section, columns):
    frame = empty_frame(section, columns)
    frame.insert(0, "file", pd.Series(dtype="object"))
    return frame


def _failures_meta():
    return pd.DataFrame({name: pd.Series(dtype=dtype) for name, dtype in FAILURE_COLUMNS.items()})


def _read_files(files, section, columns, damaged):
    """The rows of `files` and the files that failed, as two frames."""
    parts, failures = [], []
    name = _fields.section_name(section)
    for path in files:
        try:
            schedule = read(path, damaged=damaged, columns=columns)
        except _errors.MppError as error:
            failures.append({"file": path, "error": type(error).__name__, "status": error.status,
                             "message": str(error)})
            continue
        except Exception as error:  # a worker must not die of one file
            failures.append({"file": path, "error": type(error).__name__, "status": 8, "message": str(error)})
            continue
        if schedule.damaged:
            failures.append({"file": path, "error": "DamagedError", "status": 10,
                             "message": "read with damage; its rows are kept"})
        parts.append((path, schedule._sections.get(name)))
    data = joined_frame(parts, _fields.column_types(section), columns)
    failed = pd.DataFrame(failures, columns=list(FAILURE_COLUMNS)).astype(FAILURE_COLUMNS)
    return data, failed


def read_mpp(paths_or_glob, section="tasks", columns=None, files_per_partition=16, damaged="raise",
             return_failures=False):
    """A dask DataFrame of one section of many schedules.

    paths_or_glob: a list of paths, a folder (its *.mpp) or a glob pattern
    ("archive/**/*.mpp"). section: "tasks", "resources" or "assignments".
    columns: the fields to keep (all when None). files_per_partition: how
    many files one task of the graph reads. damaged: "raise" leaves out a
    damaged file's rows and lists it as a failure; "keep" keeps what was
    read and lists it too. With return_failures=True, returns (data,
    failures), the second a dask DataFrame of the files that failed."""
    _fields.section_name(section)
    if damaged not in ("raise", "keep"):
        raise ValueError('damaged must be "raise" or "keep", not %r' % (damaged,))
    if files_per_partition < 1:
        raise ValueError("files_per_partition must be at least 1")
    files = _paths(paths_or_glob)
    columns = list(columns) if columns is not None else None
    meta = _meta(section, columns)
    chunks = [files[i:i + files_per_partition] for i in range(0, len(files), files_per_partition)]
    if not chunks:
        data = dd.from_pandas(meta, npartitions=1)
        return (data, dd.from_pandas(_failures_meta(), npartitions=1)) if return_failures else data
    parts = [dask.delayed(_read_files, pure=True, nout=2)(chunk, section, columns, damaged) for chunk in chunks]
    data = dd.from_delayed([p[0] for p in parts], meta=meta, verify_meta=False)
    if not return_failures:
        return data
    failures = dd.from_delayed([p[1] for p in parts], meta=_failures_meta(), verify_meta=False)
    return data, failures
