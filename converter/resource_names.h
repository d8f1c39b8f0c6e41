// The names of the resources assigned to each task, as the scheduling
// program's task entry table shows them ("Wade, Ann"). Assignments come
// after the tasks in a document, so they are gathered by a reading of their
// own before the tasks are shown.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "pass_through.h"
#include "read_cells.h"

namespace mppdump {

inline constexpr const char *kResourceNames = "Resource Names";

// Gathers, from the Assignments section, each task ID's resource names.
class AssignedResources : public mpphost::DocumentSink {
public:
    const std::map<int64_t, std::string> &ByTask() const { return byTask_; }
    // Only the assignments' task IDs and resource names.
    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    // The assignments alone.
    bool TakesRecords(const mpphost::Section &section) override {
        return section.kind == mpphost::SectionKind::Assignments;
    }

    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;

private:
    std::optional<std::size_t> task_, resource_;
    std::map<int64_t, std::string> byTask_;
};

// Adds the "Resource Names" field to the Tasks section.
class ResourceNamesColumn : public PassThrough {
public:
    ResourceNamesColumn(mpphost::DocumentSink &next, const std::map<int64_t, std::string> &byTask)
        : PassThrough(next), byTask_(byTask) {}

    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    bool TakesRecords(const mpphost::Section &section) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;

private:
    // The tasks' fields and the names' column after them.
    static mpphost::Section WithNames(const mpphost::Section &tasks);

    const std::map<int64_t, std::string> &byTask_;
    std::optional<std::size_t> id_;
    mpphost::Section tasks_;
    ReadCells copied_;  // of the tasks, into record_ with the names after them
    mpphost::Record record_;
};

}  // namespace mppdump
