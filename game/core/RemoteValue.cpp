/*
 * Reads a row's default text as the type its field needs; text that cannot be read gives false, 0
 * or an empty list, with no error raised.
 */
#include "game/core/RemoteValue.h"

#include <charconv>
#include <cstring>

#include "game/core/RemoteValueParsers.h"

bool RemoteValue::DefaultSwitch() const {
    return std::strcmp(defaultText, "true") == 0;
}

int RemoteValue::DefaultWholeNumber() const {
    int number = 0;
    // On failure from_chars leaves `number` alone, so the 0 set above is the answer.
    std::from_chars(defaultText, defaultText + std::strlen(defaultText), number);
    return number;
}

float RemoteValue::DefaultNumber() const {
    if (kind == RemoteValueKind::WholeNumber) return static_cast<float>(DefaultWholeNumber());
    float number = 0.0f;
    RemoteValueParsers::ParseDecimal(defaultText, number);
    return number;
}

std::vector<int> RemoteValue::DefaultList() const {
    std::vector<int> numbers;
    RemoteValueParsers::ParseWholeNumberList(defaultText, numbers);
    return numbers;
}
