#pragma once

#include <string>
#include <variant>
#include <vector>

#include "content/content.hpp"

namespace lumora::server {

// The sections of the content file an operator may change while the campaign runs. The zones,
// their routes and the runners are not among them: the players' stored runs are counted along
// them.
const std::vector<std::string>& editableSections();

// A checked content, or what is wrong with it.
using CheckedContent = std::variant<Content, std::string>;

// The live content with one section replaced by `valueText` (JSON), checked as a whole exactly
// as the content file is at start, and refused when it would add or remove a province or a tool,
// or move a province to another zone, which players' runs and holdings refer to.
CheckedContent editSection(const Content& live, const std::string& section,
                           const std::string& valueText);

// A whole document (an earlier version, to roll back to), checked the same way against the
// live content.
CheckedContent restoreDocument(const Content& live, const std::string& documentText);

}  // namespace lumora::server
