#include "platform/render/Renderers.h"

namespace discup {

void Dropdown::select(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    value = index;
    expanded = false;
    if (onValueChanged) onValueChanged(index);
}

}  // namespace discup
