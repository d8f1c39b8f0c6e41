// Reading a document as a host that supplies MPP_SO_DESCRIBE_FIELD does:
// every field declared, with the description that came after it, and the
// document as the host builds it. The calls may be traced as well, the
// descriptions among them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collected_document.h"
#include "mppfilter/mppfilter.h"
#include "call_trace.h"
#include "storage/storage_tree.h"

namespace mpphost {
class Node;
}

namespace mpptest {

struct DescribedField {
    std::string section;  // the section's name
    std::size_t index = 0;  // the field's place in its section
    std::string name;       // the name its field record gives
    int descriptions = 0;   // how many descriptions came right after it
    MppFieldDescription description{};
};

// The number at a value cell's address, read in the form `valueForm`
// (MPP_VALUE_...) as the header states it: a day number as its number.
double NumberInForm(const void *address, uint16_t valueForm);

// A value cell, read in the form its field's description gives.
struct DescribedValue {
    std::string section;
    std::size_t record = 0;  // the record's place in its section
    std::size_t field = 0;
    double number = 0;  // in the value cell's own scale
};

struct DescribedReading {
    CollectedDocument document;
    std::vector<DescribedField> fields;
    std::vector<DescribedValue> values;
    // Descriptions that came before any field, or after a call other than
    // the field's own SODefineField.
    int descriptionsOutOfPlace = 0;

    // The field `name` of section `section`, or null.
    const DescribedField *Field(const std::string &section, const std::string &name) const;
    // The number of value cell `field` of record `record`, or null.
    const double *Number(const std::string &section, std::size_t record, std::size_t field) const;
};

struct DescribedMode {
    bool restoreSaveBlock = false;
    int16_t breakAnswer = 0;
    // Also sees every output call, the descriptions among them, when set.
    CallTrace *trace = nullptr;
};

DescribedReading ReadDescribed(std::unique_ptr<mpphost::Node> root, uint16_t fileType,
                               DescribedMode mode = {});
DescribedReading ReadTreeDescribed(mpphost::TreeEntry tree, uint16_t fileType,
                                   DescribedMode mode = {});
// A compound file on disk; its file type as the host decides it.
DescribedReading ReadFileDescribed(const std::string &path, DescribedMode mode = {});

}  // namespace mpptest
