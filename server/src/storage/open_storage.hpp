#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "storage/sqlite_storage.hpp"

namespace lumora::server {

// The storage a database address names: postgresql://... (or postgres://...) is PostgreSQL,
// anything else the path of an SQLite file. `synchronous` is SQLite's alone; `databaseWait`,
// how long to wait for a free connection, a new one or a statement, is PostgreSQL's.
std::unique_ptr<Storage> openStorage(
    const std::string& address, Synchronous synchronous,
    std::chrono::milliseconds databaseWait = std::chrono::seconds(5));

}  // namespace lumora::server
