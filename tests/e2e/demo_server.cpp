/*
 * Runs the server in its database file's folder and builds the base address once a non-zero port
 * is known.
 */
#include "demo_server.hpp"

namespace e2e {

DemoServer::DemoServer(const std::string& program, const std::filesystem::path& dbFile,
                       const std::vector<std::string>& extra)
    : ServerProgram(program, dbFile.parent_path(), {.db = dbFile.string(), .extra = extra}) {
  if (const unsigned short p = port()) base_ = "http://127.0.0.1:" + std::to_string(p) + "/";
}

}  // namespace e2e
