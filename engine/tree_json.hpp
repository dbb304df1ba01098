#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/node.hpp"

namespace engine {

// A node and everything inside it, with the fields the automation driver reports.
nlohmann::json describeTree(const Node& node);

// Every node of a described tree, the root first, in the order they are drawn.
std::vector<nlohmann::json> flattenTree(const nlohmann::json& tree);

}  // namespace engine
