#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumora::server {

// What an operator's edit must also pass beyond the checks the content file gets at start:
// no key the server does not read (a misspelt one would be silently ignored), tool names a
// shop slot can show, links that name a host, and notices that begin with the space the app
// puts after the sender's name. Answers what is wrong, or nothing.
std::optional<std::string> editProblem(const nlohmann::json& document);

}  // namespace lumora::server
