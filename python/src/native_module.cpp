// mppfilter._native: one schedule read through the host and the filter
// into columns, handed to Python as numpy arrays and lists. The reading
// itself runs without the interpreter lock; reads in one process are made
// one at a time (the host's library messages are kept per process).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <sstream>

#include "column_document.h"
#include "loader/filter_library.h"
#include "pipeline/report.h"
#include "reading/read_file.h"
#include "storage/compound_file.h"

namespace py = pybind11;

namespace mppnative {
namespace {

std::mutex &ReadLock() {
    static std::mutex lock;
    return lock;
}

// The filter, loaded by the first read (under the read lock) and kept for
// the process: null when it cannot be, each read then loading it itself to
// say why.
const mpphost::FilterLibrary *Filter() {
    static std::unique_ptr<mpphost::FilterLibrary> filter;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string error;
        filter = mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
    }
    return filter.get();
}

const char *OutcomeName(const mpphost::ReadResult &result) {
    using mpphost::ReadOutcome;
    switch (result.outcome) {
    case ReadOutcome::Ok: return result.Damaged() ? "damaged" : "ok";
    case ReadOutcome::Unreadable: return "unreadable";
    case ReadOutcome::NotCompound: return "not_compound";
    case ReadOutcome::DamagedCompound: return "damaged_compound";
    case ReadOutcome::NotProject: return "not_project";
    case ReadOutcome::LaterVersion: return "later_version";
    case ReadOutcome::Protected: return "protected";
    case ReadOutcome::FilterFailure: return "filter_failure";
    }
    return "filter_failure";
}

// A vector handed to numpy without a copy: the array owns it.
template <class T>
py::array_t<T> ArrayOf(std::vector<T> &&values) {
    auto *owned = new std::vector<T>(std::move(values));
    py::capsule free(owned, [](void *p) { delete static_cast<std::vector<T> *>(p); });
    return py::array_t<T>({owned->size()}, {sizeof(T)}, owned->data(), free);
}

// Each text as a str in a numpy array of objects, None where the cell is
// empty. A text the same as the cell's before it (an enumeration's name,
// "500") is the same str.
py::object TextsOf(const Column &column) {
    const std::size_t rows = column.textSize.size();
    // Kept for the process (never released: the interpreter may be gone
    // when statics are destroyed).
    static const py::handle empty = py::object(py::module_::import("numpy").attr("empty")).release();
    py::array out = empty(rows, "object");
    auto **cells = static_cast<PyObject **>(out.mutable_data());
    PyObject *previous = nullptr;
    std::string_view previousText;
    for (std::size_t i = 0; i < rows; ++i) {
        if (column.textSize[i] == 0) continue;  // numpy's None
        const std::string_view text(column.texts.data() + column.textStart[i], column.textSize[i]);
        PyObject *cell = nullptr;
        if (previous != nullptr && text == previousText) {
            cell = previous;
            Py_INCREF(cell);
        } else {
            cell = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
            if (cell == nullptr) throw py::error_already_set();
        }
        Py_DECREF(cells[i]);
        cells[i] = cell;
        previous = cell;
        previousText = text;
    }
    return out;
}

py::dict ColumnObject(Column &column) {
    py::dict out;
    out["name"] = column.name;
    out["kind"] = column.kind;
    out["unit"] = column.unit;
    out["flag"] = column.flag;
    switch (column.storage) {
    case Storage::Number: out["storage"] = "number"; out["data"] = ArrayOf(std::move(column.numbers)); break;
    case Storage::Moment: out["storage"] = "moment"; out["data"] = ArrayOf(std::move(column.moments)); break;
    case Storage::Flag: out["storage"] = "flag"; out["data"] = ArrayOf(std::move(column.flags)); break;
    case Storage::Text: out["storage"] = "text"; out["data"] = TextsOf(column); break;
    }
    return out;
}

py::dict DamageObject(const mpphost::StreamDamage &damage) {
    py::dict out;
    out["stream"] = damage.path;
    const mpphost::DamageLoss loss = mpphost::EstimateLoss(damage);
    if (damage.tablesTruncated) out["tablesTruncated"] = true;
    else if (damage.unreachable) out["unreachable"] = true;
    else if (damage.unopenable) out["cannotOpen"] = true;
    else if (damage.PassedOver()) {
        out["entity"] = damage.passedEntity;
        out["ids"] = py::cast(damage.passedIds);
        out["passedOver"] = damage.passedPositions.size();
        out["positions"] = py::cast(damage.passedPositions);
        out["reason"] = damage.passedReason;
    }
    else {
        out["readTo"] = damage.readTo;
        out["size"] = damage.size;
    }
    if (!loss.entity.empty() && loss.records > 0) {
        out["entity"] = loss.entity;
        out["mayBeMissing"] = loss.records;
    }
    return out;
}

// Reads `source` (a path, or the bytes of a file) and returns what the
// package makes a Schedule or an error of.
py::dict Read(const py::object &source, const std::set<std::string> &wanted, const std::set<std::string> &asText) {
    const bool fromBytes = !py::isinstance<py::str>(source);
    std::string path;
    std::vector<uint8_t> bytes;
    if (fromBytes) {
        const py::buffer_info view = py::buffer(source).request();
        const auto *data = static_cast<const uint8_t *>(view.ptr);
        bytes.assign(data, data + view.size * view.itemsize);
    } else {
        path = source.cast<std::string>();
    }
    const std::string shown = fromBytes ? "<bytes>" : path;
    ColumnDocument document(wanted, asText);
    mpphost::ReadResult result;
    int status = 0;
    std::ostringstream said;
    {
        py::gil_scoped_release released;
        std::lock_guard<std::mutex> one(ReadLock());
        mpphost::ReadOptions options;
        options.filterLibrary = mpphost::FilterLibrary::DefaultPath();
        options.loadedFilter = Filter();
        options.sink = &document;
        result = fromBytes ? mpphost::ReadCompound(mpphost::OpenCompoundBytes(bytes), shown, options)
                           : mpphost::ReadFile(path, options);
        status = mppdump::Report(shown, result, said);
    }
    py::dict out;
    out["outcome"] = OutcomeName(result);
    out["status"] = status;
    py::list lines;
    std::istringstream reading(said.str());
    for (std::string line; std::getline(reading, line);)
        lines.append(line.rfind("mppdump: ", 0) == 0 ? line.substr(9) : line);
    out["lines"] = lines;
    out["message"] = result.message;
    out["format"] = result.formatName;
    out["file_type"] = result.fileType;
    out["warning"] = document.info.warning;
    py::list properties;
    for (const mpphost::Property &p : document.properties) properties.append(py::make_tuple(p.name, p.text));
    out["properties"] = properties;
    py::list sections;
    for (SectionColumns &section : document.sections) {
        py::dict s;
        s["name"] = section.name;
        s["rows"] = section.rows;
        py::list columns;
        for (Column &column : section.columns) columns.append(ColumnObject(column));
        s["columns"] = columns;
        sections.append(s);
    }
    out["sections"] = sections;
    py::list damaged;
    for (const mpphost::StreamDamage &d : result.damaged) damaged.append(DamageObject(d));
    out["damaged"] = damaged;
    return out;
}

}  // namespace
}  // namespace mppnative

namespace mppnative {
namespace {

// The filter calls the host's UTGetString by name, which it finds among the
// process's global symbols: Python loads a module and what it links with
// apart, so the host is made global here.
void MakeHostGlobal() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&UTGetString), &info) == 0 || info.dli_fname == nullptr)
        throw std::runtime_error("the host library cannot be found");
    if (dlopen(info.dli_fname, RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD) == nullptr)
        throw std::runtime_error(std::string("the host library cannot be made global: ") + dlerror());
}

}  // namespace
}  // namespace mppnative

PYBIND11_MODULE(_native, module) {
    mppnative::MakeHostGlobal();
    module.doc() = "The reading of one schedule into columns (used by the mppfilter package).";
    module.def("read", &mppnative::Read, py::arg("source"), py::arg("wanted"), py::arg("as_text"),
               "Reads a schedule from a path (str) or from bytes into columns.");
}
