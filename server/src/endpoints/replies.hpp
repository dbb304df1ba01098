#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "endpoints/json_writer.hpp"
#include "http/http_types.hpp"

namespace lumora::server {

HttpResponse jsonReply(const nlohmann::json& body, int status = 200);
HttpResponse jsonReply(const JsonWriter& body, int status = 200);
HttpResponse textReply(std::string body);

// The two outcomes most replies carry: {"status":"true"} (done) and {"status":"false"}
// (refused), each with any extra fields.
nlohmann::json done(nlohmann::json extra = nlohmann::json::object());
nlohmann::json refused(nlohmann::json extra = nlohmann::json::object());

// A reply flag.
inline const char* flag(bool v) {
  return v ? "true" : "false";
}

}  // namespace lumora::server
