#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Groups the digits of the leading whole part of a number's text with ",".
std::string comma_value(std::string_view text);
std::string comma_value(double number);
// Rounds half up (towards plus infinity) to a count of decimals.
double round(double x, int decimals = 0);
std::string format_num(double amount, int decimals = 2, std::string_view prefix = "",
                       std::string_view negative = "-");
std::optional<std::string> url_encode(const std::optional<std::string>& text);
std::string url_encode(std::string_view text);
// Every maximal run of characters that are neither white space nor one of the separators.
std::vector<std::string> split(std::string_view text, std::string_view separators = "");
// Undoes a form encoding: "+" is a space, "%XY" the byte, CR LF becomes LF.
std::string url_decode(std::string_view text);
// The shortest text of a number: 12 for 12.0, 12.5 for 12.5.
std::string number_text(double value);

}  // namespace lumora
