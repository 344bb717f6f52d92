#pragma once
// Flat-coloured shapes drawn in the node's own space: filled polygons (any simple polygon,
// concave included) with an optional border, segments with round ends, dots, rectangles and
// circles. Shapes accumulate until clear().
//
// Widths: a polygon's border and a segment's radius extend that far to each side of the
// outline or centre line, so a border of width 2 is a line 4 points thick centred on the
// edge; a line drawn with the line width is as thick as the line width.
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create(float lineWidth = 2);
    bool init(float lineWidth);

    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border) {
        drawPolygon(points.data(), static_cast<int>(points.size()), fill, borderWidth, border);
    }
    void drawSolidPoly(const Vec2* points, int count, const Color4F& color) {
        drawPolygon(points, count, color, 0, Color4F(0, 0, 0, 0));
    }
    // The outline only, as thick as the line width.
    void drawPoly(const Vec2* points, int count, bool closed, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // The rectangle with corners origin and destination.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned segments, const Color4F& color);
    void drawCircle(const Vec2& centre, float radius, float angle, unsigned segments, bool lineToCentre,
                    const Color4F& color);
    void clear();

    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }
    bool isEmpty() const { return _chunks.empty(); }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;
    std::string describe() const override { return "DrawNode"; }

private:
    // Vertices (content space) and indices; a new chunk starts before indices would overflow.
    struct Chunk {
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };
    Chunk& chunkFor(std::size_t vertexCount);
    void addFan(const std::vector<Vec2>& points, const Color4B& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);

    std::vector<Chunk> _chunks;
    float _lineWidth = 2;
    std::vector<Vertex> _scratch;
};

} // namespace eng
