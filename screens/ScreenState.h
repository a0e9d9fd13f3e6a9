#pragma once
// The screens' process-wide fields in the state dump: the menus' class-wide tap locks and the
// brackets' stage fields, keyed by their field names.

namespace discup {

void registerScreenStateDump();

}  // namespace discup
