// Time to read every record of a generated Project 98 or Project 2000 file
// through the loaded filter into a counting sink, per record, from 2,000 to
// 100,000 tasks (two links each), resources (a name, a calendar, a custom
// text each) or assignments (two per task, over ten resources): the
// handover alone, the document built without showing a cell, and every
// cell shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/record_assembler.h"
#include "document/document_driver.h"
#include "large_assignments.h"
#include "large_project98.h"
#include "large_resources.h"
#include "loader/filter_session.h"
#include "storage/handle_table.h"
#include "storage/memory_node.h"

namespace {

// Counts the records of one section. It reads no cell, or, as a writer
// does, every cell as shown.
struct Counter : mpphost::DocumentSink {
    mpphost::SectionKind counted;
    bool readsCells;
    long records = 0;
    Counter(mpphost::SectionKind kind, bool reads) : counted(kind), readsCells(reads) {}
    void ChooseRead(const mpphost::Section &, std::vector<bool> &read) override {
        if (readsCells) read.assign(read.size(), true);
    }
    void AddRecord(const mpphost::Section &section, const mpphost::Record &) override {
        if (section.kind == counted) ++records;
    }
};

void Read(benchmark::State &state, uint16_t fileType, mpphost::SectionKind section,
          mpphost::TreeEntry (*generate)(uint32_t), bool shown = false) {
    std::string error;
    static auto library =
        mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
    const auto count = static_cast<uint32_t>(state.range(0));
    auto tree = std::make_shared<const mpphost::TreeEntry>(generate(count));
    for (auto _ : state) {
        Counter counter(section, shown);
        mpphost::RecordAssembler assembler(counter, fileType);
        mpphost::OutputTable output;
        assembler.Install(output);
        mpphost::HandleTable handles(mpphost::MemoryRoot(tree));
        mpphost::FilterSession session(*library, output, assembler.UserWord(), 0);
        session.Open(handles.Root(), fileType);
        mpphost::DriveDocument(session, assembler, {}, error);
        session.Close(handles.Root());
        if (counter.records != count) state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Only the handover: the output routines count characters and cells and
// keep nothing, so that this is what the filter alone costs.
struct Handover : mpphost::OutputListener {
    long characters = 0, cells = 0, records = 0;
    bool ended = false, sectionEnded = false;
    void AppendChar(uint16_t) override { ++characters; }
    void EndCell(uint16_t) override { ++cells; }
    int16_t SignalBreak(uint16_t kind, uint16_t) override {
        if (kind == MPP_BREAK_RECORD) ++records;
        if (kind == MPP_BREAK_SECTION) sectionEnded = true;
        if (kind == MPP_BREAK_DOCUMENT) ended = true;
        return 0;
    }
};

// The same counts made by routines set in the output table themselves, as
// a host written for one purpose would set them: the cells and characters
// cost the filter's calls and no dispatch of the host's.
struct DirectHandover final : Handover {
    static DirectHandover &Of(MppUserWord user) {
        return static_cast<DirectHandover &>(*reinterpret_cast<mpphost::OutputListener *>(user));
    }
    static void Char(uint16_t, MppUserWord u, MppUserWord) { ++Of(u).characters; }
    static void Cell(uint16_t, MppUserWord u, MppUserWord) { ++Of(u).cells; }
    static void Open(MppUserWord, MppUserWord) {}
    static void OpenValue(const void *, MppUserWord, MppUserWord) {}
    void Install(mpphost::OutputTable &table) override {
        Handover::Install(table);
        table.Set(MPP_SO_APPEND_CHAR, &Char);
        table.Set(MPP_SO_END_CELL, &Cell);
        table.Set(MPP_SO_BEGIN_TEXT_CELL, &Open);
        table.Set(MPP_SO_BEGIN_VALUE_CELL, &OpenValue);
    }
};

template <class Counting>
void Handed(benchmark::State &state, uint16_t fileType, mpphost::TreeEntry (*generate)(uint32_t)) {
    std::string error;
    static auto library =
        mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
    const auto count = static_cast<uint32_t>(state.range(0));
    auto tree = std::make_shared<const mpphost::TreeEntry>(generate(count));
    long characters = 0;
    for (auto _ : state) {
        Counting handover;
        mpphost::OutputTable output;
        handover.Install(output);
        mpphost::HandleTable handles(mpphost::MemoryRoot(tree));
        mpphost::FilterSession session(*library, output, handover.UserWord(), 0);
        session.Open(handles.Root(), fileType);
        while (!handover.ended) {
            session.Section();
            handover.sectionEnded = false;
            while (!handover.ended && !handover.sectionEnded) session.Read();
        }
        session.Close(handles.Root());
        characters = handover.characters;
    }
    state.counters["chars/record"] = static_cast<double>(characters) / count;
    state.SetItemsProcessed(state.iterations() * count);
}
void HandedTasks98(benchmark::State &s) {
    Handed<Handover>(s, MPP_FILE_TYPE_PROJECT98, &mppfixtures::LargeProject98);
}
void HandedTasks2000(benchmark::State &s) {
    Handed<Handover>(s, MPP_FILE_TYPE_PROJECT2000, &mppfixtures::LargeProject2000);
}
void HandedDirectTasks98(benchmark::State &s) {
    Handed<DirectHandover>(s, MPP_FILE_TYPE_PROJECT98, &mppfixtures::LargeProject98);
}
void HandedDirectTasks2000(benchmark::State &s) {
    Handed<DirectHandover>(s, MPP_FILE_TYPE_PROJECT2000, &mppfixtures::LargeProject2000);
}

using mpphost::SectionKind;
void ReadTasks98(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT98, SectionKind::Tasks, &mppfixtures::LargeProject98);
}
void ReadTasks2000(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT2000, SectionKind::Tasks, &mppfixtures::LargeProject2000);
}
void ReadShownTasks98(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT98, SectionKind::Tasks, &mppfixtures::LargeProject98, true);
}
void ReadShownTasks2000(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT2000, SectionKind::Tasks, &mppfixtures::LargeProject2000, true);
}

void ReadResources98(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT98, SectionKind::Resources, &mppfixtures::LargeResources98);
}
void ReadResources2000(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT2000, SectionKind::Resources, &mppfixtures::LargeResources2000);
}

void ReadAssignments98(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT98, SectionKind::Assignments, &mppfixtures::LargeAssignments98);
}
void ReadAssignments2000(benchmark::State &s) {
    Read(s, MPP_FILE_TYPE_PROJECT2000, SectionKind::Assignments,
         &mppfixtures::LargeAssignments2000);
}

#define SIZES ->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(HandedTasks98) SIZES;
BENCHMARK(HandedTasks2000) SIZES;
BENCHMARK(HandedDirectTasks98) SIZES;
BENCHMARK(HandedDirectTasks2000) SIZES;
BENCHMARK(ReadTasks98) SIZES;
BENCHMARK(ReadTasks2000) SIZES;
BENCHMARK(ReadShownTasks98) SIZES;
BENCHMARK(ReadShownTasks2000) SIZES;
BENCHMARK(ReadResources98) SIZES;
BENCHMARK(ReadResources2000) SIZES;
BENCHMARK(ReadAssignments98) SIZES;
BENCHMARK(ReadAssignments2000) SIZES;

}  // namespace

BENCHMARK_MAIN();
