/*
 * Hands what the property sets gave to the host in the order its calls expect: begin, character
 * set, characters, end. Field names and record cells walk the same array, so cell n falls under
 * field n.
 */
#include "output/property_output.h"

#include "output/field_declarations.h"

namespace mpp {

void WriteDocumentProperties(HostOutput &out, const DocumentProperties &properties) {
    for (const DocumentProperties::Item &item : properties.items) {
        // A code page sets the document's character set and is not written as a property.
        if (item.code == kCodePageProperty) {
            SOSetDocumentCharSet(out, item.characterSet);
            continue;
        }
        uint32_t code = item.code;
        SOBeginProperty(out, code, &code);
        SOSetPropertyCharSet(out, item.characterSet);
        for (uint16_t character : item.characters) SOAppendChar(out, character);
        SOEndProperty(out);
    }
}

void DeclareProjectFields(HostOutput &out, const ProjectValue (&values)[kProjectValueCount]) {
    const char *names[kProjectValueCount];
    for (int i = 0; i < kProjectValueCount; ++i) names[i] = values[i].name;
    DeclareNamedFields(out, names);
}

void WriteProjectRecord(HostOutput &out, const ProjectValue (&values)[kProjectValueCount]) {
    for (const ProjectValue &entry : values) {
        SOBeginTextCell(out);
        // The cast keeps bytes above 127 positive: 0xE9 goes out as 233. An empty value still
        // makes a cell.
        for (const char *c = entry.value; *c != '\0'; ++c)
            SOAppendChar(out, static_cast<unsigned char>(*c));
        SOEndCell(out);
    }
}

}  // namespace mpp
