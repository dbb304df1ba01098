// Both databases are built by the same numbered steps, so a server moves between them at any
// schema version.
#include <algorithm>

#include "storage/postgres_migrations.hpp"
#include "storage/sqlite_migrations.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

std::vector<int> versions(const std::vector<Migration>& migrations) {
  std::vector<int> out;
  std::transform(migrations.begin(), migrations.end(), std::back_inserter(out),
                 [](const Migration& m) { return m.version; });
  return out;
}

TEST(MigrationsTest, EveryStepHasItsTwinForPostgreSql) {
  EXPECT_EQ(versions(postgresMigrations()), versions(sqliteMigrations()));
}

using MigratedTest = ServerTest;

TEST_F(MigratedTest, TheDatabaseStandsAtTheLastStep) {
  EXPECT_EQ(server_->storage().schemaVersion(), sqliteMigrations().back().version);
}

}  // namespace
}  // namespace lumora::server::testing
