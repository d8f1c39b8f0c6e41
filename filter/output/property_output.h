// Writing what the property sets gave: the document properties, and the
// project section's field list and record.
#pragma once

#include "format/property_sets.h"
#include "output/host_output.h"

namespace mpp {

// The properties in the order the sets hold them; where a code page is
// given, the document's character set.
void WriteDocumentProperties(HostOutput &out, const DocumentProperties &properties);

// The project section: its fields named by the heading texts, its record
// of the document-part texts. The first two are the project's Start and
// Finish: inside them a host that supplied MPP_SO_SHOWN_FORM is told the
// times of day `startTime` and `finishTime` (tenths of a minute after
// midnight, or a word no day has for none).
void DeclareProjectFields(HostOutput &out, const ProjectValue (&values)[kProjectValueCount]);
void WriteProjectRecord(HostOutput &out, const ProjectValue (&values)[kProjectValueCount],
                        uint16_t startTime, uint16_t finishTime);

}  // namespace mpp
