// The custom fields (Text1-30, Number1-20, Flag1-20, Cost1-10, Date1-10,
// Start1-10, Finish1-10, Duration1-10) by the program's own field numbers,
// which its XML names them by (FieldID): the numbers Microsoft Project
// writes in its XML exports and in its databases (MSP_TEXT_FIELDS,
// MSP_FLAG_FIELDS) for the same projects.
#pragma once

#include <cstdint>
#include <string_view>

namespace mppdump {

enum class CustomOwner { Task, Resource, Assignment };
enum class CustomFamily { Text, Number, Flag, Cost, Date, Start, Finish, Duration };

struct CustomField {
    uint32_t fieldId = 0;  // 0: not a custom field, or one without a known number
    CustomFamily family = CustomFamily::Text;
};

// The custom field a section's field named `name` ("Text12") is.
CustomField FindCustomField(CustomOwner owner, std::string_view name);

}  // namespace mppdump
