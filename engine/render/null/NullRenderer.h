#pragma once
// A renderer that draws nothing. It still batches and counts like a real backend, so tests
// and headless runs without screenshots see the same draw calls the window would get.
// With recording on it keeps every batch of the current frame for tests to inspect.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
public:
    struct Batch {
        Texture2D* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        std::vector<Vertex> vertices;  // target pixels, y down
        std::vector<int> indices;
    };

    // The viewport starts as one pixel per design point over the given target size.
    explicit NullRenderer(int pixelWidth = 750, int pixelHeight = 1334);

    void setRecording(bool on) { _recording = on; }
    // Batches drawn since the last beginFrame (only while recording).
    const std::vector<Batch>& batches() const { return _batches; }

protected:
    void clearTarget(const Color4B& colour) override;
    void drawBatch(Texture2D* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices) override;
    void present() override {}

private:
    bool _recording = false;
    std::vector<Batch> _batches;
};

} // namespace eng
