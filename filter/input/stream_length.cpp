/*
 * Finds the length by seeking to the end, then returns to the saved position even if that failed.
 */
#include "input/stream_length.h"

namespace mpp {

uint32_t StreamLength(CharStream &stream) {
    const uint32_t saved = VwCharTell(stream);
    uint32_t length = 0;
    if (VwCharSeek(stream, 0, MPP_SEEK_END) == 0) length = VwCharTell(stream);
    VwCharSeek(stream, saved, MPP_SEEK_SET);
    return length;
}

}  // namespace mpp
