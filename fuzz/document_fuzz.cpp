// Fuzzes a whole document read through the loaded filter. The input's
// first byte picks the version and how the host reads (a record a call,
// keeping the save block, taking no task rows); the rest fills the
// document's streams in turn (document_streams.h).
#include <cstddef>
#include <cstdint>

#include "document_input.h"
#include "fuzz_support.h"

namespace {

// Takes no task rows: the filter passes the tasks over, and the assignments
// have it read them again for the task table.
struct TasksLeftOut : mpphost::DocumentSink {
    bool TakesRecords(const mpphost::Section &section) override {
        return section.kind != mpphost::SectionKind::Tasks;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    const bool is98 = (data[0] & 1) != 0;
    mpphost::ReadOptions options;
    options.breakAnswer = data[0] & 2 ? 1 : 0;
    options.restoreSaveBlock = (data[0] & 4) != 0;
    TasksLeftOut tasksLeftOut;
    if ((data[0] & 8) != 0) options.sink = &tasksLeftOut;
    mppfuzz::ReadChecked(mppfuzz::TreeFile(mppfuzz::DocumentTree(is98, data + 1, size - 1)), options);
    return 0;
}
