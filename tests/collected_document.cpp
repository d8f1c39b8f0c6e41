/*
 * Reads a storage tree held in memory through the loaded filter and gathers what comes out into
 * one CollectedDocument. ReadTree wires the path: the filter session calls the routines of the
 * output table, these lead to the record assembler, and the assembler feeds the Collector, which
 * writes into the document by reference. A tee can be put before the assembler so that an observer
 * or a trace file sees the same calls.
 */
#include "collected_document.h"

#include <algorithm>

#include "document/record_assembler.h"
#include "document/document_driver.h"
#include "loader/filter_session.h"
#include "output/call_tee.h"
#include "call_trace.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

namespace mpptest {
namespace {

// The file is declared before the trace because the trace is built with its address, and members
// are destroyed in reverse, so the trace goes while the file still exists.
struct TracedCalls {
    std::ofstream file;
    CallTrace trace;

    TracedCalls(const std::string &path, uint16_t fileType) : file(path), trace(fileType, &file) {}

    // Gives null when the variable is unset or empty. The counter lasts as long as the process, so
    // the second document read by test Suite.Reads goes to "Suite.Reads.2.calls".
    static std::unique_ptr<TracedCalls> FromEnvironment(uint16_t fileType) {
        const char *directory = std::getenv("MPP_TRACE_DIR");
        if (directory == nullptr || *directory == '\0') return nullptr;
        static std::map<std::string, int> documentsOfTest;
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info != nullptr
                               ? std::string(info->test_suite_name()) + "." + info->name()
                               : "outside-tests";
        // Parameterised tests have slashes in their names, which the path would take for folders:
        // "All/Suite.Reads/0" becomes "All_Suite.Reads_0".
        for (char &c : test)
            if (c == '/') c = '_';
        const int n = ++documentsOfTest[test];
        return std::make_unique<TracedCalls>(
            std::string(directory) + "/" + test + "." + std::to_string(n) + ".calls", fileType);
    }
};

}  // namespace

std::vector<std::string> CollectedDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const auto &s : sections) names.push_back(s.section.name);
    return names;
}

// The pointer leads into the sections vector, so it holds only while the document lives and gains
// no section. Of sections with the same name, the first is given.
const CollectedSection *CollectedDocument::Find(const std::string &name) const {
    for (const auto &s : sections)
        if (s.section.name == name) return &s;
    return nullptr;
}

void Collector::AddProperty(const mpphost::Property &property) {
    document_.properties.push_back(property);
}

bool Collector::TakesRecords(const mpphost::Section &section) {
    return std::find(leftOut_.begin(), leftOut_.end(), section.kind) == leftOut_.end();
}

void Collector::BeginSection(const mpphost::Section &section) {
    document_.sections.push_back({section, {}, false});
}

// Only the section begun last can take records, and only until it ends. With Tasks begun and then
// Resources, a further Tasks record is counted as out of place, not stored.
void Collector::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    if (document_.sections.empty() || document_.sections.back().ended ||
        document_.sections.back().section.name != section.name) {
        ++document_.recordsOutOfPlace;
        return;
    }
    document_.sections.back().records.push_back(record);
}

void Collector::EndSection(const mpphost::Section &) {
    if (!document_.sections.empty()) document_.sections.back().ended = true;
}

CollectedDocument ReadTree(mpphost::TreeEntry tree, uint16_t fileType, ReadMode mode) {
    return ReadTree(std::move(tree), fileType, mode, {});
}

CollectedDocument ReadTree(mpphost::TreeEntry tree, uint16_t fileType, ReadMode mode,
                           std::vector<mpphost::SectionKind> leftOut) {
    CollectedDocument document;
    Collector collector(document, std::move(leftOut));
    mpphost::RecordAssembler assembler(collector, fileType);
    assembler.breakAnswer = mode.breakAnswer;
    assembler.askShownForms = mode.askShownForms;
    assembler.askProjectSettings = mode.askProjectSettings;
    mpphost::OutputTable output;
    // With MPP_TRACE_DIR set, every document a test reads leaves its output
    // calls there, one file per document, for comparing two builds.
    std::unique_ptr<TracedCalls> traced;
    if (mode.observer == nullptr) traced = TracedCalls::FromEnvironment(fileType);
    mpphost::OutputListener *observer = traced ? &traced->trace : mode.observer;
    std::optional<mpphost::CallTee> tee;
    if (observer != nullptr) tee.emplace(assembler, *observer);
    mpphost::OutputListener &listener = tee ? static_cast<mpphost::OutputListener &>(*tee) : assembler;
    listener.Install(output);
    // This must follow Install, which fills the table; a null routine set earlier could be
    // overwritten.
    if (!mode.askFieldDescriptions) output.Set(MPP_SO_DESCRIBE_FIELD, MppOutputRoutine{nullptr});
    if (!mode.askShownForms) output.Set(MPP_SO_SHOWN_FORM, MppOutputRoutine{nullptr});
    auto handles = Handles(std::move(tree));
    {
        mpphost::FilterSession session(Filter(), output, listener.UserWord(), 0);
        const int32_t opened = session.Open(handles->Root(), fileType);
        if (opened != MPP_OK) {
            document.error = "open gave " + std::to_string(opened);
        } else {
            mpphost::DriveOptions options;
            options.restoreSaveBlock = mode.restoreSaveBlock;
            options.maxCalls = 100000;
            // The document is marked as ended only when the drive succeeds, so a failed open or
            // drive leaves that flag false.
            if (mpphost::DriveDocument(session, assembler, options, document.error))
                collector.EndDocument();
        }
        session.Close(handles->Root());
    }
    // This assignment replaces the list, so the handle problem has to be appended after it, once
    // the session has closed and its scope has ended.
    document.problems = assembler.Problems();
    if (handles->LiveHandles() != 0 || handles->BadCloses() != 0)
        document.problems.push_back("handles left open or closed twice");
    return document;
}

}  // namespace mpptest
