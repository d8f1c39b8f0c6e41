// Writing one record as a row: a cell per field of the entity's table, each
// ended as the host expects, or empty cells for a blank row.
#pragma once

#include <span>

#include "output/cell_writer.h"
#include "output/field_declarations.h"

namespace mpp {

template <class Field, class Record>
void WriteRow(HostOutput &out, std::span<const Field> fields, const Record &record,
              uint16_t fileType, bool blank) {
    CellWriter writer(out);
    for (const Field &field : fields) {
        if (blank) {
            writer.Empty();
        } else {
            writer.kind = DeclaredKind(field.declaration, fileType);
            field.write(writer, record, field.slot);
        }
        SOEndCell(out);
    }
}

}  // namespace mpp
