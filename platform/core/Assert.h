#pragma once
// Checks an internal contract (a scene-set reference the builder must fill, an index a table must
// hold) in every build, release builds included: when it does not hold, one error line names the
// contract and its place, and the program stops. Expected trouble (bad stored data, a bad script
// line) is not for this: it logs and carries on.
//   DISCUP_ASSERT(p1TimeBar, "the match scene sets the shot-clock bars");

namespace discup {

[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace discup

#define DISCUP_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::discup::assertionFailed(#condition, message, __FILE__, __LINE__))
