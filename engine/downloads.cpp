/*
 * Sends a picture request through Http and, when the reply comes, writes the body to disk, marks
 * the changed path and reports the outcome. Requests refused up front wait in refused_ until
 * poll().
 */
#include "engine/downloads.hpp"

#include <fstream>

namespace engine {

void Downloads::fetch(std::string url, std::string fileName, Folder folder, Owner owner,
                      std::function<void(bool ok)> done) {
  if (folder == Folder::Resource || !isSafeFileName(fileName)) {
    refused_.emplace_back(std::move(owner), std::move(done));
    return;
  }
  const std::filesystem::path target = paths_.file(folder, fileName);
  HttpRequest request{HttpMethod::Get, std::move(url), {}, {}, kPictureReplyLimit};
  // The reply handler uses this object, so it must outlive the transfer. If the owner expires
  // first, Http skips the handler and no file is written.
  http_.send(std::move(request), owner,
             [this, target, done = std::move(done)](const HttpResponse& r) {
               bool ok = r.ok() && !r.body.empty();
               if (ok) {
                 std::error_code ec;
                 std::filesystem::create_directories(target.parent_path(), ec);
                 // Write beside the target and rename, so a reader never sees half a picture.
                 const auto part = std::filesystem::path(target).concat(".part");
                 {
                   // The inner block closes the stream before the rename.
                   std::ofstream out(part, std::ios::binary | std::ios::trunc);
                   out.write(r.body.data(), static_cast<std::streamsize>(r.body.size()));
                   ok = static_cast<bool>(out);
                 }
                 if (ok) std::filesystem::rename(part, target, ec);
                 ok = ok && !ec;
                 if (!ok) std::filesystem::remove(part, ec);
                 if (ok) changes_.mark(target);
               }
               if (done) done(ok);
             });
}

void Downloads::poll() {
  // Taking the list first lets a callback call fetch() again: a new refusal joins refused_ for the
  // next poll.
  auto batch = std::move(refused_);
  refused_.clear();
  for (auto& [owner, done] : batch) {
    if (!owner.expired() && done) done(false);
  }
}

}  // namespace engine
