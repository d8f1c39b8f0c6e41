// A host for the small targets that keeps nothing of the document: it
// drives the loaded filter through a whole document as DriveDocument does,
// answering breaks and nothing else, so that a run costs what the filter
// does with the bytes and little more. The same checks as ReadChecked stop
// the run: a document that does not end, an abort, handles left open or
// closed twice.
#pragma once

#include <cstdint>
#include <memory>

#include "fuzz_support.h"
#include "loader/filter_session.h"
#include "output/output_listener.h"
#include "storage/handle_table.h"

namespace mppfuzz {

class DiscardingHost final : public mpphost::OutputListener {
public:
    explicit DiscardingHost(int16_t breakAnswer) : breakAnswer_(breakAnswer) {}

    int16_t SignalBreak(uint16_t kind, uint16_t /*zero*/) override {
        ++breaks;
        if (kind == MPP_BREAK_RECORD) ++records;
        if (kind == MPP_BREAK_SECTION) sectionEnded = true;
        if (kind == MPP_BREAK_DOCUMENT) documentEnded = true;
        return kind == MPP_BREAK_RECORD ? breakAnswer_ : 0;
    }
    void StartSection(uint16_t /*kind*/, uint16_t /*a*/, uint32_t /*b*/) override {
        sectionEnded = false;
    }
    // The filter gives up only when an allocation fails, which the inputs'
    // sizes never make happen.
    void Abort(uint16_t /*code*/) override { __builtin_trap(); }

    int breaks = 0;
    unsigned records = 0;
    bool sectionEnded = false;
    bool documentEnded = false;

private:
    int16_t breakAnswer_;
};

// Reads the document below `root` (a tree the caller keeps alive) as
// `fileType` through the loaded filter into a DiscardingHost; returns the
// number of records delivered (none when the filter refused the file).
inline unsigned ReadDiscarding(std::unique_ptr<mpphost::Node> root, uint16_t fileType,
                           int16_t breakAnswer, bool restoreSaveBlock) {
    static const mpphost::OutputTable output = [] {
        mpphost::OutputTable table;
        DiscardingHost prototype(0);
        prototype.Install(table);
        return table;
    }();
    DiscardingHost host(breakAnswer);
    mpphost::HandleTable handles(std::move(root));
    {
        mpphost::FilterSession session(Filter(), output, host.UserWord(), 0);
        if (!session.Allocated()) __builtin_trap();
        mpphost::SaveBlockBytes block{};
        bool haveBlock = false;
        auto restore = [&] {
            if (restoreSaveBlock && haveBlock) session.SetData(block);
        };
        auto keep = [&] {
            if (!restoreSaveBlock) return;
            block = session.GetData();
            haveBlock = true;
        };
        if (session.Open(handles.Root(), fileType) == MPP_OK) {
            long calls = 0;
            while (!host.documentEnded) {
                restore();
                session.Section();
                keep();
                host.breaks = 0;
                // Every read ends at a record, a section or the document.
                do {
                    if (++calls > kMaxCalls) __builtin_trap();
                    restore();
                    session.Read();
                    keep();
                    if (host.breaks == 0) __builtin_trap();
                    host.breaks = 0;
                } while (!host.documentEnded && !host.sectionEnded);
            }
        }
        session.Close(handles.Root());
    }
    if (handles.LiveHandles() != 0 || handles.BadCloses() != 0) __builtin_trap();
    return host.records;
}

}  // namespace mppfuzz
