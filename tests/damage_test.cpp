// Damaged files: every one ends within a bounded number of reads, and
// whatever could not be read is named, never lost in silence.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "damaged_files.h"
#include "inspect.h"
#include "loader/filter_library.h"
#include "storage/compound_file.h"

namespace {

using mppfixtures::Expected;
using mppfixtures::Version;

// Counts the records of each section.
struct RecordCounts : mpphost::DocumentSink {
    std::map<std::string, std::size_t> records;
    bool ended = false;
    void BeginSection(const mpphost::Section &section) override { records[section.name]; }
    void AddRecord(const mpphost::Section &section, const mpphost::Record &) override {
        ++records[section.name];
    }
    void EndDocument() override { ended = true; }
};

struct Read {
    mpphost::Inspection result;
    RecordCounts counts;
};

Read ReadBytes(const std::vector<uint8_t> &bytes, const mpphost::HandleFaults &faults = {},
               bool forge = false, unsigned seed = 0) {
    Read read;
    mpphost::ReadOptions options;
    options.filterLibrary = mpphost::FilterLibrary::DefaultPath();
    options.sink = &read.counts;
    options.faults = faults;
    std::mt19937 random(seed);
    if (forge) {
        options.restoreSaveBlock = true;
        options.breakAnswer = 1;
        options.alterBlock = [&](mpphost::SaveBlockBytes &block) {
            block[random() % block.size()] = static_cast<uint8_t>(random());
        };
    }
    read.result = mpphost::ReadCompound(mpphost::OpenCompoundBytes(bytes), "damaged.mpp", options);
    return read;
}

[[maybe_unused]] bool Names(const mpphost::Inspection &result, const std::string &stream) {
    for (const auto &d : result.damaged)
        if (d.path == stream) return true;
    return false;
}

std::string Outcome(const Read &read) {
    using mpphost::InspectOutcome;
    switch (read.result.outcome) {
        case InspectOutcome::Ok: return read.result.damaged.empty() ? "read" : "read, damaged";
        case InspectOutcome::Unreadable: return "unreadable";
        case InspectOutcome::NotCompound: return "not compound";
        case InspectOutcome::DamagedCompound: return "damaged compound";
        case InspectOutcome::NotProject: return "not a project";
        case InspectOutcome::LaterVersion: return "later version";
        case InspectOutcome::Protected: return "protected";
        case InspectOutcome::FilterFailure: return "filter failure";
    }
    return "?";
}

TEST(BadInputs, Explore) {
    std::map<std::string, std::map<std::string, int>> table;
    for (const mppfixtures::BadInput &input : mppfixtures::BadInputs(120)) {
        Read read = ReadBytes(input.bytes, {}, input.forgeSaveBlock, 1);
        std::string o = Outcome(read);
        table[input.kind + " / " + (input.version == Version::Project98 ? "98" : "2000")][o]++;
        std::cout << input.kind << " | " << input.name << " | " << o << " | reads " << read.result.readCalls << " | tasks " << read.counts.records["Tasks"] << " res " << read.counts.records["Resources"] << " asg " << read.counts.records["Assignments"];
        for (auto &d : read.result.damaged) std::cout << " [" << d.path << " " << d.readTo << "/" << d.size << (d.unopenable ? " unopenable" : "") << "]";
        std::cout << " " << read.result.message << "\n";
    }
    for (auto &[k, m] : table) {
        std::cout << k << ":";
        for (auto &[o, n] : m) std::cout << " " << o << "=" << n;
        std::cout << "\n";
    }
}

}  // namespace
