#include "web/web_game.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace lumora::server {

namespace {

HttpResponse plain(int status, std::string text) {
  return HttpResponse{status, "text/plain; charset=utf-8", std::move(text), {}};
}

// Only the build's own flat file names: nothing here can name a path outside the folder.
bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

bool acceptsGzip(const std::string& acceptEncoding) {
  std::istringstream in(acceptEncoding);
  std::string item;
  while (std::getline(in, item, ',')) {
    item.erase(0, item.find_first_not_of(' '));
    if (item.rfind("gzip", 0) != 0) continue;
    // "gzip;q=0" refuses it.
    const auto q = item.find("q=");
    return q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0;
  }
  return false;
}

bool readFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  out = std::move(bytes).str();
  return true;
}

}  // namespace

std::string webContentType(const std::string& name) {
  const std::string ext = std::filesystem::path(name).extension().string();
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".js") return "text/javascript; charset=utf-8";
  if (ext == ".wasm") return "application/wasm";
  if (ext == ".json") return "application/json; charset=utf-8";
  if (ext == ".png") return "image/png";
  return "application/octet-stream";
}

HttpResponse WebGame::handle(const HttpRequest& request) const {
  if (!enabled()) return plain(404, "This server has no web build of the game.\n");
  if (request.path == "/play") {
    HttpResponse r = plain(301, "");
    r.headers.emplace_back("Location", "/play/");
    return r;
  }
  if (request.method != "GET" && request.method != "HEAD") {
    HttpResponse r = plain(405, "Only GET here.\n");
    r.headers.emplace_back("Allow", "GET, HEAD");
    return r;
  }
  std::string name = request.path.substr(std::string("/play/").size());
  if (name.empty()) name = "index.html";
  if (!safeName(name)) return plain(404, "Not found.\n");
  const std::filesystem::path file = folder_ / name;
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return plain(404, "Not found.\n");
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return plain(404, "Not found.\n");
  const std::filesystem::path gzipped = folder_ / (name + ".gz");
  const bool gzip = acceptsGzip(request.acceptEncoding) && std::filesystem::exists(gzipped);
  // Each encoding is its own version of the file.
  const std::string etag = "\"" + std::to_string(size) + "-" +
                           std::to_string(written.time_since_epoch().count()) +
                           (gzip ? "-gz" : "") + "\"";

  HttpResponse r{200, webContentType(name), {}, {}};
  r.headers.emplace_back("Cache-Control", "no-cache");
  r.headers.emplace_back("ETag", etag);
  r.headers.emplace_back("Vary", "Accept-Encoding");
  r.headers.emplace_back("X-Content-Type-Options", "nosniff");
  if (request.ifNoneMatch == etag) {
    r.status = 304;
    return r;
  }
  if (gzip && readFile(gzipped, r.body)) {
    r.headers.emplace_back("Content-Encoding", "gzip");
  } else if (!readFile(file, r.body)) {
    return plain(404, "Not found.\n");
  }
  return r;
}

}  // namespace lumora::server
