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

// A whole document (the latest edit's, on start), checked the same way against the live
// content.
CheckedContent restoreDocument(const Content& live, const std::string& documentText);

// The sections whose value differs between two whole documents (JSON texts), in the order of
// editableSections(). Text that is not a JSON object differs in every section.
std::vector<std::string> changedSections(const std::string& beforeText,
                                         const std::string& afterText);

// The live content with `sections` put back as they stand in `documentText` (an earlier
// version), every other section left as it is live, checked the same way.
CheckedContent restoreSections(const Content& live, const std::string& documentText,
                               const std::vector<std::string>& sections);

}  // namespace lumora::server
