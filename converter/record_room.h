// Room to write one record in before it joins a writer's buffer: kept from
// record to record and never cleared, so that reserving it costs nothing
// once it is large enough.
#pragma once

#include <cstddef>
#include <memory>

namespace mppdump {

class RecordRoom {
public:
    // At least `size` bytes, whose contents are undefined.
    char *Reserve(std::size_t size) {
        if (size > size_) {
            size_ = size > 2 * size_ ? size : 2 * size_;
            bytes_ = std::make_unique_for_overwrite<char[]>(size_);
        }
        return bytes_.get();
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace mppdump
