#include "document/document_driver.h"

namespace mpphost {
namespace {

bool DriveSections(FilterSession &session, DocumentBuilder &builder, const DriveOptions &options,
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
    while (!builder.DocumentEnded()) {
        restore();
        session.Section();
        keep();
        if (!builder.Aborts().empty()) break;
        builder.TakeBreaks();
        // A section the sink does not take is read without its cells.
        const bool cellsTaken = builder.SectionTaken();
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
            if (!builder.Aborts().empty()) break;
            if (builder.TakeBreaks() == 0) {
                error = "the filter delivered nothing and did not end the document";
                return false;
            }
            if (builder.DocumentEnded() || builder.SectionEnded()) break;
        }
        if (!cellsTaken) session.TakeCells(true);
        if (!builder.Aborts().empty()) break;
        // The sink has what it wants: the sections after are not read.
        if (builder.SinkDone()) break;
    }
    if (!builder.Aborts().empty()) {
        error = "the filter gave up (code " + std::to_string(builder.Aborts().front()) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool DriveDocument(FilterSession &session, DocumentBuilder &builder, const DriveOptions &options,
                   std::string &error) {
    return DriveSections(session, builder, options, error);
}

}  // namespace mpphost
