"""The errors of reading a schedule, one class for each way mppdump fails
(its exit status is each error's `status`)."""


class MppError(Exception):
    """A file that could not be read as a schedule. `path` is the file (or
    "<bytes>"), `status` mppdump's exit status for it."""

    status = 8

    def __init__(self, message, path=None):
        super().__init__(message)
        self.path = path

    def __reduce__(self):
        return (_rebuild, (type(self), str(self), self.path, self.__dict__))


def _rebuild(cls, message, path, state):
    error = cls.__new__(cls)
    MppError.__init__(error, message, path)
    error.__dict__.update(state)
    return error


class UnreadableError(MppError, OSError):
    """The path cannot be opened or read."""
    status = 3


class NotCompoundError(MppError):
    """The bytes are not an OLE2 compound file."""
    status = 4


class NotScheduleError(MppError):
    """A compound file that holds no Project 98 or Project 2000 schedule."""
    status = 5


class LaterVersionError(MppError):
    """Written by Project 2007 or later only, which is not read."""
    status = 6


class ProtectedError(MppError):
    """Protected by a password."""
    status = 7


class FilterError(MppError):
    """The filter could not be loaded, refused the file or stopped early."""
    status = 8


class DamagedError(MppError):
    """A damaged file. `damaged` lists what could not be read (as the JSON's
    "damaged" entries); `schedule` holds what was read, or None where the
    compound file itself could not be opened."""
    status = 10

    def __init__(self, message, path=None, damaged=(), schedule=None):
        super().__init__(message, path)
        self.damaged = list(damaged)
        self.schedule = schedule


ERRORS = {"unreadable": UnreadableError, "not_compound": NotCompoundError, "not_project": NotScheduleError,
          "later_version": LaterVersionError, "protected": ProtectedError, "filter_failure": FilterError,
          "damaged_compound": DamagedError, "damaged": DamagedError}
