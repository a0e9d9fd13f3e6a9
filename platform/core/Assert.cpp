/*
 * Logs one error line with the message, the condition and the place, then aborts the process
 * without unwinding.
 */
#include "platform/core/Assert.h"

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace discup {

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
    Log::error(std::string("Assertion failed: ") + message + " (" + condition + ") at " + file + ":" +
               std::to_string(line));
    std::abort();
}

}  // namespace discup
