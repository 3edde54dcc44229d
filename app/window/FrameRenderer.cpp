#include "app/window/FrameRenderer.h"

#include <algorithm>
#include <cstdio>

namespace orbit::window {

void FrameRenderer::BeginLoading() {
#ifdef __EMSCRIPTEN__
    std::promise<bool> loaded;
    loaded.set_value(_font.Load());
    _fontLoading = loaded.get_future();
#else
    _fontLoading = std::async(std::launch::async, [this] { return _font.Load(); });
#endif
}

bool FrameRenderer::Init() {
    if (!_fontLoading.valid()) BeginLoading();
    if (!_fontLoading.get()) std::fprintf(stderr, "orbitmerge: texts will not be drawn.\n");
    if (!_painter.Init(&_font) || !_scene.Init()) {
        std::fprintf(stderr, "orbitmerge: the renderer's shaders did not build (see above).\n");
        return false;
    }
    return true;
}

void FrameRenderer::Begin(int framebufferWidth, int framebufferHeight, const Rect& area, Scene* scene) {
    _width = std::max(framebufferWidth, 1);
    _height = std::max(framebufferHeight, 1);
    _area = area;
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    // With a scene every pixel is drawn anyway (its sky fills the area, Finish the bars around it),
    // so the colour clear, a full pass over the framebuffer, is only needed without one. Depth and
    // stencil are cleared together: clearing 24-bit depth alone keeps the stencil bits, which the
    // software rasteriser does word by word.
    glClearColor(kLetterbox.r, kLetterbox.g, kLetterbox.b, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    if (!scene) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _painter.Begin(_width, _height);
    if (scene) {
        if (!_ui.Prepare(*scene, area)) _scene.Draw(*scene, area, _painter);
        _ui.Draw(_painter);
    }
}

void FrameRenderer::Finish() {
    const auto w = static_cast<float>(_width), h = static_cast<float>(_height);
    // Letterbox bars hide anything laid out beyond the 9:16 area.
    if (_area.x > 0) {
        _painter.RoundedRect(Rect(0, 0, _area.x, h), kLetterbox, 0);
        _painter.RoundedRect(Rect(_area.xMax(), 0, w - _area.xMax(), h), kLetterbox, 0);
    }
    if (_area.y > 0) {
        _painter.RoundedRect(Rect(0, 0, w, _area.y), kLetterbox, 0);
        _painter.RoundedRect(Rect(0, _area.yMax(), w, h - _area.yMax()), kLetterbox, 0);
    }
    _painter.Flush();
}

std::vector<unsigned char> FrameRenderer::ReadPixels() const {
    std::vector<unsigned char> pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const size_t stride = static_cast<size_t>(_width) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < _height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(_height - 1 - y) * stride, stride,
                    flipped.data() + static_cast<size_t>(y) * stride);
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    return flipped;
}

} // namespace orbit::window
