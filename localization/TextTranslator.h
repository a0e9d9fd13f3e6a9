#pragma once
// Translator components: on their first frame they set the text of the label on their own object
// to the table's text for key. Each label is translated once.
#include <string>

#include "platform/core/Component.h"

namespace discup {

// Translates the flat UI text (UIText) on its object.
class TextTranslator : public Component {
public:
    TextTranslator() = default;
    explicit TextTranslator(std::string key) : key(std::move(key)) {}
    std::string key;
    void start() override;
};

// Translates the styled 3D text (TextLabel) on its object.
class StyledTextTranslator : public Component {
public:
    StyledTextTranslator() = default;
    explicit StyledTextTranslator(std::string key) : key(std::move(key)) {}
    std::string key;
    void start() override;
};

}  // namespace discup
