/*
 * Prepares quiz texts for the panels; recordText picks the wanted field through a member pointer
 * and hands it to withoutBreaks for cleaning.
 */
#include "panels/run/quiz_text.hpp"

namespace lumora::panel {

std::string withoutBreaks(std::string text) {
  static constexpr std::string_view mark = "<br>";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
    text.erase(at, mark.size());
  return text;
}

std::string recordText(const QuizRecord& record, std::string Quiz::*field) {
  return record ? withoutBreaks((*record).*field) : "";
}

}  // namespace lumora::panel
