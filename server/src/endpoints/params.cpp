/*
 * Declares what a request parameter may look like and checks raw values against it. The factory
 * functions build ParamSpec entries for the endpoint tables; the Args constructor applies them and
 * stores accepted values as text, which the getters convert on demand. Because checking happens
 * there, the getters report no errors themselves.
 */
#include "endpoints/params.hpp"

#include <algorithm>
#include <charconv>

namespace lumora::server {

namespace {

bool allDigits(const std::string& s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// Empty pieces are dropped, so "12,,34," gives "12" and "34", and "," gives an empty list.
std::vector<std::string> splitComma(const std::string& s) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = s.find(',', start);
    std::string piece =
        s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!piece.empty()) out.push_back(std::move(piece));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

// Ids stay text throughout: 32 digits would not fit a 64-bit integer.
bool isFacebookId(const std::string& s) {
  return s.size() <= 32 && allDigits(s);
}

ParamSpec fbidParam() {
  return ParamSpec{"fbid", ParamKind::FacebookId, Presence::Required, 0, 0, 32};
}

ParamSpec wholeParam(std::string name, std::int64_t min, std::int64_t max) {
  return ParamSpec{std::move(name), ParamKind::Whole, Presence::Required, min, max, 20};
}

ParamSpec textParam(std::string name, std::size_t maxLength, Presence presence) {
  return ParamSpec{std::move(name), ParamKind::Text, presence, 0, 0, maxLength};
}

ParamSpec idListParam(std::string name) {
  return ParamSpec{std::move(name), ParamKind::IdList, Presence::EmptyAllowed, 0, 0, 4000};
}

ParamSpec provinceParam(const Content& content, std::string name) {
  return wholeParam(std::move(name), 1, content.lastProvinceId());
}

// Only declared parameters are looked at; other raw values are ignored and cannot be read through
// the getters.
Args::Args(const std::vector<ParamSpec>& specs, const std::map<std::string, std::string>& raw) {
  for (const ParamSpec& spec : specs) {
    auto it = raw.find(spec.name);
    if (it == raw.end()) {
      // An absent optional parameter is not stored, so has() is false for it, while one sent empty
      // is stored as an empty string.
      if (spec.presence == Presence::Optional) continue;
      throw BadRequest("missing parameter " + spec.name);
    }
    const std::string& v = it->second;
    if (v.empty()) {
      if (spec.presence == Presence::Required) throw BadRequest("empty parameter " + spec.name);
      // Empty values skip the checks by kind, which would reject them as numbers or ids.
      values_[spec.name] = v;
      continue;
    }
    if (v.size() > spec.maxLength) throw BadRequest("parameter " + spec.name + " is too long");
    switch (spec.kind) {
      case ParamKind::FacebookId:
        if (!isFacebookId(v)) throw BadRequest("parameter " + spec.name + " is not a user id");
        break;
      case ParamKind::Whole: {
        std::int64_t n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole text must be consumed and lie in range. With limits 1 to 99, "12a" fails
        // because parsing stops at the letter, "-5" is below the minimum, "+5" does not parse, and
        // "007" passes as 7.
        if (ec != std::errc() || end != v.data() + v.size() || n < spec.min || n > spec.max) {
          throw BadRequest("parameter " + spec.name + " must be a whole number from " +
                           std::to_string(spec.min) + " to " + std::to_string(spec.max));
        }
        break;
      }
      case ParamKind::IdList:
        for (const std::string& id : splitComma(v)) {
          if (!isFacebookId(id))
            throw BadRequest("parameter " + spec.name + " holds a malformed id");
        }
        break;
      case ParamKind::Text:
        break;
    }
    values_[spec.name] = v;
  }
}

const std::string& Args::text(const std::string& name) const {
  // Static because the function returns a reference, which must outlive the call when the name is
  // absent.
  static const std::string empty;
  auto it = values_.find(name);
  return it == values_.end() ? empty : it->second;
}

// An absent or empty parameter gives 0, the same as a sent zero; has() tells an absent one apart.
std::int64_t Args::whole(const std::string& name) const {
  const std::string& v = text(name);
  std::int64_t n = 0;
  std::from_chars(v.data(), v.data() + v.size(), n);
  return n;
}

std::vector<std::string> Args::ids(const std::string& name) const {
  return splitComma(text(name));
}

}  // namespace lumora::server
