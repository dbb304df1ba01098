#pragma once

#include <vector>

#include "storage/migration.hpp"

namespace lumora::server {

// Numbered schema steps; the database keeps the number of the last one applied.
const std::vector<Migration>& sqliteMigrations();

}  // namespace lumora::server
