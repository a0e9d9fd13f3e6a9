#pragma once
// The house adverts of the game's own modes, shown in turn by the local advertising network
// between matches. Their texts are the language table's "advert.<key>.title" and ".subtitle".
#include <vector>

#include "platform/services/Ads.h"

namespace discup {

// Every card, in the order they are shown.
const std::vector<HouseCard>& houseCards();

}  // namespace discup
