#pragma once
// A renderer that draws nothing and keeps a list of what it was asked to draw, for tests and for
// measuring the UI's own cost without pixels. Textures made here carry only their size.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer final : public Renderer {
public:
    enum class Kind { Quad, FillRounded, StrokeRounded };
    struct Command {
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr;
        Rect local;
        Rect uv;
        Affine2D toPixels;
        Color color;
        Rect pixels;  // bounds of `local` on the target
        bool clipped = false;
        Rect clip;  // the clip in force, when `clipped`
    };

    explicit RecordingRenderer(Vec2 outputSize = {1920, 1080}) : size_(outputSize) {}

    void SetOutputSize(Vec2 size) { size_ = size; }
    Vec2 OutputSize() const override { return size_; }
    // Pretends to be a software renderer, for the code paths that bake textures for one.
    void SetSoftware(bool software) { software_ = software; }
    bool IsSoftware() const override { return software_; }
    TexturePtr CreateTexture(SDL_Surface* surface) override;
    // A texture of the given size, as a stand-in for a decoded picture.
    TexturePtr MakeTexture(int width, int height);
    void Clear(Color color) override;
    using Renderer::DrawQuad;
    void DrawQuad(const Texture* texture, const Rect& local, const Rect& uv, const Affine2D& toPixels,
                  Color tint) override;
    void FillRoundedRect(const Rect& local, float radius, const Affine2D& toPixels, Color color) override;
    void StrokeRoundedRect(const Rect& local, float radius, float thickness, const Affine2D& toPixels,
                           Color color) override;
    void Present() override { ++presents_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const std::vector<Command>& Commands() const { return commands_; }
    void ClearCommands() { commands_.clear(); }
    // Keeping the list costs time; a benchmark switches it off.
    void SetRecording(bool on) { recording_ = on; }
    int TexturesCreated() const { return texturesCreated_; }
    int Presents() const { return presents_; }

protected:
    void ApplyClip(const Rect*) override {}

private:
    void Record(Kind kind, const Texture* texture, const Rect& local, const Rect& uv, const Affine2D& m,
                Color c);

    Vec2 size_;
    std::vector<Command> commands_;
    bool recording_ = true;
    bool software_ = false;
    int texturesCreated_ = 0;
    int presents_ = 0;
};

}  // namespace engine
