/*
 * Builds a chain of document sinks backwards, from the writer to the step that the reader feeds,
 * each new step holding the one set up before it. Calls from the reader then run through naming,
 * indenting, holding back, field choice and section choice into the writer; section choice is in
 * each chain, the others only when the options call for them. Once reading ends, held calls are
 * released, the outcome is reported and warnings follow. The format table also serves lookups
 * between file extensions and formats.
 */
#include "pipeline/conversion.h"

#include <strings.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "writers/csv_writer.h"
#include "pipeline/field_choice.h"
#include "pipeline/hold_until_assignments.h"
#include "writers/html/html_writer.h"
#include "reading/read_file.h"
#include "writers/json_writer.h"
#include "pipeline/outline_indent.h"
#include "pipeline/pass_through.h"
#include "loader/filter_library.h"
#include "pipeline/report.h"
#include "pipeline/resource_names.h"
#include "pipeline/section_choice.h"
#include "writers/text_writer.h"
#include "writers/xml_writer.h"

namespace mppdump {
namespace {

constexpr std::size_t kViewIndent = 2;

struct Known {
    const char *format;
    const char *extension;
};
constexpr Known kFormats[] = {{"json", ".json"}, {"csv", ".csv"}, {"text", ".txt"}, {"html", ".html"}, {"xml", ".xml"}};

bool AsksForResourceNames(const std::vector<std::string> &fields) {
    return std::any_of(fields.begin(), fields.end(), [](const std::string &name) {
        return strcasecmp(name.c_str(), kResourceNames) == 0;
    });
}

}  // namespace

std::string FormatOfExtension(const std::string &path) {
    // Stopping at the last dot or slash keeps a dot in a folder name from counting: "out.d/report"
    // stops at the slash and gives "", while "out.d/report.CSV" gives "csv".
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return {};
    const std::string extension = path.substr(dot);
    for (const Known &k : kFormats)
        if (strcasecmp(extension.c_str(), k.extension) == 0) return k.format;
    // A second spelling, kept out of the table so that the text format still maps back to ".txt"
    // alone.
    if (strcasecmp(extension.c_str(), ".text") == 0) return "text";
    return {};
}

std::string ExtensionOfFormat(const std::string &format) {
    for (const Known &k : kFormats)
        if (format == k.format) return k.extension;
    return ".out";
}

namespace {

// Gives the document the name the outputs show for it.
class Named : public PassThrough {
public:
    Named(mpphost::DocumentSink &next, const std::string &name) : PassThrough(next), name_(name) {}
    void BeginDocument(const mpphost::DocumentInfo &info) override {
        mpphost::DocumentInfo named = info;
        named.file = name_;
        next_.BeginDocument(named);
    }

private:
    // Held by reference: the string must outlive this step, as the caller's options do during
    // Convert.
    const std::string &name_;
};

}  // namespace

int Convert(const std::string &path, const std::string &shownPath, const ConversionOptions &options,
            std::ostream &out, std::ostream &err) {
    std::unique_ptr<mpphost::DocumentSink> writer;
    if (options.format == "json") writer = std::make_unique<JsonWriter>(out);
    else if (options.format == "csv") writer = std::make_unique<CsvWriter>(out);
    else if (options.format == "html") writer = std::make_unique<HtmlWriter>(out);
    else if (options.format == "xml") writer = std::make_unique<XmlWriter>(out, err);
    else writer = std::make_unique<TextWriter>(out, options.screenWidth);
    SectionChoice chosen(*writer, options.section);

    // The text view shows the program's tables unless fields were chosen.
    const bool view = options.format == "text" && options.fields.empty() && !options.allFields;
    // The optional steps are declared at function level because `next` and later steps point into
    // them until the reading and the release are over.
    std::optional<FieldChoice> fields;
    mpphost::DocumentSink *next = &chosen;
    if (view)
        next = &fields.emplace(chosen, TextViewColumns());
    else if (!options.fields.empty())
        next = &fields.emplace(chosen, options.fields);

    mpphost::ReadOptions read;
    read.filterLibrary = mpphost::FilterLibrary::DefaultPath();
    std::optional<HoldUntilAssignments> held;
    // The hold comes ahead of the field choice, which can pick "Resource Names" only once the
    // column has been added.
    if (view || AsksForResourceNames(options.fields)) next = &held.emplace(*next);
    std::optional<OutlineIndent> indent;
    // Ahead of the field choice too, since the text view's columns leave out the outline level
    // that the indent is worked out from.
    if (view) next = &indent.emplace(*next, kViewIndent);
    std::optional<Named> named;
    if (!options.fileName.empty()) next = &named.emplace(*next, options.fileName);
    read.sink = next;
    const mpphost::ReadResult result = mpphost::ReadFile(path, read);
    // Until this call the writer lacks all that was held, so it precedes the report and the output
    // check. A failed reading releases the tasks without names, as its assignments may be
    // incomplete.
    if (held) held->Release(result.outcome == mpphost::ReadOutcome::Ok);
    const int status = Report(shownPath, result, err);
    if (!WasRead(status)) return status;
    if (!options.section.empty() && !chosen.SawSection())
        err << "mppdump: warning: " << shownPath << " has no section \"" << options.section << "\"\n";
    if (fields && !view)
        for (const std::string &name : fields->Unmatched())
            if (strcasecmp(name.c_str(), kResourceNames) != 0)
                err << "mppdump: warning: " << shownPath << " has no field \"" << name << "\"\n";
    if (options.objects) ListObjects(result, out);
    // Flushed first, so that a failed write of buffered text shows in the stream's state.
    out.flush();
    if (!out) {
        err << "mppdump: cannot write the output\n";
        return kOutputFailure;
    }
    return status;
}

}  // namespace mppdump
