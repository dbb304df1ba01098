/*
 * Formats numbers for display, and encodes, decodes and splits text. format_num builds on round,
 * number_text and comma_value, while url_decode undoes url_encode, including the line ends, which
 * travel as CR LF.
 */
#include "app/helpers.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace lumora {

std::string comma_value(std::string_view input) {
  std::string text(input);
  // One comma a pass, before the last three digits of the leading run, until none fits.
  while (true) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t end = start;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
      ++end;
    if (end - start < 4) return text;
    // "1234567" becomes "1234,567" and then "1,234,567"; the comma ends the digit run, so the next
    // pass sees a shorter one. Text after the run, such as a fraction, is left as it is.
    text = text.substr(0, end - 3) + "," + text.substr(end - 3);
  }
}

std::string number_text(double value) {
  // Below 1e15 whole doubles are exact and print in full; 1e15 itself goes to %.14g and comes out
  // as "1e+15".
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", value);
  return buf;
}

std::string comma_value(double number) {
  return comma_value(number_text(number));
}

double round(double x, int decimals) {
  // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2. Zero and negative
  // decimals both round to a whole number.
  if (decimals <= 0) return std::floor(x + 0.5);
  const double m = std::pow(10.0, decimals);
  return std::floor(x * m + 0.5) / m;
}

std::string format_num(double amount, int decimals, std::string_view prefix,
                       std::string_view negative) {
  // whole comes from the rounded amount so that a carry reaches it: 1.999 with 2 decimals gives
  // whole 2, rest rounds -0.001 to 0, and the text is "2.00".
  const double whole = std::floor(std::fabs(round(amount, decimals)));
  const double rest = round(std::fabs(amount) - whole, decimals);
  std::string text = comma_value(whole);
  if (decimals > 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rest);
    std::string digits = buf;
    // Text of the rest without its leading "0."; a rest that rounds to 1 cannot occur after
    // whole took the rounded value, but keep only the fraction digits either way.
    const std::size_t dot = digits.find('.');
    digits = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    while (!digits.empty() && digits.back() == '0')
      digits.pop_back();
    digits.resize(static_cast<std::size_t>(decimals), '0');
    text += "." + digits;
  }
  text = std::string(prefix) + text;
  // The sign goes outside the prefix: -5 with 2 decimals, prefix "$" and negative "()" gives
  // "($5.00)".
  if (amount < 0) {
    if (negative == "()") {
      text = "(" + text + ")";
    } else {
      text = std::string(negative) + text;
    }
  }
  return text;
}

std::string url_encode(std::string_view text) {
  std::string crlf;
  for (char c : text) {
    // A line feed becomes CR LF and so comes out as "%0D%0A".
    if (c == '\n')
      crlf += "\r\n";
    else
      crlf += c;
  }
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : crlf) {
    if (std::isalnum(c) && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> url_encode(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return url_encode(std::string_view(*text));
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : text) {
    // Whitespace cuts whatever the separators are, and neighbouring cuts yield no empty piece:
    // "a,,b c" with "," gives "a", "b" and "c".
    const bool cut =
        std::isspace(static_cast<unsigned char>(c)) || separators.find(c) != std::string_view::npos;
    if (cut) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::string url_decode(std::string_view text) {
  std::string out;
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A "%" without two hex digits after it reaches the last branch and is kept, so "100%" stays
    // "100%".
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  std::string lf;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // This runs after decoding, so it also catches "%0D%0A"; a lone CR is kept.
    if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') continue;
    lf += out[i];
  }
  return lf;
}

}  // namespace lumora
