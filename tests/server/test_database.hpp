#pragma once

#include <filesystem>
#include <string>

namespace lumora::server::testing {

// The database of one test server. With LUMORA_TEST_POSTGRES set to a PostgreSQL address (or
// LUMORA_TEST_POSTGRES_FILE naming a file that holds one), a schema of its own on that database
// (dropped afterwards); otherwise an SQLite file in `dir`.
class TestDatabase {
 public:
  TestDatabase(const std::filesystem::path& dir, const std::string& name);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::string& address() const { return address_; }
  bool postgres() const { return !schema_.empty(); }
  // Ends every connection the database's servers hold, as a restart of PostgreSQL does.
  void cutConnections() const;

  // The PostgreSQL address the tests were given, or "" for SQLite.
  static std::string postgresBase();

 private:
  std::string base_;
  std::string schema_;
  std::string address_;
};

}  // namespace lumora::server::testing
