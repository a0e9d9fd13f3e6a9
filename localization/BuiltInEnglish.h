#pragma once
// The English language file as the program was built with it (resources/Languages/en, made into a
// source by the build): the texts the game shows when the shipped file is damaged or missing.
#include <string_view>

namespace discup {

std::string_view builtInEnglishText();

}  // namespace discup
