"""A section's columns as a pandas DataFrame of the types the field table
gives (see _fields)."""
import numpy as np
import pandas as pd

from . import _fields


def empty_frame(section, columns=None):
    """A frame with the section's columns and types and no rows."""
    types = _fields.column_types(section)
    names = _chosen(list(types), columns)
    return pd.DataFrame({name: pd.Series(dtype=_fields.DTYPES[types[name]]) for name in names})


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
        values = np.empty(rows, dtype=object)
        values[:] = data
        return values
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
        names = _chosen(list(types), columns)
        return pd.DataFrame({name: pd.Series(dtype=_fields.DTYPES[types[name]]) for name in names})
    by_name = {c["name"]: c for c in section_data["columns"]}
    names = _chosen(list(by_name), columns)
    rows = section_data["rows"]
    return pd.DataFrame({name: _series(by_name[name], types.get(name), rows) for name in names},
                        index=pd.RangeIndex(rows))
