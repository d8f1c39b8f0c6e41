// Sets a task's name in by its outline level, for a view that shows the
// outline in the names: `indent` spaces a level below the first.
#pragma once

#include <cstddef>
#include <optional>

#include "pipeline/pass_through.h"
#include "pipeline/read_cells.h"

namespace mppdump {

class OutlineIndent : public PassThrough {
public:
    OutlineIndent(mpphost::DocumentSink &next, std::size_t indent) : PassThrough(next), indent_(indent) {}

    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;

private:
    std::size_t indent_;
    // Columns of the Tasks section; none in any other section.
    std::optional<std::size_t> name_, level_;
    ReadCells copied_;       // into shown_
    mpphost::Record shown_;  // kept from one record to the next
};

}  // namespace mppdump
