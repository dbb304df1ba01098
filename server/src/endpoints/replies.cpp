/*
 * Builds the HTTP replies the endpoints return, as JSON or plain text, and sets the status field
 * that marks an outcome.
 */
#include "endpoints/replies.hpp"

namespace lumora::server {

using nlohmann::json;

HttpResponse jsonReply(const json& body, int status) {
  // Compact output; the replace handler substitutes invalid UTF-8, where the default one would
  // throw.
  return HttpResponse{status,
                      "application/json; charset=utf-8",
                      body.dump(-1, ' ', false, json::error_handler_t::replace),
                      {}};
}

HttpResponse jsonReply(const JsonWriter& body, int status) {
  return HttpResponse{status, "application/json; charset=utf-8", body.str(), {}};
}

HttpResponse textReply(std::string body) {
  return HttpResponse{200, "text/plain; charset=utf-8", std::move(body), {}};
}

json done(json extra) {
  // Set last, so it overrides a status already in extra. The value is text, not a JSON boolean.
  extra["status"] = "true";
  return extra;
}

json refused(json extra) {
  extra["status"] = "false";
  return extra;
}

}  // namespace lumora::server
