/*
 * Sends each purchase to the installed backend, or, while none is set, to a local grant that
 * answers inside the call.
 */
#include "platform/services/Purchases.h"

#include "platform/core/Log.h"

namespace discup {
namespace {

Purchases::Backend& backend() {
    static Purchases::Backend b;
    return b;
}

void grantLocally(const std::string& productId, const Purchases::Done& done) {
    Log::info("Purchase granted (local store): " + productId);
    if (done) done(true);
}

}  // namespace

void Purchases::purchase(const std::string& productId, Done done) {
    if (backend()) {
        // `done` is moved into the backend, which now owes the answer.
        backend()(productId, std::move(done));
        return;
    }
    grantLocally(productId, done);
}

void Purchases::setBackend(Backend b) { backend() = std::move(b); }

}  // namespace discup
