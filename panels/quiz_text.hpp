#pragma once

#include <string>

#include "app/modules.hpp"

namespace lumora::panel {

// Quiz texts may carry the line-break mark "<br>"; the panels show them with every mark taken
// out and let the text wrap by itself.
std::string withoutBreaks(std::string text);
// A text field of a quiz record without its marks; "" when the record lacks it.
std::string recordText(const QuizRecord& record, const char* key);

}  // namespace lumora::panel
