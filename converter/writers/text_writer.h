// The document as text for a person at a terminal. A section narrow enough
// for the screen is an aligned table, its column widths taken from the
// first records and narrowed to fit the screen; a wider one shows each
// record as a block of the fields that hold something. Records are written
// as they arrive.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"
#include "writers/pending_output.h"

namespace mppdump {

// Columns the text takes on a terminal (wide characters count two).
std::size_t DisplayWidth(const std::string &utf8);
// `utf8` cut to at most `width` columns, with "…" where it was cut.
std::string FitWidth(const std::string &utf8, std::size_t width);

class TextWriter : public mpphost::DocumentSink {
public:
    TextWriter(std::ostream &out, std::size_t screenWidth) : out_(out), screen_(screenWidth) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override;
    void AddProperty(const mpphost::Property &property) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;
    void EndDocument() override;

    static constexpr std::size_t kSampleRecords = 50;
    static constexpr std::size_t kMaxColumn = 40;
    static constexpr std::size_t kMinColumn = 8;

private:
    void FlushProperties();
    void FlushTable();
    void FitScreen();
    void TableRow(const std::vector<std::string> &cells);
    // The row of `cells` cells, textOf(i) the text of the i-th.
    template <typename TextOf>
    void TableRow(std::size_t cells, TextOf textOf);
    void Block(const mpphost::Record &record);
    void FlushBlocks();

    std::ostream &out_;
    std::size_t screen_;
    std::vector<mpphost::Property> properties_;
    bool propertiesShown_ = false;

    const mpphost::Section *section_ = nullptr;
    bool table_ = false;
    std::vector<std::size_t> widths_;
    std::vector<std::size_t> content_;  // the widest cell of each column so far
    std::vector<std::vector<std::string>> pending_;  // rows before the widths are known
    bool widthsFixed_ = false;
    std::string line_;  // the table row being made
    std::size_t records_ = 0;
    std::size_t labelWidth_ = 0;
    std::vector<std::string> labels_;  // of the block form, one per field
    PendingOutput blocks_;             // blocks not yet written, each written in place
    static constexpr std::size_t kBlocksFlushed = 1 << 16;
};

}  // namespace mppdump
