"""Two Project XML documents compared element by element: every element both
hold, matched through the tree (a task by its UID, an assignment by its task
and resource, a custom value by its field, a week day by its type ...), with
each difference reported by its path. Read with lxml alone.

differences(ours, theirs) lists (path, ours, theirs) for every leaf element
both hold with other values (numbers compared as numbers, times of day to the
minute), and for every keyed element only one of them holds ("only ours",
"only theirs"). listed(difference, ours_root, theirs_root) gives the reason
when the difference is one docs/xml.md lists, else None."""
import re

from lxml import etree

NS = "{http://schemas.microsoft.com/project}"

# How the repeated elements are matched: by these children's texts, or by
# their place where the key is empty.
KEYS = {
    "Task": ("UID",), "Resource": ("UID",), "Assignment": ("TaskUID", "ResourceUID"),
    "Calendar": ("UID",), "ExtendedAttribute": ("FieldID",), "PredecessorLink": ("PredecessorUID",),
    "Baseline": ("Number",), "WeekDay": ("DayType", "TimePeriod/FromDate"), "WorkingTime": (),
    "TimephasedData": (),
}
MOMENT = re.compile(r"^(\d{4}-\d\d-\d\dT\d\d:\d\d):\d\d$")
NUMBER = re.compile(r"^-?\d+(\.\d+)?$")


def local(element):
    return etree.QName(element).localname


def same(a, b):
    if a == b:
        return True
    if NUMBER.match(a) and NUMBER.match(b):
        return abs(float(a) - float(b)) < 1e-9 * max(1.0, abs(float(a)))
    ma, mb = MOMENT.match(a), MOMENT.match(b)
    return bool(ma and mb and ma.group(1) == mb.group(1))


def key_of(element, place):
    fields = KEYS.get(local(element))
    if not fields:
        return (str(place),)
    return tuple((element.findtext("/".join(NS + part for part in f.split("/"))) or "").strip()
                 for f in fields)


def children(element):
    """Leaves by name (their texts in order) and keyed elements by (name, key)."""
    leaves, keyed, places = {}, {}, {}
    for child in element:
        if not isinstance(child.tag, str):
            continue
        name = local(child)
        if len(child) == 0:
            leaves.setdefault(name, []).append((child.text or "").strip())
        else:
            place = places.get(name, 0)
            places[name] = place + 1
            keyed[(name, key_of(child, place))] = child
    return leaves, keyed


def differences(ours, theirs, path="Project"):
    found = []
    ours_leaves, ours_keyed = children(ours)
    theirs_leaves, theirs_keyed = children(theirs)
    for name in sorted(set(ours_leaves) & set(theirs_leaves)):
        a, b = ours_leaves[name], theirs_leaves[name]
        if len(a) != len(b) or not all(same(x, y) for x, y in zip(a, b)):
            found.append((path + "/" + name, " ".join(a), " ".join(b)))
    for key in sorted(set(ours_keyed) | set(theirs_keyed)):
        where = "%s/%s%s" % (path, key[0], list(key[1]) if KEYS.get(key[0]) else "")
        a, b = ours_keyed.get(key), theirs_keyed.get(key)
        if key[0] not in KEYS:
            # A container (Tasks, WeekDays ...): what it holds is compared
            # as though an empty one stood on the side without it.
            found += differences(a if a is not None else etree.Element("empty"),
                                 b if b is not None else etree.Element("empty"), where)
        elif b is None:
            found.append((where, "only ours", ""))
        elif a is None:
            found.append((where, "", "only theirs"))
        else:
            found += differences(a, b, where)
    return found


def resource_calendars(root):
    return {r.findtext(NS + "CalendarUID") for r in root.iter(NS + "Resource")}


def listed(difference, ours_root, theirs_root):
    """The reason docs/xml.md gives for a difference, or None."""
    path, ours, theirs = difference
    last = path.rsplit("/", 1)[-1]
    if path in ("Project/Name",):
        return "the file's name"
    if path == "Project/SaveVersion":
        return "the program writes its own version"
    if path == "Project/LastSaved":
        return "the export was saved after the file"
    if path == "Project/CurrencyCode":
        return "the file keeps the symbol alone; the export gives its machine's currency"
    if theirs == "only theirs" and re.search(r"/(Task|Resource)\['0'\]$", path):
        return "the program's summary task and resource 0"
    if theirs == "only theirs" and re.search(r"/Assignment\['[^']*', '-65535'\]$", path):
        return "the program's assignment of a task to no resource"
    match = re.search(r"/Calendar\['([^']*)'\]$", path)
    if ours == "only ours" and match:
        calendar = [c for c in ours_root.iter(NS + "Calendar") if c.findtext(NS + "UID") == match.group(1)]
        if calendar and calendar[0].findtext(NS + "IsBaseCalendar") == "0" and \
                match.group(1) not in resource_calendars(ours_root):
            return "the calendar of resource 0, which the export leaves out"
    if theirs == "only theirs" and re.search(r"/Baseline\['([1-9]|10)'\]$", path):
        return "baselines 1 to 10, which the fields of Project 2000 files do not include"
    if path.startswith("Project/ExtendedAttributes/ExtendedAttribute["):
        if ours == "only ours":
            return "the definition of each custom field that holds a value, which the export leaves out"
        name = [e.findtext(NS + "FieldName") for e in theirs_root.iter(NS + "ExtendedAttribute")
                if path.endswith("['%s']" % e.findtext(NS + "FieldID"))]
        if name and (name[0] or "").startswith("Outline Code"):
            return "outline codes, which mppdump does not write"
    if re.search(r"/Assignment\[[^]]*\]/UID$", path):
        return "assignment UIDs: the document gives none, they are numbered in order"
    if theirs == "only theirs" and last == "TimephasedData":
        return "time-phased data, which mppdump does not write"
    if last == "BaseCalendarUID" and ours == "-1" and theirs == "0":
        return "Project 2013's export gives a base calendar's base as 0"
    if last in ("StandardRateFormat", "OvertimeRateFormat") and theirs == "8":
        return "a material resource's rate: the document does not give the resource's type"
    if "/Task[" in path and last == "DurationFormat" and "ExtendedAttribute" not in path and theirs in ("21", "53"):
        return "a duration that keeps no format: the export writes none, mppdump the format shown"
    if "ExtendedAttribute" in path and last == "DurationFormat" and (ours, theirs) in (("7", "11"), ("8", "12")):
        return "a custom duration in months: Project 2003's 98-format files keep days"
    return None
