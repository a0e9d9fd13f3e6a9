// The end of the match and its end screen: for now only the final line of the log. The result,
// rewards, tournament records and the end-screen buttons come with the end-of-match work.
#include "match/GlobalGameManager.h"
#include "platform/core/Log.h"

namespace discup {

void GlobalGameManager::manageGameFinishState() { Log::info("GAME IS FINISHED."); }

Routine GlobalGameManager::tapManager() { co_return; }

}  // namespace discup
