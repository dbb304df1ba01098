#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content.hpp"

namespace lumora::server {

// Bad input: answered with HTTP 400 and the sentence.
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ParamKind {
  FacebookId,  // digits
  Whole,       // a whole number within [min, max]
  Text,        // any text up to maxLength
  IdList,      // Facebook ids joined by ","
};

enum class Presence { Required, EmptyAllowed, Optional };

struct ParamSpec {
  std::string name;
  ParamKind kind = ParamKind::Text;
  Presence presence = Presence::Required;
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::size_t maxLength = 200;
};

ParamSpec fbidParam();
ParamSpec wholeParam(std::string name, std::int64_t min, std::int64_t max);
ParamSpec textParam(std::string name, std::size_t maxLength,
                    Presence presence = Presence::Required);
ParamSpec idListParam(std::string name);
// A province id, from 1 to the content's last province.
ParamSpec provinceParam(const Content& content, std::string name = "provinceid");

// The checked parameters of one request.
class Args {
 public:
  // Checks every declared parameter of the raw values; throws BadRequest naming the first fault.
  Args(const std::vector<ParamSpec>& specs, const std::map<std::string, std::string>& raw);

  const std::string& text(const std::string& name) const;
  std::int64_t whole(const std::string& name) const;
  int integer(const std::string& name) const { return static_cast<int>(whole(name)); }
  std::vector<std::string> ids(const std::string& name) const;
  bool has(const std::string& name) const { return values_.count(name) != 0; }

 private:
  std::map<std::string, std::string> values_;
};

bool isFacebookId(const std::string& s);

}  // namespace lumora::server
