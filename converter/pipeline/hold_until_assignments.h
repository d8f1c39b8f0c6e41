// Shows each task with its resource names in one reading of the document.
// The assignments come after the tasks, so from the Tasks section on all
// that the steps after this one are handed is held back in memory (of each
// record only the cells they read) while the assignments' task IDs and
// resource names are gathered as they pass. Release then hands it on, the
// tasks with the "Resource Names" field added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "pipeline/resource_names.h"

namespace mppdump {

class HoldUntilAssignments : public mpphost::DocumentSink {
public:
    explicit HoldUntilAssignments(mpphost::DocumentSink &next)
        : next_(next), withNames_(next, gathered_.ByTask()) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override;
    void AddProperty(const mpphost::Property &property) override;
    void SetProjectSettings(const mpphost::ProjectSettings &settings) override;
    void AddCalendar(const mpphost::Calendar &calendar) override;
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
    // assignment). Of each held cell its value, date and text are handed
    // on (what the steps and writers after this one read); its handed
    // part comes empty.
    void Release(bool withNames);

    // The calls held and not yet released.
    std::size_t Held() const { return calls_.size(); }

private:
    // A call held, in the order the calls came: what it was and which
    // section, property or damage it hands on, or of a record its count of
    // cells.
    enum class Call : uint8_t {
        BeginSection, Record, EndSection, Property, Settings, Calendar, Damage, EndDocument
    };
    struct HeldCall {
        Call call;
        uint32_t index = 0;
    };
    struct HeldSection {
        mpphost::Section section;
        std::vector<std::size_t> kept;  // the cells of each record held
        bool takesRecords = false;
    };
    // A cell read after this step: as the same cell of the record before
    // (its value, date and text), or its value in values_ when it has one
    // and its date and text in texts_, the text once where it is the date.
    enum HeldText : uint32_t { kOwnText, kTextIsDate, kAsAbove };
    struct HeldCell {
        uint32_t textSize;
        uint32_t dateSize : 29;
        uint32_t hasValue : 1;
        uint32_t text : 2;  // a HeldText
        uint16_t shownIn;   // the cell's shownIn
    };
    // Texts held one after the other and given back in the same order, in
    // blocks that are never copied to grow.
    class Texts {
    public:
        void Append(const std::string &text);
        std::string_view Take(std::size_t size);

    private:
        static constexpr std::size_t kBlock = std::size_t{1} << 20;
        std::deque<std::string> blocks_;
        std::size_t reading_ = 0, at_ = 0;  // the block being given back, and where in it
    };

    void Hold(Call call, std::size_t index = 0) { calls_.push_back({call, static_cast<uint32_t>(index)}); }
    void HoldRecord(const mpphost::Record &record);
    void GiveBack(mpphost::Cell &cell);
    void Replay(const HeldCall &held, mpphost::DocumentSink &to);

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
    mpphost::Record above_;  // the kept cells of the record held before

    std::deque<HeldCall> calls_;
    std::deque<HeldSection> sections_;
    std::deque<mpphost::Property> properties_;
    std::deque<mpphost::ProjectSettings> settings_;
    std::deque<mpphost::Calendar> calendars_;
    std::deque<std::vector<mpphost::StreamDamage>> damage_;
    std::deque<HeldCell> cells_;  // of every held record, one after the other
    std::deque<double> values_;   // of the held cells that have one
    Texts texts_;

    // While the held calls are released: the section they are in, whether
    // the steps after take its records, and the record given back.
    const HeldSection *section_ = nullptr;
    bool takes_ = false;
    mpphost::Record record_;
};

}  // namespace mppdump
