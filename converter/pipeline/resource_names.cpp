/*
 * Joins two sections of a document by task ID. AssignedResources takes the Assignments records and
 * stores each task's resource names in a ResourceNamesByTask; ResourceNamesColumn then looks each
 * task up there and passes the Tasks section on with one more field. The assignments must have
 * been gathered before the first task record arrives, or its names come out missing.
 */
#include "pipeline/resource_names.h"

#include <algorithm>
#include <cmath>

namespace mppdump {
namespace {

std::optional<int64_t> WholeNumber(const mpphost::Cell &cell) {
    // The bound also keeps the cast defined, as 1e15 lies well inside int64_t. A fraction is cut
    // off: 7.9 gives 7.
    if (!cell.value || !std::isfinite(*cell.value) || std::fabs(*cell.value) > 1e15) return std::nullopt;
    return static_cast<int64_t>(*cell.value);
}

}  // namespace

template <typename Task>
void ResourceNamesByTask::Kept<Task>::Add(Task task, uint32_t name) {
    // Equal tasks keep the order, so 3, 5, 5 stays sorted and a 4 after them clears the flag.
    // After a sort the last entry is again the largest, so comparing with it alone still suffices.
    if (!assigned.empty() && task < assigned.back().task) sorted = false;
    assigned.push_back({task, name});
}

template <typename Task>
void ResourceNamesByTask::Kept<Task>::Join(Task task, const std::deque<std::string> &names,
                                           std::string &joined) const {
    // Sorting waits for the first lookup after an entry came out of order. It must be stable,
    // since a task's names are to stay in the order added.
    if (!sorted) {
        std::stable_sort(assigned.begin(), assigned.end(),
                         [](const Assigned<Task> &a, const Assigned<Task> &b) { return a.task < b.task; });
        sorted = true;
    }
    auto at = std::lower_bound(assigned.begin(), assigned.end(), task,
                               [](const Assigned<Task> &a, Task t) { return a.task < t; });
    for (; at != assigned.end() && at->task == task; ++at) {
        // The separator depends on what `joined` already holds, so the caller clears it first.
        if (!joined.empty()) joined += ", ";
        joined += names[at->name];
    }
}

void ResourceNamesByTask::Add(int64_t task, const std::string &name) {
    auto found = numbers_.find(name);
    if (found == numbers_.end()) {
        names_.push_back(name);  // a deque's elements stay where they are
        // The key is a view of the deque's own string, not of `name`, which may not outlive this
        // call. The number is the name's index in names_: the first distinct name gets 0.
        found = numbers_.emplace(names_.back(), static_cast<uint32_t>(names_.size() - 1)).first;
    }
    // IDs from 0 to 4294967295 go to the 32-bit entries, negative and larger ones to the others.
    // Of must split them in the same way to find them.
    if (task >= 0 && task <= UINT32_MAX) assigned_.Add(static_cast<uint32_t>(task), found->second);
    else outside_.Add(task, found->second);
}

// The result refers to joined_, which the next call overwrites, so a caller that keeps it must
// copy it.
const std::string &ResourceNamesByTask::Of(int64_t task) const {
    joined_.clear();
    // A task's names are all kept in one of the two.
    if (task >= 0 && task <= UINT32_MAX) assigned_.Join(static_cast<uint32_t>(task), names_, joined_);
    else outside_.Join(task, names_, joined_);
    return joined_;
}

void AssignedResources::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    if (section.kind != mpphost::SectionKind::Assignments) return;
    for (const char *name : {"ID", "Resource Name"})
        if (const auto field = FieldNamed(section, name)) read[*field] = true;
}

void AssignedResources::BeginSection(const mpphost::Section &section) {
    // Clearing both for every section makes AddRecord ignore the records of all but Assignments.
    task_ = resource_ = std::nullopt;
    if (section.kind != mpphost::SectionKind::Assignments) return;
    task_ = FieldNamed(section, "ID");  // the assigned task's ID
    resource_ = FieldNamed(section, "Resource Name");
}

void AssignedResources::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    if (!task_ || !resource_ || *task_ >= record.size() || *resource_ >= record.size()) return;
    const std::optional<int64_t> task = WholeNumber(record[*task_]);
    const std::string &name = record[*resource_].text;
    // An empty name would leave a stray separator in the joined text.
    if (!task || name.empty()) return;
    byTask_.Add(*task, name);
}

mpphost::Section ResourceNamesColumn::WithNames(const mpphost::Section &tasks) {
    mpphost::Section with = tasks;
    mpphost::Field names;
    names.name = kResourceNames;
    with.fields.push_back(std::move(names));
    return with;
}

void ResourceNamesColumn::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    if (section.kind != mpphost::SectionKind::Tasks) return next_.ChooseRead(section, read);
    const mpphost::Section with = WithNames(section);
    // One flag more than the section has fields: with three fields, the first three flags are
    // copied back to `read`, and the fourth tells whether the next step wants the names.
    std::vector<bool> readWith(with.fields.size(), false);
    next_.ChooseRead(with, readWith);
    std::copy(readWith.begin(), readWith.begin() + static_cast<std::ptrdiff_t>(read.size()), read.begin());
    // The names are found by the task's ID.
    if (const auto id = FieldNamed(section, "ID"); id && readWith.back()) read[*id] = true;
    copied_.Choose(read);
}

bool ResourceNamesColumn::TakesRecords(const mpphost::Section &section) {
    if (section.kind != mpphost::SectionKind::Tasks) return next_.TakesRecords(section);
    return next_.TakesRecords(WithNames(section));
}

void ResourceNamesColumn::BeginSection(const mpphost::Section &section) {
    id_ = std::nullopt;
    if (section.kind != mpphost::SectionKind::Tasks) return next_.BeginSection(section);
    id_ = FieldNamed(section, "ID");
    // Kept until the section ends, so that the next step gets the same widened section with each
    // record and at the end.
    tasks_ = WithNames(section);
    copied_.Begin(record_);
    next_.BeginSection(tasks_);
}

void ResourceNamesColumn::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    if (section.kind != mpphost::SectionKind::Tasks) return next_.AddRecord(section, record);
    copied_.Copy(record, record_, 1);
    std::string &names = record_.back().text;
    // record_ still holds the previous task's names in this cell, which Copy may leave alone; a
    // task without a usable ID would otherwise show them.
    names.clear();
    if (id_ && *id_ < record.size())
        if (const std::optional<int64_t> id = WholeNumber(record[*id_]))
            names = byTask_.Of(*id);
    next_.AddRecord(tasks_, record_);
}

void ResourceNamesColumn::EndSection(const mpphost::Section &section) {
    copied_.End();
    next_.EndSection(section.kind == mpphost::SectionKind::Tasks ? tasks_ : section);
}

}  // namespace mppdump
