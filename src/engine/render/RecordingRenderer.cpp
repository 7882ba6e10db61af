/*
 * Turns draw calls into entries of commands_ and touches no pixels. The quad, fill and stroke
 * overrides all go through Record, which adds the pixel bounds and the clip of that moment, so a
 * reader of Commands() need not redo the matrix or clip arithmetic. The list grows until Clear or
 * ClearCommands empties it; Present leaves it alone.
 */
#include "engine/render/RecordingRenderer.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

TexturePtr RecordingRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return MakeTexture(surface->w, surface->h);
}

TexturePtr RecordingRenderer::MakeTexture(int width, int height) {
    ++texturesCreated_;
    return std::make_shared<Texture>(width, height);
}

void RecordingRenderer::Clear(Color) {
    commands_.clear();
}

void RecordingRenderer::Record(Kind kind, const Texture* texture, const Rect& local, const Rect& uv,
                               const Affine2D& m, Color c) {
    if (!recording_) return;
    Command cmd;
    cmd.kind = kind;
    cmd.texture = texture;
    cmd.local = local;
    cmd.uv = uv;
    cmd.toPixels = m;
    cmd.color = c;
    cmd.pixels = PixelBounds(local, m);
    cmd.clipped = HasClip();
    // CurrentClip reads the top of the clip stack, which must not be empty. The rect is copied, so
    // a later PopClip does not change the command.
    if (cmd.clipped) cmd.clip = CurrentClip();
    commands_.push_back(cmd);
}

void RecordingRenderer::DrawQuad(const Texture* texture, const Rect& local, const Rect& uv, const Affine2D& m,
                                 Color tint) {
    Record(Kind::Quad, texture, local, uv, m, tint);
}

void RecordingRenderer::FillRoundedRect(const Rect& local, float, const Affine2D& m, Color color) {
    Record(Kind::FillRounded, nullptr, local, {0, 0, 1, 1}, m, color);
}

void RecordingRenderer::StrokeRoundedRect(const Rect& local, float, float, const Affine2D& m, Color color) {
    Record(Kind::StrokeRounded, nullptr, local, {0, 0, 1, 1}, m, color);
}

bool RecordingRenderer::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("screenshot failed: nothing is drawn by the recording renderer: " + file.string());
    return false;
}

}  // namespace engine
