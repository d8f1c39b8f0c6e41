// The length of a character stream's host stream, keeping its position.
#pragma once

#include "input/char_stream.h"

namespace mpp {

// 0 when the host cannot tell.
uint32_t StreamLength(CharStream &stream);

}  // namespace mpp
