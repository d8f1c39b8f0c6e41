/*
 * Writes the cells that take more than a plain text or value: a hyperlink in up to three parts, a
 * name looked up by table and row, and durations, delays and variances passed to their formatting
 * routines.
 */
#include "output/cell_writer.h"

#include "data/mpp_init.h"
#include "output/duration_format.h"
#include "output/text_output.h"

namespace mpp {

void CellWriter::Hyperlink(const TextRecord &address, const TextRecord &subAddress) {
    SOBeginTextCell(out_);
    PutOutStringKept(out_, address);
    if (subAddress.count != 0) {
        PutOutText(out_, "#");
        PutOutStringKept(out_, subAddress);
    }
}

void CellWriter::ValueName(int table, uint16_t row) {
    SOBeginTextCell(out_);
    const ValueTable &v = kValueTables[table];
    // Only the row is checked; table must be a valid index. With first 10 and rows 4, row 3 takes
    // entry 13.
    if (row < v.rows) SOPutStringById(out_, MppInit.valueNameIds[v.first + row]);
}

void CellWriter::Duration(uint16_t unit, uint32_t amount, bool estimated) {
    PutOutDuration(out_, unit, amount, estimated);
}

void CellWriter::Delay(uint8_t plain, uint32_t amount, uint16_t unit) {
    PutOutDelay(out_, plain, amount, unit);
}

void CellWriter::Variance(uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2) {
    PutOutVariance(out_, day1, time1, day2, time2);
}

}  // namespace mpp
