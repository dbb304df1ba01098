#pragma once

#include <string>

#include "app/modules.hpp"

namespace lumora::panel {

// Quiz texts may carry the line-break mark "<br>"; the panels show them with every mark taken
// out and let the text wrap by itself.
std::string withoutBreaks(std::string text);
// A text of a quiz record without its marks; "" when there is no record.
std::string recordText(const QuizRecord& record, std::string Quiz::*field);

}  // namespace lumora::panel
