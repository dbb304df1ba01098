#pragma once

#include "content/content.hpp"
#include "game/settings.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The moments runs still going are due to finish follow from the time scale. A server started
// with another scale than the one they were foreseen at foresees them again, before any request,
// so that no finishing rank is counted on moments of the old pace.
void refreshFinishDue(Storage& storage, const Content& content, const Settings& settings);

}  // namespace lumora::server
