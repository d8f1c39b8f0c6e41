// MppProc, the instance record: one open document and the host's output
// routines. Hosts see it only as an opaque pointer.
#pragma once

#include "mppfilter/mppfilter.h"
#include "output/host_output.h"
#include "pump/document_state.h"

struct MppProc {
    mpp::DocumentState doc;
    mpp::HostOutput output;
};
