/*
 * Fills a label once, on start, from the language table; without a label nothing happens, and an
 * unknown key leaves the label empty.
 */
#include "localization/TextTranslator.h"

#include "localization/GameMultiLang.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderers.h"

namespace discup {

void TextTranslator::start() {
    if (auto* t = gameObject().getComponent<UIText>()) t->text = GameMultiLang::GetTraduction(key);
}

void StyledTextTranslator::start() {
    if (auto* t = gameObject().getComponent<TextLabel>()) t->text = GameMultiLang::GetTraduction(key);
}

}  // namespace discup
