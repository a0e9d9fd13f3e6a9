#pragma once
// The main menu ("Menu", the program's first scene): a button per theme leads to that theme's
// menu; the shop, quitting and the three web pages as on every menu.
#include "screens/MenuBase.h"

namespace discup {

class MenuController : public MenuBase {
public:
    // Class-wide tap lock: false during the first second of the menu and the second after a press.
    static inline bool canTap = true;
    MenuController();
};

}  // namespace discup
