/*
 * Drives a document through the filter as a host that takes field descriptions, and gathers
 * fields, descriptions and cell numbers into one reading. DescribingHost sits between the filter
 * session and the assembler: it forwards the calls it overrides through CallTee and keeps counters
 * that tie a description to the field just declared, and a cell to its field by position.
 * ReadDescribed owns the sequence of install, open, drive and close; the tree and file variants
 * only prepare a root node and file type for it.
 */
#include "recording/described_reading.h"

#include <bit>
#include <cstring>

#include "document/record_assembler.h"
#include "document/document_driver.h"
#include "reading/file_type.h"
#include "loader/filter_session.h"
#include "output/call_tee.h"
#include "storage/compound_file.h"
#include "storage/handle_table.h"
#include "storage/memory_node.h"
#include "test_support.h"

namespace mpptest {
namespace {

// Passes every call to the assembler and the observer, and keeps the fields
// and their descriptions; installs the describing routine beside the rest.
class DescribingHost : public mpphost::CallTee {
public:
    DescribingHost(mpphost::OutputListener &assembler, mpphost::OutputListener &observer,
                   DescribedReading &reading, CallTrace *trace)
        : CallTee(assembler, observer), reading_(reading), trace_(trace) {}

    void Install(mpphost::OutputTable &table) override {
        CallTee::Install(table);
        table.Set(MPP_SO_DESCRIBE_FIELD, &DescribingHost::Describe);
        table.Set(MPP_SO_SHOWN_FORM, &DescribingHost::Shown);
    }
    void SetSectionName(const char *name) override {
        CallTee::SetSectionName(name);
        section_ = name != nullptr ? name : "";
        index_ = 0;
        afterField_ = false;
    }
    void DefineField(const void *record) override {
        CallTee::DefineField(record);
        const auto *field = static_cast<const MppFieldRecord *>(record);
        // After the increment, index_ is both the next field's place and the number of fields the
        // section has declared so far; EndFieldList relies on the second meaning.
        reading_.fields.push_back({section_, index_++, field->name, 0, {}});
        afterField_ = true;
    }
    void EndFieldList() override {
        CallTee::EndFieldList();
        afterField_ = false;
        // The section's fields are the last index_ entries of the list. With 12 fields kept in all
        // and 5 declared by this section, sectionFields_ is 7, so cell 0 belongs to fields[7].
        sectionFields_ = reading_.fields.size() - index_;
        record_ = cell_ = 0;
    }
    void BeginValueCell(const void *value) override {
        CallTee::BeginValueCell(value);
        afterField_ = false;
        // A null value adds no entry, but EndCell still advances cell_, so later cells keep their
        // right field. Cells beyond the last declared field are passed over too.
        if (value == nullptr || sectionFields_ + cell_ >= reading_.fields.size()) return;
        const DescribedField &field = reading_.fields[sectionFields_ + cell_];
        // Until EndFieldList runs for a new section, sectionFields_ still points at the earlier
        // one; comparing name and place keeps a cell from being read in another section's form.
        if (field.section != section_ || field.index != cell_) return;
        reading_.values.push_back(
            {section_, record_, cell_, NumberInForm(value, field.description.valueForm)});
    }
    void EndCell(uint16_t code) override {
        CallTee::EndCell(code);
        ++cell_;
    }
    int16_t SignalBreak(uint16_t kind, uint16_t zero) override {
        // Only a record break moves to the next record and restarts the cells at 0; other kinds
        // leave both counters alone. The answer given to the filter is still the one CallTee
        // returns.
        if (kind == MPP_BREAK_RECORD) ++record_, cell_ = 0;
        return CallTee::SignalBreak(kind, zero);
    }

private:
    static void Describe(const MppFieldDescription *description, MppUserWord user, MppUserWord) {
        // The user word is first read back as an OutputListener pointer and only then cast down,
        // so that static_cast can adjust the address if the base does not lie at the start of the
        // object.
        auto *self = static_cast<DescribingHost *>(reinterpret_cast<mpphost::OutputListener *>(user));
        if (self->trace_ != nullptr) self->trace_->DescribeField(description);
        // The trace has already seen the description, so those out of place are traced as well as
        // counted. afterField_ stays set afterwards: a second description for the same field
        // raises its count and replaces the first.
        if (!self->afterField_ || self->reading_.fields.empty()) {
            ++self->reading_.descriptionsOutOfPlace;
            return;
        }
        DescribedField &field = self->reading_.fields.back();
        ++field.descriptions;
        field.description = *description;
    }

    static void Shown(const MppShownForm *form, MppUserWord user, MppUserWord) {
        auto *self = static_cast<DescribingHost *>(reinterpret_cast<mpphost::OutputListener *>(user));
        if (self->trace_ != nullptr) self->trace_->ShownForm(form);
    }

    DescribedReading &reading_;
    CallTrace *trace_;
    std::string section_;
    std::size_t index_ = 0;
    bool afterField_ = false;
    std::size_t sectionFields_ = 0;  // where the section's fields begin
    std::size_t record_ = 0, cell_ = 0;
};

// Copies the bytes instead of dereferencing a cast pointer, so the address need not be aligned for
// T.
template <class T>
T Load(const void *address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

}  // namespace

double NumberInForm(const void *address, uint16_t valueForm) {
    switch (valueForm) {
        case MPP_VALUE_U32:
        case MPP_VALUE_DAY: return Load<uint32_t>(address);
        case MPP_VALUE_S32: return Load<int32_t>(address);
        // A double holds whole numbers exactly only up to 2^53; larger magnitudes may be rounded
        // here.
        case MPP_VALUE_S64: return static_cast<double>(Load<int64_t>(address));
        case MPP_VALUE_LE_DOUBLE: {
            const auto *bytes = static_cast<const uint8_t *>(address);
            uint64_t bits = 0;
            // Starts from the last byte, which ends up on top, so the result does not depend on
            // the machine's byte order. Bytes 00 00 00 00 00 00 F0 3F become 0x3FF0000000000000,
            // which is 1.0.
            for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
            return std::bit_cast<double>(bits);
        }
        case MPP_VALUE_DOUBLE: return Load<double>(address);
        case MPP_VALUE_FLOAT: return Load<float>(address);
        default: return 0;
    }
}

// The pointer leads into `values`, so it holds only while the reading lives and that vector is
// unchanged. A null cell has no entry and gives null.
const double *DescribedReading::Number(const std::string &section, std::size_t record,
                                       std::size_t field) const {
    for (const DescribedValue &value : values)
        if (value.section == section && value.record == record && value.field == field)
            return &value.number;
    return nullptr;
}

const DescribedField *DescribedReading::Field(const std::string &section,
                                              const std::string &name) const {
    for (const DescribedField &field : fields)
        if (field.section == section && field.name == name) return &field;
    return nullptr;
}

DescribedReading ReadDescribed(std::unique_ptr<mpphost::Node> root, uint16_t fileType,
                               DescribedMode mode) {
    DescribedReading reading;
    // The collector fills reading.document in place, so the reading is declared before it and
    // outlives it.
    Collector collector(reading.document);
    mpphost::RecordAssembler assembler(collector, fileType);
    assembler.breakAnswer = mode.breakAnswer;
    mpphost::OutputListener noObserver;
    mpphost::OutputListener &observer = mode.trace != nullptr ? *mode.trace : noObserver;
    // The trace goes in twice: as the observer for the calls CallTee passes on, and as a pointer
    // for descriptions and shown forms, which the host hands over itself.
    DescribingHost host(assembler, observer, reading, mode.trace);
    mpphost::OutputTable output;
    host.Install(output);
    mpphost::HandleTable handles(std::move(root));
    {
        mpphost::FilterSession session(Filter(), output, host.UserWord(), 0);
        const int32_t opened = session.Open(handles.Root(), fileType);
        if (opened != MPP_OK) {
            reading.document.error = "open gave " + std::to_string(opened);
        } else {
            mpphost::DriveOptions options;
            options.restoreSaveBlock = mode.restoreSaveBlock;
            // The document is ended only after a complete drive; otherwise it stays without its
            // end.
            if (mpphost::DriveDocument(session, assembler, options, reading.document.error))
                collector.EndDocument();
        }
        session.Close(handles.Root());
    }
    // Taken once the session is closed and destroyed, so problems noted during closing are
    // included.
    reading.document.problems = assembler.Problems();
    return reading;
}

DescribedReading ReadTreeDescribed(mpphost::TreeEntry tree, uint16_t fileType, DescribedMode mode) {
    return ReadDescribed(
        mpphost::MemoryRoot(std::make_shared<const mpphost::TreeEntry>(std::move(tree))), fileType,
        mode);
}

DescribedReading ReadFileDescribed(const std::string &path, DescribedMode mode) {
    mpphost::CompoundFile file = mpphost::OpenCompoundFile(path);
    if (!file.root) {
        DescribedReading failed;
        failed.document.error = "not a compound file: " + file.message;
        return failed;
    }
    // The type must be decided before the next statement moves the root out of `file`.
    const uint16_t fileType = mpphost::DecideFileType(*file.root).fileType;
    return ReadDescribed(std::move(file.root), fileType, mode);
}

}  // namespace mpptest
