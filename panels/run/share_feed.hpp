#pragma once

#include <string>

#include "app/facebook.hpp"
#include "app/settings.hpp"

namespace lumora::panel {

// The fields of the Facebook feed dialog that shares a knowledge card: who shares, the question
// and its answer (both without their "<br>" marks), and the game's page.
DialogParams knowledgeFeed(const Settings& settings, const std::string& firstName,
                           const std::string& question, const std::string& answer);

// The dialog's reply text tells a published post by its "post_id=".
bool posted(const std::string& dialogReply);

}  // namespace lumora::panel
