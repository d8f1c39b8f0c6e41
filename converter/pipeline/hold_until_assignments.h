// Shows each task with its resource names in one reading of the document.
// The assignments come after the tasks, so from the Tasks section on all
// that the steps after this one are handed is held back (of each record
// only the cells they read) while the assignments' task IDs and resource
// names are gathered as they pass. Release then hands it on, the tasks
// with the "Resource Names" field added. What is held is kept in a Spool:
// in memory for a small document, in a temporary file for a large one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "document/document.h"
#include "pipeline/resource_names.h"
#include "pipeline/spool.h"

namespace mppdump {

class HoldUntilAssignments : public mpphost::DocumentSink {
public:
    explicit HoldUntilAssignments(mpphost::DocumentSink &next, std::size_t memoryLimit = Spool::kMemoryLimit)
        : next_(next), withNames_(next, gathered_.ByTask()), spool_(memoryLimit) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override;
    void AddProperty(const mpphost::Property &property) override;
    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    bool TakesRecords(const mpphost::Section &section) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;
    // Nothing is done with while the tasks wait for their names.
    bool Done() const override { return !holding_ && withNames_.Done(); }
    void NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) override;
    void EndDocument() override;

    // After the reading: hands on all that was held, in the order it came,
    // the tasks with their names when `withNames` and as they came when
    // not (a reading that stopped part way has not seen every
    // assignment). Throws std::runtime_error when the held records cannot
    // be read back.
    void Release(bool withNames);

    // Bytes of the held records in the temporary file.
    uint64_t HeldInFile() const { return spool_.InFile(); }

private:
    struct HeldSection {
        mpphost::Section section;
        std::vector<std::size_t> kept;  // the cells of each record held
        bool takesRecords = false;
    };
    enum Call : uint8_t { kBeginSection = 1, kRecord, kEndSection, kProperty, kDamage, kEndDocument };

    void HoldCall(Call call, std::size_t index);
    void HoldRecord(const mpphost::Record &record);
    void HoldCell(const mpphost::Cell &cell);
    void HoldText(const std::string &text);
    // A number's bytes as they are in memory: they are read back by the
    // same process.
    template <typename Number>
    void HoldValue(Number number) {
        spool_.Write(reinterpret_cast<const char *>(&number), sizeof number);
    }
    template <typename Number>
    Number ReadValue() {
        Number number;
        std::memcpy(&number, ReadBytes(sizeof number), sizeof number);
        return number;
    }
    void ReadText(std::string &text);
    void ReadCell(mpphost::Cell &cell);
    const char *ReadBytes(std::size_t size);

    mpphost::DocumentSink &next_;
    AssignedResources gathered_;
    ResourceNamesColumn withNames_;

    bool tasksSeen_ = false;
    bool holding_ = false;
    // Of the section being read: the cells the steps after read, whether
    // they take its records, and whether its assignments are gathered.
    std::vector<std::size_t> kept_;
    bool takesRecords_ = true;
    bool gathering_ = false;

    Spool spool_;
    std::deque<HeldSection> sections_;
    std::deque<mpphost::Property> properties_;
    std::deque<std::vector<mpphost::StreamDamage>> damage_;
    mpphost::Record record_;  // the record read back
};

}  // namespace mppdump
