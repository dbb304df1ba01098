#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/content.hpp"

namespace lumora::server {

// What the game would answer from a section of `content`, as a table for an operator to read
// before publishing: {"endpoint", "columns", "rows"}. Nothing for a section no single reply
// shows whole.
std::optional<nlohmann::json> gameAnswers(const Content& content, const std::string& section);

}  // namespace lumora::server
