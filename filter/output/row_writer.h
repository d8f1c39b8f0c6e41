// Writing one record as a row: a cell per field of the entity's table, each
// ended as the host expects, or empty cells for a blank row; nothing for a
// host that takes no cells.
#pragma once

#include <cstddef>
#include <utility>

#include "output/cell_writer.h"
#include "output/field_declarations.h"

namespace mpp {

namespace row_writer {
// Every cell ends through this one call rather than the host's call made
// in place: in place, loading the routine and the user words took some 30
// bytes at each of a row's 166 to 199 cells, and a task row's code (20 KB)
// then left too little of the instruction cache to the reading and the
// host, so that most of it was fetched again for every row.
[[gnu::noinline]] inline void EndCell(CellWriter &writer) { SOEndCell(writer.Out()); }

// The cells of `Fields` one after another, each writer called directly.
// A loop over the table would call them through one indirect call whose
// target changes with every field, which the processor mispredicts for
// nearly every cell; the table is a constant, so each call is named here.
template <const auto &Fields, class Record, std::size_t... I>
void WriteCells(CellWriter &writer, const Record &record, uint16_t fileType,
                std::index_sequence<I...>) {
    ((writer.kind = DeclaredKind(Fields[I].declaration, fileType),
      Fields[I].write(writer, record, Fields[I].slot), EndCell(writer)),
     ...);
}
}  // namespace row_writer

template <const auto &Fields, class Record>
void WriteRow(HostOutput &out, const Record &record, uint16_t fileType, bool blank) {
    // The cells' writers only call the host: one that takes no cells (a
    // section it does not want) gets none, and they are not made.
    if (!TakesCells(out)) return;
    CellWriter writer(out);
    if (blank) {
        for (std::size_t i = 0; i < Fields.size(); ++i) {
            writer.Empty();
            SOEndCell(out);
        }
        return;
    }
    row_writer::WriteCells<Fields>(writer, record, fileType,
                                   std::make_index_sequence<Fields.size()>());
}

}  // namespace mpp
