#include "penalty/PenaltyController.h"

namespace discup {

Routine PenaltyController::updateResultArray(std::string /*who*/, int /*result*/) { co_return; }

}  // namespace discup
