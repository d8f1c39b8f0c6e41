/*
 * Frees the strings a resource record holds, the single members first and then the custom texts; a
 * new text member must be added here too.
 */
#include "resources/resource_record.h"

namespace mpp {

void ReleaseResourceTexts(ResourceRecord &r) {
    for (TextRecord *text : {&r.name, &r.initials, &r.group, &r.code, &r.emailAddress,
                             &r.hyperlinkText, &r.hyperlinkAddress, &r.hyperlinkSubAddress,
                             &r.baseCalendarName})
        FreeString(*text);
    for (TextRecord &text : r.custom.text) FreeString(text);
}

}  // namespace mpp
