// A sink that keeps the whole document, for tests to look at.
#pragma once

#include <string>
#include <vector>

#include "document/document.h"
#include "output/output_listener.h"
#include "storage/storage_tree.h"

namespace mpptest {

struct CollectedSection {
    mpphost::Section section;
    std::vector<mpphost::Record> records;
    bool ended = false;
};

struct CollectedDocument {
    std::vector<mpphost::Property> properties;
    // Each SetProjectSettings, and each calendar, as they came.
    std::vector<mpphost::ProjectSettings> settings;
    std::vector<mpphost::Calendar> calendars;
    std::vector<CollectedSection> sections;
    bool ended = false;
    std::vector<std::string> problems;
    std::string error;
    // Records that came outside their section (before its start or after
    // its end).
    std::size_t recordsOutOfPlace = 0;

    std::vector<std::string> SectionNames() const;
    const CollectedSection *Find(const std::string &name) const;
};

class Collector : public mpphost::DocumentSink {
public:
    // Takes the records of every section but those of the kinds `leftOut`.
    explicit Collector(CollectedDocument &document, std::vector<mpphost::SectionKind> leftOut = {})
        : document_(document), leftOut_(std::move(leftOut)) {}
    void AddProperty(const mpphost::Property &property) override;
    void SetProjectSettings(const mpphost::ProjectSettings &settings) override {
        document_.settings.push_back(settings);
    }
    void AddCalendar(const mpphost::Calendar &calendar) override {
        document_.calendars.push_back(calendar);
    }
    bool TakesRecords(const mpphost::Section &section) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;
    void EndDocument() override { document_.ended = true; }

private:
    CollectedDocument &document_;
    std::vector<mpphost::SectionKind> leftOut_;
};

struct ReadMode {
    int16_t breakAnswer = 0;
    bool restoreSaveBlock = false;
    // Also sees every output call, when set.
    mpphost::OutputListener *observer = nullptr;
    // False reads as a host that does not supply MPP_SO_DESCRIBE_FIELD.
    bool askFieldDescriptions = true;
    // True reads as a host that supplies MPP_SO_SHOWN_FORM (dates with
    // their times, durations in the units the program shows).
    bool askShownForms = false;
    // True reads as a host that supplies MPP_SO_PROJECT_SETTINGS and
    // MPP_SO_CALENDAR.
    bool askProjectSettings = false;
};

// Reads a tree held in memory through the loaded filter.
CollectedDocument ReadTree(mpphost::TreeEntry tree, uint16_t fileType, ReadMode mode = {});
// The same, into a sink that takes no records of the sections of the kinds
// `leftOut`.
CollectedDocument ReadTree(mpphost::TreeEntry tree, uint16_t fileType, ReadMode mode,
                           std::vector<mpphost::SectionKind> leftOut);

}  // namespace mpptest
