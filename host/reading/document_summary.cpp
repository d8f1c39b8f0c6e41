/*
 * Reads the company and manager from the document-summary stream by copying it into memory and
 * letting libgsf parse the property set. A missing, oversized or unparsable stream gives an empty
 * list rather than an error, so callers cannot tell these cases from a file without the
 * properties.
 */
#include "reading/document_summary.h"

#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-docprop-vector.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>

#include <cstdint>

#include "storage/diagnostics.h"
#include "storage/gobject_ptr.h"

namespace mpphost {
namespace {

// The program writes a document-summary stream of a few kilobytes; one
// larger than this holds no property set worth parsing.
constexpr uint64_t kMaxStreamBytes = 1u << 20;

std::vector<uint8_t> StreamBytes(Node &root) {
    std::unique_ptr<Node> stream = root.OpenChild("\005DocumentSummaryInformation", false);
    if (!stream) return {};
    const uint64_t size = stream->Size();
    // A stream of exactly 1,048,576 bytes is still read; one byte more is not.
    if (size == 0 || size > kMaxStreamBytes) return {};
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // A short read counts as failure, so a partly filled buffer is not parsed.
    if (stream->ReadAt(0, bytes.data(), bytes.size()) != static_cast<std::ptrdiff_t>(bytes.size())) return {};
    return bytes;
}

}  // namespace

std::vector<Property> CompanyAndManager(Node &root) {
    const std::vector<uint8_t> bytes = StreamBytes(root);
    if (bytes.empty()) return {};
    InitGsf();
    // FALSE leaves the buffer owned by bytes, which is declared earlier and so outlives the input
    // that reads from it.
    GObjectPtr<GsfInput> input(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
    GObjectPtr<GsfDocMetaData> meta(gsf_doc_meta_data_new());
    if (!input || !meta) return {};
    // The call returns null on success, so the branch is taken only when there is an error, which
    // is then freed.
    if (GErrorPtr error{gsf_doc_meta_data_read_from_msole(meta.get(), input.get())}) return {};
    std::vector<Property> found;
    const struct {
        const char *key, *name;
    } kWanted[] = {{GSF_META_NAME_COMPANY, "company"}, {GSF_META_NAME_MANAGER, "manager"}};
    for (const auto &wanted : kWanted) {
        GsfDocProp *prop = gsf_doc_meta_data_lookup(meta.get(), wanted.key);
        const GValue *value = prop != nullptr ? gsf_doc_prop_get_val(prop) : nullptr;
        // A property that is absent or not a string is skipped without affecting the other.
        if (value == nullptr || !G_VALUE_HOLDS_STRING(value)) continue;
        Property property;
        property.name = wanted.name;
        const char *text = g_value_get_string(value);
        if (text == nullptr || !g_utf8_validate(text, -1, nullptr)) continue;
        property.text = text;
        found.push_back(std::move(property));
    }
    return found;
}

}  // namespace mpphost
