#include "engine/paths.hpp"

namespace engine {

const char* folderName(Folder folder) {
  switch (folder) {
    case Folder::Resource:
      return "resource";
    case Folder::Documents:
      return "documents";
    case Folder::Caches:
      return "caches";
    case Folder::Temporary:
      return "tmp";
  }
  return "resource";
}

bool isSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

std::filesystem::path Paths::folder(Folder folder) const {
  if (folder == Folder::Resource) return resourceDir_;
  return dataDir_ / folderName(folder);
}

std::filesystem::path Paths::file(Folder f, const std::string& name) const {
  // A data file's name comes from ids a server sent: one that could leave its folder names
  // nothing, so it is neither read nor written.
  if (f != Folder::Resource && !isSafeFileName(name)) return {};
  return folder(f) / name;
}

}  // namespace engine
