#pragma once

namespace engine {

// Where a picture file lives: shipped with the game, or downloaded into one of the data folders.
enum class Folder { Resource, Documents, Caches, Temporary };

const char* folderName(Folder folder);

}  // namespace engine
