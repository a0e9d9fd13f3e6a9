/*
 * Answers each request for a window backend with null, which runGame reports as an error.
 */
#include "platform/core/Backend.h"

namespace discup {

std::unique_ptr<Backend> makeWindowBackend() { return nullptr; }

}  // namespace discup
