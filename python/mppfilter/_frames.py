"""A section's columns as a pandas DataFrame of the types the field table
gives (see _fields)."""
import warnings

import numpy as np
import pandas as pd

from . import _fields


def empty_frame(section, columns=None):
    """A frame with the section's columns and types and no rows."""
    types = _fields.column_types(section)
    return empty_frame_of(types, _chosen(list(types), columns))


def _chosen(names, columns):
    if columns is None:
        return names
    missing = [c for c in columns if c not in names]
    if missing:
        raise KeyError("no field %s" % ", ".join(repr(m) for m in missing))
    return list(columns)


def _series(column, kind, rows):
    data, storage = column["data"], column["storage"]
    if storage == "text":
        return data
    if storage == "flag":
        return pd.arrays.BooleanArray(data == 1, data < 0)
    if storage == "moment":
        return data.view("datetime64[ns]")
    if kind == "integer":
        missing = np.isnan(data)
        return pd.arrays.IntegerArray(np.where(missing, 0, data).astype(np.int64), missing)
    return data


def frame(section_data, types, columns=None):
    """The frame of a section as read (None: the file lacks the section)."""
    if section_data is None:
        return empty_frame_of(types, _chosen(list(types), columns))
    by_name = {c["name"]: c for c in section_data["columns"]}
    names = _chosen(list(by_name), columns)
    rows = section_data["rows"]
    return _assemble([_series(by_name[name], types.get(name), rows) for name in names], names, rows)


def joined_frame(parts, types, columns=None):
    """One frame of the same section of many schedules: `parts` is a list of
    (label, section as read or None); a first column `file` holds each row's
    label. Each column is joined once, as read, and typed once."""
    names = _chosen(list(types), columns)
    present = [(label, data) for label, data in parts if data is not None and data["rows"] > 0]
    rows = sum(data["rows"] for _, data in present)
    files = np.empty(rows, dtype=object)
    at = 0
    for label, data in present:
        files[at:at + data["rows"]] = label
        at += data["rows"]
    by_name = [{c["name"]: c for c in data["columns"]} for _, data in present]
    if any(name not in held for held in by_name for name in names):
        # A file without one of the fields (none of the filter's): joined frame by frame.
        frames = [empty_frame_of(types, names)]
        for label, data in present:
            one = frame(data, types, [n for n in names if any(c["name"] == n for c in data["columns"])])
            one.insert(0, "file", label)
            frames.append(one)
        joined = pd.concat(frames, ignore_index=True)
        return joined[["file"] + names] if "file" in joined else joined
    arrays = [files]
    empty = empty_frame_of(types, names)
    for name in names:
        columns_read = [held[name] for held in by_name]
        if not columns_read:
            arrays.append(empty[name].array)
            continue
        joined = dict(columns_read[0])
        joined["data"] = np.concatenate([c["data"] for c in columns_read])
        arrays.append(_series(joined, types.get(name), rows))
    return _assemble(arrays, ["file"] + names, rows)


def empty_frame_of(types, names):
    """A frame of these of the section's columns, typed, with no rows."""
    return pd.DataFrame({name: pd.Series(dtype=_fields.DTYPES[types[name]]) for name in names})


def _assemble(arrays, names, rows):
    """The frame of these columns. pandas' constructor would first copy the
    columns of each type into one block (half a second for 100,000 tasks);
    its block manager takes them as they are, and the frame gathers them
    when an operation needs it. Where that part of pandas is not as it is
    in pandas 1.5 and 2, the constructor makes the same frame."""
    index = pd.RangeIndex(rows)
    try:
        from pandas.core.internals.construction import arrays_to_mgr
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            manager = arrays_to_mgr(arrays, pd.Index(names, dtype=object), index, verify_integrity=False,
                                    typ="block", consolidate=False)
            return pd.DataFrame(manager)
    except Exception:  # another pandas: the public way
        return pd.DataFrame(dict(zip(names, arrays)), index=index, columns=names)
