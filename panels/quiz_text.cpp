/*
 * Strips line-break marks from quiz texts and reads record fields through that filter.
 */
#include "panels/quiz_text.hpp"

#include "app/json_value.hpp"

namespace lumora::panel {

std::string withoutBreaks(std::string text) {
  static constexpr std::string_view mark = "<br>";
  // The search resumes at the cut, so "<br><br>" loses both marks.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
    text.erase(at, mark.size());
  return text;
}

std::string recordText(const QuizRecord& record, const char* key) {
  if (!record || !record->is_object()) return "";
  return withoutBreaks(textAt(*record, key).value_or(""));
}

}  // namespace lumora::panel
