/*
 * Sends the host the document properties and the project section's field names and single record.
 * DeclareProjectFields and WriteProjectRecord walk the same array in the same order, so name i
 * heads value i.
 */
#include "output/property_output.h"

#include "output/field_declarations.h"
#include "output/shown_forms.h"

namespace mpp {

void WriteDocumentProperties(HostOutput &out, const DocumentProperties &properties) {
    for (const DocumentProperties::Item &item : properties.items) {
        if (item.code == kCodePageProperty) {
            SOSetDocumentCharSet(out, item.characterSet);
            continue;
        }
        // A local copy gives the host an address to read the id from, valid until the property has
        // been ended.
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

void WriteProjectRecord(HostOutput &out, const ProjectValue (&values)[kProjectValueCount],
                        uint16_t startTime, uint16_t finishTime) {
    const uint16_t times[] = {startTime, finishTime};
    for (int i = 0; i < kProjectValueCount; ++i) {
        SOBeginTextCell(out);
        // Bytes are widened as unsigned: 0xE9 goes out as 233, where a signed char would give
        // 0xFFE9.
        for (const char *c = values[i].value; *c != '\0'; ++c)
            SOAppendChar(out, static_cast<unsigned char>(*c));
        // The cell's text is the date alone, from the summary information.
        if (i < 2 && values[i].value[0] != '\0') ShowTimeOfDay(out, times[i]);
        SOEndCell(out);
    }
}

}  // namespace mpp
