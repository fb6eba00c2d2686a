#pragma once
// A line or a block of text in a UIRect: its font size is the em in canvas units;
// '\n' breaks a line, and with wrap on, lines break between words to stay inside the
// rectangle's width (a word longer than the width breaks between letters). The block
// is placed in the rectangle by the alignment.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    // One laid-out line, in the rectangle's local units.
    struct Line {
        std::string text; // UTF-8, without the spaces that a wrap dropped
        Vec2 origin;      // the left end of its baseline
        float width = 0.0f;
    };
    struct Layout {
        std::vector<Line> lines;
        float ascent = 0.0f, descent = 0.0f; // of the font at this size; descent is negative
        float lineHeight = 0.0f;             // from one baseline to the next
    };

    // Scene-set.
    std::string text;
    std::string font = "Fonts/DejaVuSans"; // under the asset folder, without ".ttf"
    float fontSize = 24.0f;                // the em, canvas units
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f; // multiplies the font's line height
    // A rim drawn round every letter, so that the text reads over light and dark alike;
    // none while its width is 0 or its colour is clear.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f; // canvas units

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // Where every line goes now; empty when the font cannot be had.
    Layout ComputeLayout() const;
    void Populate(DrawList2D& list) override;

private:
    friend struct Fields<Text>;
    std::shared_ptr<Font> Face() const;
};

template <> struct EnumNames<Text::Alignment> {
    static constexpr std::pair<Text::Alignment, const char*> entries[] = {
        {Text::Alignment::UpperLeft, "UpperLeft"},       {Text::Alignment::UpperCenter, "UpperCenter"},
        {Text::Alignment::UpperRight, "UpperRight"},     {Text::Alignment::MiddleLeft, "MiddleLeft"},
        {Text::Alignment::MiddleCenter, "MiddleCenter"}, {Text::Alignment::MiddleRight, "MiddleRight"},
        {Text::Alignment::LowerLeft, "LowerLeft"},       {Text::Alignment::LowerCenter, "LowerCenter"},
        {Text::Alignment::LowerRight, "LowerRight"}};
};

template <> struct Fields<Text> { static void Declare(TypeBuilder<Text>& type); };

} // namespace engine
