// A schedule read into columns, one per field of each section, in the form
// the Python package hands to numpy and pandas: numbers as doubles (NaN
// where a cell is empty), dates as nanoseconds since 1970 in the project's
// local time (INT64_MIN where empty), flags as 1, 0 or -1 (empty), texts
// as spans of one buffer of UTF-8. Filled while the filter reads, with no
// Python object touched, so that the reading needs no interpreter lock.
#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "document/document.h"

namespace mppnative {

inline constexpr int64_t kNoMoment = std::numeric_limits<int64_t>::min();

enum class Storage { Number, Moment, Flag, Text };

struct Column {
    std::string name;
    std::string kind;  // the host's name of its quantity: "text", "date" ...
    std::string unit;
    bool flag = false;  // cells of "Yes" or "No"
    Storage storage = Storage::Text;
    std::vector<double> numbers;
    std::vector<int64_t> moments;
    std::vector<int8_t> flags;
    std::vector<uint64_t> textStart;
    std::vector<uint32_t> textSize;
    std::string texts;
};

struct SectionColumns {
    std::string name;
    std::vector<Column> columns;
    std::size_t rows = 0;
};

// The nanoseconds since 1970-01-01T00:00 of "YYYY-MM-DD" or
// "YYYY-MM-DDTHH:MM", kNoMoment for anything else.
int64_t MomentOf(const std::string &date);

class ColumnDocument final : public mpphost::DocumentSink {
public:
    // `wanted`: the field names kept (all when empty); `asText`: the
    // fields kept as their shown texts whatever their kind, each as
    // "Section/Field" ("Tasks/Priority").
    ColumnDocument(std::set<std::string> wanted, std::set<std::string> asText)
        : wanted_(std::move(wanted)), asText_(std::move(asText)) {}

    mpphost::DocumentInfo info;
    std::vector<mpphost::Property> properties;
    std::vector<SectionColumns> sections;
    std::vector<mpphost::StreamDamage> damaged;

    void BeginDocument(const mpphost::DocumentInfo &document) override { info = document; }
    void AddProperty(const mpphost::Property &property) override { properties.push_back(property); }
    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void NoteDamage(const std::vector<mpphost::StreamDamage> &damage) override { damaged = damage; }

private:
    bool Wanted(const mpphost::Section &section, const std::string &field) const;

    std::set<std::string> wanted_, asText_;
    // For each field of the section being read, its column, or -1.
    std::vector<int> columnOf_;
};

}  // namespace mppnative
