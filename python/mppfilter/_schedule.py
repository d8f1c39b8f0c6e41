"""A schedule as read: its properties, its project record, and its tasks,
resources and assignments as columns, made into records or pandas tables
when asked."""
import datetime
import os
import warnings

import numpy as np

from . import _errors, _fields, _native

_EPOCH = datetime.datetime(1970, 1, 1)
_NO_MOMENT = np.iinfo(np.int64).min


class Schedule:
    """One schedule read from a Microsoft Project 98 or 2000 file.

    Attributes: `path` (the file, or "<bytes>"), `format` ("Microsoft Project
    98" or "Microsoft Project 2000"), `properties` (the document properties:
    title, subject, author, company ... by name), `project` (the Project
    section's values by field name, as the file wrote them), `damaged` (what
    could not be read, empty for a sound file), `warning` (set when a later
    version also wrote the file), and `tasks`, `resources`, `assignments`:
    lists of records, each a dict of field name to value (None where the
    cell is empty).

    `to_pandas(section)` gives a section as a DataFrame of typed columns."""

    def __init__(self, path, read):
        self.path = path
        self.format = read["format"]
        self.file_type = read["file_type"]
        self.warning = read["warning"] or None
        self.properties = {name: text for name, text in read["properties"]}
        self.damaged = list(read["damaged"])
        self.project = {}
        self._sections = {}
        for section in read["sections"]:
            if section["name"] == "Project":
                for column in section["columns"]:
                    self.project[column["name"]] = column["data"][0] if section["rows"] else None
            else:
                self._sections[section["name"]] = section
        self._records = {}

    def __repr__(self):
        counts = ", ".join("%d %s" % (self._rows(s), s.lower()) for s in _fields.SECTIONS.values())
        return "<Schedule %s (%s): %s%s>" % (os.path.basename(self.path), self.format, counts,
                                              ", damaged" if self.damaged else "")

    def _rows(self, name):
        section = self._sections.get(name)
        return section["rows"] if section else 0

    def sections(self):
        """The sections the file holds, of "tasks", "resources", "assignments"."""
        return [key for key, name in _fields.SECTIONS.items() if name in self._sections]

    def fields(self, section):
        """The field names of the section, in the file's order."""
        name = _fields.section_name(section)
        if name not in self._sections:
            return list(_fields.column_types(section))
        return [c["name"] for c in self._sections[name]["columns"]]

    def records(self, section):
        """The section's records: one dict a row, field name to value."""
        name = _fields.section_name(section)
        if name not in self._records:
            section_data = self._sections.get(name)
            if section_data is None:
                self._records[name] = []
            else:
                names = [c["name"] for c in section_data["columns"]]
                values = [_python_values(c, _fields.column_types(section).get(c["name"]))
                          for c in section_data["columns"]]
                self._records[name] = [dict(zip(names, row)) for row in zip(*values)]
        return self._records[name]

    @property
    def tasks(self):
        return self.records("tasks")

    @property
    def resources(self):
        return self.records("resources")

    @property
    def assignments(self):
        return self.records("assignments")

    def to_pandas(self, section="tasks", columns=None):
        """The section as a pandas DataFrame, one row a record, one column a
        field (the fields named in `columns` alone, in that order, when
        given). Types: flags boolean, dates datetime64[ns] (local time,
        to the minute), durations and work float64 hours, costs, rates,
        percentages (100 for 100%) and numbers float64, whole numbers
        Int64, texts str; an empty cell is missing (NaN, NaT, <NA> or
        None). A section the file does not hold gives no rows."""
        from ._frames import frame
        name = _fields.section_name(section)
        return frame(self._sections.get(name), _fields.column_types(section), columns)

    def tasks_frame(self, columns=None):
        return self.to_pandas("tasks", columns)

    def resources_frame(self, columns=None):
        return self.to_pandas("resources", columns)

    def assignments_frame(self, columns=None):
        return self.to_pandas("assignments", columns)


def _python_values(column, kind):
    data = column["data"]
    storage = column["storage"]
    if storage == "text":
        return list(data)
    if storage == "flag":
        return [None if v < 0 else bool(v) for v in data.tolist()]
    if storage == "moment":
        return [None if v == _NO_MOMENT else _EPOCH + datetime.timedelta(microseconds=v // 1000)
                for v in data.tolist()]
    values = data.tolist()
    if kind == "integer":
        return [None if v != v else int(v) for v in values]
    return [None if v != v else v for v in values]


def _source_of(path_or_bytes):
    if isinstance(path_or_bytes, (bytes, bytearray, memoryview)):
        return path_or_bytes, "<bytes>"
    path = os.fspath(path_or_bytes)
    if isinstance(path, bytes):
        path = os.fsdecode(path)
    return path, path


def read(path_or_bytes, damaged="raise", columns=None):
    """Reads a Microsoft Project 98 or 2000 schedule from a path (str or
    os.PathLike) or from the bytes of a file, in one reading of the file.

    `damaged`: what a damaged file gives: "raise" (DamagedError, whose
    `schedule` holds what was read), "warn" (a warning, and the schedule)
    or "keep" (the schedule; its `damaged` says what is missing).
    `columns`: the field names to keep (all when None), as mppdump's
    --fields.

    Raises UnreadableError, NotCompoundError, NotScheduleError,
    LaterVersionError, ProtectedError, FilterError or DamagedError, all
    MppError."""
    if damaged not in ("raise", "warn", "keep"):
        raise ValueError('damaged must be "raise", "warn" or "keep", not %r' % (damaged,))
    source, shown = _source_of(path_or_bytes)
    wanted = set(columns) if columns is not None else set()
    result = _native.read(source, wanted, set(_fields.text_fields()))
    outcome = result["outcome"]
    if outcome == "ok":
        return Schedule(shown, result)
    message = "; ".join(result["lines"]) or result["message"] or outcome
    if outcome == "damaged":
        schedule = Schedule(shown, result)
        if damaged == "keep":
            return schedule
        if damaged == "warn":
            warnings.warn(message, RuntimeWarning, stacklevel=2)
            return schedule
        error = _errors.DamagedError(message, shown, result["damaged"], schedule)
    elif outcome == "damaged_compound":
        error = _errors.DamagedError(message, shown, result["damaged"], None)
    else:
        error = _errors.ERRORS.get(outcome, _errors.FilterError)(message, shown)
    error.status = result["status"]
    raise error
