#include "document/document_driver.h"

namespace mpphost {
namespace {

bool DriveSections(FilterSession &session, RecordAssembler &assembler, const DriveOptions &options,
                   std::string &error) {
    long calls = 0;
    SaveBlockBytes block{};
    bool haveBlock = false;
    // A host that keeps the reading position itself takes the block after
    // every call and hands it back before the next one.
    auto restore = [&] {
        if (!options.restoreSaveBlock || !haveBlock) return;
        if (options.alterBlock) options.alterBlock(block);
        session.SetData(block);
    };
    auto keep = [&] {
        if (!options.restoreSaveBlock) return;
        block = session.GetData();
        haveBlock = true;
    };
    while (!assembler.DocumentEnded()) {
        restore();
        session.Section();
        keep();
        if (!assembler.Aborts().empty()) break;
        assembler.TakeBreaks();
        // A section the sink does not take is read without its cells.
        const bool cellsTaken = assembler.SectionTaken();
        if (!cellsTaken) session.TakeCells(false);
        // Each read ends at a record, a section or the document; one that
        // delivers nothing at all would never end.
        for (;;) {
            if (++calls > options.maxCalls) {
                error = "the filter kept reading past " + std::to_string(options.maxCalls) +
                        " calls";
                return false;
            }
            restore();
            session.Read();
            keep();
            if (!assembler.Aborts().empty()) break;
            if (assembler.TakeBreaks() == 0) {
                error = "the filter delivered nothing and did not end the document";
                return false;
            }
            if (assembler.DocumentEnded() || assembler.SectionEnded()) break;
        }
        if (!cellsTaken) session.TakeCells(true);
        if (!assembler.Aborts().empty()) break;
        // The sink has what it wants: the sections after are not read.
        if (assembler.SinkDone()) break;
    }
    if (!assembler.Aborts().empty()) {
        error = "the filter gave up (code " + std::to_string(assembler.Aborts().front()) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool DriveDocument(FilterSession &session, RecordAssembler &assembler, const DriveOptions &options,
                   std::string &error) {
    return DriveSections(session, assembler, options, error);
}

}  // namespace mpphost
