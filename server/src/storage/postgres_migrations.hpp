#pragma once

#include <vector>

#include "storage/migration.hpp"

namespace lumora::server {

// The PostgreSQL schema, numbered as sqliteMigrations(): every step there has its twin here.
const std::vector<Migration>& postgresMigrations();

}  // namespace lumora::server
