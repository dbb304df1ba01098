// Ids a server sends become picture file names ("fb_<id>.jpg", "<toolid>.png", ...). Whatever
// the id, a download writes only a plain file directly inside its data folder, or nothing.
// The first byte picks the folder and the form of the name; the rest is the id.
#include <filesystem>
#include <string>

#include "engine/downloads.hpp"
#include "engine/scripted_transport.hpp"
#include "fuzz/fuzz_input.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using lumora::fuzz::expect;

// The engine's download path on a sandbox: the data folder sits alone in a scratch folder, so a
// file that escapes it shows up beside it.
struct Sandbox {
  lumora::testing::ScratchFolder root{"lumora-fuzz"};
  engine::Paths paths{root / "resources", root / "data"};
  engine::ScriptedTransport transport;
  engine::Http http{transport};
  engine::PictureChanges changes;
  engine::Downloads downloads{http, paths, changes};
  engine::Lifetime lifetime;

  Sandbox() {
    transport.addResponder([](const engine::HttpRequest&) {
      return engine::HttpResponse{true, 200, "picture"};
    });
  }
};

// Every file under the sandbox, which must lie directly in one of the data folders.
void expectOnlyInDataFolders(const Sandbox& box) {
  for (const auto& entry : fs::recursive_directory_iterator(box.root.path())) {
    if (entry.is_directory()) continue;
    const fs::path folder = entry.path().parent_path();
    expect(folder.parent_path() == box.paths.dataDir());
    expect(folder == box.paths.folder(engine::Folder::Documents) ||
           folder == box.paths.folder(engine::Folder::Caches) ||
           folder == box.paths.folder(engine::Folder::Temporary));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Sandbox box;
  if (size == 0) return 0;
  constexpr engine::Folder kFolders[] = {engine::Folder::Documents, engine::Folder::Caches,
                                         engine::Folder::Temporary, engine::Folder::Resource};
  constexpr const char* kForms[][2] = {
      {"", ".png"}, {"", ".jpg"}, {"fb_", ".jpg"}, {"fb_ME_", ".jpg"}};
  const engine::Folder folder = kFolders[data[0] % std::size(kFolders)];
  const auto& form = kForms[(data[0] / std::size(kFolders)) % std::size(kForms)];
  const std::string name =
      form[0] + std::string(lumora::fuzz::textOf(data + 1, size - 1)) + form[1];

  bool answered = false, written = false;
  box.downloads.fetch("http://pictures.test/p", name, folder, box.lifetime.owner(),
                      [&](bool ok) { answered = true, written = ok; });
  box.downloads.poll();
  box.transport.poll();
  expect(answered);
  expectOnlyInDataFolders(box);
  if (written) {
    expect(folder != engine::Folder::Resource);
    const fs::path target = box.paths.file(folder, name);
    expect(fs::path(name).filename() == name && fs::is_regular_file(target));
    expect(target.parent_path() == box.paths.folder(folder));
    fs::remove(target);
  }
  return 0;
}
