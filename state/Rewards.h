#pragma once
// What a player earns or pays, each one transaction of the store: all of its keys are written
// together or none is, and copies of the game doing the same at once take turns.
#include <string>
#include <vector>

namespace discup {

class PrefsStore;

struct Purchase {
    enum class Outcome { Bought, AlreadyOwned, TooFewCoins };
    Outcome outcome;
    int balance;  // the stored "PlayerMoney" afterwards
};

// Buys a shop item: unless itemKey ("shopItem-N") already holds 1, takes price coins (>= 0) when
// the wallet holds that many and stores 1 under itemKey and under unlockKey (when not empty).
Purchase buyItem(const std::string& itemKey, const std::string& unlockKey, int price);

// A tournament match's record: its result key and its level key.
struct TournamentRecord {
    std::string resultKey;
    std::string levelKey;
};

// The end of a one-player match, on the store the match writes to: a win adds 1 to "PlayerWins"
// and coins to the wallet; a match of a tournament (when given) writes its result key (1 won, 0
// not) and adds 1 to its level key.
void recordMatchResult(PrefsStore& store, bool won, int coins, const TournamentRecord* tournament);

// The end of a tournament: deletes its keys (record's among them). With a prize, first pays it, but
// only while record still shows the final won (level 3, result 1): of copies of the game ending one
// tournament at once, one is paid. Returns whether the prize was paid.
bool endTournament(const TournamentRecord& record, int prize, const std::vector<std::string>& tournamentKeys);

}  // namespace discup
