/*
 * Each function reads, decides and writes inside one transaction callback and carries any outcome
 * out through a captured local. The result and level that recordMatchResult stores are what
 * endTournament later checks before paying.
 */
#include "state/Rewards.h"

#include "platform/store/Prefs.h"
#include "state/Coins.h"
#include "state/StoredKeys.h"

namespace discup {

Purchase buyItem(const std::string& itemKey, const std::string& unlockKey, int price) {
    Purchase done{Purchase::Outcome::AlreadyOwned, 0};
    Prefs::transact("the purchase of " + itemKey, [&](PrefsTransaction& t) {
        // Checked before any coins are taken, so buying an owned item again costs nothing and
        // reports the current balance.
        if (t.getInt(itemKey) == 1) {
            done = {Purchase::Outcome::AlreadyOwned, t.getInt(keys::PlayerMoney)};
            return;
        }
        const Spending spent = spendFromWallet(t, price);
        done = {spent.paid ? Purchase::Outcome::Bought : Purchase::Outcome::TooFewCoins, spent.balance};
        // An unpaid purchase leaves both the item and its unlock key unwritten.
        if (!spent.paid) return;
        t.setInt(itemKey, 1);
        if (!unlockKey.empty()) t.setInt(unlockKey, 1);
    });
    return done;
}

void recordMatchResult(PrefsStore& store, bool won, int coins, const TournamentRecord* tournament) {
    if (!won && !tournament) return;
    store.transact("the match result", [&](PrefsTransaction& t) {
        if (won) {
            addToStored(t, keys::PlayerWins, 1);
            addToStored(t, keys::PlayerMoney, coins);
        }
        if (!tournament) return;
        // The level rises after a loss too, so level 3 alone does not prove a won final; the
        // result key must also be 1.
        t.setInt(tournament->resultKey, won ? 1 : 0);
        addToStored(t, tournament->levelKey, 1);
    });
}

bool endTournament(const TournamentRecord& record, int prize, const std::vector<std::string>& tournamentKeys) {
    bool paid = false;
    Prefs::transact("the end of the tournament of " + record.levelKey, [&](PrefsTransaction& t) {
        // Read before the deletions below; a repeated call then finds the keys absent, reads 0 and
        // pays nothing.
        paid = prize != 0 && t.getInt(record.levelKey) == 3 && t.getInt(record.resultKey) == 1;
        if (paid) addToStored(t, keys::PlayerMoney, prize);
        for (const std::string& key : tournamentKeys) t.deleteKey(key);
    });
    return paid;
}

}  // namespace discup
