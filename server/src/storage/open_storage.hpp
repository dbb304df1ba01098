#pragma once

#include <memory>
#include <string>

#include "storage/sqlite_storage.hpp"

namespace lumora::server {

// The storage a database address names: postgresql://... (or postgres://...) is PostgreSQL,
// anything else the path of an SQLite file. `synchronous` is SQLite's alone.
std::unique_ptr<Storage> openStorage(const std::string& address, Synchronous synchronous);

}  // namespace lumora::server
