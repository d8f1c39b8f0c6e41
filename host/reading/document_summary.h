// The document-summary properties the filter does not deliver (the
// company and the manager), read by libgsf from the same open compound
// file, so that a document carries every text property a person set in the
// program's Properties dialog.
#pragma once

#include <vector>

#include "document/document.h"
#include "storage/node.h"

namespace mpphost {

// Company, then manager, each only when the file keeps it as text; none
// when the root has no readable document-summary stream.
std::vector<Property> CompanyAndManager(Node &root);

}  // namespace mpphost
