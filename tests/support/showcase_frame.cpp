#include "tests/support/showcase_frame.h"

#include <GL/glew.h>
#include <GL/glx.h>

#include "game/playfield.h"
#include "render/gl/frame_renderer.h"
#include "render/gl/gl_context_objects.h"

namespace mossbrick {

struct GlxCanvas::Impl {
    Display* display = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    GLXContext context = nullptr;
};

GlxCanvas::GlxCanvas(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
    impl_->display = XOpenDisplay(nullptr);
    if (!impl_->display) return;
    int attributes[] = {
        GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8,   GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE,
        8,        GLX_DEPTH_SIZE,   24,           None};
    XVisualInfo* visual =
        glXChooseVisual(impl_->display, DefaultScreen(impl_->display), attributes);
    if (!visual) return;
    Window root = RootWindow(impl_->display, visual->screen);
    impl_->colormap = XCreateColormap(impl_->display, root, visual->visual, AllocNone);
    XSetWindowAttributes swa{};
    swa.colormap = impl_->colormap;
    impl_->window = XCreateWindow(impl_->display, root, 0, 0, width, height, 0, visual->depth,
                                  InputOutput, visual->visual, CWColormap, &swa);
    XMapWindow(impl_->display, impl_->window);
    XSync(impl_->display, False);
    impl_->context = glXCreateContext(impl_->display, visual, nullptr, True);
    XFree(visual);
    if (impl_->context) glXMakeCurrent(impl_->display, impl_->window, impl_->context);
}

GlxCanvas::~GlxCanvas() {
    if (!impl_->display) return;
    if (impl_->context) {
        glXMakeCurrent(impl_->display, None, nullptr);
        glXDestroyContext(impl_->display, impl_->context);
    }
    if (impl_->window) XDestroyWindow(impl_->display, impl_->window);
    if (impl_->colormap) XFreeColormap(impl_->display, impl_->colormap);
    XCloseDisplay(impl_->display);
}

bool GlxCanvas::valid() const {
    return impl_->context != nullptr;
}

void GlxCanvas::swap() {
    glXSwapBuffers(impl_->display, impl_->window);
}

std::vector<std::uint8_t> GlxCanvas::readPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void prepareShowcaseFrame(int width, int height) {
    applyGlState(width, height);
}

namespace {

void placeCamera(const Playfield& field) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    placeLight();
    glTranslatef(0, 0, -cameraDistance(&field));
}

}  // namespace

void drawShowcaseFrame(Playfield& field, GlContextObjects& gl) {
    placeCamera(field);
    drawPlayfield(field, gl, nullptr);
}

void drawShowcaseFrame(Playfield& field, GlContextObjects& gl, const BlurTexture& blur,
                       const BillboardSystem& particles, int width, int height) {
    placeCamera(field);
    drawBlurLayersStep(blur, gl.blur, width, height);
    drawPlayfield(field, gl, &particles);
    captureBlurStep(gl.blur, width, height);
}

void drawEmptyFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

}  // namespace mossbrick
