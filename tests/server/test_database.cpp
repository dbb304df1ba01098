/*
 * Gives a test server its database and removes it afterwards. With a PostgreSQL address it creates
 * a schema and composes an address whose connections land in that schema; otherwise it only
 * composes an SQLite file path. An empty schema_ marks the SQLite case, in which cutConnections
 * and the destructor do nothing. Creating, cutting and dropping all go through base_, on short
 * connections of their own.
 */
#include "test_database.hpp"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace lumora::server::testing {

namespace {

void run(const std::string& address, const std::string& sql) {
  PGconn* conn = PQconnectdb(address.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    // The text belongs to the connection, so it is copied before PQfinish frees it.
    const std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("test database: " + message);
  }
  PGresult* result = PQexec(conn, sql.c_str());
  // Only statements that return no rows pass; a SELECT would end as PGRES_TUPLES_OK and throw.
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  const std::string message = PQerrorMessage(conn);
  PQclear(result);
  PQfinish(conn);
  if (!ok) throw std::runtime_error("test database: " + message);
}

}  // namespace

std::string TestDatabase::postgresBase() {
  // A variable that is set but empty also returns here, which selects SQLite without looking at
  // the file.
  if (const char* base = std::getenv("LUMORA_TEST_POSTGRES")) return base;
  // A cluster started for the test run leaves its address in a file.
  const char* file = std::getenv("LUMORA_TEST_POSTGRES_FILE");
  if (!file) return "";
  std::ifstream in(file);
  std::string address;
  std::getline(in, address);
  if (address.empty())
    throw std::runtime_error(std::string("test database: no address in ") + file);
  return address;
}

TestDatabase::TestDatabase(const std::filesystem::path& dir, const std::string& name)
    : base_(postgresBase()) {
  if (base_.empty()) {
    address_ = (dir / (name + ".db")).string();
    return;
  }
  // The process id keeps parallel test binaries apart, the counter the databases within one.
  static std::atomic<int> made{0};
  // Letters, digits and "_" only, so the name needs no quoting.
  schema_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
  run(base_, "CREATE SCHEMA " + schema_);
  // The base must be in URI form, since parameters are appended to its query; %3D is the "="
  // inside the options value. The application_name is what cutConnections searches for.
  address_ = base_ + (base_.find('?') == std::string::npos ? "?" : "&") +
             "options=-csearch_path%3D" + schema_ + "&application_name=" + schema_;
}

void TestDatabase::cutConnections() const {
  if (schema_.empty()) return;
  // Connected through base_, this session does not bear the schema's application_name and so does
  // not end itself.
  PGconn* conn = PQconnectdb(base_.c_str());
  const char* values[] = {schema_.c_str()};
  PQclear(PQexecParams(conn,
                       "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                       "WHERE application_name = $1",
                       1, nullptr, values, nullptr, nullptr, 0));
  PQfinish(conn);
}

TestDatabase::~TestDatabase() {
  if (schema_.empty()) return;
  try {
    // PQexec reports the last statement's result, here the DROP; the raised message level silences
    // the notices CASCADE prints.
    run(base_, "SET client_min_messages = warning; DROP SCHEMA " + schema_ + " CASCADE");
  } catch (...) {
    // The throwaway cluster goes as a whole at the end.
  }
}

}  // namespace lumora::server::testing
