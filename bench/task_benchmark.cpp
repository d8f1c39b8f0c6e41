// Time to read every task of a generated Project 98 or Project 2000 file
// through the loaded filter, per task, from 2,000 to 20,000 tasks (two
// links each).
#include <benchmark/benchmark.h>

#include <memory>

#include "document/document_builder.h"
#include "document/document_driver.h"
#include "large_project98.h"
#include "loader/filter_session.h"
#include "storage/handle_table.h"
#include "storage/memory_node.h"

namespace {

// Counts records of whatever section they come from, which is why the check after each pass
// expects one more than the number of tasks generated.
struct Counter : mpphost::DocumentSink {
    long records = 0;
    void AddRecord(const mpphost::Section &, const mpphost::Record &) override { ++records; }
};

void ReadTasks(benchmark::State &state, uint16_t fileType) {
    std::string error;
    // Static, so the library is loaded on the first call and then shared by both benchmarks and
    // all sizes; loading stays outside the timed loop.
    static auto library =
        mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
    const auto tasks = static_cast<uint32_t>(state.range(0));
    // Generated once per run, before timing starts; the passes share this constant tree, and each
    // puts a new handle table over it.
    auto tree = std::make_shared<const mpphost::TreeEntry>(
        fileType == MPP_FILE_TYPE_PROJECT98 ? mppfixtures::LargeProject98(tasks)
                                            : mppfixtures::LargeProject2000(tasks));
    for (auto _ : state) {
        Counter counter;
        mpphost::DocumentBuilder builder(counter, fileType);
        mpphost::OutputTable output;
        // The routines go into the table before the session is made from it, and the user word
        // given to the session is the builder's own.
        builder.Install(output);
        mpphost::HandleTable handles(mpphost::MemoryRoot(tree));
        mpphost::FilterSession session(*library, output, builder.UserWord(), 0);
        session.Open(handles.Root(), fileType);
        mpphost::DriveDocument(session, builder, {}, error);
        session.Close(handles.Root());
        if (counter.records != tasks + 1) state.SkipWithError("tasks missing");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

void ReadTasks98(benchmark::State &state) { ReadTasks(state, MPP_FILE_TYPE_PROJECT98); }
void ReadTasks2000(benchmark::State &state) { ReadTasks(state, MPP_FILE_TYPE_PROJECT2000); }

BENCHMARK(ReadTasks98)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTasks2000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
