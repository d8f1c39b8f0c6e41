// Sets a task's name in by its outline level, for a view that shows the
// outline in the names: `indent` spaces a level below the first.
#pragma once

#include <cstddef>
#include <optional>

#include "document/document.h"

namespace mppdump {

class OutlineIndent : public mpphost::DocumentSink {
public:
    OutlineIndent(mpphost::DocumentSink &next, std::size_t indent) : next_(next), indent_(indent) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override { next_.BeginDocument(info); }
    void AddProperty(const mpphost::Property &property) override { next_.AddProperty(property); }
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override { next_.EndSection(section); }
    void EndDocument() override { next_.EndDocument(); }

private:
    mpphost::DocumentSink &next_;
    std::size_t indent_;
    // Columns of the Tasks section; none in any other section.
    std::optional<std::size_t> name_, level_;
    mpphost::Record shown_;  // kept from one record to the next
};

}  // namespace mppdump
