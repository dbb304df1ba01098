#pragma once

#include <nlohmann/json.hpp>

#include "engine/node.hpp"

namespace engine {

// A node and everything inside it, with the fields the automation driver reports.
nlohmann::json describeTree(const Node& node);

}  // namespace engine
