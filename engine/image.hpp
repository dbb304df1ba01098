#pragma once

#include <string>

#include "engine/folders.hpp"
#include "engine/node.hpp"

namespace engine {

// A picture from a file. Its size is in content units; by default one unit per file pixel.
class Image : public Node {
 public:
  Image(std::string file, Folder folder, Size pixelSize)
      : Node(NodeKind::Image),
        file_(std::move(file)),
        folder_(folder),
        pixelSize_(pixelSize),
        size_(pixelSize) {}

  const std::string& file() const { return file_; }
  Folder folder() const { return folder_; }
  Size pixelSize() const { return pixelSize_; }
  Size size() const override { return size_; }
  void setSize(float w, float h) { size_ = {w, h}; }

 private:
  std::string file_;
  Folder folder_;
  Size pixelSize_;
  Size size_;
};

}  // namespace engine
