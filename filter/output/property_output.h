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
// of the document-part texts.
void DeclareProjectFields(HostOutput &out, const ProjectValue (&values)[kProjectValueCount]);
void WriteProjectRecord(HostOutput &out, const ProjectValue (&values)[kProjectValueCount]);

}  // namespace mpp
