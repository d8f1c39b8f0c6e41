// The names of the resources assigned to each task, as the scheduling
// program's task entry table shows them ("Wade, Ann"). Assignments come
// after the tasks in a document, so the tasks wait for them
// (HoldUntilAssignments).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pipeline/pass_through.h"
#include "pipeline/read_cells.h"

namespace mppdump {

inline constexpr const char *kResourceNames = "Resource Names";

// Each task's resource names: for each assignment a task ID and the
// number of a distinct name (8 bytes, in blocks that are never copied to
// grow; a task ID past 32 bits, which no schedule has but a damaged file
// may, takes 16 bytes apart), sorted by task when first asked, and the
// names once each, so that a file of many assignments to few resources
// keeps little while its tasks wait for them.
class ResourceNamesByTask {
public:
    void Add(int64_t task, const std::string &name);
    // The names added for `task`, in the order added and ", " between
    // them; empty when there are none.
    const std::string &Of(int64_t task) const;

private:
    template <typename Task>
    struct Assigned {
        Task task;
        uint32_t name;
    };
    template <typename Task>
    struct Kept {
        mutable std::deque<Assigned<Task>> assigned;
        mutable bool sorted = true;  // by task, each task's in the order added
        void Add(Task task, uint32_t name);
        // Appends the names of `task` to `joined`.
        void Join(Task task, const std::deque<std::string> &names, std::string &joined) const;
    };
    Kept<uint32_t> assigned_;
    Kept<int64_t> outside_;  // the task IDs that are not 32-bit
    std::deque<std::string> names_;
    std::unordered_map<std::string_view, uint32_t> numbers_;  // of names_
    mutable std::string joined_;
};

// Gathers, from the Assignments section, each task ID's resource names.
class AssignedResources : public mpphost::DocumentSink {
public:
    const ResourceNamesByTask &ByTask() const { return byTask_; }
    // The assignments' task IDs and resource names.
    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;

    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;

private:
    std::optional<std::size_t> task_, resource_;
    ResourceNamesByTask byTask_;
};

// Adds the "Resource Names" field to the Tasks section.
class ResourceNamesColumn : public PassThrough {
public:
    ResourceNamesColumn(mpphost::DocumentSink &next, const ResourceNamesByTask &byTask)
        : PassThrough(next), byTask_(byTask) {}

    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    bool TakesRecords(const mpphost::Section &section) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;

private:
    // The tasks' fields and the names' column after them.
    static mpphost::Section WithNames(const mpphost::Section &tasks);

    const ResourceNamesByTask &byTask_;
    std::optional<std::size_t> id_;
    mpphost::Section tasks_;
    ReadCells copied_;  // of the tasks, into record_ with the names after them
    mpphost::Record record_;
};

}  // namespace mppdump
