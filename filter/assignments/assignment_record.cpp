/*
 * Frees the seven named texts and each custom text of a record; numbers, dates and `joined` keep
 * their values.
 */
#include "assignments/assignment_record.h"

namespace mpp {

void ReleaseAssignmentTexts(AssignmentRecord &a) {
    for (TextRecord *text : {&a.taskName, &a.resourceName, &a.resourceGroup, &a.resourceInitials,
                             &a.hyperlinkText, &a.hyperlinkAddress, &a.hyperlinkSubAddress})
        FreeString(*text);
    for (TextRecord &text : a.custom.text) FreeString(text);
}

}  // namespace mpp
