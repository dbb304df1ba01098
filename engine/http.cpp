/*
 * Wraps each reply callback so that the owner is checked at delivery, not at sending, then passes
 * the request to the transport.
 */
#include "engine/http.hpp"

namespace engine {

void Http::send(HttpRequest request, Owner owner,
                std::function<void(const HttpResponse&)> onReply) {
  transport_.start(std::move(request),
                   [owner = std::move(owner), onReply = std::move(onReply)](HttpResponse r) {
                     if (!owner.expired() && onReply) onReply(r);
                   });
}

}  // namespace engine
