#pragma once
// The OpenGL entry points the renderer uses. Desktop builds load them through libepoxy, which
// serves GL 3.3 core and OpenGL ES 3 contexts alike; a phone build (DISCUP_GLES3_DIRECT) links
// the platform's OpenGL ES 3 library and includes its header.
#ifdef DISCUP_GLES3_DIRECT
#include <GLES3/gl3.h>
// The extension header needs the core header first.
#include <GLES2/gl2ext.h>

#include <cstring>
#else
#include <epoxy/gl.h>
#endif

#include "platform/core/MemoryCount.h"

namespace discup::gl {

// The calls in which the driver compiles shaders and draws, allocating for itself through the
// program's operator new (Mesa's shader compiler): each is made inside a MemoryCount::DriverCall,
// so that those blocks are not counted as the game's.
inline void drawArrays(GLenum mode, GLint first, GLsizei count) {
    const MemoryCount::DriverCall driver;
    glDrawArrays(mode, first, count);
}
inline void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    const MemoryCount::DriverCall driver;
    glDrawElements(mode, count, type, indices);
}
inline void blitFramebuffer(GLint x0, GLint y0, GLint x1, GLint y1, GLint toX0, GLint toY0, GLint toX1, GLint toY1,
                            GLbitfield mask, GLenum filter) {
    const MemoryCount::DriverCall driver;
    glBlitFramebuffer(x0, y0, x1, y1, toX0, toY0, toX1, toY1, mask, filter);
}
inline void clear(GLbitfield mask) {
    const MemoryCount::DriverCall driver;
    glClear(mask);
}

// True on a desktop GL context, false on OpenGL ES.
inline bool isDesktop() {
#ifdef DISCUP_GLES3_DIRECT
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// Delete a texture, buffer or render buffer and record that it holds no GPU memory any more; `id`
// becomes 0, and 0 (none) is left alone.
inline void deleteTexture(GLuint& id) {
    if (!id) return;
    glDeleteTextures(1, &id);
    MemoryCount::gpuStorage(MemoryCount::Gpu::Texture, id, 0);
    id = 0;
}
inline void deleteBuffer(GLuint& id) {
    if (!id) return;
    glDeleteBuffers(1, &id);
    MemoryCount::gpuStorage(MemoryCount::Gpu::Buffer, id, 0);
    id = 0;
}
inline void deleteRenderbuffer(GLuint& id) {
    if (!id) return;
    glDeleteRenderbuffers(1, &id);
    MemoryCount::gpuStorage(MemoryCount::Gpu::Renderbuffer, id, 0);
    id = 0;
}

// Whether the current context offers the extension.
inline bool hasExtension(const char* name) {
#ifdef DISCUP_GLES3_DIRECT
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))), name) == 0)
            return true;
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

// Whether glTexStorage2D is there: always on OpenGL ES 3, from GL 4.2 or its extension on a desktop.
inline bool hasTextureStorage() {
#ifdef DISCUP_GLES3_DIRECT
    return true;
#else
    return !isDesktop() || epoxy_gl_version() >= 42 || hasExtension("GL_ARB_texture_storage");
#endif
}

}  // namespace discup::gl
