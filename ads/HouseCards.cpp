/*
 * Builds the fixed list of house cards on the first call and returns a reference to that same list
 * afterwards.
 */
#include "ads/HouseCards.h"

namespace discup {

const std::vector<HouseCard>& houseCards() {
    static const std::vector<HouseCard> cards = {
        {"Try the World Cup", "world", "worldCup"},
        {"Penalty Shoot-out", "mexico", "penalty"},
        {"Two Players, One Screen", "worldcuptow", "twoPlayers"},
        {"Win the Egypt League", "egypt", "egyptLeague"},
    };
    return cards;
}

}  // namespace discup
