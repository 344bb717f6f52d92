#pragma once
// Text in a bitmap font. The text is UTF-8 (Chinese shows when the font has the glyphs);
// a character the font lacks is skipped. The font's glyphs are white, so the label's colour
// tints them. The content size is the laid-out text's: the widest line by the number of lines
// times the font's line height. Lines break at "\n" and, with a maximum line width, at the
// last space that fits (or between characters when a line has no space, as Chinese).
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/resources/SpriteFrame.h"

namespace eng {

class BitmapFont;
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };

class Label : public Node {
public:
    // Null (and a logged warning) when the font cannot be loaded.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT, float maxLineWidth = 0);
    Label();
    ~Label() override;
    virtual bool initWithBMFont(const std::string& fntFile, const std::string& text,
                                TextHAlignment alignment = TextHAlignment::LEFT, float maxLineWidth = 0);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // False (the font is kept) when the new font cannot be loaded.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _fontFile; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return _alignment; }
    // 0: no wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    // Number of lines after wrapping.
    int getLineCount() const { return _lineCount; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;
    std::string describe() const override { return "Label"; }

private:
    struct GlyphQuad {
        Rect rect;  // content space
        QuadTexCoords texCoords;
        Texture2D* page;  // kept alive by the font
    };
    void layout();

    RefPtr<BitmapFont> _font;
    std::string _fontFile;
    std::string _text;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    float _maxLineWidth = 0;
    int _lineCount = 0;
    std::vector<GlyphQuad> _quads;
};

} // namespace eng
