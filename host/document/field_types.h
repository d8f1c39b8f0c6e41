// What a field's type words say about its cells.
#pragma once

#include <cstdint>
#include <string>

namespace mpphost {

struct FieldType {
    int kind = -1;  // the declaration kind 0..12 whose words these are, or -1
    std::string name;
};

FieldType TypeOfWords(const uint32_t (&words)[5]);

}  // namespace mpphost
