// Writes the field table of the three sections as JSON, for the Python
// package: each field's name and, for each version, its kind and unit as
// the host names them and whether it is a flag. The package derives its
// columns' types from it without reading a file.
//
//     field_table > fields.json
#include <cstdio>
#include <span>
#include <string>

#include "assignments/assignment_fields.h"
#include "cells/field_types.h"
#include "output/field_declarations.h"
#include "resources/resource_fields.h"
#include "strings/string_table.h"
#include "tasks/task_fields.h"

namespace {

// The name as the filter declares it: the string of its id, cut where a
// field record's name ends.
std::string DeclaredName(uint32_t stringId) {
    std::string name(mpphost::LookupString(stringId));
    return name.substr(0, std::min<std::size_t>(name.size(), sizeof(MppFieldRecord{}.name) - 1));
}

std::string Quoted(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Version(const mpp::FieldDeclaration &declaration, uint16_t fileType) {
    const MppFieldDescription d = mpp::DescribeField(declaration, fileType);
    mpphost::Field field;
    field.quantity = static_cast<mpphost::Quantity>(d.quantity);
    field.flags = d.flags;
    return std::string("{\"kind\":") + Quoted(mpphost::NameOfQuantity(field.quantity)) +
           ",\"unit\":" + Quoted(mpphost::UnitOfField(field)) +
           ",\"flag\":" + (field.Has(MPP_FIELD_YES_NO) ? "true" : "false") + "}";
}

template <class Row>
void Section(const char *name, std::span<const Row> rows, bool last) {
    std::printf("  %s: [\n", Quoted(name).c_str());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const mpp::FieldDeclaration &d = rows[i].declaration;
        std::printf("    {\"name\":%s,\"98\":%s,\"2000\":%s}%s\n", Quoted(DeclaredName(d.stringId)).c_str(),
                    Version(d, MPP_FILE_TYPE_PROJECT98).c_str(), Version(d, MPP_FILE_TYPE_PROJECT2000).c_str(),
                    i + 1 < rows.size() ? "," : "");
    }
    std::printf("  ]%s\n", last ? "" : ",");
}

}  // namespace

int main() {
    std::printf("{\n");
    Section<mpp::TaskField>("Tasks", mpp::kTaskFields, false);
    Section<mpp::ResourceField>("Resources", mpp::kResourceFields, false);
    Section<mpp::AssignmentField>("Assignments", mpp::kAssignmentFields, true);
    std::printf("}\n");
    return 0;
}
