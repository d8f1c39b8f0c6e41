// Pulling a whole document out of an opened filter session, section by
// section, as a host does.
#pragma once

#include <functional>
#include <string>

#include "document/record_assembler.h"
#include "loader/filter_session.h"

namespace mpphost {

struct DriveOptions {
    // Take the save block after every read and hand it back before the
    // next one, as a host that keeps the reading position itself does.
    bool restoreSaveBlock = false;
    // A limit on filter calls, so that a filter that stops making progress
    // cannot hold the host forever.
    long maxCalls = 100000000;
    // Alters the kept block before it is handed back, as a host that
    // forges it would.
    std::function<void(SaveBlockBytes &)> alterBlock;
};

// Returns false with `error` set when the filter stopped before the end of
// the document.
bool DriveDocument(FilterSession &session, RecordAssembler &assembler, const DriveOptions &options,
                   std::string &error);

}  // namespace mpphost
